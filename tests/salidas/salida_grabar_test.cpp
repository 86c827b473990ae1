// The save of a stock exit (F2), typed with keys: the stock of each item and warehouse checked once in
// base units, the first short item in code order refused with the grid on its line, a line left
// without quantity, nothing written by any refusal; the whole road of a good save (ledger rows at the
// average, balances down, one balanced voucher per book, the print, the next number); a second F2
// that never writes again; and two clerks taking the last units at once.

#include "cuentas_familia.h"
#include "salida_fixture.h"

#include "documents/grabacion.h"
#include "shell/dm.h"

#include <QApplication>
#include <QTest>

#include <stdexcept>

namespace salida_grabar {

using db::Decimal;
using salida_fixture::CierreVentanas;
using salida_fixture::Registro;
using salida_fixture::SalidaTest;

class GrabarSalida : public SalidaTest {
protected:
    void SetUp() override
    {
        SalidaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(salida_fixture::cuentas_de_familia());
        movimientos_demo_ = cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12"));
        comprobantes_demo_ = cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12"));
    }
    // An item of its own with a box of twelve.
    void docenas(const char *codigo)
    {
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                            "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, 'TUERCA SALIDA', 'TUERCA SALIDA', 'UND', 'ZZ', "
                            "'001', 'A', 'B', 'N', 0)"),
             {QString::fromLatin1(codigo)});
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values (?, 'CAJA', 12, 12, 'N')"),
             {QString::fromLatin1(codigo)});
    }
    Decimal existencia(const char *articulo, const char *bodega)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO "
                                                        "where ARTI_COD = ? and BODE_COD = ? and MVAR_ANULADO = 'N'"),
                                         {QString::fromLatin1(articulo), QString::fromLatin1(bodega)}));
    }
    // Stock taken by someone else after the lines were typed (a ledger row of its own).
    void tome(const char *articulo, const char *bodega, const char *cantidad)
    {
        grabe(14, 950, articulo, bodega, db::Clock::today().addDays(-1), cantidad, "100");
    }
    void politica(const char *accion)
    {
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", accion}});
    }
    // A line typed in a unit other than the item's own: the quantity, then the unit (whose Enter, the
    // last typed cell of a line without lots, goes on to the next line).
    void linea_en(TFSalidas *w, const QString &codigo, const QString &unidad, const QString &cantidad)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("SADE_CODBAR"), codigo);
        en_celda(w, QStringLiteral("SADE_CANT"), cantidad);
        elija_unidad(w, unidad);
    }
    // Nothing of an exit reached the database: header, lines, ledger, voucher, queue, audit.
    void nada_escrito()
    {
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12")), movimientos_demo_);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12")), comprobantes_demo_);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 12")), 0);
    }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = ?"),
                      {id});
    }
    // The line the grid stands on: its row and its item.
    static QString linea_actual(TFSalidas *w)
    {
        return QString::number(w->DgDetalle->currentIndex().row()) + u'|' + w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed();
    }
    static QString caja_corta(const char *articulo, const char *bodega, const char *disponible)
    {
        return QStringLiteral("la existencia del artículo ") + QString::fromLatin1(articulo) +
               QStringLiteral(" es insuficiente en la bodega ") + QString::fromLatin1(bodega) + QStringLiteral("\nDisponible: ") +
               QString::fromLatin1(disponible);
    }

    // Rows of a query, each as its columns joined by "|".
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : admin.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i).trimmed();
            r << c.join(u'|');
        }
        return r;
    }

    int movimientos_demo_ = 0;
    int comprobantes_demo_ = 0;
};

