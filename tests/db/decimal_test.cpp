// Decimal at the edges of its range and at the ties of its rounding, and the one formatter and
// QVariant conversion built on it.

#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "decimal_prueba.h"

using db::Decimal;
using db::Rounding;

namespace {

// Compared byte for byte with what() of the two error classes, so the accents here must have the
// same encoding as the texts in the library.
const char *const kOverflow = "El valor numérico excede el rango permitido.";
const char *const kDivisionByZero = "División por cero.";


// What an operation gave: its text with four decimals, or the text of the error it threw.
std::string outcome(const std::function<Decimal()> &operation)
{
    // Two error types become text here. Anything else that is thrown, such as
    // db::DecimalNotANumber, passes through and fails the calling test. The "overflow" and "zero"
    // prefixes are also what the compound-assignment check looks for to know that an operation
    // failed.
    try {
        return operation().toString().toStdString();
    } catch (const db::DecimalOverflow &e) {
        return std::string("overflow: ") + e.what();
    } catch (const db::DecimalDivisionByZero &e) {
        return std::string("zero: ") + e.what();
    }
}

// The limits of a signed 64-bit count of ten-thousandths: raw 9223372036854775807 and
// -9223372036854775808. The negative side reaches one unit further, which is why negating kMin, or
// multiplying or dividing it by -1, has no result and is expected to overflow.
const std::string kMax = "922337203685477.5807";
const std::string kMin = "-922337203685477.5808";
const std::string kOver = std::string("overflow: ") + kOverflow;

TEST(DecimalArithmetic, BoundariesAndTiesOfEachOperator)
{
    struct Case {
        char op;
        const char *a, *b;
        std::string expected;
    };
    // Rows are easiest to check in raw units of 0.0001. For 0.0005 * 0.5 the raw values are 5 and
    // 5000; their product 25000 divided by 10000 is 2.5, a tie that goes to 3, so 0.0003. For
    // 1000000 * 1000000 the raw product is 10^20, past 64 bits, although the result fits: the
    // intermediate needs more width than the answer. A quotient has the same need, since its
    // numerator is multiplied by 10000 first.
    const Case cases[] = {
        // Sums and differences: exact up to the last raw unit, an error one unit beyond.
        {'+', "922337203685477.5806", "0.0001", kMax},
        {'+', "922337203685477.5807", "0.0001", kOver},
        {'+', "-922337203685477.5807", "-0.0001", kMin},
        {'+', "-922337203685477.5808", "-0.0001", kOver},
        {'+', "922337203685477.5807", "-922337203685477.5808", "-0.0001"},
        {'+', "500000000000000", "500000000000000", kOver},
        {'-', "-922337203685477.5807", "0.0001", kMin},
        {'-', "-922337203685477.5808", "0.0001", kOver},
        {'-', "0", "-922337203685477.5808", kOver},
        {'-', "922337203685477.5807", "-0.0001", kOver},
        {'-', "-1", "-922337203685477.5807", "922337203685476.5807"},
        // Products: the exact product rounded half away from zero, as the engine stores it.
        {'*', "500000000000", "500000000000", kOver},
        {'*', "92233720368547.7580", "10", "922337203685477.5800"},
        {'*', "92233720368547.7581", "10", kOver},
        {'*', "-92233720368547.7580", "10", "-922337203685477.5800"},
        {'*', "922337203685477.5807", "-1", "-922337203685477.5807"},
        {'*', "-922337203685477.5808", "-1", kOver},
        {'*', "-922337203685477.5808", "1", kMin},
        {'*', "0.0001", "0.5", "0.0001"},
        {'*', "-0.0001", "0.5", "-0.0001"},
        {'*', "0.0003", "0.5", "0.0002"},
        {'*', "0.0005", "0.5", "0.0003"},
        {'*', "1.0005", "0.5", "0.5003"},
        {'*', "-1.0005", "0.5", "-0.5003"},
        {'*', "0.0001", "0.4999", "0.0000"},
        {'*', "123456789.1234", "3.7", "456790119.7566"},
        {'*', "1000000", "1000000", "1000000000000.0000"},   // beyond the engine's own NUMERIC product
        // Quotients.
        {'/', "2", "3", "0.6667"},
        {'/', "-2", "3", "-0.6667"},
        {'/', "10", "3", "3.3333"},
        {'/', "1", "8", "0.1250"},
        {'/', "0.0001", "2", "0.0001"},
        {'/', "-0.0001", "2", "-0.0001"},
        {'/', "0.0005", "2", "0.0003"},
        {'/', "0.0005", "-2", "-0.0003"},
        {'/', "1", "0.0003", "3333.3333"},
        {'/', "922337203685477.5807", "1", kMax},
        {'/', "922337203685477.5807", "0.5", kOver},
        {'/', "-922337203685477.5808", "-1", kOver},
        {'/', "-922337203685477.5808", "2", "-461168601842738.7904"},
        {'/', "0.0001", "10000", "0.0000"},
        {'/', "1", "0", std::string("zero: ") + kDivisionByZero},
        {'/', "0", "0", std::string("zero: ") + kDivisionByZero},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + ' ' + c.op + ' ' + c.b);
        // Read outside outcome(): a mistyped operand makes dec() throw std::invalid_argument and
        // fails the test, rather than being taken for a result of the operator.
        const Decimal a = dec(c.a), b = dec(c.b);
        EXPECT_EQ(outcome([&] {
                      switch (c.op) {
                      case '+': return a + b;
                      case '-': return a - b;
                      case '*': return a * b;
                      default: return a / b;
                      }
                  }),
                  c.expected);
        // The compound assignment gives the same, and leaves the value untouched when it fails.
        Decimal x = a;
        // The lambda holds x by reference, so the assignment acts on the x inspected below, while
        // the returned Decimal is a copy used for the text.
        const std::string compound = outcome([&] {
            switch (c.op) {
            case '+': return x += b;
            case '-': return x -= b;
            case '*': return x *= b;
            default: return x /= b;
            }
        });
        EXPECT_EQ(compound, c.expected);
        // rfind with position 0 can match only at the start of the text, so this is a "starts
        // with" test for the prefixes outcome() writes.
        const bool failed = compound.rfind("overflow", 0) == 0 || compound.rfind("zero", 0) == 0;
        // After a failure x must still read as a: the maximum plus 0.0001 throws and leaves
        // 922337203685477.5807, not a wrapped or half-made value. After a success x holds the same
        // result that was returned.
        EXPECT_EQ(x.toString().toStdString(), failed ? a.toString().toStdString() : c.expected);
    }
}

