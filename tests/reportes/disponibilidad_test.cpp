// The availability and rotation reports' procedure (REP_DISPONIBILIDAD) on a small ledger of sales,
// returns, remissions and purchases: its figures by hand, against the stock popup's procedure
// (EXISTENCIAS_COMPRAS) warehouse by warehouse and against the stock and cost readers, at dates in
// closed and open months; the availability range with and without limits, the days as integers,
// branches, bounds; and the screens' computed values with the VAT that comes with each row.

#include "reportes_fixture.h"

#include "reports/calculos_disponibilidad.h"

#include <QMetaType>

#include <functional>
#include <iterator>
#include <map>

namespace {

using db::Decimal;

class DisponibilidadTest : public reportes_fixture::ReporteTest {
protected:
    void SetUp() override
    {
        ReporteTest::SetUp();
        if (HasFatalFailure())
            return;
        familia();
        libro();
    }

    // ZV1: VAT 19 %, minimum 24, maximum 120; in 02 a stand with minimum 30 and maximum 60.
    //   01: bought 200 on 2026/08/20 and 50 on 2026/10/05; sold 30 in September, 60 in October (5 of
    //       them returned), 20 by a remission in November (7 more annulled) and 8 on 2026/12/05;
    //       10 reserved and 4 ordered.
    //   02: bought 30 on 2026/11/15, sold 9 on 2026/11/20.
    // ZV2: minimum 10; bought 5 on 2026/09/01, never sold.
    // ZV3: never moved.
    // ZV4: bought 6 on 2026/09/02, sold 3 on 2026/10/01, 8 reserved: less available than nothing.
    // #12 and ZZ-100: stock only, codes outside "0" .. "zz".
    // September is closed afterwards; October on are open.
    void libro()
    {
        articulo(QStringLiteral("ZV1"), "B", "S1", 2, "24", "120");
        articulo(QStringLiteral("ZV2"), "B", nullptr, 0, "10");
        articulo(QStringLiteral("ZV3"));
        articulo(QStringLiteral("ZV4"));
        articulo(QStringLiteral("#12"));
        articulo(QStringLiteral("ZZ-100"));
        const QString v1 = QStringLiteral("ZV1");
        grabe(11, 1, 1, v1, "01", QDate(2026, 8, 20), "200", "1000");
        grabe(11, 2, 1, v1, "01", QDate(2026, 10, 5), "50", "1100");
        grabe(31, 1, 1, v1, "01", QDate(2026, 9, 10), "-30");
        grabe(31, 2, 1, v1, "01", QDate(2026, 10, 12), "-60");
        grabe(33, 1, 1, v1, "01", QDate(2026, 10, 20), "5");
        grabe(32, 1, 1, v1, "01", QDate(2026, 11, 8), "-20");
        grabe(31, 3, 1, v1, "01", QDate(2026, 11, 9), "-7");
        exec(QStringLiteral("execute procedure ANULE_MOVIMIENTO(31, 3, null)"));
        grabe(31, 4, 1, v1, "01", QDate(2026, 12, 5), "-8");
        grabe(11, 3, 1, v1, "02", QDate(2026, 11, 15), "30", "1050");
        grabe(31, 5, 1, v1, "02", QDate(2026, 11, 20), "-9");
        exec(QStringLiteral("execute procedure APLIQUE_COMPROMETIDO('ZV1', '01', 10, 4)"));
        exec(QStringLiteral("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN, STAND_MAX) values ('ZV1', '02', 'B-1', 30, 60)"));
        grabe(11, 4, 1, QStringLiteral("ZV2"), "01", QDate(2026, 9, 1), "5", "700");
        grabe(11, 5, 1, QStringLiteral("ZV4"), "01", QDate(2026, 9, 2), "6", "100");
        grabe(31, 6, 1, QStringLiteral("ZV4"), "01", QDate(2026, 10, 1), "-3");
        exec(QStringLiteral("execute procedure APLIQUE_COMPROMETIDO('ZV4', '01', 8, 0)"));
        grabe(11, 6, 1, QStringLiteral("#12"), "01", QDate(2026, 9, 1), "5", "10");
        grabe(11, 7, 1, QStringLiteral("ZZ-100"), "02", QDate(2026, 11, 2), "3", "20");
        exec(QStringLiteral("execute procedure CIERRE_MESES('2026-09-30')"));
    }

