// The amounts of a document line in the three tax modes, to four decimals with ties to even: the
// program's computation against the expected figures, and the database's MONTOS_LINEA against the
// program's on the same cases and on amounts far beyond what a 64-bit product holds.

#include "documents/montos.h"
#include "platform/db/numberformat.h"
#include "support/empresa.h"

#include <string>

namespace montos {

using db::Decimal;

// Checks line amounts from tables of cases, each row holding the inputs as text, the tax mode and
// the expected base, VAT and total. Three tests call the program's functions for a document line,
// an exit and a transfer, and compare the results with figures worked out beforehand. The last
// test runs the document line table again, this time taking the program's result as the reference
// for the database procedure. A change to the rounding or to a tax mode therefore has to be made
// in both places, or that test fails.
struct Caso {
    const char *caso;
    // Kept as text so that the digits reach dec as written. A double has no exact value for 0.10
    // or 0.0225, and a tie could then fall to either side.
    const char *q, *c, *d, *p, *k, *f;
    // The rows use three of the four combinations: consumo_en_base is true only where incluidos is
    // true too.
    bool incluidos, consumo_en_base;
    const char *base, *iva, *total;   // null: only the database's agreement is checked
};

// The consumption tax enters each mode differently. With taxes excluded, 2000 + 380 + 2 x 50 x 12
// gives 3580. With taxes included and the tax added, the total is 2000 + 2 x 50 = 2100, without
// the factor 12. With the tax in the base, it is taken out first: 2000 - 100 = 1900, whose VAT is
// 1900 x 19 / 119 = 303.3613, and the total stays at 2000. A full discount does not remove it: 7 x
// 50 leaves a total of 350.
const Caso kCasos[] = {
        {"taxes excluded", "10", "1000", "5", "19", "0", "1", false, false, "9500", "1805", "11305"},
        {"taxes excluded, consumption tax by base unit", "2", "1000", "0", "19", "50", "12", false, false, "2000", "380",
         "3580"},
        {"taxes included", "1", "1190", "0", "19", "0", "1", true, false, "1190", "190", "1190"},
        {"taxes included, consumption tax added", "2", "1000", "0", "19", "50", "12", true, false, "2000", "319.3277",
         "2100"},
        {"taxes included with consumption in base", "2", "1000", "0", "19", "50", "1", true, true, "2000", "303.3613",
         "2000"},
        {"a base tie goes to the even 2", "0.0015", "0.10", "0", "0", "0", "1", false, false, "0.0002", "0", "0.0002"},
        {"a base tie goes to the even 0", "0.0005", "0.10", "0", "0", "0", "1", false, false, "0", "0", "0"},
        {"a VAT tie goes to the even 4", "1", "0.0225", "0", "10", "0", "1", false, false, "0.0225", "0.0022", "0.0247"},
        {"a VAT tie goes to the even 8", "1", "0.0235", "0", "10", "0", "1", false, false, "0.0235", "0.0024", "0.0259"},
        {"discount and VAT to four decimals", "3", "333.33", "7.5", "19", "0", "1", false, false, "924.9908",
         "175.7483", "1100.7391"},
        {"a negative quantity", "-2", "1000", "0", "19", "0", "1", false, false, "-2000", "-380", "-2380"},
    {"large amounts: ten thousand units of ten million", "10000", "10000000", "2.5", "19", "0", "1", false, false,
     "97500000000", "18525000000", "116025000000"},
    {"large amounts, taxes included with consumption", "12345.6789", "9876543.21", "3.33", "19", "1234.5678", "24", true, false,
     nullptr, nullptr, nullptr},
    {"large amounts, consumption in base", "98765.4321", "1234567.8901", "12.5", "5", "777.7777", "1", true, true, nullptr,
     nullptr, nullptr},
    {"large amounts, consumption by factor", "5000.0001", "3333333.3333", "0.0001", "19", "99.9999", "12.5", false, false,
     nullptr, nullptr, nullptr},
    {"a hundred per cent discount", "7", "1000", "100", "19", "50", "1", false, false, "0", "0", "350"},
    {"negative quantity, taxes included with consumption in base", "-3", "1190.01", "0", "19", "10", "1", true, true,
     nullptr, nullptr, nullptr},
    {"negative quantity with consumption by factor", "-2.5", "999.99", "10", "19", "12.34", "6", false, false, nullptr,
     nullptr, nullptr},
    {"consumption larger than the base", "1", "10", "0", "19", "50", "1", true, true, nullptr, nullptr, nullptr},
};

TEST(MontosLinea, TheThreeTaxModesToFourDecimalsWithTiesToEven)
{
    for (const Caso &c : kCasos) {
        // Rows with a null base have null VAT and total as well, so this one check keeps all three
        // from reaching dec.
        if (!c.base)
            continue;
        SCOPED_TRACE(c.caso);
        // The VAT is figured on the base already rounded. In the discount case 999.99 less 7.5 %
        // is 924.99075, rounded to 924.9908, and 19 % of that gives 175.7483; the unrounded base
        // would give 175.7482.
        const documentos::MontosLinea m = documentos::calcule_montos(dec(c.q), dec(c.c), dec(c.d), dec(c.p), dec(c.k),
                                                                     dec(c.f), c.incluidos, c.consumo_en_base);
        EXPECT_EQ(m.base, dec(c.base));
        EXPECT_EQ(m.iva, dec(c.iva));
        EXPECT_EQ(m.total, dec(c.total));
    }
}

// The exit's amounts: at cost, no discount; with taxes included and the consumption tax inside the
// base, the consumption tax taken out before the VAT counts by base unit.
TEST(MontosLinea, TheExitsAmountsInTheThreeTaxModes)
{
    // The factor 5 tells the modes apart. Before taxes, the consumption tax is 2 x 5 x 10 = 100,
    // so the total is 11900 + 100 = 12000. Included but added, it counts by line unit: 11900 + 2 x
    // 10 = 11920. Inside the base it counts by base unit again: 12000 - 100 = 11900, which holds
    // 1900 of VAT.
    struct CasoSalida {
        const char *caso;
        const char *q, *c, *p, *k, *f;
        bool incluidos, consumo_en_base;
        const char *base, *iva, *total;
    } casos[] = {
        {"costs before taxes", "2", "5000", "19", "0", "5", false, false, "10000", "1900", "11900"},
        {"costs before taxes, consumption tax by base unit", "2", "5000", "19", "10", "5", false, false, "10000", "1900",
         "12000"},
        {"taxes included: 119.00 holds 19.00 of VAT", "1", "119", "19", "0", "1", true, false, "119", "19", "119"},
        {"taxes included, consumption added by line unit", "2", "5950", "19", "10", "5", true, false, "11900", "1900",
         "11920"},
        {"taxes included with consumption in base, by base unit", "2", "6000", "19", "10", "5", true, true, "12000",
         "1900", "12000"},
        {"consumption in base, the VAT to four decimals", "1", "0.0119", "19", "0.0001", "1", true, true, "0.0119",
         "0.0019", "0.0119"},
    };
    for (const CasoSalida &c : casos) {
        SCOPED_TRACE(c.caso);
        const documentos::MontosLinea m = documentos::calcule_montos_salida(dec(c.q), dec(c.c), dec(c.p), dec(c.k), dec(c.f),
                                                                            c.incluidos, c.consumo_en_base);
        EXPECT_EQ(m.base, dec(c.base));
        EXPECT_EQ(m.iva, dec(c.iva));
        EXPECT_EQ(m.total, dec(c.total));
    }
}

// The transfer's amounts: at the average cost, no discount; the consumption tax by base unit comes off
// the amount the VAT is figured on, in both modes, and never reaches the total.
TEST(MontosLinea, TheTransfersAmountsInBothTaxModes)
{
    struct CasoTraslado {
        const char *caso;
        const char *q, *c, *p, *k, *f;
        bool incluidos;
        const char *base, *iva, *total;
        // Placed last with a default so that the rows without a discount can leave it out.
        const char *d = "0";   // an inventory order's discount (a transfer has none)
    } casos[] = {
        {"costs before taxes", "2", "1000", "19", "0", "1", false, "2000", "380", "2380"},
        {"taxes included: the total is the amount", "2", "1000", "19", "0", "1", true, "2000", "319.3277", "2000"},
        {"consumption tax off the VAT's amount, before taxes", "2", "1000", "19", "50", "1", false, "2000", "361", "2361"},
        {"consumption tax off the VAT's amount, taxes included", "2", "1000", "19", "50", "1", true, "2000", "303.3613",
         "2000"},
        {"consumption tax by base unit: a box of twelve", "2", "1000", "19", "50", "12", false, "2000", "152", "2152"},
        {"no VAT: the total is the amount", "3", "333.3333", "0", "10", "1", false, "999.9999", "0", "999.9999"},
        {"a negative quantity", "-2", "1000", "19", "0", "1", false, "-2000", "-380", "-2380"},
        {"a VAT tie goes to the even 2", "1", "0.0225", "10", "0", "1", false, "0.0225", "0.0022", "0.0247"},
        {"a base tie goes to the even 2", "0.0015", "0.10", "0", "0", "1", true, "0.0002", "0", "0.0002"},
        {"an order's discount, before taxes", "2", "1000", "19", "0", "1", false, "1800", "342", "2142", "10"},
        {"an order's discount, taxes included, consumption tax off the VAT's amount", "2", "1000", "19", "50", "1", true,
         "1800", "271.4286", "1800", "10"},
    };
    for (const CasoTraslado &c : casos) {
        SCOPED_TRACE(c.caso);
        // For the box of twelve, 2 x 12 x 50 = 1200 comes off 2000, and 19 % of the remaining 800
        // is 152; the total is 2000 + 152, with no trace of the 1200. The total adds the rounded
        // parts: a VAT of 0.00225 becomes 0.0022, and 0.0225 + 0.0022 is 0.0247, whereas rounding
        // 0.02475 at the end would give 0.0248.
        const documentos::MontosLinea m =
            documentos::calcule_montos_traslado(dec(c.q), dec(c.c), dec(c.p), dec(c.k), dec(c.f), c.incluidos, dec(c.d));
        EXPECT_EQ(m.base, dec(c.base));
        EXPECT_EQ(m.iva, dec(c.iva));
        EXPECT_EQ(m.total, dec(c.total));
        // As stored, with two decimals.
        if (std::string(c.caso) == "taxes included: the total is the amount") {
            EXPECT_EQ(m.iva.roundTo(2), dec("319.33"));
        }
    }
}

// Only the comparison with the procedure needs the company database; the tests above use plain
// TEST and run without this fixture.
class MontosEnLaBase : public CompanyTest {};

TEST_F(MontosEnLaBase, TheDatabaseComputesTheSameAmountsAsTheProgram)
{
    // No row is skipped here, since the expected figures are not read. The rows with null figures
    // are compared too, among them the large amounts with many decimals.
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.caso);
        const documentos::MontosLinea m = documentos::calcule_montos(dec(c.q), dec(c.c), dec(c.d), dec(c.p), dec(c.k),
                                                                     dec(c.f), c.incluidos, c.consumo_en_base);
        // The arguments go by position, in the same order as in calcule_montos, and the two flags
        // travel as S or N. The decimals are bound as Decimal values, so they do not pass through
        // a double on the way.
        const db::Row r = dm.Velquor.selectOne(
            QStringLiteral("select BASE, IVAMONTO, TOTAL from MONTOS_LINEA(?, ?, ?, ?, ?, ?, ?, ?)"),
            {QVariant::fromValue(dec(c.q)), QVariant::fromValue(dec(c.c)), QVariant::fromValue(dec(c.d)),
             QVariant::fromValue(dec(c.p)), QVariant::fromValue(dec(c.k)), QVariant::fromValue(dec(c.f)),
             c.incluidos ? QStringLiteral("S") : QStringLiteral("N"), c.consumo_en_base ? QStringLiteral("S") : QStringLiteral("N")});
        // Columns are read by position, so the order in the select must stay base, VAT, total. The
        // comparison is exact, with no tolerance: a difference in the fourth decimal fails.
        EXPECT_EQ(db::toDecimalOrZero(r.value(0)), m.base);
        EXPECT_EQ(db::toDecimalOrZero(r.value(1)), m.iva);
        EXPECT_EQ(db::toDecimalOrZero(r.value(2)), m.total);
    }
}

}  // namespace montos
