#pragma once

// The one way numbers become text and values become numbers: every screen, grid, print, report and
// export goes through formatNumber() and toDecimal().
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

// `value` with `decimals` decimals (0..18; beyond four the digits are zeros).
QString formatNumber(Decimal value, int decimals, const NumberStyle &style = {});
// A value of a record set, a row or a parameter: empty for null or for what is not a number.
QString formatNumber(const QVariant &value, int decimals, const NumberStyle &style = {});

// A value as a Decimal: a Decimal as it is, integers exactly, a double by its shortest text, text
// ("12.5", "-0.0001", spaces around it) by Decimal::parse; more than four decimals are rounded half
// away from zero. nullopt for null, empty text, text that is not a number and NaN. A number too
// large for a Decimal throws DecimalOverflow.
std::optional<Decimal> toDecimal(const QVariant &value);
// The same, with 0 where toDecimal() has nothing.
Decimal toDecimalOrZero(const QVariant &value);

}  // namespace db
