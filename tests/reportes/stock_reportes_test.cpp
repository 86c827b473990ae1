// The stock reports' procedures on the demo company: the stock at a cut-off by item, warehouse, lot and
// third party (EXISTENCIAS_DESDE_HASTA) checked against the balance tables today and against an
// independent sum of the ledger's rows at past cut-offs; open and given bounds, a quote in a bound,
// reserved goods, inactive items; the items below their minimum and above their maximum
// (EXISTENCIAS_BAJO_MINIMO, EXISTENCIAS_SOBRE_MAXIMO).

#include "support/empresa.h"

#include "platform/db/decimal.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

namespace stock_reportes {

using db::Decimal;

class StockReportesTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Items of their own over the classification of a demo item: kept by warehouse, by lots, codes
        // that sort before "0" and after "zz", and one that will be inactive.
        const struct {
            const char *codigo, *existencia, *minimo, *maximo;
        } articulos[] = {{"SR1", "B", "10", "50"}, {"SR10", "B", "0", "0"}, {"SR2", "L", "0", "0"}, {"#12", "B", "0", "5"},
                         {"ZZ-100", "B", "0", "0"},  {"zz9", "B", "0", "0"},  {"SR3", "B", "100", "0"}};
        for (const auto &a : articulos)
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, MARC_COD, "
                                "ARTI_SUBM, TAIV_COD, ARTI_EXIST, ARTI_MIN, ARTI_MAX) select ?, 'REPORTE ' || ?, 'UND', FAIN_COD, "
                                "GRIN_COD, SGIN_COD, MARC_COD, ARTI_SUBM, TAIV_COD, ?, ?, ? from ARTICULO where ARTI_COD = '100101'"),
                 {QString::fromLatin1(a.codigo), QString::fromLatin1(a.codigo), QString::fromLatin1(a.existencia),
                  QVariant::fromValue(dec(a.minimo)), QVariant::fromValue(dec(a.maximo))});
        // type, id, item, warehouse, lot, third party, date, quantity, cost ("" at the average)
        const struct {
            int tipo, id;
            const char *arti, *bodega, *lote, *nit, *fecha, *cant, *costo;
        } filas[] = {
            {11, 9701, "SR1", "01", "", "890900123", "2026-09-10", "40", "100"},
            {31, 9702, "SR1", "01", "", "901345678", "2026-10-05", "-15", ""},
            {11, 9703, "SR1", "02", "", "860012345", "2026-12-02", "20", "130"},
            {12, 9704, "SR1", "02", "", nullptr, "2026-12-06", "-3", ""},
            {11, 9705, "SR10", "01", "", nullptr, "2026-12-01", "1", "10"},
            {11, 9706, "SR2", "01", "A1", "890900123", "2026-10-15", "10", "50"},
            {12, 9707, "SR2", "01", "A1", nullptr, "2026-11-20", "-4", ""},
            {11, 9708, "SR2", "01", "B2", "890900123", "2026-12-03", "6", "60"},
            {11, 9709, "#12", "01", "", "890900123", "2026-08-20", "30", "10"},
            {31, 9710, "#12", "01", "", "901345678", "2026-09-15", "-9", ""},
            {31, 9711, "#12", "01", "", "901345678", "2026-10-15", "-6", ""},
            {31, 9712, "#12", "01", "", "901345678", "2026-11-15", "-3", ""},
            {11, 9713, "ZZ-100", "02", "", nullptr, "2026-11-05", "3", "20"},
            {11, 9714, "zz9", "01", "", nullptr, "2026-12-01", "2", "20"},
            {11, 9715, "SR3", "01", "", nullptr, "2026-12-01", "5", "10"},
        };
        for (const auto &f : filas) {
            const bool promedio = *f.costo == '\0';
            exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, ?, null, ?, ?, ?, ?, null, ?)"),
                 {f.tipo, f.id, QString::fromLatin1(f.arti), QString::fromLatin1(f.bodega), QString::fromLatin1(f.lote),
                  f.nit ? QVariant(QString::fromLatin1(f.nit)) : QVariant(), QDate::fromString(QString::fromLatin1(f.fecha), Qt::ISODate),
                  QVariant::fromValue(dec(f.cant)), promedio ? QVariant() : QVariant::fromValue(dec(f.costo)),
                  promedio ? QStringLiteral("P") : QStringLiteral("C")});
        }
        exec(QStringLiteral("update ARTICULO set ESAR_COD = 'I' where ARTI_COD = 'SR3'"));
        exec(QStringLiteral("execute procedure APLIQUE_COMPROMETIDO('SR1', '01', 4, 2)"));
        exec(QStringLiteral("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN, STAND_MAX) values ('SR1', '02', 'E-7', 30, 0)"));
        exec(QStringLiteral("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD) values ('SR1', '01', 'A-1')"));
    }

    // Rows of a query of the program's connection, each as its columns joined by "|".
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : dm.Velquor.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i);
            r << c.join(u'|');
        }
        return r;
    }

    // EXISTENCIAS_DESDE_HASTA with the stock report's arguments: `dia` is the day after the cut-off.
    struct Llamada {
        QVariant dia{};
        QVariant arti_desde{}, arti_hasta{}, fami_desde{}, fami_hasta{}, grup_desde{}, grup_hasta{}, bode_desde{}, bode_hasta{};
        QString detalle = QStringLiteral("B");
        QString agrupa = QStringLiteral("G");
        QString reserva = QStringLiteral("N");
        QString inactivos = QStringLiteral("N");
        int sucursal = 0;
    };
    QVariantList argumentos(const Llamada &l) const
    {
        return {l.dia,        l.arti_desde, l.arti_hasta, l.fami_desde, l.fami_hasta, l.grup_desde, l.grup_hasta, l.bode_desde,
                l.bode_hasta, l.agrupa,     l.detalle,    l.reserva,    l.inactivos,  l.sucursal};
    }
    static QString existencias(const char *columnas, const char *donde = "")
    {
        return QStringLiteral("select %1 from EXISTENCIAS_DESDE_HASTA(?, ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, 'N', 'N', ?, 'N', ?) %2")
            .arg(QLatin1String(columnas), QLatin1String(donde));
    }

    // Quantities by key, without the keys at 0: the procedure's rows (KEY, CANT) summed by key.
    QMap<QString, Decimal> porClave(const QString &sql, const QVariantList &params)
    {
        QMap<QString, Decimal> m;
        for (const db::Row &f : dm.Velquor.select(sql, params))
            m[f.text(0)] += f.value(1).value<Decimal>();
        for (auto it = m.begin(); it != m.end();)
            it = it.value().isZero() ? m.erase(it) : std::next(it);
        return m;
    }
};

