// The material exit's proposal and the load it runs through: the rows and their items' data in one
// statement whatever the order's size, each item's cost and stock at the exit's date as the ledger's
// own procedures answer them (an item with something dated after the date, one whose valuation still
// waits, one never in the warehouse, one not found), and the lines made from them.

#include "produccion/sal_fixture.h"

#include "documents/cargalineas.h"
#include "platform/db/clock.h"
#include "platform/db/statementcount.h"

#include <QDate>
#include <QLineEdit>
#include <QStringList>
#include <QVariantList>

#include <string>
#include <vector>

namespace sal {

using db::Decimal;

class SalPropuesta : public sal_fixture::SalidaProdTest {
protected:
    // An effect dated `fecha` whose valuation waits for after the commit, as a document's save
    // leaves it until its valuation runs.
    void grabe_sin_valorar(int id, const char *arti, const QDate &fecha, const char *cantidad, const char *costo)
    {
        db::Transaction tr(admin);
        db::Statement d(tr, QStringLiteral("execute procedure DIFIERA_RECOSTEO"));
        d.execute(&tr);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, ?, 1, ?, '01', null, null, null, ?, ?, ?, null, null)"));
        s.bindAll({id, QString::fromLatin1(arti), fecha, QVariant::fromValue(dec(cantidad)), QVariant::fromValue(dec(costo))});
        s.execute(&tr);
        tr.commit();
    }

    // What the ledger's procedures answer for an item at a date in a warehouse, in its base unit.
    struct Esperado {
        Decimal costo, factor, minimo, existencia, reservado;
        bool tuvo_existencia = false;
    };
    Esperado esperado(const QString &arti, const QString &bodega, const QDate &fecha)
    {
        const QVariant f = fecha.isValid() ? QVariant(fecha) : QVariant();
        const QVariant unidad = value(QStringLiteral("select ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {arti});
        Esperado e;
        e.costo = db::toDecimalOrZero(value(QStringLiteral("select COSTO from COSTO_PROMEDIO_UNIDAD(?, ?, ?)"), {arti, f, unidad}));
        e.factor = db::toDecimalOrZero(value(QStringLiteral("select FACTOR from FACTOR_UNIDAD_CANT(?, ?)"), {arti, unidad}));
        e.minimo = db::toDecimalOrZero(value(QStringLiteral("select MINIMO from MINIMO_ARTICULO(?, ?, ?)"), {arti, f, bodega}));
        const db::Row x = admin.selectOne(QStringLiteral("select BODEGA, EXISTENCIA, RESERVADO from EXISTENCIAS_UNIDAD_BOD(?, ?, ?, ?)"),
                                          {arti, f, unidad, bodega});
        e.tuvo_existencia = !x.isEmpty() && !x.value(0).isNull();
        if (e.tuvo_existencia) {
            e.existencia = db::toDecimalOrZero(x.value(1));
            e.reservado = db::toDecimalOrZero(x.value(2));
        }
        return e;
    }

    static void compare(const documentos::DatosArticuloCarga *a, const Esperado &e)
    {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->costo, e.costo);
        EXPECT_EQ(a->factor, e.factor);
        EXPECT_EQ(a->existencia.tuvo_existencia, e.tuvo_existencia);
        if (e.tuvo_existencia) {
            EXPECT_EQ(a->existencia.existencia, e.existencia);
            EXPECT_EQ(a->existencia.reservado, e.reservado);
        }
        EXPECT_EQ(a->existencia.minimo, e.minimo);
    }

    // An order of `cantidad` units of product `producto` in warehouse 01, registered as its save
    // leaves it without the discharge: one line per material, `por` units of each a unit.
    void orden_de(int id, const QString &producto, const QStringList &materiales, const char *cantidad, const char *por)
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                            "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, "
                            "PROR_ANULADO, PROR_NUMOK, PROR_USUARIO, PROR_DESCARGA) values (?, '0000', ?, ?, null, 'CLIENTE DE "
                            "PRUEBA', ?, ?, 'PRODUCTO DE PRUEBA', ?, 'UND', 1, '01', 'A', 'N', 'N', 'ADMIN', 'N')"),
             {id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), db::Clock::today().addDays(-3), producto, producto,
              QVariant::fromValue(dec(cantidad))});
        const Decimal q = dec(cantidad).multiply(dec(por), db::Rounding::HalfEven);
        int item = 0;
        for (const QString &m : materiales)
            exec(QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, PODE_CANT, "
                                "PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, PODE_ANULADO) values (?, ?, ?, ?, 'MATERIAL', ?, 'UND', 1, "
                                "'01', 'N')"),
                 {id, ++item, m, m, QVariant::fromValue(q)});
        exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_NUMOK = 'S' where PROR_ID = ?"), {id});
    }
};

