// The procedures a document line asks about an item: codes and bar codes, units and factors, lots,
// stock, minimum and maximum, costs and price lists.

#include "fixture.h"

namespace {

// The dates stand a week apart, so a movement recorded on one of them is plainly in or out of a
// balance asked for at another. Tests step to kDia1.addDays(-1) when they need a day before the
// first entry.
const QDate kDia1(2026, 2, 2);
const QDate kDia2(2026, 2, 9);
const QDate kDia3(2026, 2, 16);

// Every test here starts from the same two items. S1 carries the units and bar codes, and S2 is
// the item kept by lots. The expected values in the tests are worked out from these rows, so a
// change to a factor, a flag or a bar code here shifts results in several tests at once.
class ServiciosTest : public StockTest {
protected:
    ServiciosTest()
    {
        articulo(QStringLiteral("S1"));
        // The quantity factor (12) and the price factor (11.5) differ on purpose in the data: a
        // procedure that read the wrong column would give a different number and fail. MEDIA has a
        // factor below 1, which makes stock counted in it grow instead of shrink.
        unidad(QStringLiteral("S1"), QStringLiteral("CAJA"), D("12"), D("11.5"));
        unidad(QStringLiteral("S1"), QStringLiteral("MEDIA"), D("0.5"), D("0.55"));
        // The trailing "N" marks the unit as out of use. UNIDADES leaves PACA out, yet the factor
        // procedures still answer 48 and 45 for it.
        unidad(QStringLiteral("S1"), QStringLiteral("PACA"), D("48"), D("45"), QStringLiteral("N"));
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
                  "values ('S1', '7701234567890', 'CAJA X 12 DE S1', 'CAJA', 'S')");
        // This code has COBA_ACTIVO 'N', so looking it up must answer the same as a code that does
        // not exist.
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
                  "values ('S1', '7700000000001', 'CODIGO VIEJO', 'UND', 'N')");
        // Three edge cases share this row: the code has lower-case letters, it has no description,
        // and its unit BULTO is not among the units of S1. The lookups must find it only as
        // written and fall back to the item's own description and unit.
        c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
                  "values ('S1', 'ab-1', null, 'BULTO', 'S')");
        articulo(QStringLiteral("S2"), QStringLiteral("UND"), QStringLiteral("L"));
    }
};

TEST_F(ServiciosTest, ValideArticuloTellsCodesFromBarCodes)
{
    struct Caso {
        const char *texto;
        int tipo;
        const char *id, *descripcion, *unidad, *lote;
    };
    // Item codes are trimmed and matched whatever their case, but bar codes are matched exactly:
    // "s1" finds S1 while "AB-1" does not find "ab-1". TIPO tells the outcomes apart: 2 for an
    // item code, 1 for a bar code, 0 for nothing found.
    const Caso casos[] = {
        {"S1", 2, "S1", "PRUEBA S1", "UND", "B"},
        {"s1", 2, "S1", "PRUEBA S1", "UND", "B"},            // typed in lower case
        {"  S1 ", 2, "S1", "PRUEBA S1", "UND", "B"},
        {"7701234567890", 1, "S1", "PRUEBA S1", "UND", "B"},  // a bar code becomes the item's own code
        {"ab-1", 1, "S1", "PRUEBA S1", "UND", "B"},           // a bar code is taken as it stands
        {"AB-1", 0, "", "", "", ""},
        {"S2", 2, "S2", "PRUEBA S2", "UND", "L"},
        {"7700000000001", 0, "", "", "", ""},                  // a bar code no longer in use
        {"NOEXISTE", 0, "", "", "", ""},
        {"", 0, "", "", "", ""},
        {"12345678901234567890123456789", 0, "", "", "", ""},  // longer than any code
    };
    for (const Caso &k : casos) {
        db::Row r = c.selectOne("select TIPO, DESCRIPCION, UNIDAD, ID, LOTE from VALIDE_ARTICULO(?)", {QString::fromLatin1(k.texto)});
        // A text that matches nothing still has to bring one row, with TIPO 0 and blank fields, so
        // a caller can read TIPO without first testing for an empty result. The assertion also
        // guards the reads by position below it.
        ASSERT_FALSE(r.isEmpty()) << k.texto;
        EXPECT_EQ(r.value(0).toInt(), k.tipo) << k.texto;
        EXPECT_EQ(r.text(3), QString::fromLatin1(k.id)) << k.texto;
        EXPECT_EQ(r.text(1), QString::fromLatin1(k.descripcion)) << k.texto;
        EXPECT_EQ(r.text(2), QString::fromLatin1(k.unidad)) << k.texto;
        EXPECT_EQ(r.text(4), QString::fromLatin1(k.lote)) << k.texto;
    }
    // The columns in the order the item data module reads them.
    db::Transaction tr(c, db::Transaction::ReadOnly);
    // The select uses * so that the order comes from the procedure's own declaration. Naming the
    // columns, as the query above does, would hide a change of order from this check.
    db::Statement s(tr, "select * from VALIDE_ARTICULO('S1')");
    QStringList nombres;
    for (const db::ColumnInfo &col : s.columns())
        nombres << col.name;
    EXPECT_EQ(nombres, (QStringList{"TIPO", "DESCRIPCION", "UNIDAD", "ID", "LOTE"}));
}

