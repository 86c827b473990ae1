// The computed columns of the inventory cost report (reportes::costos_fila): the cost at the last
// purchase cost with and without taxes, the reserved goods taken off the quantity valued, the value
// with and without the consumption tax, and the procedure's arguments the options decide.

#include "reports/costos_inventario.h"

#include "platform/db/decimal.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace costos_inventario {

using db::Decimal;
using reportes::ArgumentosCosto;
using reportes::CostosFila;
using reportes::FilaCosto;
using reportes::OpcionesCosto;

// Dereferences the parse result without testing it, so every number in the tables must be valid
// decimal text. Starting from text keeps inputs such as 4047.2338 exact, where a double would only
// come close.
Decimal d(const char *texto) { return *Decimal::parse(QString::fromLatin1(texto)); }

// A row as the procedure gives it, in text: CANT, COSTO, COSTOTOT, ULTCOSTO, RESERVADO, CONSUMO, IVA.
struct Fila {
    // The order here is the order in which the values are written in the table and passed on to
    // FilaCosto. All seven have the same type, so two swapped figures would still compile.
    const char *cant, *costo, *costotot, *ultcosto, *reservado, *consumo, *iva;
};
// What the row shows: COSTO, COSTOTOT, Exist, CostoFis, Costosin.
struct Esperado {
    const char *costo, *costotot, *exist, *costoFis, *costosin;
};

