// The save of a transfer (F2), typed with keys: the stock of each item checked once at the origin in
// base units, the first short item refused with the grid on its first line, a line left without
// quantity, an empty or equal destination, nothing written by any refusal; the road of a good save
// (the origin down and the destination up by the same base quantity at one unit cost, the average
// unchanged, lot balances on both sides, one balanced voucher per book, the print, the next number);
// the delivery confirmation stored on the header and every line under each policy; a second F2 that
// never writes again; and two clerks taking the last units at once.

#include "traslado_fixture.h"

#include "documents/grabacion.h"
#include "shell/dm.h"

#include <QApplication>

namespace traslado_grabar {

using db::Decimal;
using traslado_fixture::CierreVentanas;
using traslado_fixture::Registro;
using traslado_fixture::TrasladoTest;

class GrabarTraslado : public TrasladoTest {
protected:
    void SetUp() override
    {
        TrasladoTest::SetUp();
        if (HasFatalFailure())
            return;
        movimientos_demo_ = cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13"));
        comprobantes_demo_ = cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13"));
    }
    // Nothing of a transfer reached the database: header, lines, ledger, voucher, queue, audit.
    void nada_escrito()
    {
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS_DETALLE")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13")), movimientos_demo_);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13")), comprobantes_demo_);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 13")), 0);
    }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 13 and ENCO_IDREF = ?"),
                      {id});
    }
    static QString linea_actual(Tftraslado *w)
    {
        return QString::number(w->DgDetalle->currentIndex().row()) + u'|' + w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed();
    }
    static QString caja_corta(const char *articulo, const char *bodega, const char *disponible)
    {
        return QStringLiteral("la existencia del artículo ") + QString::fromLatin1(articulo) +
               QStringLiteral(" es insuficiente en la bodega ") + QString::fromLatin1(bodega) + QStringLiteral("\nDisponible: ") +
               QString::fromLatin1(disponible);
    }
    Decimal promedio(const char *articulo)
    {
        return art.costo_promedio(QString::fromLatin1(articulo), QStringLiteral("UND"), db::Clock::today());
    }
    Decimal saldo_lote(const char *articulo, const char *bodega, const char *lote)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select first 1 * from SALDO_LOTE_FECHA(?, ?, ?, ?)"),
                                         {QString::fromLatin1(articulo), QString::fromLatin1(bodega), QString::fromLatin1(lote),
                                          db::Clock::today()}));
    }

    int movimientos_demo_ = 0;
    int comprobantes_demo_ = 0;
};

// Six units and one box of twelve of one item ask the origin for 18 once: with 15 there, refused
// under "PROHIBIR" with the grid on the item's first line and nothing written; with 18 it passes.
TEST_F(GrabarTraslado, TheStockOfEachItemIsCheckedOnceAtTheOriginInBaseUnits)
{
    const QDate d = db::Clock::today().addDays(-5);
    // Enough while typing (18); 15 once the lines are there.
    grabe(14, 960, "ZT2", "01", d, "3", "100");
    CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT4"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("6"));
    ASSERT_TRUE(poste_linea(w));
    linea_en(w, QStringLiteral("ZT2"), QStringLiteral("CAJA"), QStringLiteral("1"));
    ASSERT_TRUE(termine_linea(w)) << infos().join(" | ").toStdString();
    ASSERT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_CANT")), (QStringList{"1", "6", "1"}));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_FACTOR")), (QStringList{"1", "1", "12"}));
    grabe(14, 961, "ZT2", "01", d, "-3", "100");
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{caja_corta("ZT2", "01", "15.00")});
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
    EXPECT_EQ(linea_actual(w), QStringLiteral("1|ZT2"));
    nada_escrito();
    // 18 at the origin: saved.
    grabe(14, 962, "ZT2", "01", d, "3", "100");
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(w->ultima_grabacion().grabada) << infos().join(" | ").toStdString();
    EXPECT_EQ(traslados_registrados(), 1);
    EXPECT_EQ(existencia("ZT2", "01"), Decimal(0));
    EXPECT_EQ(existencia("ZT2", "02"), Decimal(18));
}

