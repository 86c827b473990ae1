// The consolidation of a plan (CONSOLIDE_PRODUCCION): one line per item, products and the materials of
// their bills with the waste, the stock of the origin warehouse, what is to be ordered, the kind of
// document that fills each line, and a second run that keeps the lines whose document exists.

#include "pdb_fixture.h"

#include <initializer_list>

namespace {

using pdb_fixture::LineaConsolidada;
using pdb_fixture::PlanDbTest;

class PdbConsolidacionTest : public PlanDbTest {
protected:
    void SetUp() override
    {
        PlanDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // ZC2 also comes in boxes of ten; ZS1 is a service (no stock kept); ZP7 takes a box of ZC2 with 5 %
        // waste and two services a unit; ZP8 is made of ZP1, itself assembled.
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZC2', 'CAJ', 10, 10, 'N')"));
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                            "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values ('ZS1', 'MANO DE OBRA', 'MANO DE OBRA', 'UND', 'ZZ', "
                            "'001', 'A', 'N', 'N', 0)"));
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                            "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values ('ZP7', 'CAJA DE ARANDELAS', 'CAJA DE ARANDELAS', "
                            "'UND', 'ZZ', '001', 'A', 'B', 'N', 0)"));
        exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD, "
                            "ARPR_MERMA) values ('ZP7', 1, 'ZC2', 'ZC2', 1, 'CAJ', 5)"));
        composicion("ZP7", 2, "ZS1", "2", nullptr);
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
                            "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values ('ZP8', 'JUEGO DE MUEBLES', 'JUEGO DE MUEBLES', "
                            "'UND', 'ZZ', '001', 'A', 'B', 'N', 0)"));
        composicion("ZP8", 1, "ZP1", "2", nullptr);
        // Stock elsewhere than the main warehouse.
        grabe(14, 915, "ZC1", "02", QDate(2026, 12, 1), "50", "100");
        grabe(14, 916, "ZC2", "02", QDate(2026, 12, 1), "20", "50");
    }

    struct Esperado {
        const char *arti;
        int item;
        const char *cant, *exist, *ordenar;
        int tipo;
    };
    void compare(int id, std::initializer_list<Esperado> esperados)
    {
        const QMap<QString, LineaConsolidada> lineas = consolidado(id);
        EXPECT_EQ(lineas.size(), int(esperados.size()));
        for (const Esperado &e : esperados) {
            SCOPED_TRACE(e.arti);
            ASSERT_TRUE(lineas.contains(QString::fromLatin1(e.arti)));
            const LineaConsolidada &l = lineas.value(QString::fromLatin1(e.arti));
            EXPECT_EQ(l.item, e.item);
            EXPECT_EQ(l.cant, dec(e.cant));
            EXPECT_EQ(l.exist, dec(e.exist));
            EXPECT_EQ(l.ordenar, dec(e.ordenar));
            EXPECT_EQ(l.tipo, e.tipo);
            EXPECT_EQ(l.unidad, QStringLiteral("UND"));
        }
    }
};

// Products as planned (type 19 with a bill, 18 without), their materials from the bills with the line's
// waste and the row's share, netted against the origin warehouse's stock only; lines annulled or of a
// quantity below 0 plan nothing; numbered from 1 in item code order.
TEST_F(PdbConsolidacionTest, ProductosYMaterialesDesdeLaBodegaOrigen)
{
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "60");
    linea(id, 2, "ZP2", "30", "UND", "1", "10");
    linea(id, 3, "ZP3", "2", "MIL", "1000");
    linea(id, 4, "ZP4", "5");
    linea(id, 5, "ZP1", "100");
    exec(QStringLiteral("update PLAN_PRODUCCION_DET set PLPD_ANULADO = 'S' where PLPR_ID = ? and PLPD_ITEM = 5"), {id});
    linea(id, 6, "ZP2", "-3");
    consolide(id);
    // ZC1: 60 x 2 + 30 x 1.1 x 1; ZC2: 30 x 1.1 x 1 + 2000 x 12.5 %.
    compare(id, {{"ZC1", 1, "153", "100", "53", 18},
                 {"ZC2", 2, "283", "100", "183", 18},
                 {"ZP1", 3, "60", "0", "60", 19},
                 {"ZP2", 4, "30", "0", "30", 19},
                 {"ZP3", 5, "2000", "0", "2000", 19},
                 {"ZP4", 6, "5", "0", "5", 18}});
}

