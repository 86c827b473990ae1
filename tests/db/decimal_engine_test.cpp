// The program's rounding against what Firebird itself stores, on a company database made from db/:
// a value shown with n decimals is the value a column of n decimals holds.

#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "support/location.h"

#include <gtest/gtest.h>

#include <random>

#include <string>

#include "decimal_prueba.h"

using db::Decimal;
using db::Rounding;

namespace {


class DecimalEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.params().database = loc.companyPath();
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
    }

    // ARTI_PRECIO is NUMERIC(15,2), ARTI_MAX NUMERIC(18,4): real columns of the item catalogue.
    Decimal stored(const char *column, const QString &expression, const QVariantList &params)
    {
        const QString col = QString::fromLatin1(column);
        QVariantList all = params;
        all << kItem;
        c.execute(QStringLiteral("update ARTICULO set %1 = %2 where ARTI_COD = ?").arg(col, expression), all);
        const QVariant v = c.selectValue(QStringLiteral("select %1 from ARTICULO where ARTI_COD = ?").arg(col), {kItem});
        EXPECT_EQ(v.userType(), qMetaTypeId<Decimal>());
        return v.value<Decimal>();
    }

    static QVariant bound(const Decimal &d) { return QVariant::fromValue(d); }

    const QString kItem = QStringLiteral("100101");
    TestLocation loc;
    db::Connection c;
};

// The ties a NUMERIC(15,2) column meets: Firebird rounds them half away from zero, and so do the
// formatter, roundTo and toString.
TEST_F(DecimalEngineTest, TwoDecimalsShownAreTheTwoDecimalsStored)
{
    struct Case {
        const char *value, *twoDecimals;
    };
    const Case cases[] = {
        {"0.125", "0.13"},     {"2.675", "2.68"},     {"1.005", "1.01"},
        {"-0.125", "-0.13"},   {"0.135", "0.14"},     {"-2.675", "-2.68"},
        {"0.115", "0.12"},     {"0.145", "0.15"},     {"-0.005", "-0.01"},
        {"0.0049", "0.00"},    {"-0.0049", "0.00"},   {"0.1249", "0.12"},
        {"1234567.125", "1234567.13"},
        {"999999999999.995", "1000000000000.00"},
        {"-999999999999.995", "-1000000000000.00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.value);
        const Decimal d = dec(k.value);
        const QString expected = QString::fromLatin1(k.twoDecimals);
        EXPECT_EQ(db::formatNumber(d, 2), expected);
        EXPECT_EQ(d.toString(2), expected);
        EXPECT_EQ(d.roundTo(2).toString(), dec(k.twoDecimals).toString());

        // Written into a NUMERIC(15,2) column with the value bound, and read back.
        const Decimal column = stored("ARTI_PRECIO", QStringLiteral("?"), {bound(d)});
        EXPECT_EQ(db::formatNumber(column, 2), expected);
        EXPECT_EQ(column, d.roundTo(2));
        // The engine's own conversions agree: a cast, and its round().
        EXPECT_EQ(c.selectValue(QStringLiteral("select cast(? as numeric(15,2)) from rdb$database"), {bound(d)})
                      .value<Decimal>(),
                  column);
        EXPECT_EQ(c.selectValue(QStringLiteral("select round(cast(? as numeric(18,4)), 2) from rdb$database"), {bound(d)})
                      .value<Decimal>(),
                  column);
    }
}

// More than four decimals: the engine's NUMERIC(18,4) from text, a NUMERIC(18,6) value read by the
// client (fromScaled), and parse() all give the same four decimals.
TEST_F(DecimalEngineTest, FifthDecimalRoundsAlikeInTheEngineAndInTheProgram)
{
    for (const char *text : {"0.00005", "-0.00005", "0.00015", "0.00025", "0.000049", "0.000051", "2.67505",
                             "-2.67505", "1.99995", "-1.99995", "0.123449"}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        const Decimal engine =
            c.selectValue(QStringLiteral("select cast(? as numeric(18,4)) from rdb$database"), {t}).value<Decimal>();
        EXPECT_EQ(Decimal::parse(t), engine);
        // The six-decimal column travels scaled by 10^6; the client brings it to four.
        EXPECT_EQ(c.selectValue(QStringLiteral("select cast(? as numeric(18,6)) from rdb$database"), {t}).value<Decimal>(),
                  engine);
        EXPECT_EQ(db::toDecimal(QVariant(t)), engine);
    }
}

// Products and quotients: what NUMERIC(18,4) × / NUMERIC(18,4) stores in a NUMERIC(18,4) column is
// Decimal's * and /; the ledger's PRODUCTO_4 and COCIENTE_4 are Rounding::HalfEven.
TEST_F(DecimalEngineTest, ProductsAndQuotientsMatchTheEngineAndTheLedgerFunctions)
{
    struct Case {
        const char *a, *b;
    };
    const Case cases[] = {
        {"0.0001", "0.5"},  {"0.0003", "0.5"},  {"-0.0003", "0.5"}, {"1.0005", "0.5"}, {"-1.0005", "0.5"},
        {"1.0015", "0.5"},  {"0.0005", "2"},    {"-0.0005", "2"},   {"0.0001", "2"},   {"2", "3"},
        {"-2", "3"},        {"10", "3"},        {"1", "8"},         {"1", "0.0003"},   {"123456789.1234", "3.7"},
        {"12.3456", "7.8912"}, {"-99.9999", "0.0001"},
    };
    const QString product = QStringLiteral("cast(? as numeric(18,4)) * cast(? as numeric(18,4))");
    const QString quotient = QStringLiteral("cast(? as numeric(18,4)) / cast(? as numeric(18,4))");
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.a) + " , " + k.b);
        const Decimal a = dec(k.a), b = dec(k.b);
        const QVariantList ab{bound(a), bound(b)};
        EXPECT_EQ(stored("ARTI_MAX", product, ab), a * b);
        EXPECT_EQ(stored("ARTI_MAX", quotient, ab), a / b);
        EXPECT_EQ(c.selectValue(QStringLiteral("select PRODUCTO_4(?, ?) from rdb$database"), ab).value<Decimal>(),
                  a.multiply(b, Rounding::HalfEven));
        EXPECT_EQ(c.selectValue(QStringLiteral("select COCIENTE_4(?, ?) from rdb$database"), ab).value<Decimal>(),
                  a.divide(b, Rounding::HalfEven));
    }
    // Where the engine's own NUMERIC product gives up (beyond eight decimals in 64 bits), Decimal still
    // multiplies exactly and only refuses a result it cannot hold.
    EXPECT_THROW(c.selectValue(QStringLiteral("select ") + product + QStringLiteral(" from rdb$database"),
                               {bound(dec("1000000")), bound(dec("1000000"))}),
                 db::DbError);
    EXPECT_EQ(dec("1000000") * dec("1000000"), dec("1000000000000"));
    EXPECT_THROW(dec("500000000000") * dec("500000000000"), db::DecimalOverflow);
}