// Three boxes of twelve and five units of one item in one warehouse ask for 41 once; the same item
// in two warehouses is checked in each.
TEST_F(GrabarSalida, TheStockOfEachItemAndWarehouseIsCheckedOnceInBaseUnits)
{
    politica("PROHIBIR");
    const struct {
        const char *caso, *articulo, *bodega_segunda;
        const char *quita_01, *quita_02;   // taken from the 41 in 01 and the 5 in 02 once the lines are typed
        bool graba;
        const char *disponible;
        int queda_01;
    } casos[] = {
        {"41 in 01 for 36 + 5", "ZB1", "01", nullptr, "-5", true, nullptr, 0},
        {"40 in 01 for 36 + 5", "ZB2", "01", "-1", "-5", false, "40.00", 40},
        {"36 in 01 and 5 in 02", "ZB3", "02", "-5", nullptr, true, nullptr, 0},
    };
    const QDate d = db::Clock::today().addDays(-5);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        docenas(c.articulo);
        // Enough while typing; what the case holds once the lines are there.
        grabe(14, 960, c.articulo, "01", d, "41", "100");
        grabe(14, 960, c.articulo, "02", d, "5", "100");
        const int antes = salidas_registradas();
        CierreVentanas cierre(QStringLiteral("Tfimprsalida"));
        TFSalidas *w = abra();
        linea_en(w, QString::fromLatin1(c.articulo), QStringLiteral("CAJA"), QStringLiteral("3"));
        ASSERT_TRUE(termine_linea(w)) << infos().join(" | ").toStdString();
        digite_linea(w, QString::fromLatin1(c.articulo), QStringLiteral("5"));
        if (QLatin1String(c.bodega_segunda) != QLatin1String("01"))
            en_celda(w, QStringLiteral("BODE_COD"), QString::fromLatin1(c.bodega_segunda));
        ASSERT_TRUE(poste_linea(w));
        ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_EQ(columna(w, QStringLiteral("SADE_CANT")), (QStringList{"3", "5"}));
        EXPECT_EQ(columna(w, QStringLiteral("SADE_FACTOR")), (QStringList{"12", "1"}));
        if (c.quita_01)
            grabe(14, 961, c.articulo, "01", d, c.quita_01, "100");
        if (c.quita_02)
            grabe(14, 961, c.articulo, "02", d, c.quita_02, "100");
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        cierre.detenga();
        if (c.graba) {
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            EXPECT_TRUE(w->ultima_grabacion().grabada);
            EXPECT_EQ(salidas_registradas(), antes + 1);
        } else {
            EXPECT_EQ(infos(), QStringList{caja_corta(c.articulo, "01", c.disponible)});
            EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
            EXPECT_EQ(salidas_registradas(), antes);
        }
        EXPECT_EQ(existencia(c.articulo, "01"), Decimal(c.queda_01));
        EXPECT_EQ(existencia(c.articulo, "02"), Decimal(0));
        cierre_ventanas();
        dialogs.clear();
    }
}

// Two short items: only the first in code order is told (typed second here), the grid stands on its
// line, and nothing is written.
TEST_F(GrabarSalida, OfTwoShortItemsOnlyTheFirstInCodeOrderIsToldAndNothingIsWritten)
{
    politica("PROHIBIR");
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("50"));
    ASSERT_TRUE(poste_linea(w));
    ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    tome("ZN1", "01", "-5");
    tome("ZC1", "01", "-60");
    w->DgDetalle->setCurrentIndex(celda(w, 0, QStringLiteral("SADE_CANT")));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{caja_corta("ZC1", "01", "40.00")});
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
    EXPECT_EQ(linea_actual(w), QStringLiteral("1|ZC1"));
    EXPECT_EQ(w->CDetalle->recordCount(), 2) << "the exit stays on screen";
    nada_escrito();

    // The clerk lowers it to what there is: the next short item is told.
    dialogs.clear();
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("40"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{caja_corta("ZN1", "01", "2.00")});
    EXPECT_EQ(linea_actual(w), QStringLiteral("0|ZN1"));
    nada_escrito();
}

// What the company's policy says at F2, as each line's check says it: the box for "PROHIBIR" and
// "AVISARG", the status line for "AVISAR"; only "PROHIBIR" stops.
TEST_F(GrabarSalida, ThePolicyDecidesWhetherAShortItemStopsTheSave)
{
    const struct {
        const char *accion;
        bool caja, graba;
    } casos[] = {{"PROHIBIR", true, false}, {"AVISARG", true, true}, {"AVISAR", false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.accion);
        exec(QStringLiteral("delete from SALIDAS"));
        politica("");
        CierreVentanas cierre(QStringLiteral("Tfimprsalida"));
        TFSalidas *w = abra();
        digite_linea(w, QStringLiteral("ZC2"), QStringLiteral("10"));
        ASSERT_TRUE(poste_linea(w));
        // 100 - 95 = 5 left for a line of 10.
        tome("ZC2", "01", "-95");
        politica(c.accion);
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        cierre.detenga();
        EXPECT_EQ(infos().contains(caja_corta("ZC2", "01", "5.00")), c.caja) << infos().join(" | ").toStdString();
        EXPECT_EQ(w->ultima_grabacion().grabada, c.graba);
        EXPECT_EQ(salidas_registradas(), c.graba ? 1 : 0);
        cierre_ventanas();
        tome("ZC2", "01", c.graba ? "105" : "95");
    }
}

