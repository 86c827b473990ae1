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

QString formatNumber(Decimal value, int decimals, const NumberStyle &style)
{
    (void)kTextConverter;
    decimals = qBound(0, decimals, 18);
    // The magnitude with min(decimals, 4) decimals, rounded half away from zero; a negative value
    // that rounds to zero loses its sign.
    const int kept = qMin(decimals, Decimal::Scale);
    const int64_t scaled = value.toScaled(kept);   // fewer decimals never overflow
    const bool negative = scaled < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    uint64_t unit = 1;
    for (int i = 0; i < kept; ++i)
        unit *= 10;
    const QString whole = QString::number(magnitude / unit);
    QString fraction = kept > 0 ? QString::number(magnitude % unit).rightJustified(kept, u'0') : QString();
    fraction += QString(decimals - kept, u'0');
    if (style.dropZeros) {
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
        if (u > qulonglong(INT64_MAX))
            throw DecimalOverflow();
        return Decimal(qlonglong(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = value.toDouble();
        if (std::isnan(x))
            return std::nullopt;
        return Decimal::fromDouble(x);
    }
    case QMetaType::Bool:
        return std::nullopt;
    default:
        break;
    }
    bool outOfRange = false;
    const std::optional<Decimal> d = Decimal::parse(value.toString(), &outOfRange);
    if (outOfRange)
        throw DecimalOverflow();
    return d;
}

Decimal toDecimalOrZero(const QVariant &value)
{
    return toDecimal(value).value_or(Decimal());
}

}  // namespace db
