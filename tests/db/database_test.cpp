/*
 * Checks the database layer against the engine on a small temporary database, along with parameter
 * translation and Decimal arithmetic, which need no connection. The tests work either through the
 * connection's one-call helpers or through an explicit Transaction whose Statements are bound,
 * executed and then fetched. Values go in as QVariant and are compared after being read back, so
 * both directions of the conversion are covered together. Each test gets its own fixture and
 * counts on finding T empty.
 */
#include "platform/db/database.h"
#include "support/tempdb.h"

#include <gtest/gtest.h>

using db::Decimal;

namespace {

// The terminator is changed to ^ around the procedures because their bodies contain semicolons,
// which would otherwise end the create statement early.
const char *kSchema = R"(
create table T (
  ID integer not null primary key,
  N numeric(18,4),
  S varchar(40),
  C char(5),
  D date,
  TM time,
  TS timestamp,
  B blob sub_type 0,
  BT blob sub_type text,
  I64 bigint
);
set term ^ ;
create procedure DOS_FILAS returns (A integer, B varchar(10)) as
begin
  A = 1; B = 'uno'; suspend;
  A = 2; B = 'dos'; suspend;
end^
create procedure SUMA (X numeric(18,4), Y numeric(18,4)) returns (TOTAL numeric(18,4), TEXTO varchar(20)) as
begin
  TOTAL = X + Y;
  TEXTO = 'ok';
end^
set term ; ^
)";

class DatabaseTest : public ::testing::Test {
protected:
    // Declared before c, since members are initialised in order and c refers to the connection
    // that this object hands out.
    TempDatabase tdb{QString::fromLatin1(kSchema)};
    db::Connection &c = tdb.connection();
};

TEST_F(DatabaseTest, NumericLimitsAreExactBothWays)
{
    struct Case { const char *text; };
    // The longest values have eighteen digits, the full precision of numeric(18,4) and more than a
    // double can hold, so a detour through floating point would show.
    for (const char *text : {"99999999999999.9999", "-99999999999999.9999", "-0.0001", "0.0001", "0", "1234.5"}) {
        Decimal d = *Decimal::parse(QString::fromLatin1(text));
        // Every round inserts ID 1 again, which the primary key would refuse if the previous row
        // were still there.
        c.execute("delete from T");
        c.execute("insert into T (ID, N) values (?, ?)", {1, QVariant::fromValue(d)});
        QVariant back = c.selectValue("select N from T where ID = 1");
        // The type is asserted first because value<Decimal>() on a variant of another type could
        // convert it or give a default, hiding the real cause.
        ASSERT_EQ(back.userType(), qMetaTypeId<Decimal>()) << text;
        EXPECT_EQ(back.value<Decimal>(), d) << text;
        // And the engine sees the same number: compare there too.
        EXPECT_EQ(c.selectValue("select count(*) from T where N = cast(? as numeric(18,4))", {QString::fromLatin1(text)}).toInt(), 1) << text;
    }
}

TEST_F(DatabaseTest, LatinTextRoundTripsAndQuotesStayIntact)
{
    // The last value is a null QString, which is bound as NULL and must come back as an invalid
    // QVariant, not as empty text.
    const QString values[] = {QStringLiteral("Compañía"), QStringLiteral("ñ"), QStringLiteral("O'Brien's \"x\""), QString()};
    int id = 0;
    for (const QString &v : values) {
        ++id;
        c.execute("insert into T (ID, S) values (:id, :s)", {id, v.isNull() ? QVariant() : QVariant(v)});
        QVariant back = c.selectValue("select S from T where ID = ?", {id});
        if (v.isNull())
            EXPECT_FALSE(back.isValid());
        else
            EXPECT_EQ(back.toString(), v);
    }
    // The engine itself holds one Latin-1 character for "ñ".
    EXPECT_EQ(c.selectValue("select char_length(S) from T where ID = 2").toInt(), 1);
    // Here the accented text is part of the statement itself and not a parameter, so the SQL text
    // must be converted correctly too.
    EXPECT_EQ(c.selectValue("select count(*) from T where S = 'Compañía'").toInt(), 1);
}

