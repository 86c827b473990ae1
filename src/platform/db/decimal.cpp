#include "platform/db/decimal.h"

#include <cmath>
#include <stdexcept>

namespace db {

namespace {
constexpr int64_t pow10(int n)
{
    int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}
}  // namespace

int64_t divideHalfEven(__int128 num, __int128 den)
{
    if (den == 0)
        throw std::domain_error("division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0) {
        __int128 twice = (r < 0 ? -r : r) * 2;
        bool away = twice > den || (twice == den && (q % 2 != 0));
        if (away)
            q += (num < 0) ? -1 : 1;
    }
    return int64_t(q);
}

Decimal Decimal::fromScaled(int64_t value, int scale)
{
    if (scale == Scale)
        return fromRaw(value);
    if (scale < Scale)
        return fromRaw(value * pow10(Scale - scale));
    return fromRaw(divideHalfEven(value, pow10(scale - Scale)));
}

int64_t Decimal::toScaled(int scale) const
{
    if (scale >= Scale)
        return raw_ * pow10(scale - Scale);
    return divideHalfEven(raw_, pow10(Scale - scale));
}

std::optional<Decimal> Decimal::parse(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    int i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    __int128 whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
        whole = whole * 10 + text[i].digitValue();
        if (whole > __int128(INT64_MAX))
            return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].isDigit(); ++i) {
            if (fracDigits < 18) {
                frac = frac * 10 + text[i].digitValue();
                ++fracDigits;
            }
            ++digits;
        }
    }
    if (i != text.size() || digits == 0)
        return std::nullopt;
    __int128 value = whole * pow10(fracDigits) + frac;
    __int128 scaled = fracDigits <= Scale ? value * pow10(Scale - fracDigits)
                                          : __int128(divideHalfEven(value, __int128(pow10(fracDigits - Scale))));
    if (scaled > __int128(INT64_MAX))
        return std::nullopt;
    int64_t raw = int64_t(scaled);
    return fromRaw(negative ? -raw : raw);
}

Decimal Decimal::fromDouble(double v)
{
    // Through the shortest decimal text of the double, so 0.1 becomes 0.1000 and not 0.0999.
    return parse(QString::number(v, 'f', 6)).value_or(Decimal());
}

QString Decimal::toString(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > Scale)
        decimals = Scale;
    int64_t v = toScaled(decimals);
    bool negative = v < 0;
    uint64_t mag = negative ? uint64_t(-(v + 1)) + 1 : uint64_t(v);
    uint64_t div = uint64_t(pow10(decimals));
    QString out = QString::number(mag / div);
    if (decimals > 0)
        out += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return negative ? u'-' + out : out;
}

QString Decimal::toPlainString() const
{
    QString s = toString(Scale);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

Decimal Decimal::roundTo(int decimals) const
{
    if (decimals >= Scale)
        return *this;
    if (decimals < -14)
        return Decimal();
    // Negative decimals round to tens, hundreds, ...
    int64_t unit = pow10(Scale - decimals);
    return fromRaw(divideHalfEven(raw_, unit) * unit);
}

Decimal Decimal::operator*(Decimal o) const
{
    return fromRaw(divideHalfEven(__int128(raw_) * o.raw_, One));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.raw_ == 0)
        throw std::domain_error("division by zero");
    return fromRaw(divideHalfEven(__int128(raw_) * One, o.raw_));
}

}  // namespace db