TEST(DecimalArithmetic, NamedHalfEvenKeepsTiesOnTheEvenNeighbour)
{
    struct Case {
        char op;
        const char *a, *b, *halfEven, *halfAway;
    };
    // The two modes differ only on a tie whose even neighbour is the one nearer zero. 0.0005 * 0.5
    // is 2.5 raw units: half even gives 2, half away gives 3. 1.0015 * 0.5 is 5007.5 units, and
    // both give 5008 because the even neighbour is also the outer one. 2 / 3 is no tie, so the
    // mode makes no difference.
    const Case cases[] = {
        {'*', "0.0001", "0.5", "0.0000", "0.0001"},   {'*', "0.0003", "0.5", "0.0002", "0.0002"},
        {'*', "0.0005", "0.5", "0.0002", "0.0003"},   {'*', "-0.0005", "0.5", "-0.0002", "-0.0003"},
        {'*', "1.0005", "0.5", "0.5002", "0.5003"},   {'*', "1.0015", "0.5", "0.5008", "0.5008"},
        {'/', "0.0001", "2", "0.0000", "0.0001"},     {'/', "0.0005", "2", "0.0002", "0.0003"},
        {'/', "-0.0005", "2", "-0.0002", "-0.0003"},  {'/', "2", "3", "0.6667", "0.6667"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + ' ' + c.op + ' ' + c.b);
        const Decimal a = dec(c.a), b = dec(c.b);
        if (c.op == '*') {
            EXPECT_EQ(a.multiply(b, Rounding::HalfEven), dec(c.halfEven));
            // Without a rounding argument the method must round half away from zero, as operator*
            // does in the test above; half even has to be asked for by name.
            EXPECT_EQ(a.multiply(b), dec(c.halfAway));
        } else {
            EXPECT_EQ(a.divide(b, Rounding::HalfEven), dec(c.halfEven));
            EXPECT_EQ(a.divide(b), dec(c.halfAway));
        }
    }
    // Naming a rounding mode does not skip the checks on the range and on a zero divisor. A
    // default-constructed Decimal is zero, which serves as the divisor.
    EXPECT_THROW(dec("500000000000").multiply(dec("500000000000"), Rounding::HalfEven), db::DecimalOverflow);
    EXPECT_THROW(dec("1").divide(Decimal(), Rounding::HalfEven), db::DecimalDivisionByZero);
}