TEST_F(DatabaseTest, NullsDatesTimesBlobsAndCharPadding)
{
    QDate d(2024, 1, 31);
    QTime t(13, 45, 10, 250);
    QDateTime ts(QDate(1999, 12, 31), QTime(23, 59, 59));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: three bytes plus the seven of " binary" make 10.
    QByteArray bin("\x00\x01\xff binary", 10);
    // Over 65,535 characters, so the length does not fit in 16 bits; the final accented letter
    // shows that the tail arrives and is converted.
    QString longText = QString(70000, u'x') + QStringLiteral("ñ");
    c.execute("insert into T (ID, D, TM, TS, B, BT, C, I64) values (?, ?, ?, ?, ?, ?, ?, ?)",
              {1, d, t, ts, bin, longText, QStringLiteral("AB"), qlonglong(9000000000LL)});
    db::Row r = c.selectOne("select D, TM, TS, B, BT, C, I64, N, S from T where ID = 1");
    EXPECT_EQ(r.value("D").toDate(), d);
    // The lower case name finds the column TM: lookup by name ignores case.
    EXPECT_EQ(r.value("tm").toTime(), t);
    EXPECT_EQ(r.value("TS").toDateTime(), ts);
    EXPECT_EQ(r.value("B").toByteArray(), bin);
    EXPECT_EQ(r.value("BT").toString(), longText);
    // A char(5) column pads AB with three spaces, which must be gone on reading.
    EXPECT_EQ(r.value("C").toString(), QStringLiteral("AB"));
    EXPECT_EQ(r.value("I64").toLongLong(), 9000000000LL);
    // N and S were left out of the insert, so they hold NULL.
    EXPECT_FALSE(r.value("N").isValid());
    EXPECT_FALSE(r.value("S").isValid());
    EXPECT_EQ(c.selectValue("select D from T where D = '2024/01/31'").toDate(), d);
}

// A blob repeated on every row (a document's observations on each of its print lines) reads the same
// on each; rows with other blobs in the same column, and nulls between them, keep their own; a
// statement executed again after the blob was rewritten reads the new text.
TEST_F(DatabaseTest, RepeatedBlobReadsTheSameOnEveryRowAndAnewOnTheNextExecution)
{
    c.execute("insert into T (ID, BT, S) values (1, 'primero', 'año')");
    c.execute("insert into T (ID, BT, S) values (2, 'segundo', 'año')");
    c.execute("insert into T (ID, S) values (3, 'años')");
    db::Transaction tr(c);
    // The cross join repeats the one blob chosen from B on each of the three rows of A.
    db::Statement s(tr, QStringLiteral("select A.ID, B.BT from T A cross join T B where B.ID = ? order by A.ID"));
    const struct {
        int id;
        QVariant texto;
    } casos[] = {{1, QStringLiteral("primero")}, {2, QStringLiteral("segundo")}, {3, QVariant()}, {1, QStringLiteral("primero")}};
    for (const auto &caso : casos) {
        s.bindAll({caso.id});
        s.execute();
        int filas = 0;
        while (s.fetch()) {
            ++filas;
            EXPECT_EQ(s.row().value("BT"), caso.texto) << caso.id << " row " << filas;
        }
        // Without the count, a query that returned no rows would pass the loop unnoticed.
        EXPECT_EQ(filas, 3);
    }
    // Runs in the same transaction as s, so s sees the new text before any commit.
    db::Statement w(tr, QStringLiteral("update T set BT = ? where ID = 1"));
    w.bindAll({QStringLiteral("cambiado")});
    w.execute();
    s.bindAll({1});
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.row().value("BT").toString(), QStringLiteral("cambiado"));
    db::Statement mezcla(tr, QStringLiteral("select BT from T order by ID"));
    mezcla.execute();
    QVariantList leidos;
    while (mezcla.fetch())
        leidos << mezcla.row().value("BT");
    EXPECT_EQ(leidos, (QVariantList{QStringLiteral("cambiado"), QStringLiteral("segundo"), QVariant()}));
    // Texts too: a value repeated, then a longer one that begins like it, then the first again.
    db::Statement textos(tr, QStringLiteral("select S from T order by ID"));
    // On the second pass the first value read follows the longer one that ended the first pass.
    for (int vez = 0; vez < 2; ++vez) {
        textos.execute();
        QStringList vistos;
        while (textos.fetch())
            vistos << textos.row().value("S").toString();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("año"), QStringLiteral("año"), QStringLiteral("años")}));
    }
    // In descending order the longer text comes first, so a leftover letter from it would show in
    // the shorter one.
    db::Statement vuelta(tr, QStringLiteral("select S from T where ID <> 2 order by ID desc"));
    vuelta.execute();
    QStringList vistos;
    while (vuelta.fetch())
        vistos << vuelta.row().value("S").toString();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("años"), QStringLiteral("año")}));
    tr.commit();
}