// Lines of +5 and −5 of one item (negatives allowed) leave it at zero: said, nothing written.
TEST_F(GrabarTraslado, LinesThatCancelOutLeaveTheQuantityAtZero)
{
    setConfigs({{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "SI"}});
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("5"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("-5"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar la cantidad en cero.")});
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
    nada_escrito();
    // A single line left at zero: the same, on that line.
    cierre_ventanas();
    w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("0"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar la cantidad en cero.")});
    EXPECT_EQ(w->DgDetalle->currentIndex().column(), w->DgDetalle->columnOf(QStringLiteral("TRAS_CANT")));
    nada_escrito();
}

// F2 refuses a transfer without destination, and one whose two warehouses are the same (a draft taken
// up again may carry them so), before anything is written.
TEST_F(GrabarTraslado, NoDestinationOrTheOriginAsDestinationIsRefusedBeforeAnythingIsWritten)
{
    Tftraslado *w = abra();
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe indicar la bodega de destino.")});
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
    nada_escrito();
    cierre_ventanas();
    // A draft of the user with both warehouses 01.
    exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                        "TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (0, 13, '0000', '000001', ?, '01', '01', 'N', 'N', "
                        "'ADMIN')"),
         {db::Clock::today()});
    exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, "
                        "TRAS_FACTOR, TRAS_ANULADO) values (0, 1, 'ZT2', 'ZT2', 2, 'UND', 1, 'N')"));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    w = abra();
    ASSERT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("01"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("La Bodega de destino no puede ser la misma de origen.")});
    EXPECT_EQ(w->CbBodegaDestino->currentIndex(), -1);
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
    EXPECT_EQ(traslados_registrados(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13")), movimientos_demo_);
}

// The whole road: the origin down and the destination up by the same base quantity at one unit cost,
// the average where it was, the lots on both sides, the voucher, the print and the next number.
TEST_F(GrabarTraslado, F2MovesTheGoodsAtOneUnitCostKeepsTheAveragePrintsAndProposesTheNextNumber)
{
    QString impresa;
    Registro impresion(QStringLiteral("Tfimprtrasferen"), [this, &impresa] { impresa = inv.id_traslado; });
    CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
    // ZT2: 15 at 100 and 3 at 130 make an average of 105.
    grabe(14, 970, "ZT2", "01", db::Clock::today().addDays(-3), "3", "130");
    const Decimal promedio_zt2 = promedio("ZT2"), promedio_zt1 = promedio("ZT1");
    ASSERT_EQ(promedio_zt2, Decimal(105));
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite(w->EdConcepto, QStringLiteral("Surtido de Itagui"));
    ter.nombre_seleccionado = QStringLiteral("PROVEEDOR DEMO");
    ter.nit_seleccionado = QStringLiteral("890900123");
    w->active();
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("7"));
    ASSERT_TRUE(poste_linea(w));
    linea_nueva(w);
    en_celda(w, QStringLiteral("TRAS_CODBAR"), QStringLiteral("ZT1"));
    elija_unidad(w, QStringLiteral("CAJA"));
    en_celda(w, QStringLiteral("TRAS_CANT"), QStringLiteral("2"));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L1"));
    ASSERT_TRUE(termine_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Siguiente);
    EXPECT_EQ(filas(QStringLiteral("select PREF_PRE, TRAN_NUMERO, TRAN_CONC, BODE_COD, TRAN_BODDES, TERC_NIT, TRAN_CONFIRMA, "
                                   "TRAN_ANULADO, TRAN_USUARIO from TRASFERENCIAS where TRAN_ID = ?"),
                    {id}),
              QStringList{QStringLiteral("0000|000001|Surtido de Itagui|01|02|890900123|N|N|ADMIN")});
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD, TRAS_LOTE, TRAS_LOTEDES, TRAS_CONFIRMA from TRASFERENCIAS_DETALLE "
                                   "where TRAN_ID = ? order by TRAS_ITEM"),
                    {id}),
              (QStringList{QStringLiteral("ZT2|||N"), QStringLiteral("ZT1|L1|L1|N")}));
    // Two ledger rows per line under the line's number: out of 01, into 02, base units, one unit cost.
    EXPECT_EQ(filas(QStringLiteral("select MVAR_ITEM, ARTI_COD, BODE_COD, coalesce(MVAR_LOTE, ''), MVAR_CANT, MVAR_COSTO "
                                   "from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = ? "
                                   "order by MVAR_ITEM, MVAR_CANT"),
                    {id}),
              (QStringList{QStringLiteral("1|ZT2|01||-7|105"), QStringLiteral("1|ZT2|02||7|105"),
                           QStringLiteral("2|ZT1|01|L1|-24|1000"), QStringLiteral("2|ZT1|02|L1|24|1000")}));
    EXPECT_EQ(existencia("ZT2", "01"), Decimal(11));
    EXPECT_EQ(existencia("ZT2", "02"), Decimal(7));
    EXPECT_EQ(saldo_lote("ZT1", "01", "L1"), Decimal(6));
    EXPECT_EQ(saldo_lote("ZT1", "02", "L1"), Decimal(24));
    // The average did not move.
    EXPECT_EQ(promedio("ZT2"), promedio_zt2);
    EXPECT_EQ(promedio("ZT1"), promedio_zt1);
    // One voucher, balanced in each book, with lines (written by CONTABIL_TRASLAMERCANCIA and
    // CONTABIL_TRASMERC_NIIF); nothing left pending.
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(13, id);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on "
                                    "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 13 and e.ENCO_IDREF = ?"),
                     {id}),
              cuenta(QStringLiteral("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on "
                                    "e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 13 and e.ENCO_IDREF = ?"),
                     {id}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 13")), 0);
    // Printed with its id; then a new transfer with the same prefix and the next number.
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
    EXPECT_TRUE(w->EdConcepto->text().isEmpty());
    // F2 on the new, empty transfer writes nothing more.
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(traslados_registrados(), 1);
}