TEST(DecimalArithmetic, NegationAbsoluteValueAndWholeNumbers)
{
    // The lowest value has no positive counterpart: its magnitude is one raw unit above the
    // maximum. Both negation and abs() have to report that instead of giving the same negative
    // number back.
    EXPECT_EQ(outcome([] { return -Decimal::min(); }), kOver);
    EXPECT_EQ(outcome([] { return Decimal::min().abs(); }), kOver);
    EXPECT_EQ(-Decimal::max(), dec("-922337203685477.5807"));
    EXPECT_EQ(dec("-0.0001").abs(), dec("0.0001"));
    EXPECT_EQ(-Decimal(), Decimal());

    struct Case {
        long long value;
        std::string expected;
    };
    // A whole number is multiplied by 10000 to become raw units. 922337203685477 gives
    // 9223372036854770000, which fits; 922337203685478 gives 9223372036854780000, which is above
    // 9223372036854775807. The LLONG limits would wrap if they were multiplied in 64 bits before
    // the range was checked.
    const Case cases[] = {
        {922337203685477LL, "922337203685477.0000"},
        {922337203685478LL, kOver},
        {-922337203685477LL, "-922337203685477.0000"},
        {-922337203685478LL, kOver},
        {LLONG_MAX, kOver},
        {LLONG_MIN, kOver},
        {0, "0.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(outcome([&] { return Decimal(c.value); }), c.expected);
        // The same values through a long argument. The cast keeps them only where long has 64
        // bits, as on 64-bit Linux; a narrower long would change the larger rows before Decimal
        // saw them.
        EXPECT_EQ(outcome([&] { return Decimal(long(c.value)); }), c.expected);
    }
    // Any 32-bit int fits with room to spare, so the int limits come out exactly, and zero
    // decimals leave no decimal point.
    EXPECT_EQ(Decimal(INT_MAX).toString(0), QStringLiteral("2147483647"));
    EXPECT_EQ(Decimal(INT_MIN).toString(0), QStringLiteral("-2147483648"));
}

TEST(DecimalErrors, AreStandardExceptionsWithTheSpanishText)
{
    // Caught through the standard base class, so code that knows nothing of Decimal can handle the
    // error. FAIL() is fatal: if nothing is thrown, the test ends there and the division is not
    // tried.
    try {
        (void)(Decimal::max() + Decimal(1));
        FAIL() << "no overflow";
    } catch (const std::overflow_error &e) {
        EXPECT_STREQ(e.what(), kOverflow);
    }
    try {
        (void)(Decimal(1) / Decimal());
        FAIL() << "no division by zero";
    } catch (const std::domain_error &e) {
        EXPECT_STREQ(e.what(), kDivisionByZero);
    }
    // The error handler reads what() as UTF-8: the accents survive.
    EXPECT_EQ(QString::fromUtf8(db::DecimalOverflow().what()),
              QStringLiteral("El valor numérico excede el rango permitido."));
    EXPECT_EQ(QString::fromUtf8(db::DecimalDivisionByZero().what()), QStringLiteral("División por cero."));
}

TEST(DecimalText, ParseRoundsTheFifthDecimalAwayFromZeroAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char *text;
        const char *expected;   // nullptr: not a number
        bool outOfRange = false;
    };
    // The range is judged after rounding to four decimals: 922337203685477.58074 comes down to the
    // maximum and is accepted, while ...58075 goes up to .5808 and is out of range. The lowest
    // value is treated the same way one unit further out. Leading zeros do not count towards the
    // size, and the long 0.00004999... row stays at 0 because its fifth decimal is a 4, however
    // many nines follow.
    const Case cases[] = {
        {"922337203685477.5807", "922337203685477.5807"},
        {"922337203685477.58074", "922337203685477.5807"},
        {"922337203685477.58075", nullptr, true},
        {"922337203685477.5808", nullptr, true},
        {"-922337203685477.5808", "-922337203685477.5808"},
        {"-922337203685477.58084", "-922337203685477.5808"},
        {"-922337203685477.58085", nullptr, true},
        {"99999999999999999", nullptr, true},
        {"92233720368547758080000", nullptr, true},
        {"000000000000000000000000001.5", "1.5"},
        {"0.00005", "0.0001"},
        {"-0.00005", "-0.0001"},
        {"0.00004999999999999999999", "0"},
        {"0.00015", "0.0002"},
        {"0.00025", "0.0003"},
        {"0.12345", "0.1235"},
        {"-0.12345", "-0.1235"},
        {"0.99995", "1"},
        {"-0.99995", "-1"},
        {"2.675", "2.675"},
        {" 12.5 ", "12.5"},
        {"+.5", "0.5"},
        {"7.", "7"},
        {"-0", "0"},
        {"1,5", nullptr},
        {"1,234.50", nullptr},
        {"1e5", nullptr},
        {"abc", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"1.2.3", nullptr},
        {"- 1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of what is expected, so parse() must write the flag on every row,
        // also setting it to false on success. A flag left untouched would fail.
        bool outOfRange = !c.outOfRange;
        const auto d = Decimal::parse(QString::fromLatin1(c.text), &outOfRange);
        EXPECT_EQ(outOfRange, c.outOfRange);
        if (!c.expected) {
            // The message dereferences d, which is sound because the streamed part is evaluated
            // only when the expectation fails, that is, when d does hold a value.
            EXPECT_FALSE(d.has_value()) << d->toString().toStdString();
            continue;
        }
        // ASSERT and not EXPECT, since the next line dereferences d. A failure here ends the test
        // and leaves the later rows untried.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toPlainString(), QString::fromLatin1(c.expected));
    }
}

TEST(DecimalText, FromDoubleTakesTheShortestTextOfTheDouble)
{
    struct Case {
        double value;
        std::string expected;
    };
    // Near 9.2e14 neighbouring doubles are 0.125 apart, so ...477.5 is followed directly by
    // ...477.625 and no double lies in between to test the limit more closely. Infinities count as
    // overflow, while a tiny value such as 1e-300 is simply rounded to zero.
    const Case cases[] = {
        {0.1, "0.1000"},
        {2.675, "2.6750"},       // the double is 2.67499999…: its text is 2.675
        {-2.675, "-2.6750"},
        {0.00005, "0.0001"},
        {-0.00005, "-0.0001"},
        {1.00005, "1.0001"},
        {0.00004999999999, "0.0000"},
        {922337203685477.5, "922337203685477.5000"},
        {922337203685477.625, kOver},   // the next double: .6 does not fit
        {-922337203685477.5, "-922337203685477.5000"},
        {9.3e14, kOver},
        {1e16, kOver},
        {-1e16, kOver},
        {1e300, kOver},
        {std::numeric_limits<double>::infinity(), kOver},
        {-std::numeric_limits<double>::infinity(), kOver},
        {1e-300, "0.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(outcome([&] { return Decimal::fromDouble(c.value); }), c.expected);
    }
    // NaN has an error type of its own, which outcome() does not catch, so it is checked apart
    // from the table.
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), db::DecimalNotANumber);
}