TEST_F(DatabaseTest, SelectableProcedureGivesItsRowsByPosition)
{
    QList<db::Row> rows = c.select("select * from DOS_FILAS");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("dos"));
}

TEST_F(DatabaseTest, ExecutableProcedureOutputsByName)
{
    db::Transaction tr(c);
    db::Statement s(tr, "execute procedure SUMA :x, :y");
    s.bind("x", QVariant::fromValue(*Decimal::parse("1.5")));
    s.bind("y", QVariant::fromValue(*Decimal::parse("2.25")));
    // An executable procedure gives a single row of outputs, read straight after execute() with no
    // fetch().
    s.execute();
    EXPECT_EQ(s.value("TOTAL").value<Decimal>(), *Decimal::parse("3.75"));
    EXPECT_EQ(s.value("texto").toString(), QStringLiteral("ok"));
    // Prepared once, run again with other values.
    s.bind("x", 10);
    // Text that reads as a number is accepted for a numeric parameter: 10 + 0.5 gives 10.5.
    s.bind("y", QStringLiteral("0.5"));
    s.execute();
    EXPECT_EQ(s.value("TOTAL").value<Decimal>(), *Decimal::parse("10.5"));
    tr.commit();
}

TEST_F(DatabaseTest, PrimaryKeyViolationCarriesItsCode)
{
    c.execute("insert into T (ID) values (1)");
    try {
        c.execute("insert into T (ID) values (1)");
        // FAIL() returns from the test, so it is reached just when the second insert raised
        // nothing.
        FAIL() << "duplicate accepted";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.has(db::code::UniqueKeyViolation)) << e.message().toStdString();
        EXPECT_EQ(e.gdscode(), db::code::UniqueKeyViolation);
        EXPECT_TRUE(e.message().contains("PRIMARY")) << e.message().toStdString();
    }
}

TEST_F(DatabaseTest, TextThatIsNotANumberIsRefused)
{
    EXPECT_THROW(c.execute("insert into T (ID, N) values (1, ?)", {QStringLiteral("abc")}), db::DbError);
    // The refused insert must leave no row behind.
    EXPECT_EQ(c.selectValue("select count(*) from T").toInt(), 0);
}

TEST_F(DatabaseTest, RolledBackWorkIsGoneAndCommittedWorkStays)
{
    {
        db::Transaction tr(c);
        db::Statement s(tr, "insert into T (ID) values (?)");
        for (int i = 1; i <= 3; ++i) {
            // Positions count from zero. The statement is prepared once and executed for each
            // value.
            s.bind(0, i);
            s.execute();
        }
        tr.rollback();
    }
    // Counted after the transaction has ended, so the result shows what the rollback left and not
    // the transaction's own view.
    EXPECT_EQ(c.selectValue("select count(*) from T").toInt(), 0);
    {
        db::Transaction tr(c);
        db::Statement s(tr, "insert into T (ID) values (?)");
        s.bind(0, 7);
        s.execute();
        EXPECT_EQ(s.affectedRows(), 1);
        tr.commit();
    }
    EXPECT_EQ(c.selectValue("select count(*) from T").toInt(), 1);
}

