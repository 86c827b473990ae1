// All-or-nothing writes that meet another user's: the second writer of a row waits for the first,
// is refused with an update conflict once the first commits, and the record set writes its whole
// change log again in a new transaction. The conflicts are real ones: a second connection holds the
// row and commits while the apply waits for it.

#include "dataset_fixture.h"

#include "platform/db/retry.h"
#include "support/espera.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace conflicto_dataset {

class ConflictTest : public DataSetTest {
protected:
    db::Connection otra{QStringLiteral("otra")};
    db::Connection mira{QStringLiteral("mira")};
    qint64 attachment = 0;

    void SetUp() override
    {
        otra.params() = tdb.params();
        otra.open();
        mira.params() = tdb.params();
        mira.open();
        attachment = c.selectValue("select current_connection from RDB$DATABASE").toLongLong();
        addWarehouses(3);
    }

    // The other connection changes B02 and keeps it; a thread commits it once a statement of ours
    // waits for the row (the engine counts the wait), so that statement is refused with a conflict.
    std::thread sostenga(db::Transaction &t1, std::atomic<bool> &listo)
    {
        db::Statement s1(t1, "update BODEGA set BODE_NOM = 'De la otra' where BODE_COD = 'B02'");
        s1.execute();
        const qint64 antes = esperas_de(mira, attachment);
        return std::thread([this, &t1, &listo, antes] {
            espere_que_espere(mira, [this] { return attachment; }, antes);
            t1.commit();
            listo = true;
        });
    }

    // Three changes: a new warehouse, B01 and B02 renamed.
    void cambios(db::ClientDataSet &ds)
    {
        ASSERT_TRUE(ds.open());
        ASSERT_TRUE(ds.append());
        ds.setValue("BODE_COD", QStringLiteral("B09"));
        ds.setValue("BODE_NOM", QStringLiteral("Nueva"));
        ASSERT_TRUE(ds.post());
        ASSERT_EQ(ds.changeCount(), 1);
        ASSERT_TRUE(ds.locate("BODE_COD", QStringLiteral("B01")));
        ds.setValue("BODE_NOM", QStringLiteral("Uno nuevo"));
        ASSERT_TRUE(ds.post());
        ASSERT_EQ(ds.changeCount(), 2);
        ASSERT_TRUE(ds.locate("BODE_COD", QStringLiteral("B02")));
        ds.setValue("BODE_NOM", QStringLiteral("Dos nuevo"));
        ASSERT_TRUE(ds.post());
        ASSERT_EQ(ds.changeCount(), 3);
    }

    QString nombre(const char *bodega)
    {
        const auto filas = committed(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"),
                                     {QString::fromLatin1(bodega)});
        return filas.isEmpty() ? QString() : filas.first().value(0).toString();
    }
};

TEST_F(ConflictTest, AConflictWritesTheWholeLogAgainInANewTransaction)
{
    auto ds = warehouses();
    ds->setConflictAttempts(3);
    cambios(*ds);
    db::Transaction t1(otra);
    std::atomic<bool> listo{false};
    std::thread hilo = sostenga(t1, listo);
    const int fallas = ds->applyUpdates(0);
    hilo.join();
    EXPECT_TRUE(listo);
    EXPECT_EQ(fallas, 0);
    EXPECT_TRUE(reports.empty()) << "the user sees nothing of the first attempt";
    EXPECT_EQ(ds->lastApplyAttempts(), 2);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(nombre("B01"), QStringLiteral("Uno nuevo"));
    EXPECT_EQ(nombre("B02"), QStringLiteral("Dos nuevo")) << "written over the other's, once it was committed";
    EXPECT_EQ(nombre("B09"), QStringLiteral("Nueva"));
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_COD = 'B09'"), 1) << "the insert ran once";
}

TEST_F(ConflictTest, WithoutRetriesTheConflictIsReportedNothingIsWrittenAndTheLogStaysWhole)
{
    auto ds = warehouses();
    cambios(*ds);
    db::Transaction t1(otra);
    std::atomic<bool> listo{false};
    std::thread hilo = sostenga(t1, listo);
    const int fallas = ds->applyUpdates(0);
    hilo.join();
    EXPECT_EQ(fallas, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].has(db::code::UpdateConflict) || reports[0].has(db::code::Deadlock));
    EXPECT_EQ(ds->lastApplyAttempts(), 1);
    EXPECT_EQ(ds->changeCount(), 3);
    EXPECT_EQ(nombre("B01"), QStringLiteral("Bodega 1")) << "the attempt was rolled back";
    EXPECT_EQ(nombre("B09"), QString());
    // The same log, applied again now that nobody holds the row, goes in whole.
    reports.clear();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(nombre("B02"), QStringLiteral("Dos nuevo"));
    EXPECT_EQ(nombre("B09"), QStringLiteral("Nueva"));
}

TEST_F(ConflictTest, AnErrorThatIsNoConflictIsNotRetried)
{
    auto ds = warehouses();
    ds->setConflictAttempts(5);
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->append());
    ds->setValue("BODE_COD", QStringLiteral("B01"));   // the key of a row already there
    ds->setValue("BODE_NOM", QStringLiteral("Repetida"));
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(ds->applyUpdates(0), 1);
    EXPECT_EQ(ds->lastApplyAttempts(), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(db::isConflict(db::DbError(QString(), reports[0].codes)));
    EXPECT_EQ(ds->changeCount(), 1);
}

}  // namespace conflicto_dataset