// With no bound at all (null: open ends) every item that keeps stock and is active is listed, whatever
// its code; the old defaults '0' .. 'zz' leave out the codes that sort outside them. A "from" bound
// alone, copied to the "to" bound as the screens do, covers exactly that item.
TEST_F(StockReportesTest, BoundsOpenAndGiven)
{
    const QString sql = existencias("distinct CODIGO", "where CODIGO in ('#12', 'ZZ-100', 'zz9', 'SR1', 'SR10', 'SR3') order by 1");
    const QVariant nulo;
    const QString cero = QStringLiteral("0"), zz = QStringLiteral("zz"), vacio = QStringLiteral("");
    const struct {
        const char *caso;
        Llamada llamada;
        QStringList codigos;
        bool por_bodega = false;
    } casos[] = {
        {"every bound open", {QDate(2026, 12, 13)}, {"#12", "SR1", "SR10", "ZZ-100", "zz9"}},
        {"the old defaults '0' .. 'zz'",
         {QDate(2026, 12, 13), cero, zz, vacio, zz, vacio, zz, cero, zz},
         {"SR1", "SR10", "ZZ-100"}},
        {"'' .. 'zz' for the items", {QDate(2026, 12, 13), vacio, zz}, {"#12", "SR1", "SR10", "ZZ-100"}},
        {"only the from item, copied to the to", {QDate(2026, 12, 13), QStringLiteral("SR1"), QStringLiteral("SR1")}, {"SR1"}},
        {"only the to item: from the lowest code", {QDate(2026, 12, 13), nulo, QStringLiteral("SR1")}, {"#12", "SR1"}},
        {"only the from item, the to left open", {QDate(2026, 12, 13), QStringLiteral("SR10")}, {"SR10", "ZZ-100", "zz9"}},
        // One row per item counts every warehouse: the warehouse range is for the breakdowns.
        {"open ends by warehouse", {QDate(2026, 12, 13), nulo, nulo, nulo, nulo, nulo, nulo, QStringLiteral("02")}, {"SR1", "ZZ-100"}, true},
        {"inactive items when asked", [] {
             Llamada l{QDate(2026, 12, 13)};
             l.inactivos = QStringLiteral("S");
             return l;
         }(), {"#12", "SR1", "SR10", "SR3", "ZZ-100", "zz9"}},
        {"a family that is not the items'", {QDate(2026, 12, 13), nulo, nulo, QStringLiteral("~~"), nulo}, {}},
        {"an empty family range", {QDate(2026, 12, 13), nulo, nulo, QStringLiteral("zz"), QStringLiteral("")}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char *detalle : {"N", "B", "L", "T"}) {
            SCOPED_TRACE(detalle);
            Llamada l = c.llamada;
            l.detalle = QString::fromLatin1(detalle);
            const bool todas = c.por_bodega && l.detalle == QLatin1String("N");
            EXPECT_EQ(filas(sql, argumentos(l)), todas ? casos[0].codigos : c.codigos);
        }
    }
    // The family and group of the items, and their manufacturer and brand with 'M', each range by itself.
    const db::Row a = dm.Velquor.select(QStringLiteral("select FAIN_COD, GRIN_COD, MARC_COD, ARTI_SUBM from ARTICULO where ARTI_COD = 'SR1'")).first();
    Llamada familia{QDate(2026, 12, 13), QVariant(), QVariant(), a.text(0), a.text(0), a.text(1), a.text(1)};
    EXPECT_EQ(filas(sql, argumentos(familia)), (QStringList{"#12", "SR1", "SR10", "ZZ-100", "zz9"}));
    Llamada marca{QDate(2026, 12, 13), QVariant(), QVariant(), a.text(2), a.text(2), a.text(3), a.text(3)};
    marca.agrupa = QStringLiteral("M");
    EXPECT_EQ(filas(sql, argumentos(marca)), (QStringList{"#12", "SR1", "SR10", "ZZ-100", "zz9"}));
    marca.fami_desde = marca.fami_hasta = QStringLiteral("~~");
    EXPECT_TRUE(filas(sql, argumentos(marca)).isEmpty());
}

