// Text as the user typed it: what the connection's character set holds goes in and comes back
// unchanged, what it cannot hold is refused before anything is written, a text never leaves or
// arrives cut short, and a statement never runs with a value missing.

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "support/tempdb.h"

#include <gtest/gtest.h>

namespace {

const char *kEsquemaTexto = R"(
create table T (
  ID integer not null primary key,
  S varchar(40),
  C char(12),
  BT blob sub_type text,
  K varchar(15)
);
create unique index UX_T_K on T (K);
create table LARGO (
  ID integer not null primary key,
  L varchar(32765)
);
set term ^ ;
create procedure ECO (X varchar(40)) returns (Y varchar(40), N integer) as
begin
  Y = X;
  N = char_length(X);
  suspend;
end^
set term ; ^
)";

// What a Spanish-speaking user types or pastes: accents, ñ, ¿¡, the euro sign, typographic quotes,
// dashes and the ellipsis, and the odd letters of WIN1252's upper half.
const char *const kTyped[] = {
    "café €5",
    "“comillas” ‘simples’ – —",
    "ñÑáéíóúü¿¡",
    "Puntos suspensivos… y ½ °C",
    "Œ Š Ž Ÿ ƒ ‰ ™ • † ‡ ‹ › „ ‚ ˆ ˜ œ š ž",
    "O'Brien's \"x\"",
};

class TextTest : public ::testing::Test {
protected:
    TempDatabase tdb{QString::fromUtf8(kEsquemaTexto)};
    db::Connection &c = tdb.connection();

    int rows() { return c.selectValue("select count(*) from T").toInt(); }
};

TEST_F(TextTest, TheDefaultCharacterSetIsWin1252ForConnectionsAndNewDatabases)
{
    EXPECT_EQ(db::ConnectionParams().charset, QStringLiteral("WIN1252"));
    EXPECT_EQ(c.selectValue("select trim(rdb$character_set_name) from rdb$database").toString(), QStringLiteral("WIN1252"));
    EXPECT_EQ(c.selectValue("select trim(s.rdb$character_set_name) from mon$attachments a "
                            "join rdb$character_sets s on s.rdb$character_set_id = a.mon$character_set_id "
                            "where a.mon$attachment_id = current_connection")
                  .toString(),
              QStringLiteral("WIN1252"));
}

TEST_F(TextTest, WhatIsTypedComesBackAsTypedThroughParametersColumnsAndTextBlobs)
{
    int id = 0;
    for (const char *p : kTyped) {
        QString typed = QString::fromUtf8(p);
        ++id;
        c.execute("insert into T (ID, S, BT) values (:id, :s, :bt)", {id, typed, typed + typed});
        db::Row r = c.selectOne("select S, BT, char_length(S), octet_length(S) from T where ID = ?", {id});
        EXPECT_EQ(r.value("S").toString(), typed) << p;
        EXPECT_EQ(r.value("BT").toString(), typed + typed) << p;
        // One byte a character in the database: nothing was replaced or widened.
        EXPECT_EQ(r.value(2).toInt(), typed.size()) << p;
        EXPECT_EQ(r.value(3).toInt(), typed.size()) << p;
        // The engine compares the stored text with the same text bound as a parameter.
        EXPECT_EQ(c.selectValue("select count(*) from T where S = ?", {typed}).toInt(), 1) << p;
        // And a procedure's parameter and output carry it too.
        db::Row e = c.selectOne("select Y, N from ECO(?)", {typed});
        EXPECT_EQ(e.value(0).toString(), typed) << p;
        EXPECT_EQ(e.value(1).toInt(), typed.size()) << p;
    }
    // A CHAR column pads with blanks and gives the text back without them.
    c.execute("update T set C = ? where ID = 1", {QStringLiteral("€ñ“”–")});
    EXPECT_EQ(c.selectValue("select C from T where ID = 1").toString(), QStringLiteral("€ñ“”–"));
    // Typed into the statement itself (a literal), too.
    EXPECT_EQ(c.selectValue("select count(*) from T where S = 'café €5'").toInt(), 1);
    // Upper case knows the letters of the set.
    EXPECT_EQ(c.selectValue("select upper(S) from T where ID = 3").toString(), QStringLiteral("ÑÑÁÉÍÓÚÜ¿¡"));
}

