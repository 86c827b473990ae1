#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace db {

// Fixed-point number with four decimals over a scaled 64-bit integer: the type of every amount,
// quantity and factor (NUMERIC(18,4) in the database). Never goes through double on its way to or
// from the database. Products and quotients are rounded half to even to four decimals.
class Decimal {
public:
    static constexpr int Scale = 4;
    static constexpr int64_t One = 10000;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : raw_(int64_t(v) * One) {}
    constexpr Decimal(long long v) : raw_(int64_t(v) * One) {}

    static constexpr Decimal fromRaw(int64_t raw) { Decimal d; d.raw_ = raw; return d; }
    // A value held with another scale (a NUMERIC column of scale -s): rounded half to even when it
    // carries more than four decimals.
    static Decimal fromScaled(int64_t value, int scale);
    // "1234.5", "-0.0001", "1,234.50" is refused (no group separators); nullopt when not a number.
    static std::optional<Decimal> parse(const QString &text);
    static Decimal fromDouble(double v);   // for user-typed or computed display values only

    constexpr int64_t raw() const { return raw_; }
    // The value scaled to `scale` decimals (0..4), rounded half to even.
    int64_t toScaled(int scale) const;
    double toDouble() const { return double(raw_) / One; }
    // Plain text with exactly `decimals` decimals (rounded half to even), "." as the separator.
    QString toString(int decimals = Scale) const;
    // Shortest plain text: trailing zero decimals dropped ("12.5", "3").
    QString toPlainString() const;

    Decimal roundTo(int decimals) const;   // half to even
    Decimal abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }
    bool isZero() const { return raw_ == 0; }

    Decimal operator-() const { return fromRaw(-raw_); }
    Decimal operator+(Decimal o) const { return fromRaw(raw_ + o.raw_); }
    Decimal operator-(Decimal o) const { return fromRaw(raw_ - o.raw_); }
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;   // throws std::domain_error on zero
    Decimal &operator+=(Decimal o) { raw_ += o.raw_; return *this; }
    Decimal &operator-=(Decimal o) { raw_ -= o.raw_; return *this; }
    Decimal &operator*=(Decimal o) { return *this = *this * o; }
    Decimal &operator/=(Decimal o) { return *this = *this / o; }

    constexpr auto operator<=>(const Decimal &) const = default;
    constexpr bool operator==(const Decimal &) const = default;

private:
    int64_t raw_ = 0;
};

// Rounds numerator/denominator (denominator > 0 after sign folding) half to even.
int64_t divideHalfEven(__int128 numerator, __int128 denominator);

}  // namespace db

Q_DECLARE_METATYPE(db::Decimal)