// The items come by code, or by description with "D"; every active item that keeps stock, once.
TEST_F(StockReportesTest, ItemsInTheReportsOrder)
{
    const QString sql = QStringLiteral("select CODIGO from EXISTENCIAS_DESDE_HASTA('2026-12-13', null, null, null, null, null, null, null, "
                                       "null, ?, 'G', 'N', 'N', 'N', 'N', 'N', 'N', 0)");
    const QString articulos = QStringLiteral("select ARTI_COD from ARTICULO where coalesce(ARTI_EXIST, 'B') <> 'N' and "
                                             "coalesce(ESAR_COD, 'A') <> 'I' order by %1");
    EXPECT_EQ(filas(sql, {QStringLiteral("C")}), filas(articulos.arg(QLatin1String("ARTI_COD"))));
    EXPECT_EQ(filas(sql, {QStringLiteral("D")}), filas(articulos.arg(QLatin1String("ARTI_DES, ARTI_COD"))));
    EXPECT_GT(filas(sql, {QStringLiteral("D")}).size(), 20);
    EXPECT_NE(filas(sql, {QStringLiteral("D")}), filas(sql, {QStringLiteral("C")}));
}

// A quote in any bound is a character of the bound: it finds nothing and breaks nothing.
TEST_F(StockReportesTest, AQuoteInABoundFindsNothing)
{
    const QString comilla = QStringLiteral("SR1' or '1'='1");
    const QVariant nulo;
    const QList<Llamada> llamadas = {
        {QDate(2026, 12, 13), comilla, comilla},
        {QDate(2026, 12, 13), nulo, nulo, comilla, comilla},
        {QDate(2026, 12, 13), nulo, nulo, nulo, nulo, comilla, comilla},
        {QDate(2026, 12, 13), nulo, nulo, nulo, nulo, nulo, nulo, comilla, comilla},
    };
    for (const Llamada &l : llamadas)
        for (const char *detalle : {"N", "B", "L", "T"}) {
            // One row per item counts every warehouse, whatever the warehouse range.
            if (*detalle == 'N' && !l.bode_desde.isNull())
                continue;
            Llamada c = l;
            c.detalle = QString::fromLatin1(detalle);
            EXPECT_TRUE(filas(existencias("CODIGO"), argumentos(c)).isEmpty()) << detalle;
        }
    for (const char *proc : {"EXISTENCIAS_BAJO_MINIMO", "EXISTENCIAS_SOBRE_MAXIMO"})
        EXPECT_TRUE(filas(QStringLiteral("select CODIGO from %1(?, ?, ?, null, null, ?, ?, 'C', 'G', 'S')").arg(QLatin1String(proc)),
                          {QDate(2026, 12, 12), comilla, comilla, comilla, comilla})
                        .isEmpty())
            << proc;
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ARTICULO where ARTI_COD = 'SR1'")), 1);
}