TEST(DecimalText, ToDoubleIsTheNearestDouble)
{
    // The raw value of 900719925474.0993 is 9007199254740993, which is 2^53 + 1, the first whole
    // number a double cannot hold. Turning the raw value into a double and then dividing by 10000
    // would round twice and could miss the nearest double. The reference is Qt's own reading of
    // the same text.
    for (const char *text : {"0.1", "-2.675", "1234.5678", "922337203685477.5807", "-922337203685477.5808",
                             "900719925474.0993", "0.0001"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dec(text).toDouble(), QString::fromLatin1(text).toDouble());
    }
}

TEST(DecimalScale, FromScaledAndToScaledRoundHalfAwayAndCheckTheRange)
{
    struct From {
        int64_t value;
        int scale;
        std::string expected;
    };
    // The number meant is value divided by 10^scale, so 123450 at scale 6 is 0.12345 and rounds to
    // 0.1235, and a negative scale multiplies: 7 at -2 is 700. Scales such as 40 and -40 need
    // powers of ten that no 64-bit integer holds, yet they must still give zero or an overflow.
    // Zero fits at any scale.
    const From from[] = {
        {125, 3, "0.1250"},
        {123450, 6, "0.1235"},
        {-123450, 6, "-0.1235"},
        {123449, 6, "0.1234"},
        {5, 5, "0.0001"},
        {-5, 5, "-0.0001"},
        {4, 5, "0.0000"},
        {INT64_MAX, 4, kMax},
        {INT64_MIN, 4, kMin},
        {INT64_MAX, 18, "9.2234"},
        {INT64_MIN, 18, "-9.2234"},
        {INT64_MAX, 40, "0.0000"},
        {922337203685477, 0, "922337203685477.0000"},
        {922337203685478, 0, kOver},
        {-922337203685478, 0, kOver},
        {92233720368547758, 2, "922337203685477.5800"},
        {92233720368547759, 2, kOver},
        {7, -2, "700.0000"},
        {1, -12, "1000000000000.0000"},
        {1, -15, kOver},
        {0, -40, "0.0000"},
        {INT64_MAX, -20, kOver},
        {INT64_MIN, -40, kOver},
    };
    for (const From &c : from) {
        SCOPED_TRACE(std::to_string(c.value) + " scale " + std::to_string(c.scale));
        EXPECT_EQ(outcome([&] { return Decimal::fromScaled(c.value, c.scale); }), c.expected);
    }

    struct To {
        const char *value;
        int scale;
        int64_t expected;
        bool overflow = false;
    };
    // The limit here is that of the 64-bit result, not of Decimal: the maximum at scale 0 rounds
    // to 922337203685478, which no Decimal can hold but an int64_t can. At scale 16, 922.3372
    // gives 9223372000000000000 and fits, while 922.3373 gives 9223373000000000000 and does not.
    // Negative scales count in larger units: 1250 at -2 is 12.5 hundreds, rounded to 13.
    const To to[] = {
        {"0.125", 2, 13},
        {"-0.125", 2, -13},
        {"2.675", 2, 268},
        {"1.005", 2, 101},
        {"0.0049", 2, 0},
        {"-0.0049", 2, 0},
        {"-2.5", 0, -3},
        {"2.4999", 0, 2},
        {"922337203685477.5807", 0, 922337203685478},
        {"-922337203685477.5808", 0, -922337203685478},
        {"922337203685477.5807", 4, INT64_MAX},
        {"922337203685477.5807", 5, 0, true},
        {"-922337203685477.5808", 5, 0, true},
        {"922.3372", 16, 9223372000000000000},
        {"922.3373", 16, 0, true},
        {"1", 18, 1000000000000000000},
        {"10", 18, 0, true},
        {"0", 30, 0},
        {"1", 30, 0, true},
        {"922337203685477.5807", 30, 0, true},
        {"-922337203685477.5808", 40, 0, true},
        {"922337203685477.5807", -40, 0},
        {"1250", -2, 13},
        {"-1250", -2, -13},
    };
    for (const To &c : to) {
        SCOPED_TRACE(std::string(c.value) + " to scale " + std::to_string(c.scale));
        // Rows that overflow carry a 0 in expected just to fill the field; it is not compared.
        if (c.overflow)
            EXPECT_THROW(dec(c.value).toScaled(c.scale), db::DecimalOverflow);
        else
            EXPECT_EQ(dec(c.value).toScaled(c.scale), c.expected);
    }
}

