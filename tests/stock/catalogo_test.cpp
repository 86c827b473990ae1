// The item tables' own rules, the database's four-decimal arithmetic, and the demo catalogue.

#include "fixture.h"

#include <random>

namespace {

using CatalogoTest = StockTest;

// PRODUCTO_4 and COCIENTE_4 give what the program's Decimal gives with ties to even (asked by name),
// over the whole range of NUMERIC(18,4) where the result fits (the engine's own product overflows from
// 92 thousand million).
TEST_F(CatalogoTest, DatabaseArithmeticMatchesTheProgramsDecimal)
{
    struct Caso {
        const char *a, *b;
    };
    const Caso casos[] = {
        {"0.0003", "0.5"},   {"0.0001", "0.5"},   {"-0.0003", "0.5"},  {"1.5", "2.25"},        {"0", "7"},
        {"0.0001", "2"},     {"0.0003", "2"},     {"-2", "3"},         {"1", "3"},             {"10", "-4"},
        {"100000000000", "5.5"},                  {"92233720368.5477", "1"},                   {"-123456789.1234", "98.7654"},
        {"900000000000", "7"},                    {"5.0001", "4"},     {"12345.6789", "0.0001"},
    };
    auto compare = [&](Decimal a, Decimal b) {
        db::Row r = c.selectOne("select PRODUCTO_4(?, ?), COCIENTE_4(?, ?) from RDB$DATABASE", {qd(a), qd(b), qd(a), qd(b)});
        EXPECT_EQ(dv(r.value(0)), a.multiply(b, db::Rounding::HalfEven))
            << a.toString().toStdString() << " * " << b.toString().toStdString();
        if (!b.isZero())
            EXPECT_EQ(dv(r.value(1)), a.divide(b, db::Rounding::HalfEven))
                << a.toString().toStdString() << " / " << b.toString().toStdString();
        else
            EXPECT_TRUE(r.value(1).isNull());
    };
    for (const Caso &k : casos)
        compare(D(k.a), D(k.b));
    compare(D("5"), Decimal());
    std::mt19937_64 rng(4);
    for (int i = 0; i < 300; ++i) {
        // Sizes mixed so that products stay within range: up to 10^9 times up to 10^4.
        qint64 a = qint64(rng() % 10000000000000ull) * (rng() % 2 ? 1 : -1);
        qint64 b = qint64(rng() % 100000000ull) + 1;
        compare(Decimal::fromRaw(a), Decimal::fromRaw(b));
    }
}

TEST_F(CatalogoTest, BarCodesNameOneItemOnly)
{
    articulo(QStringLiteral("B1"));
    articulo(QStringLiteral("B2"));
    c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('B1', '7701111111116')");
    EXPECT_FALSE(error("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('B2', '7701111111116')").isEmpty());
    EXPECT_FALSE(error("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('B1', '7701111111116')").isEmpty());
    // A bar code that is the code of another item, or an item code that is another's bar code.
    EXPECT_TRUE(error("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('B1', 'B2')")
                    .contains(QString::fromUtf8("El código de barras B2 es el código de otro artículo.")));
    EXPECT_TRUE(error("insert into ARTICULO (ARTI_COD, ARTI_DES) values ('7701111111116', 'X')")
                    .contains(QString::fromUtf8("El código 7701111111116 es un código de barras de otro artículo.")));
    EXPECT_EQ(error("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('B1', 'B1')"), QString());   // its own code
    EXPECT_EQ(c.selectValue("select ID from VALIDE_ARTICULO('7701111111116')").toString(), QStringLiteral("B1"));
    // The demo's codes are all EAN-13 with a right check digit.
    int revisados = 0;
    for (const db::Row &r : c.select("select COBA_COD from BARRAS_ARTICULO where COBA_COD starting with '7707'")) {
        QString codigo = r.text(0);
        ASSERT_EQ(codigo.size(), 13) << codigo.toStdString();
        int suma = 0;
        for (int i = 0; i < 12; ++i)
            suma += codigo[i].digitValue() * (i % 2 ? 3 : 1);
        EXPECT_EQ(codigo[12].digitValue(), (10 - suma % 10) % 10) << codigo.toStdString();
        ++revisados;
    }
    EXPECT_GT(revisados, 250);
}

TEST_F(CatalogoTest, CataloguesRefuseWhatTheItemsStillUse)
{
    articulo(QStringLiteral("C1"));
    c.execute("update ARTICULO set FAIN_COD = '10', GRIN_COD = '002', MARC_COD = 'BRI', TAIV_COD = 2 where ARTI_COD = 'C1'");
    EXPECT_FALSE(error("update ARTICULO set FAIN_COD = '99' where ARTI_COD = 'C1'").isEmpty());
    EXPECT_FALSE(error("update ARTICULO set TAIV_COD = 77 where ARTI_COD = 'C1'").isEmpty());
    EXPECT_FALSE(error("delete from MARCAS where MARC_COD = 'BRI'").isEmpty());
    EXPECT_FALSE(error("delete from TARIFA_IVA where TAIV_COD = 2").isEmpty());
    EXPECT_FALSE(error("delete from FAMILIA_INVENTARIO where FAIN_COD = '10'").isEmpty());
    EXPECT_FALSE(error("update ARTICULO set ARTI_EXIST = 'X' where ARTI_COD = 'C1'").isEmpty());
    // A family without items goes with its groups and sub-groups.
    c.execute("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('99', 'TEMPORAL')");
    c.execute("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('99', '001', 'UNO')");
    c.execute("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM) values ('99', '001', '001', 'UNO')");
    EXPECT_EQ(error("delete from FAMILIA_INVENTARIO where FAIN_COD = '99'"), QString());
    EXPECT_EQ(c.selectValue("select count(*) from SUBGRUPO_INVENTARIO where FAIN_COD = '99'").toInt(), 0);
    // A new item from the minimal form starts with VAT rate 0, which always exists.
    EXPECT_EQ(error("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_DESVAR, ARTI_TIPO, ARTI_EXIST, TAIV_COD) "
                    "values ('NUEVO', 'NUEVO', 'UNIDAD', 'S', 'A', 'B', 0)"),
              QString());
}

TEST_F(CatalogoTest, ItemAndBrandChangesLeaveAuditRows)
{
    articulo(QStringLiteral("A1"));
    c.execute("update ARTICULO set ARTI_DES = 'OTRA' where ARTI_COD = 'A1'");
    c.execute("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZZZ', 'ZETA')");
    c.execute("insert into SUBMARCA (MARC_COD, SUBM_COD, SUBM_NOM) values ('ZZZ', '01', 'ZETA UNO')");
    QStringList filas;
    for (const db::Row &r : c.select("select TIDO_COD, AUDI_OPER, AUDI_COD, AUDI_USUARIO from AUDITORIA "
                                     "where AUDI_COD in ('A1', 'ZZZ', 'ZZZ-01') order by AUDI_ID"))
        filas << QStringLiteral("%1 %2 %3 %4").arg(r.value(0).toInt()).arg(r.text(1), r.text(2), r.text(3));
    EXPECT_EQ(filas, (QStringList{"101 I A1 ADMIN", "101 U A1 ADMIN", "204 I ZZZ ADMIN", "205 I ZZZ-01 ADMIN"}));
}

// The demo company: a catalogue of a few hundred items whose opening stock and later documents went
// through the ledger, so its balances and costs hold the ledger's invariants.
TEST_F(CatalogoTest, DemoCatalogueAndItsLedger)
{
    EXPECT_GE(c.selectValue("select count(*) from ARTICULO").toInt(), 250);
    EXPECT_GE(c.selectValue("select count(*) from FAMILIA_INVENTARIO").toInt(), 5);
    EXPECT_GE(c.selectValue("select count(*) from MARCAS").toInt(), 15);
    EXPECT_GT(c.selectValue("select count(*) from ARTICULO where ARTI_EXIST = 'L'").toInt(), 20);
    EXPECT_GT(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO").toInt(), 500);
    EXPECT_EQ(c.selectValue("select count(*) from (select ARTI_COD, BODE_COD, sum(MVAR_CANT) c from MOVIMIENTO_ARTICULO "
                            "where MVAR_ANULADO = 'N' group by 1, 2) m "
                            "full join SALDOS_BODEGA s on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD "
                            "where coalesce(m.c, 0) <> coalesce(s.SABO_CANT, 0)").toInt(), 0);
    EXPECT_EQ(c.selectValue("select count(*) from (select ARTI_COD, BODE_COD, MVAR_LOTE, sum(MVAR_CANT) c from MOVIMIENTO_ARTICULO "
                            "where MVAR_ANULADO = 'N' group by 1, 2, 3) m "
                            "full join SALDOS_LOTE_TODOS s on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD and s.LOTE_NRO = m.MVAR_LOTE "
                            "where coalesce(m.c, 0) <> coalesce(s.SALO_CANT, 0)").toInt(), 0);
    // Each item's value is the sum of its valued rows, and its quantity its stock.
    EXPECT_EQ(c.selectValue("select count(*) from ARTICULO a join COSTO_PROMEDIO(a.ARTI_COD, null) p on 1 = 1 "
                            "where p.VALOR <> (select coalesce(sum(MVAR_VALOR), 0) from MOVIMIENTO_ARTICULO m "
                            "                  where m.ARTI_COD = a.ARTI_COD and m.MVAR_ANULADO = 'N') "
                            "   or p.CANTIDAD <> coalesce((select SAAR_CANT from SALDOS_ARTICULO s where s.ARTI_COD = a.ARTI_COD), 0)")
                  .toInt(),
              0);
    // Sales of April went out at the average, which the March purchase had raised for some items.
    EXPECT_GT(c.selectValue("select count(*) from MOVIMIENTO_ARTICULO v where MVAR_TIPODOC = 12 and MVAR_COSTO > "
                            "(select min(MVAR_COSTO) from MOVIMIENTO_ARTICULO e where e.ARTI_COD = v.ARTI_COD and e.MVAR_TIPODOC = 14)")
                  .toInt(),
              0);
}

}  // namespace