TEST_F(ServiciosTest, ValideArticuloVBringsTheBarCodesOwnUnit)
{
    struct Caso {
        const char *texto;
        const char *descripcion, *unidad;
    };
    // For 7701234567890 the plain VALIDE_ARTICULO answers "PRUEBA S1" and UND, while this
    // procedure answers the bar code's own "CAJA X 12 DE S1" and CAJA. Description and unit fall
    // back to the item's when the bar code has none that can be used, and a plain item code gets
    // the item's values directly.
    for (const Caso &k : {Caso{"7701234567890", "CAJA X 12 DE S1", "CAJA"},
                          Caso{"ab-1", "PRUEBA S1", "UND"},   // no description of its own; BULTO is no unit of S1
                          Caso{"S1", "PRUEBA S1", "UND"}}) {
        db::Row r = c.selectOne("select TIPO, DESCRIPCION, UNIDAD, ID from VALIDE_ARTICULOV(?)", {QString::fromLatin1(k.texto)});
        EXPECT_EQ(r.text(3), QStringLiteral("S1")) << k.texto;
        EXPECT_EQ(r.text(1), QString::fromLatin1(k.descripcion)) << k.texto;
        EXPECT_EQ(r.text(2), QString::fromLatin1(k.unidad)) << k.texto;
    }
}

TEST_F(ServiciosTest, UnidadesListsTheBaseUnitFirstAndOnlyUnitsInUse)
{
    // A row for the base unit itself is not listed twice.
    unidad(QStringLiteral("S1"), QStringLiteral("UND"), D("1"), D("1"));
    // The three lists are filled in step, one entry per row, so the comparisons check the order of
    // the rows as well as which factor goes with which unit.
    QStringList unidades;
    QList<Decimal> faccan, facpre;
    for (const db::Row &r : c.select("select UNIDAD, FACCAN, FACPRE from UNIDADES('S1')")) {
        unidades << r.text(0);
        faccan << dv(r.value(1));
        facpre << dv(r.value(2));
    }
    // MEDIA (0.5) comes before CAJA (12) although CAJA was inserted first and also sorts first by
    // name, so neither of those orders would pass. PACA is missing because it is marked out of
    // use.
    EXPECT_EQ(unidades, (QStringList{"UND", "MEDIA", "CAJA"}));
    EXPECT_EQ(faccan, (QList<Decimal>{D("1"), D("0.5"), D("12")}));
    EXPECT_EQ(facpre, (QList<Decimal>{D("1"), D("0.55"), D("11.5")}));
    // An unknown item gives no rows at all, not even a default base unit. The factor procedures
    // behave differently and answer 1 for it.
    EXPECT_TRUE(c.select("select * from UNIDADES('NOEXISTE')").isEmpty());
}