TEST(DecimalRounding, RoundToIsHalfAwayUnlessHalfEvenIsAskedByName)
{
    struct Case {
        const char *value;
        int decimals;
        std::string halfAway, halfEven;
    };
    // Negative decimals round to tens, hundreds and so on: 1250 at -2 is 12.5 hundreds, giving
    // 1300 or, half even, 1200. At -15 the value 500000000000000 is exactly half a unit: half away
    // gives 10^15, which does not fit, while half even goes to zero. With four decimals or more
    // the value stays as it is.
    const Case cases[] = {
        {"2.5", 0, "3.0000", "2.0000"},
        {"3.5", 0, "4.0000", "4.0000"},
        {"-2.5", 0, "-3.0000", "-2.0000"},
        {"0.125", 2, "0.1300", "0.1200"},
        {"-0.125", 2, "-0.1300", "-0.1200"},
        {"0.135", 2, "0.1400", "0.1400"},
        {"1.005", 2, "1.0100", "1.0000"},
        {"1.015", 2, "1.0200", "1.0200"},
        {"1.025", 2, "1.0300", "1.0200"},
        {"2.675", 2, "2.6800", "2.6800"},
        {"0.1249", 2, "0.1200", "0.1200"},
        {"1250", -2, "1300.0000", "1200.0000"},
        {"-1250", -2, "-1300.0000", "-1200.0000"},
        {"12.3456", 4, "12.3456", "12.3456"},
        {"12.3456", 9, "12.3456", "12.3456"},
        {"922337203685477.4999", 0, "922337203685477.0000", "922337203685477.0000"},
        {"922337203685477.5807", 0, kOver, kOver},
        {"-922337203685477.5808", 0, kOver, kOver},
        {"922337203685477.5807", 2, "922337203685477.5800", "922337203685477.5800"},
        {"500000000000000", -15, kOver, "0.0000"},
        {"499999999999999.9999", -15, "0.0000", "0.0000"},
        {"922337203685477", -40, "0.0000", "0.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(outcome([&] { return dec(c.value).roundTo(c.decimals); }), c.halfAway);
        EXPECT_EQ(outcome([&] { return dec(c.value).roundTo(c.decimals, Rounding::HalfEven); }), c.halfEven);
    }
}

TEST(NumberFormat, OneRuleForEveryTextOfANumber)
{
    // Both locales are named outright and handed over through localeStyle(), so the expected texts
    // do not depend on the settings of the machine running the test.
    const QLocale co(QLocale::Spanish, QLocale::Colombia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char *value;
        int decimals;
        const char *plain, *us, *co;
    };
    // Rounding comes before grouping: 999.5 with no decimals becomes 1000, and the carried digit
    // opens a new group, 1,000. More decimals than a Decimal holds are filled with zeros, up to
    // eighteen: asking for 30 gives 18.
    const Case cases[] = {
        {"0.125", 2, "0.13", "0.13", "0,13"},
        {"2.675", 2, "2.68", "2.68", "2,68"},
        {"1.005", 2, "1.01", "1.01", "1,01"},
        {"-0.125", 2, "-0.13", "-0.13", "-0,13"},
        {"0.135", 2, "0.14", "0.14", "0,14"},
        {"-2.675", 2, "-2.68", "-2.68", "-2,68"},
        {"999999999999.995", 2, "1000000000000.00", "1,000,000,000,000.00", "1.000.000.000.000,00"},
        {"1234567.125", 2, "1234567.13", "1,234,567.13", "1.234.567,13"},
        {"-0.004", 2, "0.00", "0.00", "0,00"},   // rounds to zero: no sign
        {"-0.005", 2, "-0.01", "-0.01", "-0,01"},
        {"-0.4", 0, "0", "0", "0"},
        {"-0.5", 0, "-1", "-1", "-1"},
        {"999.5", 0, "1000", "1,000", "1.000"},
        {"12.3456", 6, "12.345600", "12.345600", "12,345600"},
        {"-922337203685477.5808", 4, "-922337203685477.5808", "-922,337,203,685,477.5808", "-922.337.203.685.477,5808"},
        {"-922337203685477.5808", 0, "-922337203685478", "-922,337,203,685,478", "-922.337.203.685.478"},
        {"922337203685477.5807", 2, "922337203685477.58", "922,337,203,685,477.58", "922.337.203.685.477,58"},
        {"100", -3, "100", "100", "100"},   // negative decimals are none
        {"1", 30, "1.000000000000000000", "1.000000000000000000", "1,000000000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " with " + std::to_string(c.decimals));
        const Decimal d = dec(c.value);
        EXPECT_EQ(db::formatNumber(d, c.decimals), QString::fromLatin1(c.plain));
        EXPECT_EQ(d.toString(c.decimals), QString::fromLatin1(c.plain));
        EXPECT_EQ(db::formatNumber(d, c.decimals, db::localeStyle(us)), QString::fromLatin1(c.us));
        EXPECT_EQ(db::formatNumber(d, c.decimals, db::localeStyle(co)), QString::fromLatin1(c.co));
        // What a column of that many decimals would hold, written out again (the lowest value rounded
        // to whole units is one a Decimal cannot hold: the text still can show it).
        if (c.decimals < 0 || c.decimals > 4)
            continue;
        if (d == Decimal::min() && c.decimals == 0) {
            EXPECT_THROW(d.roundTo(0), db::DecimalOverflow);
        } else {
            EXPECT_EQ(d.roundTo(c.decimals).toString(c.decimals), QString::fromLatin1(c.plain));
        }
    }

    // Trailing zeros dropped: the grids' and the exports' text.
    db::NumberStyle shortest;
    // With dropZeros the number of decimals becomes a maximum, and rounding still happens first:
    // 0.125 at 2 gives 0.13. When no decimals are left the point goes too, so 3 shows as "3".
    shortest.dropZeros = true;
    EXPECT_EQ(db::formatNumber(dec("12.5"), 4, shortest), QStringLiteral("12.5"));
    EXPECT_EQ(db::formatNumber(dec("3"), 4, shortest), QStringLiteral("3"));
    EXPECT_EQ(db::formatNumber(dec("0.125"), 2, shortest), QStringLiteral("0.13"));
    EXPECT_EQ(db::formatNumber(dec("0.1"), 2, shortest), QStringLiteral("0.1"));
    EXPECT_EQ(dec("-0.0001").toPlainString(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Decimal().toPlainString(), QStringLiteral("0"));
    // Switched on for the same style object, so dropping zeros and grouping are tried together.
    // The checks above need it off.
    shortest.thousands = true;
    EXPECT_EQ(db::formatNumber(dec("1234567.5"), 2, shortest), QStringLiteral("1,234,567.5"));

    // A variant: empty for null and for what is not a number; Qt's own text of a Decimal is ours too.
    EXPECT_EQ(db::formatNumber(QVariant(), 2), QString());
    EXPECT_EQ(db::formatNumber(QVariant(QStringLiteral("x")), 2), QString());
    EXPECT_EQ(db::formatNumber(QVariant(QStringLiteral("0.125")), 2), QStringLiteral("0.13"));
    // QVariant can turn a type of the program's own into text only through a converter registered
    // with QMetaType; without one this would be an empty string.
    EXPECT_EQ(QVariant::fromValue(dec("1234.50")).toString(), QStringLiteral("1234.5"));
}

TEST(NumberFormat, ToDecimalConvertsEveryValueTheSameWay)
{
    struct Case {
        const char *what;
        QVariant value;
        std::string expected;   // "null" when there is no number
    };
    const Case cases[] = {
        {"decimal", QVariant::fromValue(dec("-0.125")), "-0.1250"},
        {"int", QVariant(int(-7)), "-7.0000"},
        {"int64 in range", QVariant(qlonglong(922337203685477)), "922337203685477.0000"},
        {"int64 beyond", QVariant(qlonglong(922337203685478)), kOver},
        {"uint64 beyond", QVariant(qulonglong(ULLONG_MAX)), kOver},
        {"uint", QVariant(uint(42)), "42.0000"},
        {"double", QVariant(2.675), "2.6750"},
        {"double tie", QVariant(0.00005), "0.0001"},
        {"double beyond", QVariant(1e16), kOver},
        {"double NaN", QVariant(std::nan("")), "null"},
        {"float", QVariant(0.5f), "0.5000"},
        {"text", QVariant(QStringLiteral("  12.5 ")), "12.5000"},
        {"text, five decimals", QVariant(QStringLiteral("-0.00005")), "-0.0001"},
        {"text beyond", QVariant(QStringLiteral("99999999999999999")), kOver},
        {"text, not a number", QVariant(QStringLiteral("abc")), "null"},
        {"empty text", QVariant(QString()), "null"},
        {"bytes", QVariant(QByteArray("3.25")), "3.2500"},
        {"null", QVariant(), "null"},
        {"typed null", QVariant(QMetaType::fromType<double>()), "null"},
        {"bool", QVariant(true), "null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Three endings are folded into one string: the number, "null" for an empty optional, or
        // the overflow text. outcome() does not serve here because its operation must return a
        // plain Decimal.
        std::string got;
        try {
            const auto d = db::toDecimal(c.value);
            got = d ? d->toString().toStdString() : "null";
        } catch (const db::DecimalOverflow &e) {
            got = std::string("overflow: ") + e.what();
        }
        EXPECT_EQ(got, c.expected);
    }
    // The variant for callers that want a number in any case: where toDecimal() gives nothing,
    // this gives zero.
    EXPECT_EQ(db::toDecimalOrZero(QVariant(QStringLiteral("abc"))), Decimal());
    EXPECT_EQ(db::toDecimalOrZero(QVariant(QStringLiteral("1.5"))), dec("1.5"));
}

TEST(NumberFormat, ParseDisplayReadsWhatTheBoxesShow)
{
    struct Case {
        const char *text;
        const char *expected;   // "null" for nullopt
        bool outOfRange;
    };
    // Unlike Decimal::parse(), which refuses "1,234.50", this accepts the thousands commas a
    // display text carries. A comma alone has no digits and gives nothing. Too large a number also
    // gives nothing, but sets the flag, so a caller can tell it from text that is no number.
    const Case cases[] = {
        {"1,234.50", "1234.5000", false},
        {"  12  ", "12.0000", false},
        {"-7.", "-7.0000", false},
        {"1,234,567.123456", "1234567.1235", false},
        {"", "null", false},
        {"   ", "null", false},
        {",", "null", false},
        {"12a", "null", false},
        {"1.2.3", "null", false},
        {"99,999,999,999,999,999,999", "null", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts opposite to the expected value, so that a flag parseDisplay() leaves unwritten
        // shows up as a failure.
        bool fuera = !c.outOfRange;
        const auto d = db::parseDisplay(QString::fromLatin1(c.text), &fuera);
        EXPECT_EQ(d ? d->toString().toStdString() : std::string("null"), c.expected);
        EXPECT_EQ(fuera, c.outOfRange);
    }
    // A formatted value reads back as itself.
    EXPECT_EQ(db::parseDisplay(db::formatDisplay(dec("-1234567.125"), 4)), dec("-1234567.125"));
}

TEST(NumberFormat, ThePeopleFormatIsTheSameOnEveryWorkstation)
{
    // What a person reads does not change with the regional settings: a Colombian workstation shows
    // "2,520.00" as a US one does.
    const QLocale before;
    // Colombian and German settings write the dot for groups and the comma for decimals, so a
    // format that followed the default locale would show "2.520,00" here.
    for (const QLocale &l : {QLocale(QLocale::Spanish, QLocale::Colombia), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::German, QLocale::Germany)}) {
        // The default locale belongs to the whole process. The checks in this loop are EXPECTs,
        // which do not leave the function, so a failed one still lets the line after the loop put
        // the earlier default back for the tests that follow.
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        EXPECT_EQ(db::formatDisplay(dec("2520")), QStringLiteral("2,520.00"));
        EXPECT_EQ(db::formatDisplay(dec("-1234567.125"), 2), QStringLiteral("-1,234,567.13"));
        EXPECT_EQ(db::formatDisplay(QVariant::fromValue(dec("0.5")), 0), QStringLiteral("1"));
        EXPECT_EQ(db::formatDisplay(QVariant(), 2), QString());
        EXPECT_EQ(db::formatDisplay(QVariant(QStringLiteral("x")), 2), QString());
        EXPECT_EQ(db::NumberFormat::amounts().format(dec("2520")), QStringLiteral("2,520.00"));
    }
    QLocale::setDefault(before);
}

TEST(NumberFormat, ColumnPatternsGiveTheirDecimalsAndGroups)
{
    struct Case {
        const char *pattern;
        const char *value;
        const char *shown;   // the grid's text
        const char *plain;   // the text and CSV files' text
        const char *sheet;   // the workbook cell's number format
    };
    // A 0 after the point is a decimal that is always shown, a # one shown only when it is not
    // zero: under "#,###.00##" 1.5 gives 1.50 and 2520.125 gives 2,520.125. The comma turns
    // grouping on for the grid, while the plain text leaves it out so that the number stays in one
    // piece. The workbook code ends its whole part in 0, not #, because a spreadsheet would
    // otherwise show .50 for a half and nothing for a zero.
    const Case cases[] = {
        {"#,###.00", "2520", "2,520.00", "2520.00", "#,##0.00"},
        {"#,###.00", "0.5", "0.50", "0.50", "#,##0.00"},          // a whole digit, never ".50"
        {"#,###.00", "0", "0.00", "0.00", "#,##0.00"},
        {"#,###.00", "-0.004", "0.00", "0.00", "#,##0.00"},       // rounds to zero: no sign
        {"#,###.00", "0.125", "0.13", "0.13", "#,##0.00"},        // half away from zero
        {"#,###.00", "-2.675", "-2.68", "-2.68", "#,##0.00"},
        {"#,###.00##", "2520.125", "2,520.125", "2520.125", "#,##0.00##"},
        {"#,###.00##", "1.5", "1.50", "1.50", "#,##0.00##"},
        {"#,###.00##", "1234567.1234", "1,234,567.1234", "1234567.1234", "#,##0.00##"},
        {"#,###", "2520.5", "2,521", "2521", "#,##0"},
        {"#,###", "0", "0", "0", "#,##0"},
        {"#,##0.####", "2520.5", "2,520.5", "2520.5", "#,##0.####"},
        {"#,##0.####", "3", "3", "3", "#,##0.####"},
        {"#,###.##", "1000000", "1,000,000", "1000000", "#,##0.##"},
        {"0.00", "2520", "2520.00", "2520.00", "0.00"},
        {"", "2520", "2,520.00", "2520.00", "#,##0.00"},          // no pattern: amounts
        {"#,###.00", "-922337203685477.5808", "-922,337,203,685,477.58", "-922337203685477.58", "#,##0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.value);
        const db::NumberFormat f = db::NumberFormat::fromPattern(QString::fromLatin1(c.pattern));
        EXPECT_EQ(f.format(dec(c.value)), QString::fromLatin1(c.shown));
        // The QVariant overload must agree with the Decimal one, since a value read from the
        // database may arrive in either form.
        EXPECT_EQ(f.format(QVariant::fromValue(dec(c.value))), QString::fromLatin1(c.shown));
        EXPECT_EQ(f.plainText(dec(c.value)), QString::fromLatin1(c.plain));
        EXPECT_EQ(f.spreadsheetCode(), QString::fromLatin1(c.sheet));
    }
    // integers() shows no thousands commas, unlike the "#,###" pattern, which groups.
    EXPECT_EQ(db::NumberFormat::integers().format(QVariant(123456)), QStringLiteral("123456"));
    EXPECT_EQ(db::NumberFormat::amounts().format(QVariant()), QString());
    EXPECT_EQ(db::NumberFormat::amounts().plainText(QVariant(QStringLiteral("x"))), QString());
    // The double lies slightly below 2.675, so rounding it directly to two decimals would give
    // 2.67. It passes through its shortest text first and becomes exactly 2.675, a tie that goes
    // up to 2.68.
    EXPECT_EQ(db::NumberFormat::amounts().format(QVariant(2.675)), QStringLiteral("2.68"));
}

}  // namespace