TEST_F(TextTest, TextTheSetCannotHoldIsRefusedWithItsCharactersAndNothingIsWritten)
{
    const struct {
        const char *text;
        const char *shown;   // the characters the message names
    } cases[] = {
        {"precio ≥ 5", "≥"},
        {"ok 😀", "😀"},
        {"→ y ≠ y 😀 y ≠", "→ ≠ 😀"},
        {"control \xC2\x81 C1", "\xC2\x81"},
        {"Ωmega", "Ω"},
    };
    for (const auto &k : cases) {
        QString text = QString::fromUtf8(k.text);
        QString expected = QStringLiteral("El texto contiene caracteres que la base de datos no puede guardar: ") +
                           QString::fromUtf8(k.shown);
        // A named parameter gives the column in the message; a '?' of an insert, its column too.
        const struct {
            const char *sql;
            const char *field;
        } statements[] = {
            {"insert into T (ID, S) values (1, :s)", "S"},
            {"insert into T (ID, BT) values (1, ?)", "BT"},
            {"update T set K = ? where ID = 1", "K"},
        };
        for (const auto &s : statements) {
            try {
                c.execute(QString::fromLatin1(s.sql), {text});
                ADD_FAILURE() << "accepted " << k.text << " in " << s.sql;
            } catch (const db::DbError &e) {
                EXPECT_TRUE(e.has(db::code::TextNotStorable)) << s.sql;
                EXPECT_EQ(e.message(), expected + QStringLiteral(" (campo %1)").arg(QString::fromLatin1(s.field)))
                    << e.message().toStdString();
            }
        }
        // In the statement's own text, with nothing to name but the characters.
        try {
            c.execute(QStringLiteral("insert into T (ID, S) values (2, '%1')").arg(QString(text).replace(u'\'', QStringLiteral("''"))));
            ADD_FAILURE() << "accepted a literal " << k.text;
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), expected);
        }
        EXPECT_EQ(rows(), 0) << k.text;
    }
    // One bad value among good ones in a transaction: the statement refuses before it runs, and the
    // rows written before stay for the caller to keep or roll back.
    db::Transaction tr(c);
    db::Statement ins(tr, "insert into T (ID, S, BT) values (?, ?, ?)");
    ins.bindAll({1, QStringLiteral("bien €"), QStringLiteral("bien")});
    ins.execute();
    ins.bindAll({2, QStringLiteral("bien"), QStringLiteral("mal ≥")});
    EXPECT_THROW(ins.execute(), db::DbError);
    tr.commit();
    EXPECT_EQ(c.selectValue("select list(ID) from T").toString(), QStringLiteral("1"));
}

TEST_F(TextTest, ARecordSetAppliesTypedTextAndRefusesWhatTheSetCannotHold)
{
    std::vector<db::DataSetError> reports;
    db::ClientDataSet ds(c, QStringLiteral("CT"));
    ds.setProviderName(QStringLiteral("TT"));
    ds.setCommandText(QStringLiteral("select ID, S, BT from T order by ID"));
    ds.setUpdateTable(QStringLiteral("T"));
    ds.setKeyFields({QStringLiteral("ID")});
    ds.setErrorHandler([&](const db::DataSetError &e) { reports.push_back(e); });
    ASSERT_TRUE(ds.open());
    int id = 0;
    for (const char *p : kTyped) {
        ASSERT_TRUE(ds.append());
        ds.setValue("ID", ++id);
        ds.setValue("S", QString::fromUtf8(p));
        ds.setValue("BT", QString::fromUtf8(p) + QStringLiteral("\n…"));
        ASSERT_TRUE(ds.post());
    }
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_TRUE(reports.empty());
    id = 0;
    for (const char *p : kTyped) {
        db::Row r = c.selectOne("select S, BT from T where ID = ?", {++id});
        EXPECT_EQ(r.value(0).toString(), QString::fromUtf8(p));
        EXPECT_EQ(r.value(1).toString(), QString::fromUtf8(p) + QStringLiteral("\n…"));
    }
    // A value the set cannot hold: the apply fails with the message and writes nothing.
    ASSERT_TRUE(ds.append());
    ds.setValue("ID", 99);
    ds.setValue("S", QStringLiteral("bien"));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.append());
    ds.setValue("ID", 100);
    ds.setValue("S", QString::fromUtf8("el 😀 no cabe"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.applyUpdates(0), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].has(db::code::TextNotStorable));
    EXPECT_EQ(reports[0].message,
              QString::fromUtf8("El texto contiene caracteres que la base de datos no puede guardar: 😀 (campo S)"));
    EXPECT_EQ(c.selectValue("select count(*) from T where ID >= 99").toInt(), 0);
}