TEST_F(ServiciosTest, FactorsOfAUnitAreNeverZero)
{
    struct Caso {
        const char *arti, *unidad, *cantidad, *precio;
    };
    // The answer when nothing matches is 1, which makes a conversion leave the quantity or price
    // as it was. Unit names are matched by exact case, so "caja" counts as a unit S1 does not
    // have, unlike the item code lookup, which ignores case.
    const Caso casos[] = {
        {"S1", "UND", "1", "1"},      {"S1", "CAJA", "12", "11.5"}, {"S1", "MEDIA", "0.5", "0.55"},
        {"S1", "PACA", "48", "45"},   // a unit out of use still converts old lines
        {"S1", "caja", "1", "1"},     // a unit the item does not have
        {"S1", "", "1", "1"},         {"NOEXISTE", "CAJA", "1", "1"},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(numero("select FACTOR from FACTOR_UNIDAD_CANT(?, ?)", {QString::fromLatin1(k.arti), QString::fromLatin1(k.unidad)}),
                  D(k.cantidad)) << k.arti << " " << k.unidad;
        EXPECT_EQ(numero("select FACTOR from FACTOR_UNIDAD_PRE(?, ?)", {QString::fromLatin1(k.arti), QString::fromLatin1(k.unidad)}),
                  D(k.precio)) << k.arti << " " << k.unidad;
    }
    // The table refuses a factor of 0 or below, in both columns, on insert and on change.
    for (const char *sql : {"insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('S1', 'X', 0, 1)",
                            "insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('S1', 'X', 1, 0)",
                            "insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('S1', 'X', -2, 1)",
                            "insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('S1', 'X', null, 1)",
                            "update UNIDAD_ARTICULO set UNAR_FACCAN = 0 where ARTI_COD = 'S1' and UNAR_UNIDAD = 'CAJA'",
                            "update UNIDAD_ARTICULO set UNAR_FACPRE = 0.00001 where ARTI_COD = 'S1' and UNAR_UNIDAD = 'CAJA'"})
        EXPECT_FALSE(error(QString::fromLatin1(sql)).isEmpty()) << sql;
    // The refused updates must leave the row untouched, so CAJA still converts by 12. Among the
    // refused values is 0.00001, which is above 0 but still not accepted as a factor.
    EXPECT_EQ(numero("select FACTOR from FACTOR_UNIDAD_CANT('S1', 'CAJA')"), D("12"));
    // Nor is there one anywhere in the demo catalogue.
    EXPECT_EQ(c.selectValue("select count(*) from UNIDAD_ARTICULO where UNAR_FACCAN <= 0 or UNAR_FACPRE <= 0").toInt(), 0);
    // Without this lower bound, the count of bad factors above would also be 0 on an empty table
    // and would prove nothing.
    EXPECT_GT(c.selectValue("select count(*) from UNIDAD_ARTICULO").toInt(), 200);
}

// Adds movements of S2 on top of the base items. In warehouse 01 they leave L-A 10, L-B 5, L-C 8,
// L-D 3, L-E 0, L-F -2 and 7 units without a lot; in warehouse 02, L-A ends at 0. The tests below
// read their expected balances from these sums.
class LotesTest : public ServiciosTest {
protected:
    LotesTest()
    {
        // L-B expires first, then L-A; L-D and L-C have no expiry and go by their first date.
        grabe(11, 1, 1, "S2", "01", kDia1, D("10"), qd(D("5")), "C", "L-A", QDate(2026, 6, 30));
        grabe(11, 1, 2, "S2", "01", kDia1, D("5"), qd(D("5")), "C", "L-B", QDate(2026, 3, 31));
        grabe(11, 1, 3, "S2", "01", kDia2, D("8"), qd(D("5")), "C", "L-C");
        // L-D is recorded after L-C but dated earlier, so a listing in order of entry would put
        // the two the wrong way round.
        grabe(11, 1, 4, "S2", "01", kDia1.addDays(-1), D("3"), qd(D("5")), "C", "L-D");
        grabe(11, 1, 5, "S2", "01", kDia1, D("4"), qd(D("5")), "C", "L-E");
        grabe(12, 1, 1, "S2", "01", kDia2, D("-4"), {}, "P", "L-E");   // used up
        grabe(12, 1, 2, "S2", "01", kDia2, D("-2"), {}, "P", "L-F");   // went out without coming in
        // These 7 units count as stock but belong to no lot: LISTA_LOTES never offers them, and
        // SALDO_LOTE answers them when asked for an empty lot.
        grabe(11, 1, 6, "S2", "01", kDia2, D("7"), qd(D("5")));          // no lot
        // The same lot number in a second warehouse comes in and goes out again. It shows that
        // balances are kept by warehouse: L-A is 0 here while 10 remain in 01.
        grabe(11, 2, 1, "S2", "02", kDia2, D("1"), qd(D("5")), "C", "L-A");
        grabe(12, 2, 1, "S2", "02", kDia3, D("-1"), {}, "P", "L-A");
    }

