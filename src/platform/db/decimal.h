#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace db {

// A Decimal operation whose result does not fit (beyond ±922,337,203,685,477.5807, or a text or
// double too large). what() is the Spanish text the error handler shows.
class DecimalOverflow : public std::overflow_error {
public:
    DecimalOverflow();
};

// A Decimal divided by zero. what() is the Spanish text the error handler shows.
class DecimalDivisionByZero : public std::domain_error {
public:
    DecimalDivisionByZero();
};

// A double that is not a number (NaN) made into a Decimal.
class DecimalNotANumber : public std::invalid_argument {
public:
    DecimalNotANumber();
};

// How a value that falls between two representable ones is resolved.
enum class Rounding {
    // A tie goes away from zero (0.125 -> 0.13, -0.125 -> -0.13), anything else to the nearest.
    // What Firebird does when it stores a value into a column of fewer decimals, and so the
    // program's rule for everything it shows, prints, exports or keeps.
    HalfAwayFromZero,
    // A tie goes to the even neighbour (0.125 -> 0.12, 0.135 -> 0.14). Only for the rounding
    // helpers that define it as their own rule: the stock ledger's products and quotients
    // (PRODUCTO_4, COCIENTE_4), RoundDigit-style price rounding, the print scales.
    HalfEven,
};

// Fixed-point number with four decimals over a scaled 64-bit integer: the type of every amount,
// quantity and factor (NUMERIC(18,4) in the database). Never goes through double on its way to or
// from the database.
//
// Rounding: every operation that drops decimals rounds half away from zero, the way Firebird
// stores a value into a NUMERIC column of fewer decimals. That holds for parse() and fromScaled()
// with more than four decimals, for products and quotients (Firebird computes NUMERIC(18,4) ×
// NUMERIC(18,4) exactly at eight decimals and rounds so when the result is stored with four), for
// roundTo(), toScaled() and toString(). So a value shown with n decimals is the value a column of n
// decimals holds. Only `Rounding::HalfEven` asked by name rounds ties to even.
//
// Range: the raw value is any 64-bit integer. A result outside it throws DecimalOverflow (never a
// wrapped value); division by zero throws DecimalDivisionByZero. parse() answers nullopt for a
// number out of range, as for text that is not a number.
class Decimal {
public:
    static constexpr int Scale = 4;
    static constexpr int64_t One = 10000;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : raw_(int64_t(v) * One) {}   // always fits
    constexpr Decimal(long v) : raw_(checkedScale(v)) {}
    constexpr Decimal(long long v) : raw_(checkedScale(v)) {}

    static constexpr Decimal fromRaw(int64_t raw) { Decimal d; d.raw_ = raw; return d; }
    static constexpr Decimal max() { return fromRaw(INT64_MAX); }
    static constexpr Decimal min() { return fromRaw(INT64_MIN); }
    // A value held with another scale (a NUMERIC column of scale s, 0..36, or a negative scale for
    // tens, hundreds, ...): rounded half away from zero when it carries more than four decimals.
    static Decimal fromScaled(int64_t value, int scale);
    // "1234.5", "-0.0001", "+.5", "7." (no group separators, no exponent, "." as the point); more
    // than four decimals are rounded half away from zero. nullopt when not a number, or when the
    // number is out of range (then *outOfRange is set, when given).
    static std::optional<Decimal> parse(const QString &text, bool *outOfRange = nullptr);
    // The decimal the double stands for (its shortest text: 0.1 is 0.1000, 2.675 is 2.6750),
    // rounded half away from zero to four decimals. For values typed or computed as double only.
    // Throws DecimalOverflow beyond the range (and for infinities), DecimalNotANumber for NaN.
    static Decimal fromDouble(double v);

    constexpr int64_t raw() const { return raw_; }
    // The value scaled to `scale` decimals, rounded half away from zero below four decimals;
    // DecimalOverflow when it does not fit in 64 bits.
    int64_t toScaled(int scale) const;
    // The nearest double (for drawing, charts and spreadsheet cells; never for money arithmetic).
    double toDouble() const;
    // Plain text with exactly `decimals` decimals (0..18, four and more pad zeros), rounded half
    // away from zero, "." as the point: formatNumber(*this, decimals).
    QString toString(int decimals = Scale) const;
    // Shortest plain text: trailing zero decimals dropped ("12.5", "3").
    QString toPlainString() const;

    // Rounded to `decimals` decimals (negative: to tens, hundreds, ...).
    Decimal roundTo(int decimals, Rounding rounding = Rounding::HalfAwayFromZero) const;
    Decimal abs() const;
    constexpr bool isZero() const { return raw_ == 0; }

    Decimal operator-() const;
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator*(Decimal o) const { return multiply(o); }
    Decimal operator/(Decimal o) const { return divide(o); }
    Decimal &operator+=(Decimal o) { return *this = *this + o; }
    Decimal &operator-=(Decimal o) { return *this = *this - o; }
    Decimal &operator*=(Decimal o) { return *this = *this * o; }
    Decimal &operator/=(Decimal o) { return *this = *this / o; }
    // The exact product or quotient rounded to four decimals with the rule asked.
    Decimal multiply(Decimal o, Rounding rounding = Rounding::HalfAwayFromZero) const;
    Decimal divide(Decimal o, Rounding rounding = Rounding::HalfAwayFromZero) const;

    constexpr auto operator<=>(const Decimal &) const = default;
    constexpr bool operator==(const Decimal &) const = default;

private:
    template <typename T>
    static constexpr int64_t checkedScale(T v)
    {
        int64_t r = 0;
        if (__builtin_mul_overflow(v, One, &r))
            throw DecimalOverflow();
        return r;
    }

    int64_t raw_ = 0;
};

// numerator / denominator rounded to an integer with the rule asked; DecimalDivisionByZero for a
// zero denominator, DecimalOverflow when the result does not fit in 64 bits.
int64_t divideRounded(__int128 numerator, __int128 denominator, Rounding rounding);
// The same, ties to even (the print scales, the price rounding helpers).
inline int64_t divideHalfEven(__int128 numerator, __int128 denominator)
{
    return divideRounded(numerator, denominator, Rounding::HalfEven);
}

}  // namespace db

Q_DECLARE_METATYPE(db::Decimal)
