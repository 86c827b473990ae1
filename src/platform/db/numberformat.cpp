/*
 * Turns values into Decimals and Decimals into text. A QVariant first passes through toDecimal;
 * the result goes to formatNumber, which rounds it and lays out the digits as a NumberStyle asks.
 * NumberFormat asks formatNumber for its largest number of decimals and then trims zeros down to
 * its smallest. The QVariant overloads give empty text when there is no number but let
 * DecimalOverflow through. parseDisplay goes the other way, from typed text to a Decimal.
 */
#include "platform/db/numberformat.h"

#include <cmath>

namespace db {

namespace {

// QVariant(Decimal).toString() (and so Qt's own views and delegates) gives the program's text.
const bool kTextConverter = QMetaType::registerConverter<Decimal, QString>(&Decimal::toPlainString);

}  // namespace

NumberStyle localeStyle(const QLocale &locale)
{
    NumberStyle style;
    style.thousands = true;
    style.useLocale = true;
    style.locale = locale;
    return style;
}

NumberStyle displayStyle()
{
    NumberStyle style;
    style.thousands = true;
    return style;
}

QString formatDisplay(Decimal value, int decimals) { return formatNumber(value, decimals, displayStyle()); }

QString formatDisplay(const QVariant &value, int decimals) { return formatNumber(value, decimals, displayStyle()); }

QString formatNumber(Decimal value, int decimals, const NumberStyle &style)
{
    (void)kTextConverter;
    // Requests outside the range are clamped, not refused: -1 gives 0 decimals and 25 gives 18.
    decimals = qBound(0, decimals, 18);
    // The magnitude with min(decimals, 4) decimals, rounded half away from zero; a negative value
    // that rounds to zero loses its sign.
    const int kept = qMin(decimals, Decimal::Scale);
    const int64_t scaled = value.toScaled(kept);   // fewer decimals never overflow
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    uint64_t unit = 1;
    for (int i = 0; i < kept; ++i)
        unit *= 10;
    const QString whole = QString::number(magnitude / unit);
    // The padding restores leading zeros: 12.05 with two decimals is 1205, split by 100 into "12"
    // and "5", which becomes "05".
    QString fraction = kept > 0 ? QString::number(magnitude % unit).rightJustified(kept, u'0') : QString();
    fraction += QString(decimals - kept, u'0');
    if (style.dropZeros) {
        // "50" becomes "5" and "00" becomes empty, in which case the point is left out below.
        qsizetype n = fraction.size();
        while (n > 0 && fraction.at(n - 1) == u'0')
            --n;
        fraction.truncate(n);
    }

    const QString point = style.useLocale ? style.locale.decimalPoint() : QStringLiteral(".");
    const QString group = style.useLocale ? style.locale.groupSeparator() : QStringLiteral(",");
    const QString minus = style.useLocale ? style.locale.negativeSign() : QStringLiteral("-");
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + fraction.size() + 2);
    if (negative)
        out += minus;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes where a multiple of three digits remains: in "1234567" before the 2
        // (six left) and before the 5 (three left).
        if (style.thousands && i > 0 && (whole.size() - i) % 3 == 0)
            out += group;
        out += whole.at(i);
    }
    if (!fraction.isEmpty())
        out += point + fraction;
    return out;
}

QString formatNumber(const QVariant &value, int decimals, const NumberStyle &style)
{
    const std::optional<Decimal> d = toDecimal(value);
    return d ? formatNumber(*d, decimals, style) : QString();
}

std::optional<Decimal> toDecimal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const int type = value.userType();
    if (type == qMetaTypeId<Decimal>())
        return value.value<Decimal>();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        return Decimal(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // The cast below would turn a larger value into a negative number.
        if (u > qulonglong(INT64_MAX))
            throw DecimalOverflow();
        return Decimal(qlonglong(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = value.toDouble();
        // NaN is treated as having no value, like null, so it shows as empty text.
        if (std::isnan(x))
            return std::nullopt;
        return Decimal::fromDouble(x);
    }
    // Stops a bool from reaching the text parsing below.
    case QMetaType::Bool:
        return std::nullopt;
    default:
        break;
    }
    bool outOfRange = false;
    const std::optional<Decimal> d = Decimal::parse(value.toString(), &outOfRange);
    // parse gives nullopt both for text that is no number and for one too large; the flag tells
    // them apart, and only the second throws.
    if (outOfRange)
        throw DecimalOverflow();
    return d;
}