// The delivery confirmation as the box stands at F2 goes on the header and on every line.
TEST_F(GrabarTraslado, TheConfirmationIsStoredOnTheHeaderAndEveryLineUnderEachPolicy)
{
    struct Caso {
        const char *politica;
        bool marca;   // the user's tick, where the box is editable
        const char *guardado;
    } casos[] = {
        {"NUNCA", true, "N"},
        {"SIEMPRE", false, "S"},
        {"", false, "N"},
        {"", true, "S"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.politica) + (c.marca ? " ticked" : ""));
        politica_confirmacion(c.politica);
        CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
        Tftraslado *w = abra();
        destino(w, QStringLiteral("02"));
        if (w->CkConfirma->isEnabled())
            w->CkConfirma->setChecked(c.marca);
        digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
        ASSERT_TRUE(poste_linea(w));
        digite_linea(w, QStringLiteral("ZT4"), QStringLiteral("1"));
        ASSERT_TRUE(poste_linea(w));
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        cierre.detenga();
        ASSERT_TRUE(w->ultima_grabacion().grabada) << infos().join(" | ").toStdString();
        const int id = w->ultima_grabacion().id;
        ++n;
        const QString g = QString::fromLatin1(c.guardado);
        EXPECT_EQ(filas(QStringLiteral("select TRAN_CONFIRMA from TRASFERENCIAS where TRAN_ID = ?"), {id}), QStringList{g});
        EXPECT_EQ(filas(QStringLiteral("select TRAS_CONFIRMA from TRASFERENCIAS_DETALLE where TRAN_ID = ? order by TRAS_ITEM"), {id}),
                  (QStringList{g, g}));
        // A saved transfer moves both warehouses, confirmed or not.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 13 and MVAR_IDREF = ?"), {id}),
                  4);
        cierre_ventanas();
    }
    EXPECT_EQ(traslados_registrados(), n);
}

// The same class in the consultation's mode (as the consultation screen derives it) shows the stored
// transfer: both warehouses as stored, the confirmation, the lines with both lots, nothing editable.
class ConsultaDePrueba : public Tftraslado {
public:
    explicit ConsultaDePrueba(QWidget *parent = nullptr) : Tftraslado(Modo::Consulta, parent) {}
};