    // Turns each row into "lot:balance:expiry" and keeps the order of the query, so one list
    // comparison checks contents and order together. A lot without expiry ends in a bare colon, as
    // in "L-D:3:", because a null date becomes an empty text.
    QStringList lotes(const QString &bodega, const char *cantidad)
    {
        QStringList r;
        for (const db::Row &f : c.select("select LOTE, SALDO, VENCE from LISTA_LOTES('S2', ?, ?)", {bodega, qd(D(cantidad))}))
            r << f.text(0) + u':' + dv(f.value(1)).toPlainString() + u':' + f.value(2).toDate().toString(Qt::ISODate);
        return r;
    }
};

TEST_F(LotesTest, ListaLotesGoesFirstToExpireFirstAndCoversTheQuantity)
{
    struct Caso {
        const char *bodega, *cantidad;
        QStringList esperado;
    };
    // A lot is listed only if its own balance is above 0 and covers the whole quantity; lots are
    // not added together. Asking for 5 keeps L-B, which has exactly 5, and drops L-D with 3.
    // Asking for 10.0001 finds nothing, although the lots with balance in 01 add up to 26.
    const Caso casos[] = {
        {"01", "0", {"L-B:5:2026-03-31", "L-A:10:2026-06-30", "L-D:3:", "L-C:8:"}},
        {"01", "5", {"L-B:5:2026-03-31", "L-A:10:2026-06-30", "L-C:8:"}},
        {"01", "9", {"L-A:10:2026-06-30"}},
        {"01", "10.0001", {}},
        {"02", "0", {}},   // its one lot is used up
        {"03", "0", {}},   // never had the item
    };
    for (const Caso &k : casos)
        EXPECT_EQ(lotes(QString::fromLatin1(k.bodega), k.cantidad), k.esperado) << k.bodega << " " << k.cantidad;
    EXPECT_EQ(c.selectValue("select LOTE_FECHA from LOTES where ARTI_COD = 'S2' and LOTE_NRO = 'L-D'").toDate(), kDia1.addDays(-1));
    // L-A also has movements in warehouse 02 that were recorded without an expiry date; they must
    // not clear the one given with its first entry.
    EXPECT_EQ(c.selectValue("select LOTE_VENCE from LOTES where ARTI_COD = 'S2' and LOTE_NRO = 'L-A'").toDate(), QDate(2026, 6, 30));
}

