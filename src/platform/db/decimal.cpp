#include "platform/db/decimal.h"

#include "platform/db/numberformat.h"

#include <QLocale>

#include <cmath>

namespace db {

DecimalOverflow::DecimalOverflow() : std::overflow_error("El valor numérico excede el rango permitido.") {}

DecimalDivisionByZero::DecimalDivisionByZero() : std::domain_error("División por cero.") {}

DecimalNotANumber::DecimalNotANumber() : std::invalid_argument("El valor no es un número.") {}

namespace {

constexpr __int128 pow10(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

int64_t fits(__int128 v)
{
    if (v > __int128(INT64_MAX) || v < __int128(INT64_MIN))
        throw DecimalOverflow();
    return int64_t(v);
}

// Far beyond any scale a column or a computation can have: 10^38 still fits in 128 bits.
constexpr int kMaxShift = 36;
// A scale-up by more than this leaves no value but 0 inside 64 bits (10^19 > INT64_MAX), and keeps the
// 128-bit product from overflowing.
constexpr int kMaxScaleUp = 18;

}  // namespace

int64_t divideRounded(__int128 num, __int128 den, Rounding rounding)
{
    if (den == 0)
        throw DecimalDivisionByZero();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;   // truncated toward zero
    const __int128 r = num % den;
    if (r != 0) {
        const __int128 twice = (r < 0 ? -r : r) * 2;
        const bool away = rounding == Rounding::HalfAwayFromZero ? twice >= den
                                                                   : twice > den || (twice == den && q % 2 != 0);
        if (away)
            q += num < 0 ? -1 : 1;
    }
    return fits(q);
}

Decimal Decimal::fromScaled(int64_t value, int scale)
{
    if (scale == Scale)
        return fromRaw(value);
    if (scale < Scale) {
        if (Scale - scale > kMaxScaleUp)
            return value == 0 ? Decimal() : throw DecimalOverflow();
        return fromRaw(fits(__int128(value) * pow10(Scale - scale)));
    }
    if (scale - Scale > kMaxShift)
        return Decimal();   // far below half of the last decimal
    return fromRaw(divideRounded(value, pow10(scale - Scale), Rounding::HalfAwayFromZero));
}

int64_t Decimal::toScaled(int scale) const
{
    if (scale >= Scale) {
        if (scale - Scale > kMaxScaleUp)
            return raw_ == 0 ? 0 : throw DecimalOverflow();
        return fits(__int128(raw_) * pow10(scale - Scale));
    }
    if (Scale - scale > kMaxShift)
        return 0;
    return divideRounded(raw_, pow10(Scale - scale), Rounding::HalfAwayFromZero);
}

std::optional<Decimal> Decimal::parse(const QString &input, bool *outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    // The magnitude in ten-thousandths; the first dropped decimal decides the rounding (half away
    // from zero looks at nothing else). Leading zeros never make a number too large.
    __int128 value = 0;
    bool tooLarge = false;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
        value = value * 10 + text[i].digitValue();
        if (value > __int128(INT64_MAX))
            tooLarge = true, value = __int128(INT64_MAX) + 1;
    }
    value *= One;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && text[i].isDigit(); ++i, ++digits, ++fracDigits) {
            const int d = text[i].digitValue();
            if (fracDigits < Scale)
                value += d * pow10(Scale - 1 - fracDigits);
            else if (fracDigits == Scale)
                roundUp = d >= 5;
        }
    }
    if (i != text.size() || digits == 0)
        return std::nullopt;
    if (roundUp)
        ++value;
    const __int128 limit = negative ? -__int128(INT64_MIN) : __int128(INT64_MAX);
    if (tooLarge || value > limit) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    return fromRaw(int64_t(negative ? -value : value));
}

Decimal Decimal::fromDouble(double v)
{
    if (std::isnan(v))
        throw DecimalNotANumber();
    // Anything this large is out of range whatever its digits; spares the text of a huge double.
    if (!(std::fabs(v) < 1e16))
        throw DecimalOverflow();
    // The shortest text that reads back as the same double, so 0.1 is 0.1 and not 0.1000000000000000055.
    bool outOfRange = false;
    const auto d = parse(QString::number(v, 'f', QLocale::FloatingPointShortest), &outOfRange);
    if (!d)
        throw DecimalOverflow();
    return *d;
}

double Decimal::toDouble() const
{
    // Below 2^53 both operands are exact doubles and the one division rounds correctly.
    constexpr int64_t exact = int64_t(1) << 53;
    if (raw_ > -exact && raw_ < exact)
        return double(raw_) / double(One);
    return toString(Scale).toDouble();
}

QString Decimal::toString(int decimals) const
{
    return formatNumber(*this, decimals);
}

QString Decimal::toPlainString() const
{
    NumberStyle style;
    style.dropZeros = true;
    return formatNumber(*this, Scale, style);
}

Decimal Decimal::roundTo(int decimals, Rounding rounding) const
{
    if (decimals >= Scale)
        return *this;
    // Negative decimals round to tens, hundreds, ...; past 10^36 every value rounds to 0.
    if (Scale - decimals > kMaxShift)
        return Decimal();
    const __int128 unit = pow10(Scale - decimals);
    return fromRaw(fits(__int128(divideRounded(raw_, unit, rounding)) * unit));
}

Decimal Decimal::abs() const
{
    return raw_ < 0 ? -*this : *this;
}

Decimal Decimal::operator-() const
{
    int64_t r = 0;
    if (__builtin_sub_overflow(int64_t(0), raw_, &r))
        throw DecimalOverflow();
    return fromRaw(r);
}

Decimal Decimal::operator+(Decimal o) const
{
    int64_t r = 0;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        throw DecimalOverflow();
    return fromRaw(r);
}

Decimal Decimal::operator-(Decimal o) const
{
    int64_t r = 0;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        throw DecimalOverflow();
    return fromRaw(r);
}

Decimal Decimal::multiply(Decimal o, Rounding rounding) const
{
    // The exact product has eight decimals and fits in 128 bits.
    return fromRaw(divideRounded(__int128(raw_) * o.raw_, One, rounding));
}

Decimal Decimal::divide(Decimal o, Rounding rounding) const
{
    if (o.raw_ == 0)
        throw DecimalDivisionByZero();
    return fromRaw(divideRounded(__int128(raw_) * One, o.raw_, rounding));
}

}  // namespace db