TEST_F(GrabarTraslado, TheConsultationModeShowsTheStoredTransferWithBothWarehouses)
{
    politica_confirmacion("SIEMPRE");
    CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
    Tftraslado *w = abra();
    destino(w, QStringLiteral("03"));
    linea_nueva(w);
    en_celda(w, QStringLiteral("TRAS_CODBAR"), QStringLiteral("ZT1"));
    en_celda(w, QStringLiteral("TRAS_CANT"), QStringLiteral("4"));
    en_celda(w, QStringLiteral("TRAS_LOTE"), QStringLiteral("L2"));
    ASSERT_TRUE(termine_linea(w));
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    ASSERT_TRUE(w->ultima_grabacion().grabada) << infos().join(" | ").toStdString();
    const int id = w->ultima_grabacion().id;
    cierre_ventanas();
    // The average of ZT1 moves afterwards: the consultation shows what was stored.
    grabe(14, 980, "ZT1", "01", db::Clock::today(), "10", "5000", QStringLiteral("L3"), QDate(2032, 1, 31));
    inv.id_traslado = QString::number(id);
    auto *c = ui::ScreenBase::create<ConsultaDePrueba>();
    c->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(activate(c));
    ASSERT_TRUE(c->abierta());
    EXPECT_TRUE(inv.id_traslado.isEmpty()) << "the slot serves once";
    EXPECT_EQ(c->CbBodega->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(c->CbBodegaDestino->currentData().toString(), QStringLiteral("03"));
    EXPECT_FALSE(c->CbBodegaDestino->isEnabled());
    EXPECT_TRUE(c->CkConfirma->isChecked());
    EXPECT_FALSE(c->CkConfirma->isEnabled());
    EXPECT_EQ(columna(c, QStringLiteral("TRAS_LOTE")), QStringList{"L2"});
    EXPECT_EQ(columna(c, QStringLiteral("TRAS_LOTEDES")), QStringList{"L2"});
    EXPECT_EQ(columna(c, QStringLiteral("TRAS_COSTO")), QStringList{"1000"});
    EXPECT_TRUE(c->CDetalle->isReadOnly());
}

// A stored transfer whose posting fails (its interface names no in-transit account): the errors are
// shown, the transfer stays stored with both warehouses moved, without a voucher and marked pending,
// and the next transfer starts.
TEST_F(GrabarTraslado, PostingErrorsAreShownTheTransferStaysStoredAndPending)
{
    exec(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_CTACIERRE = null where TIDO_COD = 13"));
    CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("4"));
    ASSERT_TRUE(poste_linea(w));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    ASSERT_EQ(traslados_registrados(), 1);
    const int id = value(QStringLiteral("select TRAN_ID from TRASFERENCIAS where TRAN_ID > 0")).toInt();
    ASSERT_FALSE(infos().isEmpty());
    EXPECT_TRUE(infos().first().startsWith(QStringLiteral("Se presentaron los siguientes errores en la contabilización: ")))
        << infos().first().toStdString();
    EXPECT_EQ(vouchers(id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 13 and COPE_IDDOC = ?"),
                     {id}),
              1);
    EXPECT_EQ(existencia("ZT2", "01"), Decimal(11));
    EXPECT_EQ(existencia("ZT2", "02"), Decimal(4));
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
}

// Two clerks take the last units at once: the other's transfer is saved between this F2's check and
// its write. Inside the write the origin is short: refused with the same box, nothing of this one
// written.
TEST_F(GrabarTraslado, TwoClerksCannotBothTakeTheLastUnitsOfTheOrigin)
{
    CierreVentanas cierre(QStringLiteral("Tfimprtrasferen"));
    Tftraslado *w = abra();
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("10"));
    ASSERT_TRUE(poste_linea(w));
    bool otro = false;
    w->grabacion().al_paso = [this, &otro](documentos::Paso p) {
        if (p != documentos::Paso::Escritura || otro)
            return;
        otro = true;
        // The other clerk's transfer of 8 of the 15, committed on a connection of its own.
        exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                            "TRAN_CONC, TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (9001, 13, '0000', '000077', ?, '01', "
                            "'03', 'Otro', 'N', 'N', 'OTRO')"),
             {db::Clock::today()});
        exec(QStringLiteral("insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, TRAS_CODBAR, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, "
                            "TRAS_FACTOR, TRAS_COSTO, TRAS_TOTAL, TRAS_ANULADO) values (9001, 1, 'ZT2', 'ZT2', 8, 'UND', 1, 100, "
                            "800, 'N')"));
    };
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    w->grabacion().al_paso = nullptr;
    ASSERT_TRUE(otro);
    EXPECT_EQ(infos(), QStringList{caja_corta("ZT2", "01", "7.00")});
    EXPECT_FALSE(w->ultima_grabacion().grabada);
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
    EXPECT_EQ(filas(QStringLiteral("select TRAN_ID, TRAN_USUARIO from TRASFERENCIAS where TRAN_ID > 0")),
              QStringList{QStringLiteral("9001|OTRO")});
    EXPECT_EQ(existencia("ZT2", "01"), Decimal(7));
    EXPECT_EQ(existencia("ZT2", "02"), Decimal(0));
}

}  // namespace traslado_grabar