TEST_F(LotesTest, SeleccioneLoteAndItsFallback)
{
    struct Caso {
        const char *bodega, *cantidad, *lote;
    };
    // The lot chosen is the first of the LISTA_LOTES order that covers the quantity alone: 4 fits
    // in L-B, but 6 exceeds its 5 and moves on to L-A. When none fits, as with 11, the procedure
    // still answers one row with a blank lot, so callers must test the lot and not the number of
    // rows.
    for (const Caso &k : {Caso{"01", "4", "L-B"}, Caso{"01", "6", "L-A"}, Caso{"01", "0", "L-B"}, Caso{"01", "11", ""},
                          Caso{"02", "1", ""}, Caso{"03", "1", ""}}) {
        QList<db::Row> r = c.select("select LOTE from SELECCIONE_LOTE('S2', ?, ?)", {QString::fromLatin1(k.bodega), qd(D(k.cantidad))});
        ASSERT_EQ(r.size(), 1) << k.bodega << " " << k.cantidad;
        EXPECT_EQ(r[0].text(0), QString::fromLatin1(k.lote)) << k.bodega << " " << k.cantidad;
    }
    // The fallback is the first lot with balance, with all of it: never a lot at 0 or below, so the
    // caller's division by the unit factor (never 0 either) always has something to divide.
    QList<db::Row> r = c.select("select LOTE, SALDO from FECHAS_ANTERIORES_LOTE('S2', '01')");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text(0), QStringLiteral("L-B"));
    EXPECT_EQ(dv(r[0].value(1)), D("5"));
    // Unlike SELECCIONE_LOTE, the fallback answers no row when there is no lot with balance, both
    // for a used-up lot and for an unknown item.
    EXPECT_TRUE(c.select("select * from FECHAS_ANTERIORES_LOTE('S2', '02')").isEmpty());
    EXPECT_TRUE(c.select("select * from FECHAS_ANTERIORES_LOTE('NOEXISTE', '01')").isEmpty());
    // The join runs the fallback for every pair of item and warehouse in the database, demo data
    // included. The count after it makes sure that the join did produce rows to check.
    EXPECT_EQ(c.selectValue("select count(*) from ARTICULO a, BODEGA b, FECHAS_ANTERIORES_LOTE(a.ARTI_COD, b.BODE_COD) f "
                            "where f.SALDO <= 0").toInt(), 0);
    EXPECT_GT(c.selectValue("select count(*) from ARTICULO a, BODEGA b, FECHAS_ANTERIORES_LOTE(a.ARTI_COD, b.BODE_COD) f").toInt(), 20);
}

TEST_F(LotesTest, SaldoLote)
{
    struct Caso {
        const char *bodega, *lote, *saldo;
    };
    // The balance is reported as it stands, negative included: L-F answers -2 and is not cut to 0.
    // A lot or warehouse that does not exist answers one row with 0, so the result alone cannot
    // tell "unknown" from "used up".
    for (const Caso &k : {Caso{"01", "L-A", "10"}, Caso{"01", "L-E", "0"}, Caso{"01", "L-F", "-2"}, Caso{"01", "", "7"},
                          Caso{"02", "L-A", "0"}, Caso{"01", "NADA", "0"}, Caso{"09", "L-A", "0"}}) {
        QList<db::Row> r = c.select("select SALDO from SALDO_LOTE('S2', ?, ?)", {QString::fromLatin1(k.bodega), QString::fromLatin1(k.lote)});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(dv(r[0].value(0)), D(k.saldo)) << k.bodega << " " << k.lote;
    }
}