// The ledger's product over many factors on both sides of 100,000 (where it switches from the
// engine's own product to scaled integers), ties included: always Decimal's, rounded half to even.
TEST_F(DecimalEngineTest, LedgerProductOverManyFactors)
{
    std::mt19937_64 rng(4242);
    auto factor = [&](qint64 hasta) {
        qint64 raw = std::uniform_int_distribution<qint64>(-hasta, hasta)(rng);
        return Decimal::fromRaw(raw);
    };
    db::Transaction tr(c, db::Transaction::ReadOnly);
    db::Statement s(tr, QStringLiteral("select PRODUCTO_4(?, ?) from rdb$database"));
    for (int i = 0; i < 3000; ++i) {
        // Small factors, factors around the switch, and halves that make ties.
        Decimal a = i % 3 == 0 ? factor(9999999) : i % 3 == 1 ? factor(1000010000) : factor(20000) ;
        Decimal b = i % 4 == 0 ? Decimal::fromRaw(5000) : i % 4 == 1 ? factor(999990000) : factor(1000100000);
        s.bindAll({bound(a), bound(b)});
        s.execute();
        ASSERT_TRUE(s.fetch());
        EXPECT_EQ(s.value(0).value<Decimal>(), a.multiply(b, Rounding::HalfEven))
            << a.toString().toStdString() << " x " << b.toString().toStdString();
    }
    tr.commit();
}

// The limits of NUMERIC(18,4) are exactly Decimal's.
TEST_F(DecimalEngineTest, TheRangeIsTheColumnsRange)
{
    for (const Decimal &d : {Decimal::max(), Decimal::min()}) {
        SCOPED_TRACE(d.toString().toStdString());
        EXPECT_EQ(stored("ARTI_MAX", QStringLiteral("?"), {bound(d)}), d);
        EXPECT_EQ(Decimal::parse(d.toString()), d);
    }
    bool outOfRange = false;
    EXPECT_FALSE(Decimal::parse(QStringLiteral("922337203685477.5808"), &outOfRange));
    EXPECT_TRUE(outOfRange);
    EXPECT_THROW(c.selectValue(QStringLiteral("select cast(? as numeric(18,4)) from rdb$database"),
                               {QStringLiteral("922337203685477.5808")}),
                 db::DbError);
}

}  // namespace