TEST_F(GrabarSalida, ALineLeftWithoutQuantityStopsTheSaveOnThatLine)
{
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("0"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("0"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZC3"), QStringLiteral("4"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    // Visited in item-code order: ZC1 (the second line) comes before ZN1.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar la cantidad en cero.")});
    EXPECT_EQ(linea_actual(w), QStringLiteral("1|ZC1"));
    EXPECT_EQ(w->DgDetalle->currentIndex().column(), w->DgDetalle->columnOf(QStringLiteral("SADE_CANT")));
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
    nada_escrito();
    // Even when every stock check would pass, and with no stock policy at all.
    politica("PROHIBIR");
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar la cantidad en cero.")});
    nada_escrito();
}

// A concept with a character the database cannot hold is refused, told by the box's caption, never by
// the column's name; the exit stays on the screen with what was typed.
TEST_F(GrabarSalida, AConceptTheDatabaseCannotHoldIsToldByItsCaption)
{
    politica("PROHIBIR");
    TFSalidas *w = abra();
    digite(w->EdConcepto, QStringLiteral("Consumo "), false);
    // A key that writes the letter (no key code of its own on this keyboard), then Enter.
    QTest::sendKeyEvent(QTest::Click, w->EdConcepto, Qt::Key_unknown, QStringLiteral("Ж"), Qt::NoModifier);
    QTest::keyClick(w->EdConcepto, Qt::Key_Return);
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("7"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(errors(),
              QStringList{QStringLiteral("El texto contiene caracteres que la base de datos no puede guardar: Ж (campo Concepto)")});
    EXPECT_EQ(salidas_registradas(), 0);
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Consumo Ж"));
}

TEST_F(GrabarSalida, F2WritesTheExitTakesTheStockOutAtTheAveragePostsItPrintsItAndProposesTheNextNumber)
{
    politica("PROHIBIR");
    QString impresa;
    Registro impresion(QStringLiteral("Tfimprsalida"), [this, &impresa] { impresa = inv.id_salida; });
    CierreVentanas cierre(QStringLiteral("Tfimprsalida"));
    // ZC1: 100 at 100 and 20 at 130 make an average of 105.
    grabe(14, 970, "ZC1", "01", db::Clock::today().addDays(-3), "20", "130");
    TFSalidas *w = abra();
    digite(w->EdConcepto, QStringLiteral("Consumo de la planta"));
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("7"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZC1"), QStringLiteral("12"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Siguiente);
    EXPECT_EQ(filas(QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_CONC, SALI_ANULADO, SALI_USUARIO, coalesce(SALI_ENTCIA, '') "
                                   "from SALIDAS where SALI_ID = ?"),
                    {id}),
              QStringList{QStringLiteral("0000|000001|Consumo de la planta|N|ADMIN|")});
    // Out at the average of the date, in the item's base unit.
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD, BODE_COD, MVAR_CANT, MVAR_COSTO, MVAR_VALOR from MOVIMIENTO_ARTICULO "
                                   "where MVAR_TIPODOC = 12 and MVAR_IDREF = ? order by ARTI_COD"),
                    {id}),
              (QStringList{QStringLiteral("ZC1|01|-12|105|-1260"), QStringLiteral("ZN1|01|-7|500|-3500")}));
    EXPECT_EQ(existencia("ZN1", "01"), Decimal(0));
    EXPECT_EQ(existencia("ZC1", "01"), Decimal(108));
    // One voucher, balanced in each book.
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(12, id);
    // Printed with its id; then a new exit with the same prefix and the next number.
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->prefijo(), QStringLiteral("0000"));
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
    EXPECT_TRUE(w->EdConcepto->text().isEmpty());

    // F2 on the new, empty exit writes nothing more.
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(salidas_registradas(), 1);
    EXPECT_EQ(vouchers(id), 1);
}