TEST_F(ServiciosTest, StockInAUnitAtADate)
{
    grabe(11, 1, 1, "S1", "01", kDia1, D("30"), qd(D("1000")));
    grabe(12, 1, 1, "S1", "01", kDia2, D("-6"));
    grabe(11, 2, 1, "S1", "03", kDia2, D("1"), qd(D("1000")));
    // Sets 12 reserved and 24 on order for S1 in warehouse 01. These are current figures with no
    // date of their own, which is why the cases expect the same two amounts even on the day before
    // the first entry, when the stock is 0.
    dueno().execute("execute procedure APLIQUE_COMPROMETIDO('S1', '01', 12, 24)");
    c.execute("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD) values ('S1', '01', 'P1-E02-N3')");
    struct Caso {
        QDate fecha;
        const char *unidad, *existencia, *reservado, *ordenado;
    };
    // Amounts in base units are divided by the unit's quantity factor: 30 / 12 = 2.5 CAJA, and 24
    // / 0.5 = 48 MEDIA. The date limits only the stock: 30 after the entry, 24 once the exit of 6
    // is in. An invalid QDate is sent as null and means no date limit.
    const Caso casos[] = {
        {kDia1, "UND", "30", "12", "24"}, {kDia2, "UND", "24", "12", "24"}, {QDate(), "UND", "24", "12", "24"},
        {kDia1.addDays(-1), "UND", "0", "12", "24"}, {kDia1, "CAJA", "2.5", "1", "2"}, {kDia2, "MEDIA", "48", "24", "48"},
        {kDia2, "XX", "24", "12", "24"},   // a unit the item does not have counts base units
    };
    for (const Caso &k : casos) {
        db::Row r = c.selectOne("select BODEGA, EXISTENCIA, RESERVADO, ORDENADO, STAND from EXISTENCIAS_UNIDAD_BOD('S1', ?, ?, '01')",
                                {k.fecha.isValid() ? QVariant(k.fecha) : QVariant(), QString::fromLatin1(k.unidad)});
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.text(0), QStringLiteral("01"));
        EXPECT_EQ(dv(r.value(1)), D(k.existencia)) << k.unidad << " " << k.fecha.toString().toStdString();
        EXPECT_EQ(dv(r.value(2)), D(k.reservado)) << k.unidad;
        EXPECT_EQ(dv(r.value(3)), D(k.ordenado)) << k.unidad;
        EXPECT_EQ(r.text(4), QStringLiteral("P1-E02-N3"));
    }
    // A warehouse where the item never had stock answers no row; one that had and has none answers 0.
    EXPECT_TRUE(c.select("select * from EXISTENCIAS_UNIDAD_BOD('S1', ?, 'UND', '02')", {kDia3}).isEmpty());
    EXPECT_TRUE(c.select("select * from EXISTENCIAS_UNIDAD_BOD('NOEXISTE', ?, 'UND', '01')", {kDia3}).isEmpty());
    grabe(12, 2, 1, "S1", "03", kDia3, D("-1"));
    EXPECT_EQ(numero("select EXISTENCIA from EXISTENCIAS_UNIDAD_BOD('S1', ?, 'UND', '03')", {kDia3}), Decimal());

    QStringList filas;
    // The query asks for kDia2, so the exit just recorded on kDia3 does not count and warehouse 03
    // still has 1 unit: 1 / 12 gives 0.0833, rounded to four decimals. Warehouse 02 never had the
    // item and has no line.
    for (const db::Row &r : c.select("select BODEGA, EXISTENCIA, NOMBOD from EXISTENCIAS_UNIDAD('S1', ?, 'CAJA')", {kDia2}))
        filas << r.text(0) + u' ' + dv(r.value(1)).toPlainString() + u' ' + r.text(2);
    EXPECT_EQ(filas, (QStringList{"01 2 ALMACEN PRINCIPAL", "03 0.0833 PRODUCTO EN PROCESO"}));
}

TEST_F(ServiciosTest, MinimumAndMaximumByWarehouse)
{
    c.execute("update ARTICULO set ARTI_MIN = 10, ARTI_MAX = 40 where ARTI_COD = 'S1'");
    // The maximum of 0 here and the null minimum on the next stand both mean "not set". The item's
    // own value then applies: 40 as the maximum in 01, and 10 as the minimum in 02.
    c.execute("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN, STAND_MAX) values ('S1', '01', 'A', 20, 0)");
    c.execute("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN, STAND_MAX) values ('S1', '02', 'B', null, 30)");
    grabe(11, 1, 1, "S1", "01", kDia1, D("24"), qd(D("1")));
    struct Caso {
        const char *arti, *bodega, *cantidad, *minimo, *exceso;
        QDate fecha;
    };
    // The excess is stock at the date plus the quantity asked, less the maximum, and never below
    // 0. In 02 that is 0 + 31 - 30 = 1; in 03, 0 + 50 - 40 = 10. On the day before the entry, 0 +
    // 20 stays under 40 and gives 0. With no maximum set anywhere, as for S2, there is no excess
    // whatever the quantity.
    const Caso casos[] = {
        {"S1", "01", "20", "20", "4", kDia1},    // stand minimum; the item's maximum: 24 + 20 - 40
        {"S1", "01", "16", "20", "0", kDia1},    // exactly the maximum is not above it
        {"S1", "01", "20", "20", "0", kDia1.addDays(-1)},   // no stock before the entry
        {"S1", "02", "31", "10", "1", kDia1},    // the stand's maximum
        {"S1", "03", "50", "10", "10", kDia1},   // the item's own
        {"S2", "01", "99", "0", "0", kDia1},     // neither minimum nor maximum
        {"NOEXISTE", "01", "5", "0", "0", kDia1},
    };
    for (const Caso &k : casos) {
        QList<db::Row> m = c.select("select MINIMO from MINIMO_ARTICULO(?, ?, ?)", {QString::fromLatin1(k.arti), k.fecha, QString::fromLatin1(k.bodega)});
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(dv(m[0].value(0)), D(k.minimo)) << k.arti << " " << k.bodega;
        QList<db::Row> x = c.select("select EXCESO from MAXIMO_ARTICULO(?, ?, ?, ?)",
                                    {QString::fromLatin1(k.arti), k.fecha, QString::fromLatin1(k.bodega), qd(D(k.cantidad))});
        ASSERT_EQ(x.size(), 1);
        EXPECT_EQ(dv(x[0].value(0)), D(k.exceso)) << k.arti << " " << k.bodega << " " << k.cantidad;
    }
}

