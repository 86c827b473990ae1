// The program's retry of a write that met another user's: what runs again, when, and when it gives
// up. The conflicts are real ones: another connection changes the row and commits while the work
// waits for it.

#include "platform/db/retry.h"
#include "support/espera.h"
#include "support/tempdb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// VALOR starts at 0, and the totals expected by the tests are counted from there.
const char *kEsquemaReintento = R"(
create table CONTADOR (
  ID integer not null primary key,
  VALOR integer not null
);
insert into CONTADOR values (1, 0);
)";

class RetryTest : public ::testing::Test {
protected:
    TempDatabase tdb{QString::fromLatin1(kEsquemaReintento)};
    db::Connection &c = tdb.connection();
    // A second attachment to the same database: it provokes the conflicts and reads the results.
    db::Connection otra{QStringLiteral("otra")};
    // The engine's number for c's attachment, by which chocar() watches for its wait.
    qint64 attachment = 0;

    void SetUp() override
    {
        otra.params() = tdb.params();
        otra.open();
        attachment = c.selectValue("select current_connection from RDB$DATABASE").toLongLong();
    }

    // Reads through the other connection, so it sees what c has committed and not what c still
    // holds in an open transaction.
    int valor() { return otra.selectValue("select VALOR from CONTADOR where ID = 1").toInt(); }

    // Inside the work: the other connection changes the row and keeps it; once `update` is waiting
    // for it, the other one commits, and the waiting statement is refused with an update conflict.
    void chocar(db::Transaction &tr, const char *update)
    {
        // From here until t1 commits, the row is locked by an uncommitted change.
        db::Transaction t1(otra);
        db::Statement s1(t1, "update CONTADOR set VALOR = VALOR + 1 where ID = 1");
        s1.execute();
        // The watcher needs its own connection: c will be blocked in its update, and otra is
        // holding t1.
        db::Connection mira(QStringLiteral("mira"));
        mira.params() = tdb.params();
        mira.open();
        // Taken before the update starts, so that the wait it causes can be told from earlier
        // ones.
        const qint64 antes = esperas_de(mira, attachment);
        std::atomic<bool> esperando{false};
        // A separate thread is needed because execute() below blocks this one until t1 ends. The
        // commit follows whatever the watch returns, so the update is not left waiting.
        std::thread quien([&, antes] {
            esperando = espere_que_espere(mira, [this] { return attachment; }, antes);
            t1.commit();
        });
        try {
            db::Statement s(tr, QString::fromLatin1(update));
            s.execute();
        } catch (...) {
            // Joined before rethrowing: destroying a joinable std::thread ends the program, and
            // the thread still uses t1 and mira by reference.
            quien.join();
            throw;
        }
        quien.join();
        ADD_FAILURE() << "the update was not refused";
    }
};

TEST_F(RetryTest, ReturnsWhatTheWorkReturnsAndCommitsIt)
{
    int veces = 0;
    int leido = db::retryOnConflict(c, [&](db::Transaction &tr) {
        ++veces;
        db::Statement s(tr, "update CONTADOR set VALOR = VALOR + 5 where ID = 1 returning VALOR");
        s.execute();
        return s.value(0).toInt();
    });
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(leido, 5);
    EXPECT_EQ(valor(), 5);

    // A work that returns nothing.
    db::retryOnConflict(c, [&](db::Transaction &tr) {
        db::Statement s(tr, "insert into CONTADOR values (2, 7)");
        s.execute();
    });
    EXPECT_EQ(otra.selectValue("select VALOR from CONTADOR where ID = 2").toInt(), 7);
}

TEST_F(RetryTest, AnErrorThatIsNoConflictIsThrownAtOnceAndNothingStays)
{
    int veces = 0;
    try {
        // The update succeeds and the insert then repeats key 1, so the error arrives with a
        // change already pending in the transaction.
        db::retryOnConflict(c, [&](db::Transaction &tr) {
            ++veces;
            db::Statement a(tr, "update CONTADOR set VALOR = 100 where ID = 1");
            a.execute();
            db::Statement b(tr, "insert into CONTADOR values (1, 1)");
            b.execute();
        });
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.has(db::code::UniqueKeyViolation)) << e.message().toStdString();
        EXPECT_FALSE(db::isConflict(e));
    }
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(valor(), 0) << "the work's first statement was rolled back with it";
}

TEST_F(RetryTest, AConflictRunsTheWorkAgainInANewTransactionThatSeesTheOthersRow)
{
    int veces = 0;
    QList<int> codigos;
    int leido = db::retryOnConflict(c, [&](db::Transaction &tr) {
        // Only the first run collides. The other connection leaves VALOR at 1, and the second run,
        // in its new transaction, adds 100 to that: 101.
        if (++veces == 1) {
            try {
                chocar(tr, "update CONTADOR set VALOR = VALOR + 100 where ID = 1");
            } catch (const db::DbError &e) {
                // The codes are kept for the check below, and the error is rethrown because
                // retryOnConflict() has to see it to try again.
                codigos = e.codes();
                throw;
            }
        }
        db::Statement s(tr, "update CONTADOR set VALOR = VALOR + 100 where ID = 1 returning VALOR");
        s.execute();
        return s.value(0).toInt();
    });
    // The engine may report the collision under either code, so one of them is enough.
    EXPECT_TRUE(codigos.contains(db::code::UpdateConflict) || codigos.contains(db::code::Deadlock));
    EXPECT_EQ(veces, 2);
    EXPECT_EQ(leido, 101);
    EXPECT_EQ(valor(), 101);
}

TEST_F(RetryTest, GivesUpWithTheConflictAfterItsAttempts)
{
    int veces = 0;
    try {
        // All three runs collide. In each one the other connection commits its +1 and the work's
        // +100 is refused, so VALOR ends at 3.
        db::retryOnConflict(c, [&](db::Transaction &tr) {
            ++veces;
            chocar(tr, "update CONTADOR set VALOR = VALOR + 100 where ID = 1");
        }, 3);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(db::isConflict(e)) << e.message().toStdString();
    }
    EXPECT_EQ(veces, 3);
    EXPECT_EQ(valor(), 3) << "only the other connection's changes";
}

TEST(RetryCodes, ConflictsAreUpdateConflictsDeadlocksAndLockConflicts)
{
    // One conflict code in the list is enough, alone or beside another; a duplicate key or an
    // empty list is no conflict.
    EXPECT_TRUE(db::isConflict(db::DbError(QStringLiteral("x"), {db::code::Deadlock, db::code::UpdateConflict})));
    EXPECT_TRUE(db::isConflict(db::DbError(QStringLiteral("x"), {db::code::Deadlock})));
    EXPECT_TRUE(db::isConflict(db::DbError(QStringLiteral("x"), {db::code::LockConflict})));
    EXPECT_FALSE(db::isConflict(db::DbError(QStringLiteral("x"), {db::code::UniqueKeyViolation, db::code::NoDup})));
    EXPECT_FALSE(db::isConflict(db::DbError(QStringLiteral("x"), {})));
}

}  // namespace
