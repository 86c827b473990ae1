#pragma once

// The one way numbers become text and values become numbers: every screen, grid, print, report and
// export goes through formatNumber() and toDecimal().
//
// What a person reads is one format everywhere, whatever the workstation's regional settings: a
// comma every three whole digits and a point before the decimals, "2,520.00" (displayStyle(),
// formatDisplay()). Grids, grid prints, reports and the readable exports (HTML, RTF, the
// workbook's cell format) all show it; a column may ask for other decimals with a pattern
// (NumberFormat) but never for other symbols.
//
// formatNumber rounds half away from zero, the rule Firebird applies when it stores a value into a
// NUMERIC column of fewer decimals: a value shown with n decimals is the value a column of n
// decimals holds (0.125 shows "0.13" with two decimals and NUMERIC(15,2) stores 0.13; -2.675 shows
// "-2.68"). A value that rounds to zero shows no minus sign.

#include "platform/db/decimal.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {

struct NumberStyle {
    bool thousands = false;   // a group separator every three whole digits
    bool dropZeros = false;   // trailing zero decimals dropped, and the point with them ("12.5", "3")
    // The decimal point, group separator and minus sign of `locale`; otherwise ".", "," and "-".
    bool useLocale = false;
    QLocale locale;           // the default locale when the style is made
};

// Thousands and the workstation's symbols ("1.234.567,13" in Colombia, "1,234,567.13" in the US).
NumberStyle localeStyle(const QLocale &locale = QLocale());

// The program's display style: thousands with ",", "." as the point, "-" before a negative value.
NumberStyle displayStyle();

// `value` with `decimals` decimals (0..18; beyond four the digits are zeros).
QString formatNumber(Decimal value, int decimals, const NumberStyle &style = {});
// A value of a record set, a row or a parameter: empty for null or for what is not a number.
QString formatNumber(const QVariant &value, int decimals, const NumberStyle &style = {});

// `value` in the display style: formatDisplay(2520, 2) is "2,520.00". Empty for null or for what is
// not a number.
QString formatDisplay(Decimal value, int decimals = 2);
QString formatDisplay(const QVariant &value, int decimals = 2);

// How a column shows its numbers, from a display pattern of the kind screens give their columns:
//   "#,###.00"    thousands, two decimals              2,520.00   0.50   0.00
//   "#,###.00##"  thousands, two to four decimals      2,520.125  1.50
//   "#,###"       thousands, no decimals               2,520      0
//   "#,##0.####"  thousands, up to four decimals       2,520.5    3
//   "0.00"        no thousands, two decimals           2520.00
// A "0" or "#" before the point both show at least one whole digit ("0.50", not ".50": a lone
// point is easily misread). After the point each "0" is a decimal always shown and each "#" one
// shown only when it is not a trailing zero. Values are rounded half away from zero to the last
// decimal the pattern allows, as everywhere else.
struct NumberFormat {
    bool thousands = true;
    int minDecimals = 2;
    int maxDecimals = 2;

    // "#,###.00": the format of amounts and quantities where a column asks for nothing else.
    static NumberFormat amounts() { return {}; }
    // Whole numbers as they are ("1234"): ids, counts, years.
    static NumberFormat integers() { return {false, 0, 0}; }
    // A pattern as above; what is not "#", "0", "," or "." is ignored, and an empty pattern gives
    // amounts().
    static NumberFormat fromPattern(const QString &pattern);

    // The display text ("2,520.00"); empty for null or for what is not a number.
    QString format(Decimal value) const;
    QString format(const QVariant &value) const;
    // The same digits without group separators ("2520.00"): for files other programs read back.
    QString plainText(Decimal value) const;
    QString plainText(const QVariant &value) const;
    // The number format code of a spreadsheet cell that shows the same ("#,##0.00", "#,##0.00##").
    QString spreadsheetCode() const;

    bool operator==(const NumberFormat &) const = default;
};

// A value as a Decimal: a Decimal as it is, integers exactly, a double by its shortest text, text
// ("12.5", "-0.0001", spaces around it) by Decimal::parse; more than four decimals are rounded half
// away from zero. nullopt for null, empty text, text that is not a number and NaN. A number too
// large for a Decimal throws DecimalOverflow.
std::optional<Decimal> toDecimal(const QVariant &value);
// The same, with 0 where toDecimal() has nothing.
Decimal toDecimalOrZero(const QVariant &value);

// A number as the boxes show it and people type it ("1,234.50", " 12 ", "-7."): the group
// separators are dropped and the rest read as Decimal::parse reads it. nullopt for empty text, for
// what is not a number, and for a number out of range (then *outOfRange is set, when given).
std::optional<Decimal> parseDisplay(const QString &text, bool *outOfRange = nullptr);

}  // namespace db