TEST_F(ServiciosTest, AverageAndLastCostPerUnitAndDate)
{
    // The last argument is a second unit cost, read back through the NIIF columns. Giving 900
    // against 1000 here, and 1500 against 1400 in the later entry, keeps the two sets of costs
    // apart in every result.
    grabe(11, 1, 1, "S1", "01", kDia1, D("30"), qd(D("1000")), "C", {}, {}, qd(D("900")));
    grabe(12, 1, 1, "S1", "01", kDia2, D("-6"));
    grabe(11, 2, 1, "S1", "02", kDia3, D("10"), qd(D("1400")), "C", {}, {}, qd(D("1500")));
    // The exit of 6 leaves at the average, so 24 units remain at 1000. The new entry adds 10 at
    // 1400: (24000 + 14000) / 34, about 1117.65. The entry is in another warehouse, but the
    // average belongs to the item across all of them.
    const Decimal promedio3 = (D("24") * D("1000") + D("14000")) / D("34");
    const Decimal promedio3Niif = (D("24") * D("900") + D("15000")) / D("34");
    struct Caso {
        QDate fecha;
        const char *unidad;
        Decimal promedio, promedioNiif, ultimo, ultimoNiif;
    };
    // Costs are multiplied by the quantity factor, not the price factor: the last cost per CAJA is
    // 1400 * 12 = 16800, not 1400 * 11.5. An exit changes neither average nor last cost, a date
    // before the first entry gives 0, and an unknown unit counts as the base unit.
    const Caso casos[] = {
        {kDia1.addDays(-1), "UND", Decimal(), Decimal(), Decimal(), Decimal()},
        {kDia1, "UND", D("1000"), D("900"), D("1000"), D("900")},
        {kDia2, "CAJA", D("12000"), D("10800"), D("12000"), D("10800")},
        {kDia3, "UND", promedio3, promedio3Niif, D("1400"), D("1500")},
        {kDia3, "MEDIA", promedio3 * D("0.5"), promedio3Niif * D("0.5"), D("700"), D("750")},
        {QDate(), "CAJA", promedio3 * D("12"), promedio3Niif * D("12"), D("16800"), D("18000")},
        {kDia3, "OTRA", promedio3, promedio3Niif, D("1400"), D("1500")},
    };
    for (const Caso &k : casos) {
        QVariant fecha = k.fecha.isValid() ? QVariant(k.fecha) : QVariant();
        db::Row p = c.selectOne("select COSTO, COSTONIIF from COSTO_PROMEDIO_UNIDAD('S1', ?, ?)", {fecha, QString::fromLatin1(k.unidad)});
        EXPECT_EQ(dv(p.value(0)), k.promedio) << k.unidad << " " << k.fecha.toString().toStdString();
        EXPECT_EQ(dv(p.value(1)), k.promedioNiif) << k.unidad;
        db::Row u = c.selectOne("select UCOSTO, UCOSTONIIF from ULTIMO_COSTO('S1', ?, ?)", {fecha, QString::fromLatin1(k.unidad)});
        EXPECT_EQ(dv(u.value(0)), k.ultimo) << k.unidad << " " << k.fecha.toString().toStdString();
        EXPECT_EQ(dv(u.value(1)), k.ultimoNiif) << k.unidad;
    }
    EXPECT_EQ(numero("select COSTO from COSTO_PROMEDIO_UNIDAD('NOEXISTE', null, 'UND')"), Decimal());
}