// The load's items read by codes and read beside a statement's rows answer, item by item, what the
// ledger's procedures answer, at dates before, between and after the items' effects and with no date:
// ZC1 has an exit and an entry after its first entry, one dated in two days and two alerts; ZC2 a stand
// minimum in 01 and an entry whose valuation still waits; ZL1 is kept by lots; ZP4 never moved;
// warehouse 02 never had ZC1; a code that is no item brings nothing.
TEST_F(SalPropuesta, sal_la_carga_lee_costo_y_existencia_como_los_procedimientos)
{
    const QDate hoy = db::Clock::today();
    grabe(14, 921, "ZC1", "01", hoy.addDays(-5), "-10");
    grabe(14, 922, "ZC1", "01", hoy.addDays(-3), "20", "160");
    grabe(14, 923, "ZC1", "01", hoy.addDays(2), "50", "190");
    exec(QStringLiteral("update ARTICULO set ARTI_MIN = 3 where ARTI_COD = 'ZC1'"));
    exec(QStringLiteral("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN) values ('ZC2', '01', 'E1', 5)"));
    grabe_sin_valorar(924, "ZC2", hoy.addDays(-12), "100", "150");
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = 'ZC2'")), 1);
    // ZC1's alerts: one of last week, one in force from yesterday to three days ahead.
    exec(QStringLiteral("insert into ARTICULO_ALERTAS (ARTI_COD, ARTI_ITEM, ARAL_MENSAJE, ARAL_FECHAINI, ARAL_FECHAFIN) values "
                        "('ZC1', 1, 'REVISAR CALIBRE', ?, ?)"),
         {hoy.addDays(-8), hoy.addDays(-2)});
    exec(QStringLiteral("insert into ARTICULO_ALERTAS (ARTI_COD, ARTI_ITEM, ARAL_MENSAJE, ARAL_FECHAINI, ARAL_FECHAFIN) values "
                        "('ZC1', 2, 'LOTE EN CUARENTENA', ?, ?)"),
         {hoy.addDays(-1), hoy.addDays(3)});
    auto alerta = [this](const QString &arti, const QDate &d) {
        return value(QStringLiteral("select first 1 ARAL_MENSAJE from ARTICULO_ALERTAS where ARTI_COD = ? and ARAL_FECHAINI <= ? "
                                    "and ARAL_FECHAFIN >= ?"),
                     {arti, d.isValid() ? QVariant(d) : QVariant(), d.isValid() ? QVariant(d) : QVariant()})
            .toString();
    };

    const QStringList codigos{QStringLiteral("ZC1"), QStringLiteral("ZC2"), QStringLiteral("ZL1"), QStringLiteral("ZP4"),
                              QStringLiteral("NOEXISTE")};
    const QString origen = QStringLiteral("select cast(? as varchar(15)), cast(1 as numeric(18,4)), cast('UND' as varchar(8)), "
                                          "cast('' as varchar(15)) from RDB$DATABASE");
    const QDate fechas[] = {hoy.addDays(-20), hoy.addDays(-10), hoy.addDays(-7), hoy.addDays(-4), hoy, hoy.addDays(5), QDate()};
    for (const char *bodega : {"01", "02"}) {
        for (const QDate &fecha : fechas) {
            SCOPED_TRACE(std::string(bodega) + " " + (fecha.isValid() ? fecha.toString(Qt::ISODate).toStdString() : "sin fecha"));
            documentos::CargaLineas porCodigos(QString::fromLatin1(bodega), fecha);
            ASSERT_TRUE(porCodigos.lea_articulos(codigos, true, true));
            // The same items beside a statement's rows: one row per code (the code twice for ZC1).
            QString union_filas;
            QVariantList valores;
            for (const QString &c : codigos + QStringList{QStringLiteral("ZC1")}) {
                union_filas += (union_filas.isEmpty() ? QString() : QStringLiteral(" union all ")) + origen;
                valores << c;
            }
            documentos::CargaLineas conFilas(QString::fromLatin1(bodega), fecha);
            QList<db::Row> filas;
            ASSERT_TRUE(conFilas.lea_filas(union_filas, valores, 4, filas, true, true));
            ASSERT_EQ(filas.size(), codigos.size() + 1);
            for (int i = 0; i < filas.size(); ++i) {
                EXPECT_EQ(filas[i].count(), 4);
                EXPECT_EQ(filas[i].text(0).trimmed(), valores[i].toString());
                EXPECT_EQ(db::toDecimalOrZero(filas[i].value(1)), Decimal(1));
            }
            for (const QString &c : codigos) {
                SCOPED_TRACE(c.toStdString());
                if (c == QLatin1String("NOEXISTE")) {
                    EXPECT_EQ(porCodigos.articulo(c), nullptr);
                    EXPECT_EQ(conFilas.articulo(c), nullptr);
                    continue;
                }
                const Esperado e = esperado(c, QString::fromLatin1(bodega), fecha);
                compare(porCodigos.articulo(c), e);
                compare(conFilas.articulo(c), e);
                for (const documentos::CargaLineas *carga : {&porCodigos, &conFilas}) {
                    ASSERT_NE(carga->articulo(c), nullptr);
                    EXPECT_EQ(carga->articulo(c)->alerta_hoy, alerta(c, hoy));
                    EXPECT_EQ(carga->articulo(c)->alerta_fecha, alerta(c, fecha));
                }
            }
        }
    }
    // The cases are the ones meant: ZC1's stock in 01 moves with the date, the entry of two days ahead
    // included only after it, and ZC2 is valued at its waiting entry (100 at 50 and 100 at 150).
    const struct {
        int dias;
        const char *existencia;
    } zc1[] = {{-20, "0"}, {-7, "100"}, {-4, "90"}, {0, "110"}, {5, "160"}};
    for (const auto &z : zc1) {
        SCOPED_TRACE(z.dias);
        documentos::CargaLineas c(QStringLiteral("01"), hoy.addDays(z.dias));
        ASSERT_TRUE(c.lea_articulos({QStringLiteral("ZC1")}, true, true));
        ASSERT_NE(c.articulo(QStringLiteral("ZC1")), nullptr);
        EXPECT_EQ(c.articulo(QStringLiteral("ZC1"))->existencia.existencia, dec(z.existencia));
    }
    documentos::CargaLineas c(QStringLiteral("01"), hoy);
    ASSERT_TRUE(c.lea_articulos({QStringLiteral("ZC2")}, true, true));
    ASSERT_NE(c.articulo(QStringLiteral("ZC2")), nullptr);
    EXPECT_EQ(c.articulo(QStringLiteral("ZC2"))->costo, dec("100"));
    EXPECT_EQ(c.articulo(QStringLiteral("ZC2"))->existencia.minimo, dec("5"));
}