Decimal toDecimalOrZero(const QVariant &value)
{
    // Only a missing number becomes 0; a number out of range still throws.
    return toDecimal(value).value_or(Decimal());
}

std::optional<Decimal> parseDisplay(const QString &text, bool *outOfRange)
{
    // Reset first, so that a return on empty text does not leave an old true behind.
    if (outOfRange)
        *outOfRange = false;
    QString t = text.trimmed();
    // Commas go wherever they stand, without a check of the grouping: "1,234.50" and "12,34.50"
    // both read as 1234.50.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    return Decimal::parse(t, outOfRange);
}

// --- column formats ------------------------------------------------------------------------------

NumberFormat NumberFormat::fromPattern(const QString &pattern)
{
    NumberFormat f;
    if (pattern.trimmed().isEmpty())
        return f;
    f.thousands = pattern.contains(u',');
    f.minDecimals = f.maxDecimals = 0;
    const qsizetype point = pattern.indexOf(u'.');
    if (point < 0)
        return f;
    // In "#,###.00##" the two zeros raise both counts to 2 and the two "#" raise only the maximum,
    // which gives two to four decimals.
    for (qsizetype i = point + 1; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'0') {
            // A "0" after a "#" still counts as shown: "#,###.#0" keeps two decimals.
            ++f.maxDecimals;
            f.minDecimals = f.maxDecimals;
        } else if (c == u'#') {
            ++f.maxDecimals;
        }
    }
    // Same limit as in formatNumber; dropZerosBeyond relies on the text having exactly maxDecimals
    // decimals.
    f.maxDecimals = qMin(f.maxDecimals, 18);
    f.minDecimals = qMin(f.minDecimals, f.maxDecimals);
    return f;
}

namespace {

// `text` (written with "." as the point) without the trailing zero decimals beyond `keep`.
QString dropZerosBeyond(QString text, int decimals, int keep)
{
    if (decimals <= keep)
        return text;
    qsizetype end = text.size();
    int left = decimals;
    // With four decimals and keep 2, "2.5000" stops at "2.50". With keep 0, "3.0000" loses all
    // four zeros and then the point, leaving "3".
    while (left > keep && text.at(end - 1) == u'0') {
        --end;
        --left;
    }
    if (left == 0)
        --end;   // the point goes with the last decimal
    text.truncate(end);
    return text;
}

}  // namespace

QString NumberFormat::format(Decimal value) const
{
    NumberStyle style;
    style.thousands = thousands;
    return dropZerosBeyond(formatNumber(value, maxDecimals, style), maxDecimals, minDecimals);
}

QString NumberFormat::format(const QVariant &value) const
{
    const std::optional<Decimal> d = toDecimal(value);
    return d ? format(*d) : QString();
}

QString NumberFormat::plainText(Decimal value) const
{
    // The default style has no group separators and a fixed ".", whatever `thousands` says.
    return dropZerosBeyond(formatNumber(value, maxDecimals), maxDecimals, minDecimals);
}

QString NumberFormat::plainText(const QVariant &value) const
{
    const std::optional<Decimal> d = toDecimal(value);
    return d ? plainText(*d) : QString();
}

QString NumberFormat::spreadsheetCode() const
{
    QString code = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    // With thousands and two to four decimals this gives "#,##0.00##"; without decimals the point
    // is left out too.
    if (maxDecimals > 0)
        code += u'.' + QString(minDecimals, u'0') + QString(maxDecimals - minDecimals, u'#');
    return code;
}

}  // namespace db