// A save that stops after the exit was stored (the print screen fails) keeps it on screen; F2 then
// starts the next exit and never writes, posts or copies that one again.
TEST_F(GrabarSalida, ASecondF2OnAStoredExitNeverWritesPostsOrCopiesItAgain)
{
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "SI"},
                {"INVENTARIO", "ARTICULOS", "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                 "INMEDIATA"},
                {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"}});
    // A stock company nobody reaches: each copy attempt leaves one queue row.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '097' where BODE_COD = '01'"));
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprsalida"), [](QWidget *) -> QWidget * {
        throw std::runtime_error("la impresora no responde");
    });
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("2"));
    tecla(w, Qt::Key_F2);
    Registro::restaure_pantallas();
    ASSERT_EQ(salidas_registradas(), 1);
    const int id = value(QStringLiteral("select SALI_ID from SALIDAS")).toInt();
    EXPECT_EQ(errors().size(), 1) << errors().join(" | ").toStdString();
    EXPECT_EQ(w->CDetalle->recordCount(), 1) << "the stored exit stays on screen";
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = 'S'")), 1);
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(salidas_registradas(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE")), 1);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = ?"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = 'S'")), 1);
    // The first F2 started the next exit; the second found it empty.
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe incluir al menos un item en la entrada.")});
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
}

// Two clerks take the last units at once: the other's exit is saved between this F2's check and its
// write. Inside the write, with both exits' rows in, the stock is short: refused with the same box,
// nothing of this exit written, the other's intact.
TEST_F(GrabarSalida, TwoClerksCannotBothTakeTheLastUnits)
{
    politica("PROHIBIR");
    CierreVentanas cierre(QStringLiteral("Tfimprsalida"));
    TFSalidas *w = abra();
    digite_linea(w, QStringLiteral("ZN1"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w));
    bool otro = false;
    w->grabacion().al_paso = [this, &otro](documentos::Paso p) {
        if (p != documentos::Paso::Escritura || otro)
            return;
        otro = true;
        // The other clerk's exit of 4 of the 7, committed on a connection of its own.
        exec(QStringLiteral("insert into SALIDAS (SALI_ID, TIDO_COD, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_CONC, "
                            "SALI_ANULADO, SALI_USUARIO) values (9001, 12, 'MED', '01', '000077', ?, 'Otro', 'N', 'OTRO')"),
             {db::Clock::today()});
        exec(QStringLiteral("insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, SADE_CODBAR, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, "
                            "SADE_FACTOR, SADE_COSTO, SADE_TOTAL, SADE_ANULADO) values (9001, 1, 'ZN1', 'ZN1', '01', 4, 'UND', 1, "
                            "500, 2000, 'N')"));
    };
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    w->grabacion().al_paso = nullptr;
    ASSERT_TRUE(otro);
    EXPECT_EQ(infos(), QStringList{caja_corta("ZN1", "01", "3.00")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_FALSE(w->ultima_grabacion().grabada);
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
    EXPECT_EQ(linea_actual(w), QStringLiteral("0|ZN1"));
    // Only the other's exit is there, with its one ledger row; no voucher of this one.
    EXPECT_EQ(filas(QStringLiteral("select SALI_ID, SALI_USUARIO from SALIDAS where SALI_ID > 0")), QStringList{QStringLiteral("9001|OTRO")});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12")), movimientos_demo_ + 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12")), comprobantes_demo_);
    EXPECT_EQ(existencia("ZN1", "01"), Decimal(3));
    // Lowered to what is left, the same exit saves.
    dialogs.clear();
    en_celda(w, QStringLiteral("SADE_CANT"), QStringLiteral("3"));
    ASSERT_TRUE(poste_linea(w));
    CierreVentanas otra(QStringLiteral("Tfimprsalida"));
    tecla(w, Qt::Key_F2);
    otra.detenga();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(salidas_registradas(), 2);
    EXPECT_EQ(existencia("ZN1", "01"), Decimal(0));
}

}  // namespace salida_grabar