// Without an origin the stock of every warehouse counts. A bill row in another unit of the component is
// turned into base units and takes its own waste; an item that keeps no stock orders nothing as a
// material; an assembled material is a line of type 19, not exploded further (its assembly takes its own
// components).
TEST_F(PdbConsolidacionTest, UnidadesDeLaFormulaServiciosYSubensambles)
{
    const int id = plan(QDate(2026, 12, 10), QString(), QString());
    linea(id, 1, "ZP7", "3");
    linea(id, 2, "ZP8", "4");
    consolide(id);
    compare(id, {{"ZC2", 1, "31.5", "120", "0", 18},
                 {"ZP1", 2, "8", "0", "8", 19},
                 {"ZP7", 3, "3", "0", "3", 19},
                 {"ZP8", 4, "4", "0", "4", 19},
                 {"ZS1", 5, "6", "0", "0", 18}});
}

// An item that is both a product and a material of the plan: one line, the product made as planned and
// the material netted against the stock.
TEST_F(PdbConsolidacionTest, UnProductoQueTambienEsMaterial)
{
    grabe(14, 917, "ZP1", "01", QDate(2026, 12, 1), "5", "300");
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "2");
    linea(id, 2, "ZP8", "4");
    consolide(id);
    compare(id, {{"ZC1", 1, "4", "100", "0", 18}, {"ZP1", 2, "10", "5", "5", 19}, {"ZP8", 3, "4", "0", "4", 19}});
}

// Run again, the lines are made afresh; a line whose document exists stays as it is, with its number, and
// its item gets a new line only for what the plan needs beyond it.
TEST_F(PdbConsolidacionTest, OtraCorridaConservaLasLineasConDocumento)
{
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "60");
    consolide(id);
    consolide(id);
    compare(id, {{"ZC1", 1, "120", "100", "20", 18}, {"ZP1", 2, "60", "0", "60", 19}});

    genere(id);
    const QVariant orden = consolidado(id).value(QStringLiteral("ZC1")).ordenid;
    ASSERT_FALSE(orden.isNull());

    // The same plan again: the ordered line stays and nothing is added for its item.
    consolide(id);
    EXPECT_EQ(lineas_consolidadas(id), 2);
    EXPECT_EQ(consolidado(id).value(QStringLiteral("ZC1")).ordenid, orden);

    // More kits: a second ZC1 line for what is needed beyond the ordered one, numbered after it.
    exec(QStringLiteral("update PLAN_PRODUCCION_DET set PLPD_CANT = 80 where PLPR_ID = ?"), {id});
    consolide(id);
    const QList<db::Row> filas = admin.select(QStringLiteral("select PLPC_ITEM, ARTI_COD, PLPC_CANT, PLPC_ORDENAR, PLPC_ORDENID "
                                                             "from PLAN_PRODUCCION_CONS where PLPD_ID = ? order by PLPC_ITEM"),
                                              {id});
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].value(0).toInt(), 1);
    EXPECT_EQ(filas[0].text(1).trimmed(), QStringLiteral("ZC1"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(2)), dec("120"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0].value(3)), dec("20"));
    EXPECT_EQ(filas[0].value(4), orden);
    EXPECT_EQ(filas[1].value(0).toInt(), 2);
    EXPECT_EQ(filas[1].text(1).trimmed(), QStringLiteral("ZC1"));
    EXPECT_EQ(db::toDecimalOrZero(filas[1].value(2)), dec("40"));
    EXPECT_EQ(db::toDecimalOrZero(filas[1].value(3)), dec("40"));
    EXPECT_TRUE(filas[1].value(4).isNull());
    EXPECT_EQ(filas[2].value(0).toInt(), 3);
    EXPECT_EQ(filas[2].text(1).trimmed(), QStringLiteral("ZP1"));
    EXPECT_EQ(db::toDecimalOrZero(filas[2].value(2)), dec("80"));

    // The orders then ask for the rest only.
    genere(id);
    EXPECT_EQ(ordenes_del_plan(id), 2);
    EXPECT_EQ(ordenado("ZC1"), dec("60"));
}

TEST_F(PdbConsolidacionTest, UnPlanSinLineasNoDejaLineas)
{
    const int id = plan(QDate(2026, 12, 10));
    consolide(id);
    EXPECT_EQ(lineas_consolidadas(id), 0);
    consolide(987654);  // no such plan: nothing happens
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = 987654")), 0);
}

}  // namespace