// Each case goes through costos_fila alone, with no database. The figures are compared as text, so
// their written form counts too: 192.8 must not come out as 192.80.
TEST(CostosInventario, ComputedColumnsRowByRow)
{
    const struct {
        const char *caso;
        Fila fila;
        // Filled by position: last cost, taxes, reserved goods taken off, NIIF. An empty {} leaves
        // all four off.
        OpcionesCosto opciones;
        Esperado esperado;
    } casos[] = {
        // The report's reference cases.
        {"last cost with taxes: the consumption tax enters the unit cost, not the total",
         {"3", "900", "2700", "1000", "0", "50", "19"}, {true, true, false, false}, {"1240", "3570", "3", "3720", "3720"}},
        {"last cost without taxes: the consumption tax added once to the value",
         {"3", "900", "2700", "1000", "0", "50", "19"}, {true, false, false, false}, {"1000", "3000", "3", "3050", "3000"}},
        {"reserved goods taken off: 10 on hand, 4 reserved, 6 valued",
         {"10", "100", "1000", "120", "4", "0", "0"}, {false, false, true, false}, {"100", "1000", "6", "600", "600"}},
        // The procedure's own figures.
        {"the procedure's cost, nothing ticked", {"3", "1000", "3000", "1200", "1", "50", "19"}, {}, {"1000", "3000", "3", "3050", "3000"}},
        {"the procedure's cost with taxes (it added them)",
         {"3", "1240", "3720", "1000", "0", "50", "19"}, {false, true, false, false}, {"1240", "3720", "3", "3720", "3720"}},
        {"reserved and last cost together", {"10", "90", "900", "100", "4", "5", "19"}, {true, false, true, false},
         {"100", "1000", "6", "605", "600"}},
        {"reserved, last cost and taxes", {"10", "90", "900", "100", "4", "5", "19"}, {true, true, true, false},
         {"124", "1190", "6", "744", "744"}},
        {"more reserved than on hand: a negative quantity valued", {"2", "100", "200", "100", "5", "0", "0"},
         {false, false, true, false}, {"100", "200", "-3", "-300", "-300"}},
        {"NIIF changes nothing here: the procedure brought the NIIF costs", {"3", "1000", "3000", "1200", "0", "0", "0"},
         {false, false, false, true}, {"1000", "3000", "3", "3000", "3000"}},
        // Every stored value keeps two decimals; later steps read the stored value.
        {"an average of four decimals is kept with two before it is multiplied",
         {"44", "4047.2338", "178078.29", "4100", "0", "0", "0"}, {}, {"4047.23", "178078.29", "44", "178078.12", "178078.12"}},
        {"a fractional quantity at the last cost", {"2.5", "0", "0", "10.333", "0", "0", "0"}, {true, false, false, false},
         {"10.33", "25.83", "2.5", "25.83", "25.83"}},
        {"a VAT of cents: the unit cost rounded to cents, the total's VAT rounded to cents by itself",
         {"3", "0", "0", "10.05", "0", "0", "5"}, {true, true, false, false}, {"10.55", "31.66", "3", "31.65", "31.65"}},
        {"a VAT of cents with a consumption tax of cents", {"1.5", "0", "0", "99.99", "0", "0.35", "19"},
         {true, true, false, false}, {"119.34", "178.49", "1.5", "179.01", "179.01"}},
        {"no stock", {"0", "100", "0", "120", "0", "50", "19"}, {true, true, false, false}, {"192.8", "0", "0", "0", "0"}},
    };
    for (const auto &c : casos) {
        // The EXPECT checks let the loop run on after a failure, so the case's text is what tells
        // which row failed.
        SCOPED_TRACE(c.caso);
        const FilaCosto fila{d(c.fila.cant),      d(c.fila.costo),   d(c.fila.costotot), d(c.fila.ultcosto),
                             d(c.fila.reservado), d(c.fila.consumo), d(c.fila.iva)};
        const CostosFila r = reportes::costos_fila(fila, c.opciones);
        // With last cost and taxes the unit cost is 1000 + 190 of VAT + 50 of consumption tax =
        // 1240. Without taxes it stays at 1000.
        EXPECT_EQ(r.costo.toPlainString().toStdString(), std::string(c.esperado.costo));
        // The total covers the whole quantity even when reserved goods are taken off: 10 at 100
        // plus 19 % gives 1190, though only 6 are valued. Its VAT is not the unit's VAT
        // multiplied: 30.15 + 1.51 = 31.66, against 3 x 10.55 = 31.65.
        EXPECT_EQ(r.costotot.toPlainString().toStdString(), std::string(c.esperado.costotot));
        EXPECT_EQ(r.exist.toPlainString().toStdString(), std::string(c.esperado.exist));
        // Without the taxes option the consumption tax is added once per row, not per unit: 6 x
        // 100 + 5 = 605. With it the unit cost already holds the tax, so 6 x 124 = 744 gets
        // nothing more.
        EXPECT_EQ(r.costoFis.toPlainString().toStdString(), std::string(c.esperado.costoFis));
        // Differs from costoFis only in the cases without taxes that have a consumption tax, as in
        // 3000 against 3050.
        EXPECT_EQ(r.costosin.toPlainString().toStdString(), std::string(c.esperado.costosin));
    }
}

// Turning on one option at a time shows which argument it drives; the last case shows that they do
// not disturb one another.
TEST(CostosInventario, TheOptionsGiveTheProcedureArguments)
{
    const struct {
        OpcionesCosto opciones;
        // Listed in the order of the checks below, not that of the options, where taxes come
        // before the reserved goods.
        const char *reserva, *impuestos, *niif;
    } casos[] = {
        {{}, "N", "N", "N"},
        {{true, false, false, false}, "N", "N", "N"},  // the last cost is the screen's own business
        {{false, false, true, false}, "S", "N", "N"},
        {{false, true, false, false}, "N", "S", "N"},
        {{false, false, false, true}, "N", "N", "S"},
        {{true, true, true, true}, "S", "S", "S"},
    };
    for (const auto &c : casos) {
        const ArgumentosCosto a = reportes::argumentos_costo(c.opciones);
        EXPECT_EQ(a.reserva, QString::fromLatin1(c.reserva));
        EXPECT_EQ(a.impuestos, QString::fromLatin1(c.impuestos));
        EXPECT_EQ(a.niif, QString::fromLatin1(c.niif));
    }
}

}  // namespace costos_inventario