// Each breakdown of the items' rows at a cut-off: item, warehouse, lot, third party, quantity and the
// reserved quantity (counted once per warehouse).
TEST_F(StockReportesTest, Breakdowns)
{
    const QString sql = existencias("CODIGO, coalesce(CODBOD, ''), coalesce(LOTE, ''), coalesce(NIT, ''), CANT, RESERVADO, STAND");
    const struct {
        const char *caso;
        QDate dia;  // the day after the cut-off
        const char *detalle;
        QStringList filas;
    } casos[] = {
        {"today, one row per item", {2026, 12, 13}, "N", {"SR1||||42|4|", "SR10||||1|0|", "SR2||||12|0|"}},
        {"today, by warehouse", {2026, 12, 13}, "B", {"SR1|01|||25|4|A-1", "SR1|02|||17|0|E-7", "SR10|01|||1|0|", "SR2|01|||12|0|"}},
        {"today, by lot",
         {2026, 12, 13},
         "L",
         {"SR1|01|||25|4|A-1", "SR1|02|||17|0|E-7", "SR10|01|||1|0|", "SR2|01|A1||6|0|", "SR2|01|B2||6|0|"}},
        // What each third party moved, the rows without one together; the rows of a warehouse add up to its stock.
        {"today, by third party",
         {2026, 12, 13},
         "T",
         {"SR1|01||890900123|40|4|A-1", "SR1|01||901345678|-15|0|A-1", "SR1|02|||-3|0|E-7", "SR1|02||860012345|20|0|E-7",
          "SR10|01|||1|0|", "SR2|01|||-4|0|", "SR2|01||890900123|16|0|"}},
        // Before the second warehouse and the other items moved: listed at 0 (the screens filter).
        {"October 20th, one row per item", {2026, 10, 21}, "N", {"SR1||||25|4|", "SR10||||0|0|", "SR2||||10|0|"}},
        {"October 20th, by warehouse", {2026, 10, 21}, "B", {"SR1|01|||25|4|A-1", "SR1|02|||0|0|E-7", "SR10|01|||0|0|", "SR2|01|||10|0|"}},
        {"October 20th, by lot",
         {2026, 10, 21},
         "L",
         {"SR1|01|||25|4|A-1", "SR1|02|||0|0|E-7", "SR10|01|||0|0|", "SR2|01|A1||10|0|", "SR2|01|B2||0|0|"}},
        {"October 20th, by third party",
         {2026, 10, 21},
         "T",
         {"SR1|01||890900123|40|4|A-1", "SR1|01||901345678|-15|0|A-1", "SR1|02|||0|0|E-7", "SR10|01|||0|0|",
          "SR2|01||890900123|10|0|"}},
        // Late in a month: worked back from the month's end.
        {"November 25th, by lot",
         {2026, 11, 26},
         "L",
         {"SR1|01|||25|4|A-1", "SR1|02|||0|0|E-7", "SR10|01|||0|0|", "SR2|01|A1||6|0|", "SR2|01|B2||0|0|"}},
        {"December 4th, by warehouse", {2026, 12, 5}, "B", {"SR1|01|||25|4|A-1", "SR1|02|||20|0|E-7", "SR10|01|||1|0|", "SR2|01|||12|0|"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Llamada l{c.dia, QStringLiteral("SR1"), QStringLiteral("SR2")};
        l.detalle = QString::fromLatin1(c.detalle);
        EXPECT_EQ(filas(sql, argumentos(l)), c.filas);
    }
}

// The columns the stock and cost reports read besides the quantities.
TEST_F(StockReportesTest, ColumnsOfTheReports)
{
    exec(QStringLiteral("update ARTICULO set ARTI_PESO = 1.5, ARTI_DESCORTA = 'CORTA', ARTI_PRECIO = 250 where ARTI_COD = 'SR1'"));
    exec(QStringLiteral("insert into BARRAS_ARTICULO (COBA_COD, ARTI_COD) values ('7700000000011', 'SR1')"));
    const db::Row r =
        dm.Velquor
            .select(QStringLiteral("select CODIGO, NOMBRE, DESCORTA, UNIDAD, CANT, COSTO, COSTOTOT, ULTCOSTO, FECHACOSTO, COSTO_LOTE, CODBAR, "
                                   "PESOUNIT, PESOTOTAL, ESTADO, STAND, NOMBOD, PRECIO, "
                                   "(select FAIN_NOM from FAMILIA_INVENTARIO where FAIN_COD = e.CODFAMI) = NOMFAMI, "
                                   "(select SUBM_NOM from SUBMARCA where MARC_COD = e.CODMARC and SUBM_COD = e.CODSUBM) "
                                   "is not distinct from NOMSUBM, NOMGRUPO is not null, NOMMARC is not distinct from "
                                   "(select MARC_NOM from MARCAS where MARC_COD = e.CODMARC) "
                                   "from EXISTENCIAS_DESDE_HASTA('2026-12-13', 'SR1', 'SR1', null, null, null, null, '01', '01', "
                                   "'C', 'G', 'B', 'N', 'S', 'N', 'N', 'N', 0) e"))
            .first();
    QStringList c;
    for (int i = 0; i < r.count(); ++i)
        c << r.text(i);
    // 40 at 100, 15 out, 20 at 130: 5,100 for 45, an average of 113.3333; the last cost 130 of December 2nd;
    // the latest effect of the item on December 6th.
    EXPECT_EQ(c.join(u'|'), QStringLiteral("SR1|REPORTE SR1|CORTA|UND|25|113.3333|2833.33|130|2026/12/06|113.3333|7700000000011|1.5|37.5|A|"
                                           "A-1|ALMACEN PRINCIPAL|250|true|true|true|true"));
    // By third party, with the third party's name; the rows without one have no name.
    EXPECT_EQ(filas(QStringLiteral("select CODBOD, NIT, coalesce(NOMTERC, '-'), CANT from EXISTENCIAS_DESDE_HASTA('2026-12-13', 'SR1', "
                                   "'SR1', null, null, null, null, null, null, 'C', 'G', 'T', 'N', 'N', 'N', 'N', 'N', 0)")),
              (QStringList{"01|890900123|QUIMICOS DEL VALLE DE ABURRA S.A.|40", "01|901345678|ASEO TOTAL DEL EJE S.A.S.|-15", "02||-|-3",
                           "02|860012345|JABONES Y DETERGENTES ANDINOS S.A.S.|20"}));
    // At a past cut-off the cost and its date are those of that day.
    EXPECT_EQ(filas(QStringLiteral("select COSTO, ULTCOSTO, FECHACOSTO from EXISTENCIAS_DESDE_HASTA('2026-11-01', 'SR1', 'SR1', null, "
                                   "null, null, null, null, null, 'C', 'G', 'N', 'N', 'N', 'N', 'N', 'N', 0)")),
              QStringList{QStringLiteral("100|100|2026/10/05")});
}

// Reserved goods (the cost report's "Descontar mcia reservada"): the quantity stays the stock on hand
// and the total cost values what is left after the reserved quantity, once per warehouse.
TEST_F(StockReportesTest, ReservedGoods)
{
    const QString sql = existencias("coalesce(CODBOD, '*'), coalesce(NIT, ''), CANT, RESERVADO, COSTOTOT");
    const struct {
        const char *caso, *detalle, *reserva;
        QStringList filas;
    } casos[] = {
        {"by warehouse", "B", "N", {"01||25|4|2833.33", "02||17|0|1926.67"}},
        {"by warehouse, reserved taken off", "B", "S", {"01||25|4|2380", "02||17|0|1926.67"}},
        {"by third party, reserved taken off", "T", "S",
         {"01|890900123|40|4|4080", "01|901345678|-15|0|-1700", "02||-3|0|-340", "02|860012345|20|0|2266.67"}},
        {"one row, reserved taken off", "N", "S", {"*||42|4|4306.67"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Llamada l{QDate(2026, 12, 13), QStringLiteral("SR1"), QStringLiteral("SR1")};
        l.detalle = QString::fromLatin1(c.detalle);
        l.reserva = QString::fromLatin1(c.reserva);
        EXPECT_EQ(filas(sql, argumentos(l)), c.filas);
    }
}

// The whole company, every breakdown: today the quantities are the balance tables'; at past cut-offs
// (a closed month early and late, the open month) they are the sums of the ledger's rows up to the
// cut-off, worked out here apart from the procedure.
TEST_F(StockReportesTest, QuantitiesAgreeWithTheLedger)
{
    const QVariant hoy = value(QStringLiteral("select current_date from rdb$database"));
    const QString libro = QStringLiteral(
        "select %1, m.MVAR_CANT from MOVIMIENTO_ARTICULO m join ARTICULO a on a.ARTI_COD = m.ARTI_COD "
        "where m.MVAR_ANULADO = 'N' and m.MVAR_FECHA <= ? and coalesce(a.ARTI_EXIST, 'B') <> 'N'");
    const struct {
        const char *detalle, *clave_libro, *clave;
    } claves[] = {
        {"N", "m.ARTI_COD", "CODIGO"},
        {"B", "m.ARTI_COD || '|' || m.BODE_COD", "CODIGO || '|' || CODBOD"},
        {"L", "m.ARTI_COD || '|' || m.BODE_COD || '|' || m.MVAR_LOTE", "CODIGO || '|' || CODBOD || '|' || LOTE"},
        {"T", "m.ARTI_COD || '|' || m.BODE_COD || '|' || coalesce(m.TERC_NIT, '')", "CODIGO || '|' || CODBOD || '|' || NIT"},
    };
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO")), 100);
    const QDate corteHoy = hoy.toDate();
    for (const QDate &corte : {corteHoy, QDate(2026, 10, 20), QDate(2026, 11, 25), QDate(2026, 12, 4), corteHoy.addDays(-75)}) {
        SCOPED_TRACE(corte.toString(Qt::ISODate).toStdString());
        for (const auto &k : claves) {
            SCOPED_TRACE(k.detalle);
            Llamada l{corte.addDays(1)};
            l.detalle = QString::fromLatin1(k.detalle);
            l.inactivos = QStringLiteral("S");
            const QMap<QString, Decimal> propio = porClave(existencias((QString::fromLatin1(k.clave) + ", CANT").toLatin1().constData()), argumentos(l));
            const QMap<QString, Decimal> esperado = porClave(libro.arg(QLatin1String(k.clave_libro)), {corte});
            EXPECT_FALSE(esperado.isEmpty());
            EXPECT_EQ(propio, esperado);
        }
    }
    // Now against the balance tables themselves.
    Llamada l;
    l.inactivos = QStringLiteral("S");
    l.detalle = QStringLiteral("B");
    EXPECT_EQ(porClave(existencias("CODIGO || '|' || CODBOD, CANT"), argumentos(l)),
              porClave(QStringLiteral("select s.ARTI_COD || '|' || s.BODE_COD, s.SABO_CANT from SALDOS_BODEGA s join ARTICULO a on "
                                      "a.ARTI_COD = s.ARTI_COD where coalesce(a.ARTI_EXIST, 'B') <> 'N'"),
                       {}));
    l.detalle = QStringLiteral("L");
    EXPECT_EQ(porClave(existencias("CODIGO || '|' || CODBOD || '|' || LOTE, CANT"), argumentos(l)),
              porClave(QStringLiteral("select s.ARTI_COD || '|' || s.BODE_COD || '|' || s.LOTE_NRO, s.SALO_CANT from SALDOS_LOTE_TODOS s "
                                      "join ARTICULO a on a.ARTI_COD = s.ARTI_COD where coalesce(a.ARTI_EXIST, 'B') <> 'N'"),
                       {}));
    l.detalle = QStringLiteral("N");
    EXPECT_EQ(porClave(existencias("CODIGO, CANT"), argumentos(l)),
              porClave(QStringLiteral("select s.ARTI_COD, s.SAAR_CANT from SALDOS_ARTICULO s join ARTICULO a on a.ARTI_COD = s.ARTI_COD "
                                      "where coalesce(a.ARTI_EXIST, 'B') <> 'N'"),
                       {}));
}

// The items below their minimum: the stand's minimum in a warehouse where it has one above 0, the item's
// elsewhere; only the rows with something missing unless every item is asked for; inactive items never.
TEST_F(StockReportesTest, BelowTheMinimum)
{
    const QString sql = QStringLiteral(
        "select CODIGO, CODBOD, CANT, MINIMO, FALTANTE, ULTCOSTO, FECHACOSTO, coalesce(STAND, ''), NOMBOD, CODFAMI, NOMFAMI is not null "
        "from EXISTENCIAS_BAJO_MINIMO(?, ?, ?, null, null, null, null, 'C', 'G', ?) where CODIGO in ('SR1', 'SR3', '#12', 'zz9') "
        "order by CODBOD, CODIGO");
    const QString familia = value(QStringLiteral("select FAIN_COD from ARTICULO where ARTI_COD = 'SR1'")).toString();
    const QVariant nulo;
    const struct {
        const char *caso;
        QDate fecha;
        QVariant desde, hasta;
        const char *todos;
        QStringList filas;
    } casos[] = {
        {"today: the stand's minimum of 30 in 02", {2026, 12, 12}, nulo, nulo, "N",
         {"SR1|02|17|30|13|130|2026/12/06|E-7|BODEGA ITAGUI|" + familia + "|true"}},
        {"today, every item",
         {2026, 12, 12},
         nulo,
         nulo,
         "S",
         {"#12|01|12|0|0|10|2026/11/15||ALMACEN PRINCIPAL|" + familia + "|true",
          "SR1|01|25|10|0|130|2026/12/06|A-1|ALMACEN PRINCIPAL|" + familia + "|true",
          "zz9|01|2|0|0|20|2026/12/01||ALMACEN PRINCIPAL|" + familia + "|true",
          "SR1|02|17|30|13|130|2026/12/06|E-7|BODEGA ITAGUI|" + familia + "|true"}},
        {"October 20th: nothing in 02 yet", {2026, 10, 20}, nulo, nulo, "N",
         {"SR1|02|0|30|30|100|2026/10/05|E-7|BODEGA ITAGUI|" + familia + "|true"}},
        {"another item range", {2026, 12, 12}, QStringLiteral("SR2"), nulo, "N", {}},
        {"the item range of the item", {2026, 12, 12}, QStringLiteral("SR1"), QStringLiteral("SR1"), "N",
         {"SR1|02|17|30|13|130|2026/12/06|E-7|BODEGA ITAGUI|" + familia + "|true"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(filas(sql, {c.fecha, c.desde, c.hasta, QString::fromLatin1(c.todos)}), c.filas);
    }
    // The family and manufacturer ranges, with bounds given and with bounds longer than the codes.
    const db::Row a = dm.Velquor.select(QStringLiteral("select FAIN_COD, GRIN_COD, MARC_COD, ARTI_SUBM from ARTICULO where ARTI_COD = 'SR1'")).first();
    const QString porRango = QStringLiteral("select CODIGO from EXISTENCIAS_BAJO_MINIMO('2026-12-12', 'SR1', 'SR1', ?, ?, ?, ?, 'C', ?, 'N')");
    EXPECT_EQ(filas(porRango, {a.text(0), a.text(0), a.text(1), a.text(1), QStringLiteral("G")}), QStringList{QStringLiteral("SR1")});
    EXPECT_EQ(filas(porRango, {a.text(2), a.text(2), a.value(3), a.value(3), QStringLiteral("M")}), QStringList{QStringLiteral("SR1")});
    EXPECT_TRUE(filas(porRango, {a.text(0) + QStringLiteral("0"), a.text(0) + QStringLiteral("0"), nulo, nulo, QStringLiteral("G")}).isEmpty());
    EXPECT_TRUE(filas(porRango, {QStringLiteral("~~~"), nulo, nulo, nulo, QStringLiteral("M")}).isEmpty());
}

// The items above their maximum with the value of the excess at the average cost and the days of stock
// at the sales of the three months before the cut-off's month (18 units sold from September to
// November: 0.2 a day).
TEST_F(StockReportesTest, AboveTheMaximum)
{
    const QString sql = QStringLiteral(
        "select CODIGO, CODBOD, CANT, MAXIMO, EXCEDENTE, ULTCOSTO, coalesce(DIASMAX, -1), coalesce(DIASINV, -1), COSTOTOT, "
        "coalesce(STAND, '') from EXISTENCIAS_SOBRE_MAXIMO(?, null, null, null, null, null, null, 'C', 'G', ?) "
        "where CODIGO in ('SR1', 'SR3', '#12', 'zz9') order by CODBOD, CODIGO");
    const struct {
        const char *caso;
        QDate fecha;
        const char *todos;
        QStringList filas;
    } casos[] = {
        {"today: 12 against a maximum of 5", {2026, 12, 12}, "N", {"#12|01|12|5|7|10|25|60|70|"}},
        // No sales in June to August: no days to measure.
        {"September 30th", {2026, 9, 30}, "N", {"#12|01|21|5|16|10|-1|-1|160|"}},
        {"today, every item: the item's maximum of 50, no maximum", {2026, 12, 12}, "S",
         {"#12|01|12|5|7|10|25|60|70|", "SR1|01|25|50|0|130|300|150|0|A-1", "zz9|01|2|0|0|20|-1|-1|0|",
          "SR1|02|17|50|0|130|-1|-1|0|E-7"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(filas(sql, {c.fecha, QString::fromLatin1(c.todos)}), c.filas);
    }
    // Sales in the warehouse give the days of the stock and of the maximum.
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(31, 9801, 1, 'SR1', '01', '', null, '901345678', '2026-11-10', -9, null, null, 'P')"));
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(33, 9802, 1, 'SR1', '01', '', null, '901345678', '2026-11-11', 3, null, null, 'P')"));
    exec(QStringLiteral("update ARTICULO set ARTI_MAX = 10 where ARTI_COD = 'SR1'"));
    // 25 - 9 + 3 = 19 on hand, 15 + 9 - 3 = 21 sold in three months: 19 x 90 / 21 days, the maximum 10 x 90 / 21.
    // The excess at the average of December 12th: 19 at 100 and 20 at 130, 4,500 for 39.
    EXPECT_EQ(filas(sql, {QDate(2026, 12, 12), QStringLiteral("N")}),
              (QStringList{"#12|01|12|5|7|10|25|60|70|", "SR1|01|19|10|9|130|42.8571|81.4286|1038.46|A-1",
                           "SR1|02|17|10|7|130|-1|-1|807.69|E-7"}));
}

}  // namespace stock_reportes