TEST_F(TextTest, LongTextsTravelWholeOrAreRefusedWithTheirLength)
{
    // The longest VARCHAR there is, both ways, to the last character.
    QString longest = QString(32764, u'x') + QStringLiteral("€");
    c.execute("insert into LARGO (ID, L) values (1, ?)", {longest});
    EXPECT_EQ(c.selectValue("select L from LARGO where ID = 1").toString(), longest);
    EXPECT_EQ(c.selectValue("select char_length(L) from LARGO where ID = 1").toInt(), 32765);
    EXPECT_EQ(c.selectValue("select count(*) from LARGO where L = ?", {longest}).toInt(), 1);

    const struct {
        const char *sql;
        int length;
        const char *message;
    } cases[] = {
        {"insert into LARGO (ID, L) values (2, ?)", 32766,
         "El texto es demasiado largo para el campo L: tiene 32766 caracteres y caben 32765."},
        {"insert into LARGO (ID, L) values (2, ?)", 70000,
         "El texto es demasiado largo para el campo L: tiene 70000 caracteres y caben 32765."},
        {"insert into T (ID, S) values (2, :s)", 41, "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        {"update T set S = ? where ID = 2", 41, "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        // Literals and calls among the values do not hide the column of each parameter.
        {"insert into T (ID, K, S) values (2, 'A, B', ?)", 41,
         "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        {"update or insert into T (ID, C, K, S) values (2, 'x''y', upper('z'), ?) matching (ID)", 41,
         "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        {"insert into T (ID, K, S) values (2, coalesce(cast(null as varchar(15)), 'A'), ?) returning ID", 41,
         "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        {"select count(*) from T where S = ?", 41, "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        // The column compared names the value whatever the comparison.
        {"select count(*) from T where S like ? || '%'", 70000,
         "El texto es demasiado largo para el campo S: tiene 70000 caracteres y caben 40."},
        {"select count(*) from T where ID = 1 and S is not distinct from ?", 41,
         "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        {"select count(*) from T where S starting with ?", 41,
         "El texto es demasiado largo para el campo S: tiene 41 caracteres y caben 40."},
        {"select cast(? as integer) from rdb$database", 70000,
         "El texto es demasiado largo para el parámetro 1: tiene 70000 caracteres y caben 32765."},
    };
    for (const auto &k : cases) {
        try {
            c.execute(QString::fromLatin1(k.sql), {QString(k.length, u'a')});
            ADD_FAILURE() << "accepted " << k.length << " characters in " << k.sql;
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.has(db::code::TextTooLong)) << k.sql;
            EXPECT_EQ(e.message(), QString::fromUtf8(k.message)) << k.sql;
        }
    }
    EXPECT_EQ(c.selectValue("select count(*) from LARGO").toInt(), 1);
    EXPECT_EQ(rows(), 0);
    // Blanks past the end are not text: the engine drops them, so they are no reason to refuse.
    c.execute("insert into T (ID, S) values (3, ?)", {QString(40, u'b') + QStringLiteral("   ")});
    EXPECT_EQ(c.selectValue("select char_length(S) from T where ID = 3").toInt(), 40);
    // A text blob has no such limit.
    QString big = QString(100000, u'ñ') + QStringLiteral("€");
    c.execute("update T set BT = ? where ID = 3", {big});
    EXPECT_EQ(c.selectValue("select BT from T where ID = 3").toString(), big);
}

TEST_F(TextTest, AStatementRunsOnlyWithOneValueForEachParameter)
{
    c.execute("insert into T (ID, S, K) values (1, 'uno', 'A')");
    const struct {
        const char *sql;
        QVariantList values;
        int expected;   // parameters of the statement
    } wrong[] = {
        {"insert into T (ID, S, K) values (?, ?, ?)", {2, QStringLiteral("dos")}, 3},
        {"insert into T (ID, S, K) values (?, ?, ?)", {}, 3},
        {"insert into T (ID, S) values (?, ?)", {2, QStringLiteral("dos"), QStringLiteral("sobra")}, 2},
        {"update T set S = :s where ID = :id", {QStringLiteral("x")}, 2},
        {"select count(*) from T where ID = ?", {}, 1},
        {"select count(*) from T", {1}, 0},
    };
    for (const auto &k : wrong) {
        QString sql = QString::fromLatin1(k.sql);
        try {
            c.execute(sql, k.values);
            ADD_FAILURE() << "ran " << k.sql << " with " << k.values.size() << " values";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.has(db::code::ParameterCount)) << k.sql;
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("La instrucción tiene %1 parámetros y recibió %2 valores")
                                                   .arg(k.expected)
                                                   .arg(k.values.size())))
                << e.message().toStdString();
        }
        EXPECT_THROW(c.select(sql, k.values), db::DbError) << k.sql;
        EXPECT_THROW(c.selectOne(sql, k.values), db::DbError) << k.sql;
        EXPECT_THROW(c.selectValue(sql, k.values), db::DbError) << k.sql;
    }
    // Nothing ran: the row is as it was and no other came.
    EXPECT_EQ(c.selectValue("select list(ID || S || coalesce(K, '-')) from T").toString(), QStringLiteral("1unoA"));

    // An explicit QVariant() is a NULL, and is one of the values.
    c.execute("insert into T (ID, S, K) values (?, ?, ?)", {2, QVariant(), QVariant()});
    EXPECT_EQ(c.selectValue("select count(*) from T where ID = 2 and S is null and K is null").toInt(), 1);
    // A name used twice is one parameter position each time: two values.
    EXPECT_EQ(c.selectValue("select count(*) from T where ID = :id or ID = :id + :uno", {1, 1, 1}).toInt(), 2);

    // The same rule for a prepared statement and for a cached query.
    db::Transaction tr(c);
    db::Statement s(tr, "select S from T where ID = ? and K = ?");
    EXPECT_THROW(s.bindAll({1}), db::DbError);
    s.bindAll({1, QStringLiteral("A")});
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toString(), QStringLiteral("uno"));
    s.closeCursor();
    tr.commit();
    db::CachedQuery q(c, QStringLiteral("select S from T where ID = ?"));
    EXPECT_THROW(q.first({}), db::DbError);
    EXPECT_EQ(q.first({1}).value(0).toString(), QStringLiteral("uno"));
}

}  // namespace
