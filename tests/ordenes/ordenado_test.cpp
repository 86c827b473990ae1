// What an inventory order orders, and what a consolidation hands of it: the ordered quantity of each item
// and warehouse follows every change of the orders, and the pending lines of a consolidation are what
// the orders still have to deliver.

#include "orden_fixture.h"

namespace {

using orden_fixture::OrdenTest;

// Drives the order tables with plain SQL through the fixture's helpers and reads back the ordered
// balances. No screen is opened, so what is checked is how the database itself reacts to inserts,
// updates, deletes and its two consolidation procedures.
class Ordenado : public OrdenTest {};

TEST_F(Ordenado, FollowsEveryChangeOfTheOrders)
{
    // ZO1 in warehouse 01 starts at 3 from this order plus 5 from the next, 8 in all. The 2 boxes
    // of ZO2 count in base units, 2 x 12 = 24, and the last line's single ZO1 belongs to warehouse
    // 02.
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3"}, {"ZO2", "2", "12", "01", "CAJ"}, {"ZO1", "1", "1", "02"}});
    orden({.id = 2, .numero = "000002"}, {{"ZO1", "5"}});

    // Each step, then what SABO_ORDENADO of ZO1/01, ZO2/01 and ZO1/02 must hold after it.
    struct Paso {
        const char *que;
        const char *sql;
        const char *zo1, *zo2, *zo1b02;
    };
    // The steps build on one another, so inserting or reordering one shifts the expected values
    // after it. Delivering 1 of 2 boxes leaves 1 x 12 = 12, and delivering 6 of 2 leaves 0, not a
    // negative balance. Deleting the annulled order changes nothing because its annulment had
    // already taken its 5 out.
    const Paso pasos[] = {
        {"registered", nullptr, "8", "24", "1"},
        {"a quantity changed", "update ORDENINVENTARIO_DETALLE set ORID_CANT = 4 where ORIN_ID = 1 and ORID_ITEM = 1", "9", "24", "1"},
        {"a part delivered", "update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 1 where ORIN_ID = 1 and ORID_ITEM = 2", "9", "12", "1"},
        {"delivered beyond the line", "update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 6 where ORIN_ID = 1 and ORID_ITEM = 2", "9", "0", "1"},
        {"a line moved to another warehouse", "update ORDENINVENTARIO_DETALLE set BODE_COD = '02' where ORIN_ID = 2", "4", "0", "6"},
        {"a line annulled", "update ORDENINVENTARIO_DETALLE set ORID_ANULADO = 'S' where ORIN_ID = 1 and ORID_ITEM = 3", "4", "0", "5"},
        {"an approval", "update ORDENES_INVENTARIO set ORIN_APROBADO = 'S' where ORIN_ID = 2", "4", "0", "5"},
        {"an annulment", "update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = 2", "4", "0", "0"},
        {"the annulled order deleted", "delete from ORDENES_INVENTARIO where ORIN_ID = 2", "4", "0", "0"},
        {"an order in effect deleted", "delete from ORDENES_INVENTARIO where ORIN_ID = 1", "0", "0", "0"},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.que);
        // The first step has no SQL: it checks the balances that inserting the orders left.
        if (p.sql)
            exec(QString::fromLatin1(p.sql));
        EXPECT_EQ(ordenado("ZO1"), dec(p.zo1));
        EXPECT_EQ(ordenado("ZO2"), dec(p.zo2));
        EXPECT_EQ(ordenado("ZO1", "02"), dec(p.zo1b02));
    }
}