TEST_F(ServiciosTest, ListasArticuloByBranchDayAndHour)
{
    // Branch 0 and a null branch both mean every branch, so 91 and 93 are open to branch 1 while
    // 92 is not. LIPR_DIASEM 7 is Saturday and 0 is any day. The lists use codes from 91 up to
    // stay clear of the demo lists 1 to 3.
    const char *listas[] = {
        "insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, SUCU_ID, LIPR_DIASEM) values (91, 'GENERAL', 0, 0)",
        "insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, SUCU_ID, LIPR_DIASEM, LIPR_FECINI, LIPR_FECFIN) "
        "values (92, 'SUCURSAL DOS', 2, 0, '2026-01-01', '2026-12-31')",
        "insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, SUCU_ID, LIPR_DIASEM, LIPR_HORAINI, LIPR_HORAFIN) "
        "values (93, 'SABADOS', null, 7, '08:00', '14:00')",
        "insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, SUCU_ID, LIPR_FECFIN) values (94, 'VENCIDA', 0, '2025-12-31')",
        "insert into LISTA_PRECIOS (LIPR_COD, LIPR_NOM, SUCU_ID) values (95, 'SIN PRECIO', 0)",
    };
    for (const char *sql : listas)
        c.execute(QString::fromLatin1(sql));
    for (int lista : {91, 92, 93, 94})
        c.execute("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (?, 'S1', 1500)", {lista});
    // A price of 0 counts as no price: list 95 shows up when all lists are asked for with "S" and
    // drops out with "N".
    c.execute("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (95, 'S1', 0)");

    const QDate sabado(2026, 6, 13), viernes(2026, 6, 12);
    struct Caso {
        const char *todas;
        QDate fecha;
        QTime hora;
        int sucursal, punto;
        QList<int> esperado;
    };
    // With "S" the weekday does not shut a list out: 13 June 2025 is a Friday and the Saturday
    // list 93 still appears, while with "N" the Friday case drops it. Validity dates count either
    // way, so 94 appears only in 2025 and 92 only in 2026. When the branch is 0 but a point of
    // sale is given, the branch comes from that point.
    const Caso casos[] = {
        {"S", sabado, QTime(10, 0), 0, 0, {1, 2, 3, 91, 92, 93, 95}},   // every open list, priced or not
        {"S", sabado, QTime(10, 0), 1, 0, {1, 2, 91, 93, 95}},          // lists of branch 1 and of every branch
        {"S", QDate(2025, 6, 13), QTime(), 0, 0, {91, 93, 94, 95}},     // the demo lists start in 2026
        {"N", sabado, QTime(10, 0), 0, 0, {91, 92, 93}},                // those that carry the item with a price
        {"N", sabado, QTime(15, 0), 0, 0, {91, 92}},                    // after the Saturday band
        {"N", viernes, QTime(10, 0), 0, 0, {91, 92}},
        {"N", sabado, QTime(10, 0), 1, 0, {91, 93}},
        {"N", sabado, QTime(10, 0), 0, 2, {91, 92, 93}},                // point of sale 2 is in branch 2
        {"N", sabado, QTime(10, 0), 0, 1, {91, 93}},
    };
    for (const Caso &k : casos) {
        QList<int> codigos;
        QStringList nombres;
        // The procedure takes the point of sale before the flag and the hour, and the branch last,
        // which is not the order of the fields in Caso. The sort by code makes the comparison
        // independent of the order in which the procedure returns its rows.
        for (const db::Row &r : c.select("select CODLISTA, NOMLISTA from LISTAS_ARTICULO('S1', ?, ?, ?, ?, ?) order by CODLISTA",
                                         {k.fecha, k.punto, QString::fromLatin1(k.todas), k.hora.isValid() ? QVariant(k.hora) : QVariant(), k.sucursal})) {
            codigos << r.value(0).toInt();
            nombres << r.text(1);
        }
        EXPECT_EQ(codigos, k.esperado) << k.todas << " " << k.fecha.toString().toStdString() << " " << k.sucursal << " " << k.punto;
        if (codigos.contains(91)) {
            EXPECT_TRUE(nombres.contains(QStringLiteral("GENERAL")));
        }
    }
}

}  // namespace