// The proposal reads the order's pending rows and their items' data in one statement: an order of 30
// materials issues as many statements as one of 2, and each of its lines has the quantity pending,
// the item's average and its weight.
TEST_F(SalPropuesta, sal_la_propuesta_lee_sus_filas_en_una_sentencia)
{
    const QDate hace = db::Clock::today().addDays(-10);
    QStringList materiales;
    for (int i = 1; i <= 30; ++i) {
        const QString m = QStringLiteral("ZM%1").arg(i, 2, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                            "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD, ARTI_PESO) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', 'B', 'N', 0, ?)"),
             {m, QStringLiteral("MATERIAL %1").arg(i), QStringLiteral("MATERIAL %1").arg(i), 10 * i});
        grabe(14, 930 + i, m.toLatin1().constData(), "01", hace, "50", QString::number(10 * i).toLatin1().constData());
        materiales << m;
    }
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                        "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values ('ZP9', 'PRODUCTO DE TREINTA', 'PRODUCTO DE TREINTA', 'UND', "
                        "'ZZ', '001', 'A', 'B', 'N', 0)"));
    const struct {
        int orden;
        QStringList materiales;
    } casos[] = {{701, materiales.mid(0, 2)}, {702, materiales}};
    std::vector<qint64> sentencias;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        orden_de(c.orden, QStringLiteral("ZP9"), c.materiales, "2", "1.5");
        QPointer<Tfproduccionsal> w = abra_salida(c.orden);
        ASSERT_FALSE(w.isNull());
        ASSERT_EQ(w->CDetalle->recordCount(), c.materiales.size());
        // The proposal again, on its lines dropped, as the screen made it when it opened.
        w->CDetalle->removeRows(0, w->CDetalle->recordCount());
        const qint64 antes = db::statementsExecuted();
        w->proponga_pendientes();
        sentencias.push_back(db::statementsExecuted() - antes);
        ASSERT_EQ(w->CDetalle->recordCount(), c.materiales.size());
        for (int i = 0; i < c.materiales.size(); ++i) {
            SCOPED_TRACE(i);
            const int n = i + 1;
            EXPECT_EQ(texto_columna(w, i, "ARTI_COD"), c.materiales[i]);
            EXPECT_EQ(columna(w, i, "PRSA_CANT"), dec("3"));
            EXPECT_EQ(columna(w, i, "PRSA_COSTO"), Decimal(10 * n));
            EXPECT_EQ(columna(w, i, "PRSA_TOTAL"), Decimal(30 * n));
            // 10 x n grams a unit, 3 units: 0.03 x n kilograms.
            EXPECT_EQ(columna(w, i, "PRSA_PESO"), Decimal(3 * n).divide(Decimal(100), db::Rounding::HalfEven));
        }
        // The description box shows the current line's: the last one proposed.
        EXPECT_EQ(w->CDetalle->currentRow(), c.materiales.size() - 1);
        EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("MATERIAL %1").arg(c.materiales.size()));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
    }
    ASSERT_EQ(sentencias.size(), 2u);
    EXPECT_EQ(sentencias[1], sentencias[0]);
}