TEST_F(DatabaseTest, MissingFileErrorCarriesThePath)
{
    db::Connection other("x");
    // Derived from the path of a database that does exist, so that the missing file is what makes
    // open() fail.
    other.params().database = tdb.path() + ".none";
    other.params().user = "SYSDBA";
    try {
        other.open();
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.has(db::code::IoError)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(tdb.path() + ".none"));
    }
}

TEST(ParameterTranslation, NamesOutsideLiteralsAndCommentsOnly)
{
    QStringList names;
    // The quoted :x and the commented :y and :z stay as they are. A plain ? takes a position with
    // an empty name, and b is listed twice because each occurrence is a position of its own.
    QString out = db::translateParameters("select ':x', a from t /* :y */ where b = :b and c = ? -- :z\n and d = :b", &names);
    EXPECT_EQ(out, "select ':x', a from t /* :y */ where b = ? and c = ? -- :z\n and d = ?");
    EXPECT_EQ(names, (QStringList{"b", "", "b"}));
    // In an execute block just the :x of the header is a parameter; the one in the body is a PSQL
    // variable and must keep its colon. The list is replaced, not appended to.
    out = db::translateParameters("execute block (x integer = :x) returns (y integer) as begin y = :x; suspend; end", &names);
    EXPECT_EQ(names, QStringList{"x"});
    EXPECT_TRUE(out.endsWith("y = :x; suspend; end"));
}

// Products and quotients round half away from zero, as the engine stores them (tests/db/decimal_*).
TEST(Decimals, RoundingAndText)
{
    struct Case { const char *a, *b, *product, *quotient; };
    // The first row tells the rounding modes apart: 0.0001 * 0.5 is 0.00005, a tie that goes to
    // 0.0001, where half to even would give zero.
    const Case cases[] = {
        {"0.0001", "0.5", "0.0001", "0.0002"},
        {"0.0003", "0.5", "0.0002", "0.0006"},
        {"10", "3", "30.0000", "3.3333"},
        {"2", "3", "6.0000", "0.6667"},
        {"-1.0005", "1", "-1.0005", "-1.0005"},
    };
    for (const Case &k : cases) {
        Decimal a = *Decimal::parse(k.a), b = *Decimal::parse(k.b);
        EXPECT_EQ((a * b).toString(), QString::fromLatin1(k.product)) << k.a << "*" << k.b;
        EXPECT_EQ((a / b).toString(), QString::fromLatin1(k.quotient)) << k.a << "/" << k.b;
    }
    // parse() rounds the fifth decimal by the same rule instead of cutting it off.
    EXPECT_EQ(Decimal::parse("0.00005")->toString(), "0.0001");
    EXPECT_EQ(Decimal::parse("0.00015")->toString(), "0.0002");
    // Half to even would give 2 here; 3.5 becomes 4 under either rule.
    EXPECT_EQ(Decimal::parse("2.5")->roundTo(0).toString(0), "3");
    EXPECT_EQ(Decimal::parse("3.5")->roundTo(0).toString(0), "4");
    EXPECT_FALSE(Decimal::parse("abc").has_value());
    EXPECT_FALSE(Decimal::parse("1,5").has_value());
    // Seventeen nines scaled by 10,000 come to about 10^21, beyond the 9.2 * 10^18 of a signed
    // 64-bit integer.
    EXPECT_FALSE(Decimal::parse("99999999999999999").has_value());
    EXPECT_THROW(Decimal(1) / Decimal(), std::domain_error);
}

}  // namespace