    struct Opciones {
        QDate fecha = QDate(2026, 12, 12);
        QVariant de, a;
        const char *ceros = "N", *detalle = "N";
        int sucursal = 0;
        QVariant dispDesde, dispHasta;
        const char *pedir = "N";
        QVariant bodeDesde, bodeHasta;
    };
    QList<db::Row> disponibilidad(const Opciones &o)
    {
        return lea(QStringLiteral("select * from REP_DISPONIBILIDAD(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {o.fecha, o.de, o.a, QStringLiteral("ZR"), QStringLiteral("ZR"), QVariant(), QVariant(), QStringLiteral("C"),
                    QStringLiteral("G"), QString::fromLatin1(o.ceros), QString::fromLatin1(o.detalle), o.sucursal, o.dispDesde,
                    o.dispHasta, QString::fromLatin1(o.pedir), QVariant(), QVariant(), o.bodeDesde, o.bodeHasta});
    }
    // A row as "CODIGO CODBOD EXIST SALIDAS PROMEDIO DIAS DISPONIBILIDAD SUGERIDO PROMEDIADO COMPRAS FECCOMPRA"
    // (an empty text for a null).
    static QString linea(const db::Row &f)
    {
        auto entero = [&](const char *c) { return f.value(QString::fromLatin1(c)).isNull() ? QString() : QString::number(f.value(QString::fromLatin1(c)).toInt()); };
        return QStringList{texto(f, "CODIGO"), texto(f, "CODBOD"), cifra(f, "EXIST").toPlainString(), cifra(f, "SALIDAS").toPlainString(),
                           cifra(f, "PROMEDIO").toPlainString(), entero("DIAS"), entero("DISPONIBILIDAD"), cifra(f, "SUGERIDO").toPlainString(),
                           entero("PROMEDIADO"), cifra(f, "COMPRAS").toPlainString(), f.value(QStringLiteral("FECCOMPRA")).toDate().toString(Qt::ISODate)}
            .join(u' ');
    }
    QStringList lineas(const Opciones &o)
    {
        QStringList t;
        for (const db::Row &f : disponibilidad(o))
            t << linea(f);
        return t;
    }
};

TEST_F(DisponibilidadTest, FiguresPerItemAndPerWarehouse)
{
    // Per item over every warehouse. ZV1: 158 in stock; sold 30 + 60 - 5 in 01 and 20 + 9 in November:
    // 114 in three months, 38 a month; 158 last 124 days; 152 available (10 reserved, 4 ordered) last
    // exactly 120; above the minimum: nothing to buy. ZV2: never sold, so no days; up to its minimum
    // of 10. ZV4: 3 last 90 days at 1 a month, but 5 less than nothing is available: availability 0,
    // and 6 to buy to reach a month of sales.
    Opciones o;
    EXPECT_EQ(lineas(o), (QStringList{"#12  5 0 0   0 0 5 2026-09-01", "ZV1  158 114 38 124 120 0 3 80 2026-11-15",
                                      "ZV2  5 0 0   5 0 5 2026-09-01", "ZV4  3 3 1 90 0 6 1 6 2026-09-02",
                                      "ZZ-100  3 0 0   0 0 3 2026-11-02"}));
    // Per warehouse: 02 is under its stand's minimum of 30, up to its maximum of 60.
    o.detalle = "S";
    EXPECT_EQ(lineas(o), (QStringList{"#12 01 5 0 0   0 0 5 2026-09-01", "ZV1 01 137 105 35 117 112 0 3 50 2026-10-05",
                                      "ZV1 02 21 9 3 210 210 39 1 30 2026-11-15", "ZV2 01 5 0 0   5 0 5 2026-09-01",
                                      "ZV4 01 3 3 1 90 0 6 1 6 2026-09-02", "ZZ-100 02 3 0 0   0 0 3 2026-11-02"}));
    // Items without movement (no stock, no sale, no purchase) only when asked for.
    o.ceros = "S";
    const QStringList conCeros = lineas(o);
    EXPECT_EQ(conCeros.size(), 6);
    o.detalle = "N";
    EXPECT_TRUE(lineas(o).contains(QStringLiteral("ZV3  0 0 0   0 0 0 ")));
}

TEST_F(DisponibilidadTest, EachWarehouseAsTheStockPopupAndTheReadersGiveIt)
{
    // At dates of the open months, of the closed September and before the first effects.
    for (const QDate &fecha : {QDate(2026, 12, 12), QDate(2026, 11, 30), QDate(2026, 10, 31), QDate(2026, 10, 4), QDate(2026, 9, 15),
                               QDate(2026, 8, 1)}) {
        SCOPED_TRACE(fecha.toString(Qt::ISODate).toStdString());
        Opciones o;
        o.fecha = fecha;
        o.detalle = "S";
        o.ceros = "S";
        std::map<QString, Decimal> porArticulo;
        for (const db::Row &f : disponibilidad(o)) {
            const QString arti = texto(f, "CODIGO"), bode = texto(f, "CODBOD");
            SCOPED_TRACE(arti.toStdString() + " " + bode.toStdString());
            const db::Row p = admin.selectOne(QStringLiteral("select * from EXISTENCIAS_COMPRAS(?, ?, 'UND') where BODEGA = ?"),
                                              {arti, fecha, bode});
            ASSERT_FALSE(p.isEmpty());
            EXPECT_EQ(cifra(f, "EXIST"), cifra(p, "EXISTENCIA"));
            EXPECT_EQ(cifra(f, "EXIST"), existencia(arti, bode, {}, fecha));
            EXPECT_EQ(cifra(f, "PROMEDIO"), cifra(p, "PROMEDIO"));
            EXPECT_EQ(f.value(QStringLiteral("DIAS")).isNull(), p.value(QStringLiteral("DIAS")).isNull());
            EXPECT_EQ(f.value(QStringLiteral("DIAS")).toInt(), p.value(QStringLiteral("DIAS")).toInt());
            EXPECT_EQ(cifra(f, "SUGERIDO"), cifra(p, "SUGERIDO"));
            EXPECT_EQ(f.value(QStringLiteral("FECCOMPRA")).toDate(), p.value(QStringLiteral("FECHACMP")).toDate());
            // The costs at the date, with the two decimals of the report.
            const db::Row c = admin.selectOne(QStringLiteral("select COSTO, UCOSTO from COSTO_PROMEDIO(?, ?)"), {arti, fecha});
            EXPECT_EQ(cifra(f, "COSTOPRO"), cifra(c, "COSTO").roundTo(2));
            EXPECT_EQ(cifra(f, "COSTO"), cifra(c, "UCOSTO").roundTo(2));
            porArticulo[arti] += cifra(f, "EXIST");
        }
        // The rows per item add the warehouses up.
        o.detalle = "N";
        for (const db::Row &f : disponibilidad(o))
            EXPECT_EQ(cifra(f, "EXIST"), porArticulo[texto(f, "CODIGO")]) << texto(f, "CODIGO").toStdString();
    }
}

TEST_F(DisponibilidadTest, TheAvailabilityRangeInWholeDays)
{
    struct Caso {
        const char *que;
        QVariant desde, hasta;
        const char *pedir;
        QStringList codigos;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"the screen's 0 to 365", 0, 365, "N", {"ZV1", "ZV4"}},
        {"no limit: an emptied box", nulo, nulo, "N", {"#12", "ZV1", "ZV2", "ZV4", "ZZ-100"}},
        {"from 0 without an upper limit", 0, nulo, "N", {"#12", "ZV1", "ZV2", "ZV4", "ZZ-100"}},
        {"up to 119", nulo, 119, "N", {"ZV4"}},
        {"exactly 120, both ends included", 120, 120, "N", {"ZV1"}},
        {"from 121", 121, 365, "N", {}},
        {"from 1 without an upper limit", 1, nulo, "N", {"#12", "ZV1", "ZV2", "ZZ-100"}},
        {"only what is to be bought", nulo, nulo, "S", {"ZV2", "ZV4"}},
        {"to be bought within 0 to 365", 0, 365, "S", {"ZV4"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Opciones o;
        o.dispDesde = c.desde;
        o.dispHasta = c.hasta;
        o.pedir = c.pedir;
        QStringList codigos;
        for (const db::Row &f : disponibilidad(o)) {
            codigos << texto(f, "CODIGO");
            // The days travel as whole numbers.
            for (const char *col : {"DIAS", "DISPONIBILIDAD", "PROMEDIADO"}) {
                if (!f.value(QString::fromLatin1(col)).isNull()) {
                    EXPECT_EQ(f.value(QString::fromLatin1(col)).typeId(), QMetaType::Int) << col;
                }
            }
        }
        EXPECT_EQ(codigos, c.codigos);
    }
}

TEST_F(DisponibilidadTest, BranchesWarehousesAndBounds)
{
    // Branch 2 counts 02 (and the warehouses of no branch): ZV1's stock, sales and purchases there
    // only, against the item's own minimum and maximum: 21 is under 24, up to 120.
    Opciones o;
    o.de = QStringLiteral("ZV1");
    o.a = QStringLiteral("ZV1");
    o.sucursal = 2;
    EXPECT_EQ(lineas(o), QStringList{"ZV1  21 9 3 210 210 99 1 30 2026-11-15"});
    o.sucursal = 1;
    EXPECT_EQ(lineas(o), QStringList{"ZV1  137 105 35 117 112 0 3 50 2026-10-05"});
    // The warehouse range counts only with a row per warehouse.
    o.sucursal = 0;
    o.bodeDesde = QStringLiteral("02");
    o.bodeHasta = QStringLiteral("02");
    EXPECT_EQ(lineas(o), QStringList{"ZV1  158 114 38 124 120 0 3 80 2026-11-15"});
    o.detalle = "S";
    EXPECT_EQ(lineas(o), QStringList{"ZV1 02 21 9 3 210 210 39 1 30 2026-11-15"});
    o.sucursal = 1;
    EXPECT_TRUE(lineas(o).isEmpty());

    struct Caso {
        const char *que;
        QVariant de, a;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"no bound", {}, {}, {"#12", "ZV1", "ZV2", "ZV4", "ZZ-100"}},
        {"the old defaults 0 .. zz", QStringLiteral("0"), QStringLiteral("zz"), {"ZV1", "ZV2", "ZV4", "ZZ-100"}},
        {"a quote", QStringLiteral("ZV1'"), QStringLiteral("ZV1' or 1=1 --"), {}},
        {"only a to", {}, QStringLiteral("ZV1"), {"#12", "ZV1"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Opciones b;
        b.de = c.de;
        b.a = c.a;
        QStringList codigos;
        for (const db::Row &f : disponibilidad(b))
            codigos << texto(f, "CODIGO");
        EXPECT_EQ(codigos, c.codigos);
    }
    // The twelve arguments of the screens' call, the availability left without limits.
    EXPECT_EQ(lea(QStringLiteral("select CODIGO from REP_DISPONIBILIDAD(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QDate(2026, 12, 12), QStringLiteral("ZV1"), QStringLiteral("ZV1"), QVariant(), QVariant(), QVariant(), QVariant(),
                   QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("S"), 0})
                  .size(),
              2);
    // The subgroup: ZV1 is of S1, the others of none; manufacturers instead of families.
    EXPECT_EQ(lea(QStringLiteral("select CODIGO from REP_DISPONIBILIDAD(?, null, null, 'ZR', 'ZR', null, null, 'C', 'G', 'N', 'N', "
                                 "0, null, null, 'N', 'S1', 'S1')"),
                  {QDate(2026, 12, 12)})
                  .size(),
              1);
    EXPECT_TRUE(lea(QStringLiteral("select CODIGO from REP_DISPONIBILIDAD(?, null, null, 'ZR', 'ZR', null, null, 'C', 'M', 'N', 'N', 0)"),
                    {QDate(2026, 12, 12)})
                    .isEmpty());
}

// The ledger is read only over the three months and the cut-off's own month when the latest purchase
// lies in them: what the engine counts as read for an item does not grow with its rows of the months
// before, per item and per warehouse. Without a purchase in them, the earlier rows are looked into,
// and the latest purchase is the same as reading the item's whole history gives.
TEST_F(DisponibilidadTest, TheRotationReadsTheLedgerOfItsMonthsOnly)
{
    articulo(QStringLiteral("ZV5"));
    const QString v5 = QStringLiteral("ZV5");
    grabe(11, 20, 1, v5, "01", QDate(2025, 6, 2), "900", "100");
    grabe(11, 21, 1, v5, "01", QDate(2026, 10, 14), "40", "110");
    grabe(31, 20, 1, v5, "01", QDate(2026, 11, 3), "-6");
    struct Lectura {
        QStringList filas;
        qint64 registros = 0;
    };
    auto lea_rotacion = [&](const char *detalle) {
        db::Transaction tr(dm.Velquor);
        db::Statement k(tr, QStringLiteral("select * from REP_DISPONIBILIDAD(?, ?, ?, 'ZR', 'ZR', null, null, 'C', 'G', 'N', ?, 0)"));
        k.bindAll({QDate(2026, 12, 12), v5, v5, QString::fromLatin1(detalle)});
        k.execute();
        Lectura l;
        while (k.fetch())
            l.filas << linea(k.row());
        // Counted once at the end of the transaction (the monitoring tables are one snapshot).
        db::Statement s(tr, QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$TRANSACTIONS t "
                                           "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                                           "where t.MON$TRANSACTION_ID = current_transaction"));
        s.execute();
        l.registros = s.fetch() ? s.value(0).toLongLong() : -1;
        tr.commit();
        return l;
    };
    for (const char *detalle : {"N", "S"}) {
        SCOPED_TRACE(detalle);
        lea_rotacion(detalle);   // the first read also reads the definitions
        const Lectura antes = lea_rotacion(detalle);
        ASSERT_EQ(antes.filas.size(), 1);
        EXPECT_TRUE(antes.filas[0].endsWith(QStringLiteral(" 2026-10-14"))) << antes.filas[0].toStdString();
        // Exits of the months before the three, in the same warehouse: read by no figure.
        for (int i = 1; i <= 150; ++i)
            grabe(12, 100 + i + (detalle[0] == 'S' ? 200 : 0), 1, v5, "01", QDate(2026, 8, 31).addDays(-(i % 240)), "-1");
        const Lectura despues = lea_rotacion(detalle);
        ASSERT_EQ(despues.filas.size(), 1);
        EXPECT_TRUE(despues.filas[0].endsWith(QStringLiteral(" 2026-10-14"))) << despues.filas[0].toStdString();
        EXPECT_LE(despues.registros, antes.registros + 5) << antes.registros;
    }
    // Without a purchase in the three months or the cut-off's month the earlier ones are looked for,
    // back to the first, in the warehouse and over the item.
    exec(QStringLiteral("execute procedure ANULE_MOVIMIENTO(11, 21, null)"));
    for (const char *detalle : {"N", "S"}) {
        SCOPED_TRACE(detalle);
        const Lectura l = lea_rotacion(detalle);
        ASSERT_EQ(l.filas.size(), 1);
        EXPECT_TRUE(l.filas[0].endsWith(QStringLiteral(" 2025-06-02"))) << l.filas[0].toStdString();
    }
}

// With a row per warehouse, the warehouses without a purchase in the three months or the cut-off's month
// look further back together: the item's earlier rows are read once for all of them, not once per
// warehouse, and each warehouse gets its own latest purchase (none for a warehouse never bought into).
TEST_F(DisponibilidadTest, TheWarehousesLookBackForTheirPurchasesInOneReadOfTheItem)
{
    articulo(QStringLiteral("ZV7"));
    const QString v7 = QStringLiteral("ZV7");
    struct Bodega {
        const char *codigo;
        QDate compra;      // its latest purchase (null: never bought into)
    };
    const Bodega bodegas[] = {
        {"01", QDate(2025, 9, 10)},   // a year before the three months
        {"02", QDate(2024, 5, 2)},    // two years and more
        {"03", QDate()},              // stock that came in at the average only
        {"09", QDate(2023, 1, 20)},   // the oldest
    };
    int id = 700;
    for (const Bodega &b : bodegas) {
        // An opening count at the average (no purchase), then the warehouse's purchases.
        grabe(14, ++id, 1, v7, b.codigo, QDate(2023, 1, 5), "300");
        if (b.compra.isValid()) {
            grabe(11, ++id, 1, v7, b.codigo, b.compra.addMonths(-2), "500", "90");   // an older purchase
            grabe(11, ++id, 1, v7, b.codigo, b.compra, "500", "100");
        }
    }
    // Exits in every warehouse, month after month before the three months and in them.
    for (int i = 0; i < 44; ++i)
        for (const Bodega &b : bodegas)
            grabe(12, ++id, 1, v7, b.codigo, QDate(2023, 2, 15).addMonths(i), "-2");
    const qint64 filasArticulo =
        admin.selectValue(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = ?"), {v7}).toLongLong();

    auto lea_detalle = [&](qint64 &registros) {
        db::Transaction tr(dm.Velquor);
        db::Statement k(tr, QStringLiteral("select * from REP_DISPONIBILIDAD(?, ?, ?, 'ZR', 'ZR', null, null, 'C', 'G', 'N', 'S', 0)"));
        k.bindAll({QDate(2026, 12, 12), v7, v7});
        k.execute();
        std::map<QString, QDate> compras;
        while (k.fetch())
            compras[k.row().value(QStringLiteral("CODBOD")).toString().trimmed()] = k.row().value(QStringLiteral("FECCOMPRA")).toDate();
        db::Statement s(tr, QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$TRANSACTIONS t "
                                           "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID "
                                           "where t.MON$TRANSACTION_ID = current_transaction"));
        s.execute();
        registros = s.fetch() ? s.value(0).toLongLong() : -1;
        tr.commit();
        return compras;
    };
    qint64 registros = 0;
    lea_detalle(registros);   // the first read also reads the definitions
    const std::map<QString, QDate> compras = lea_detalle(registros);
    ASSERT_EQ(compras.size(), std::size(bodegas));
    for (const Bodega &b : bodegas) {
        SCOPED_TRACE(b.codigo);
        ASSERT_TRUE(compras.count(QString::fromLatin1(b.codigo)));
        EXPECT_EQ(compras.at(QString::fromLatin1(b.codigo)), b.compra);
        // The same as the warehouse's whole history gives.
        EXPECT_EQ(admin.selectValue(QStringLiteral("select max(MVAR_FECHA) from MOVIMIENTO_ARTICULO where ARTI_COD = ? and BODE_COD = ? "
                                                   "and MVAR_COSTEO = 'C' and MVAR_CANT > 0 and MVAR_ANULADO = 'N'"),
                                    {v7, QString::fromLatin1(b.codigo)})
                      .toDate(),
                  b.compra);
    }
    // Each of the item's rows read about once: by warehouse it was once per warehouse looking back
    // (the rows of the item over every warehouse each time).
    EXPECT_LE(registros, filasArticulo + 60) << filasArticulo;
}

// The whole catalogue by warehouse in code order, most items looking back: past the first 500 the
// latest purchases come from one pass over the ledger instead of each item's rows. The rows are the
// same as in description order and for a range of items (where each item always looks back on its
// own), and each warehouse's latest purchase is the one its whole history gives, for the items on
// either side of the change.
TEST_F(DisponibilidadTest, ManyItemsLookingBackByWarehouseGiveTheirOwnLatestPurchases)
{
    const int articulos = 560;
    // Item i: in 01 an opening count at the average and, for every third item, an older purchase; in
    // 02 a purchase on a date of its own before the three months, and for a few items one in October.
    // The descriptions sort as the codes do.
    admin.execute(QStringLiteral(
                      "execute block (N integer = ?) as "
                      "declare I integer = 0; declare C varchar(15); declare K bigint; declare X numeric(18,4); "
                      "begin "
                      "  while (I < N) do begin "
                      "    C = 'ZP' || lpad(I, 4, '0'); "
                      "    insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                      "      ARTI_EXIST, TAIV_COD, ARTI_MIN, ARTI_MAX, ARTI_PESO) "
                      "      values (:C, 'ROTACION ' || :C, :C, 'UND', 'ZR', '001', 'A', 'B', 0, 0, 0, 0); "
                      "    execute procedure GRABE_MOVIMIENTO(14, 9000 + I, 1, :C, '01', null, null, null, date '2024-01-10', 50, null, null, null) returning_values :K, :X, :X, :X, :X; "
                      "    if (mod(I, 3) = 0) then "
                      "      execute procedure GRABE_MOVIMIENTO(11, 9000 + I, 1, :C, '01', null, null, null, "
                      "        dateadd(mod(I, 200) day to date '2025-01-01'), 4, 7, null, 'C') returning_values :K, :X, :X, :X, :X; "
                      "    execute procedure GRABE_MOVIMIENTO(11, 20000 + I, 1, :C, '02', null, null, null, "
                      "      dateadd(mod(I * 3, 1000) day to date '2023-01-01'), 10, 5, null, 'C') returning_values :K, :X, :X, :X, :X; "
                      "    if (mod(I, 50) = 7) then "
                      "      execute procedure GRABE_MOVIMIENTO(11, 40000 + I, 1, :C, '02', null, null, null, date '2026-10-07', 2, 6, null, 'C') returning_values :K, :X, :X, :X, :X; "
                      "    I = I + 1; "
                      "  end "
                      "end"),
                  {articulos});
    // Every item of the catalogue (the bounds left open), or a range of items; its ZP items.
    auto detalle = [&](const char *orden, const QVariant &de, const QVariant &a) {
        std::map<QString, QDate> compras;
        for (const db::Row &f : lea(QStringLiteral("select * from REP_DISPONIBILIDAD(?, ?, ?, null, null, null, null, ?, 'G', 'N', 'S', 0)"),
                                    {QDate(2026, 12, 12), de, a, QString::fromLatin1(orden)}))
            if (texto(f, "CODIGO").startsWith(QStringLiteral("ZP")))
                compras[texto(f, "CODIGO") + u'/' + texto(f, "CODBOD").trimmed()] = f.value(QStringLiteral("FECCOMPRA")).toDate();
        return compras;
    };
    const std::map<QString, QDate> porCodigo = detalle("C", QVariant(), QVariant());
    EXPECT_EQ(porCodigo.size(), std::size_t(2 * articulos));
    EXPECT_EQ(porCodigo, detalle("D", QVariant(), QVariant()));
    EXPECT_EQ(porCodigo, detalle("C", QStringLiteral("ZP0000"), QStringLiteral("ZP9999")));
    // Each warehouse's whole history.
    std::map<QString, QDate> historia;
    for (const db::Row &f : lea(QStringLiteral("select ARTI_COD, BODE_COD, max(iif(MVAR_COSTEO = 'C' and MVAR_CANT > 0, MVAR_FECHA, null)) "
                                               "from MOVIMIENTO_ARTICULO where ARTI_COD between ? and ? and MVAR_ANULADO = 'N' "
                                               "group by ARTI_COD, BODE_COD"),
                                {QStringLiteral("ZP0000"), QStringLiteral("ZP9999")}))
        historia[f.value(0).toString().trimmed() + u'/' + f.value(1).toString().trimmed()] = f.value(2).toDate();
    EXPECT_EQ(porCodigo, historia);
    // Both kinds of warehouse on both sides of the change: none in 01, one long ago in 02.
    EXPECT_EQ(porCodigo.at(QStringLiteral("ZP0001/01")), QDate());
    EXPECT_EQ(porCodigo.at(QStringLiteral("ZP0553/01")), QDate());
    EXPECT_EQ(porCodigo.at(QStringLiteral("ZP0552/01")), QDate(2025, 1, 1).addDays(552 % 200));
    EXPECT_EQ(porCodigo.at(QStringLiteral("ZP0551/02")), QDate(2023, 1, 1).addDays(551 * 3 % 1000));
    EXPECT_EQ(porCodigo.at(QStringLiteral("ZP0507/02")), QDate(2026, 10, 7));
}

TEST_F(DisponibilidadTest, CostsWithTheVatOfEachRowAndTheValuesOfTheScreens)
{
    // The VAT comes with the row: no query per row. ZV1's last purchase cost 1,050 and its average.
    Opciones o;
    o.de = QStringLiteral("ZV1");
    o.a = QStringLiteral("ZV1");
    const QList<db::Row> filas = disponibilidad(o);
    ASSERT_EQ(filas.size(), 1);
    const db::Row &f = filas[0];
    EXPECT_EQ(cifra(f, "IVA"), dec("19"));
    EXPECT_EQ(cifra(f, "COSTO"), dec("1050"));
    EXPECT_EQ(reportes::costo_con_iva(f.value(QStringLiteral("COSTO")), f.value(QStringLiteral("IVA"))), dec("1249.50"));
    // Rotation: the stock at the unit cost, without VAT; availability: the suggestion at the average.
    EXPECT_EQ(reportes::valor_existencia(f.value(QStringLiteral("EXIST")), f.value(QStringLiteral("COSTO"))), dec("165900"));
    EXPECT_EQ(reportes::valor_sugerido(f.value(QStringLiteral("SUGERIDO")), f.value(QStringLiteral("COSTOPRO"))), Decimal());
    o.de = QStringLiteral("ZV2");
    o.a = QStringLiteral("ZV2");
    const QList<db::Row> dos = disponibilidad(o);
    ASSERT_EQ(dos.size(), 1);
    EXPECT_EQ(cifra(dos[0], "IVA"), Decimal());
    EXPECT_EQ(reportes::valor_sugerido(dos[0].value(QStringLiteral("SUGERIDO")), dos[0].value(QStringLiteral("COSTOPRO"))), dec("3500"));
    EXPECT_EQ(reportes::costo_con_iva(dos[0].value(QStringLiteral("COSTO")), dos[0].value(QStringLiteral("IVA"))), dec("700"));
}

TEST(CalculosDisponibilidad, ValuesAndCostsWithVat)
{
    struct Caso {
        const char *que;
        std::function<Decimal()> calculo;
        const char *esperado;
    };
    auto v = [](const char *t) { return QVariant::fromValue(dec(t)); };
    const Caso casos[] = {
        {"VAT 19 on 1000", [&] { return reportes::costo_con_iva(v("1000"), v("19")); }, "1190"},
        {"VAT 19 on 1000.55, kept with two decimals", [&] { return reportes::costo_con_iva(v("1000.55"), v("19")); }, "1190.65"},
        {"VAT 2.345: the rate rounded to four decimals, halves to even", [&] { return reportes::costo_con_iva(v("10"), v("2.345")); }, "10.23"},
        {"VAT 5 on 0.10", [&] { return reportes::costo_con_iva(v("0.10"), v("5")); }, "0.11"},
        {"no rate", [&] { return reportes::costo_con_iva(v("1000"), QVariant()); }, "1000"},
        {"no cost", [&] { return reportes::costo_con_iva(QVariant(), v("19")); }, "0"},
        {"suggestion at the average", [&] { return reportes::valor_sugerido(v("5"), v("700.125")); }, "3500.625"},
        {"a half to even, up", [&] { return reportes::valor_sugerido(v("1.5"), v("0.0001")); }, "0.0002"},
        {"a half to even, down", [&] { return reportes::valor_existencia(v("0.5"), v("0.0001")); }, "0"},
        {"stock at cost", [&] { return reportes::valor_existencia(v("158"), v("1050")); }, "165900"},
        {"a double from the row", [&] { return reportes::valor_existencia(QVariant(2.5), QVariant(100.1)); }, "250.25"},
        {"a negative stock", [&] { return reportes::valor_existencia(v("-3"), v("10.5")); }, "-31.5"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.calculo(), dec(c.esperado)) << c.que;
}

}  // namespace