TEST_F(Ordenado, ADraftOrdersNothingUntilRegistered)
{
    orden({.id = 0, .numero = "000003"}, {{"ZO1", "3"}});
    EXPECT_EQ(ordenado("ZO1"), dec("0"));
    // Moving the id from 0 to 7 is what registers the draft. Its 3 chairs count from then on, and
    // the audit gets exactly one insert row under the new id.
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ID = 7 where ORIN_ID = 0"));
    EXPECT_EQ(ordenado("ZO1"), dec("3"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 18 and AUDI_IDDOC = 7 and AUDI_OPER = 'I'")), 1);
}

TEST_F(Ordenado, AnAnnulmentOrApprovalIsNeverUndone)
{
    orden({.id = 1, .anulado = "S", .aprobado = "S"}, {{"ZO1", "3"}});
    // The two flags resist differently: taking back an annulment raises an error, while taking
    // back an approval runs without one and leaves the stored 'S'.
    EXPECT_ANY_THROW(exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'N' where ORIN_ID = 1")));
    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_APROBADO = 'N' where ORIN_ID = 1"));
    EXPECT_EQ(value(QStringLiteral("select ORIN_APROBADO from ORDENES_INVENTARIO where ORIN_ID = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(ordenado("ZO1"), dec("0"));
}

TEST_F(Ordenado, AConsolidationHandsWhatTheOrdersStillHaveToDeliver)
{
    orden({.id = 1, .numero = "000001"}, {{"ZO1", "3", "1", "01", "UND", "100"}, {"ZO2", "2", "12", "01", "CAJ", "60"}});
    orden({.id = 2, .numero = "000002", .anulado = "S"}, {{"ZO1", "9"}});
    orden({.id = 3, .numero = "000003"}, {{"ZO3", "4"}, {"ZO1", "1"}});
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ENTREGAR = 2 where ORIN_ID = 1 and ORID_ITEM = 2"));
    exec(QStringLiteral("update ORDENINVENTARIO_DETALLE set ORID_ANULADO = 'S' where ORIN_ID = 3 and ORID_ITEM = 2"));
    const int id = value(QStringLiteral("execute procedure CAMBIE_ID_CONS")).toInt();
    int item = 0;
    // The orders go in as 3, 2, 1 so that the result shows the rows following the consolidation's
    // item order and not the order ids.
    for (int ori : {3, 2, 1})
        exec(QStringLiteral("insert into CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, CEFA_TIPODES) "
                            "values (?, ?, ?, 18, 11)"),
             {id, item++, ori});
    exec(QStringLiteral("execute procedure CONSOLIDE_PENDIENTES(?)"), {id});
    // Twice: the rows are written afresh.
    exec(QStringLiteral("execute procedure CONSOLIDE_PENDIENTES(?)"), {id});
    QList<QVariantList> filas;
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("select ARTI_COD, COFA_CANT, COFA_UNIDAD, COFA_PRUNIT, COFA_IDORI, COFA_ITEMORI "
                                           "from CONSOLIDADO_FALTANTES where COFA_ID = ? order by COFA_ITEM"));
        s.bindAll({id});
        s.execute();
        while (s.fetch())
            filas.append({s.value(0), s.value(1), s.value(2), s.value(3), s.value(4), s.value(5)});
    }
    // Order 1's second line has 2 of 2 delivered, order 2 is annulled and order 3's second line is
    // annulled, which leaves 2 of the 5 lines. A second run that appended would give 4.
    ASSERT_EQ(filas.size(), 2);  // order 3's first line, then order 1's first; the rest has nothing pending
    EXPECT_EQ(filas[0][0].toString(), QStringLiteral("ZO3"));
    EXPECT_EQ(db::toDecimalOrZero(filas[0][1]), dec("4"));
    EXPECT_EQ(filas[1][0].toString(), QStringLiteral("ZO1"));
    EXPECT_EQ(db::toDecimalOrZero(filas[1][1]), dec("3"));
    EXPECT_EQ(db::toDecimalOrZero(filas[1][3]), dec("100"));
    EXPECT_EQ(filas[1][4].toInt(), 1);
    EXPECT_EQ(filas[1][5].toInt(), 1);
    // The next id must differ, or two consolidations would share their rows.
    EXPECT_NE(value(QStringLiteral("execute procedure CAMBIE_ID_CONS")).toInt(), id);
}

}  // namespace