// The lines the proposal makes take each item's stock and cost at the exit's date, not its balance:
// ZC1 has an entry dated in two days that its balance counts and today's stock does not, so the order's
// 110 of it are refused under "PROHIBIR" (the line left at 0); ZC2's entry still waiting to be valued
// is in its average.
TEST_F(SalPropuesta, sal_la_propuesta_toma_la_existencia_y_el_costo_de_la_fecha)
{
    const QDate hoy = db::Clock::today();
    grabe(14, 941, "ZC1", "01", hoy.addDays(2), "50", "100");
    grabe_sin_valorar(942, "ZC2", hoy.addDays(-12), "100", "150");
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = 'ZC2'")), 1);
    ASSERT_EQ(existencia("ZC1"), dec("150"));
    orden(711, "55");
    QPointer<Tfproduccionsal> w = abra_salida(711);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(texto_columna(w, 0, "ARTI_COD"), QStringLiteral("ZC1"));
    EXPECT_EQ(columna(w, 0, "PRSA_CANT"), dec("0"));
    const QString avisos = dialogs.texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(avisos.contains(QStringLiteral("la existencia del artículo ZC1 es insuficiente en la bodega 01"))) << avisos.toStdString();
    EXPECT_EQ(texto_columna(w, 1, "ARTI_COD"), QStringLiteral("ZC2"));
    EXPECT_EQ(columna(w, 1, "PRSA_CANT"), dec("27.5"));
    EXPECT_EQ(columna(w, 1, "PRSA_COSTO"), dec("100"));
    EXPECT_EQ(columna(w, 1, "PRSA_TOTAL"), dec("2750"));
}

}  // namespace sal
