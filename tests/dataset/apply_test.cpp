// Writing the change log back: both apply modes, original keys, generated statements.

#include "dataset_fixture.h"

using db::ClientDataSet;
using db::DataSetError;
using db::Decimal;

namespace {

// Tests that write a ClientDataSet's change log to BODEGA and then check three things: what was
// committed, what stays in the log and which errors were reported. The usual path is to fill the
// table through c, open a set from warehouses(), change rows and post them, call applyUpdates,
// then compare its return value with reports, changeCount() and the committed rows. The argument
// of applyUpdates picks the mode: 0 writes all or nothing, -1 keeps what succeeds, and a positive
// number commits only while the errors stay within it.
class ApplyTest : public DataSetTest {
protected:
    // Reads through committed(), which opens a second connection, so rows written by a transaction
    // that was rolled back or is still open do not show up here.
    QStringList committedCodes()
    {
        QStringList out;
        for (const db::Row &r : committed(QStringLiteral("select BODE_COD from BODEGA order by BODE_COD")))
            out << r.value(0).toString();
        return out;
    }

    // Fills only the two not null columns, leaving the others null. A failed ASSERT leaves this
    // helper but not the calling test, which is why callers that depend on the row count check
    // changeCount() or the saved rows afterwards.
    void appendWarehouse(ClientDataSet &ds, const QString &code, const QString &name)
    {
        ASSERT_TRUE(ds.append());
        ds.setValue("BODE_COD", code);
        ds.setValue("BODE_NOM", name);
        ASSERT_TRUE(ds.post());
    }
};

// Ten new rows, one of them with the key of a row already there.
class TenNewRowsOneDuplicate : public ApplyTest, public ::testing::WithParamInterface<int> {};

// The database holds B05 before the set adds B01 to B10, so exactly one insert breaks the primary
// key. Both modes must report that error in the same way; they differ in what is saved and what
// stays in the log.
TEST_P(TenNewRowsOneDuplicate, FailsAsTheModeSays)
{
    const int maxErrors = GetParam();
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('B05', 'Ya estaba')");
    auto ds = warehouses();
    // The condition is false for every row, so the set opens empty. It never sees the stored B05,
    // the clash arises only in the database, and the counts below cover just the ten new rows.
    ds->setCommandText(QStringLiteral("select * from BODEGA where 1 = 0"));
    ASSERT_TRUE(ds->open());
    // The number is padded to two digits: 5 gives B05, the key already taken, and 10 gives B10.
    for (int i = 1; i <= 10; ++i)
        appendWarehouse(*ds, QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("Nueva %1").arg(i));
    ASSERT_EQ(ds->changeCount(), 10);

    EXPECT_EQ(ds->applyUpdates(maxErrors), 1);

    // One report for one bad row, although the failed log still holds ten changes in the
    // all-or-nothing mode.
    ASSERT_EQ(reports.size(), 1u);
    const DataSetError &e = reports[0];
    EXPECT_EQ(e.kind, DataSetError::Apply);
    EXPECT_TRUE(e.has(db::code::UniqueKeyViolation)) << e.message.toStdString();
    EXPECT_EQ(e.provider, QStringLiteral("TBodega"));
    EXPECT_EQ(e.providerTable(), QStringLiteral("Bodega"));
    EXPECT_EQ(e.dataSet, QStringLiteral("CBodega"));
    EXPECT_EQ(e.change, DataSetError::Inserted);
    // The report carries the values of the row that failed, so the name is the fifth new one and
    // not 'Ya estaba'.
    EXPECT_EQ(e.value("BODE_COD").toString(), QStringLiteral("B05"));
    EXPECT_EQ(e.value("BODE_NOM").toString(), QStringLiteral("Nueva 5"));

    if (maxErrors == 0) {
        // All or nothing: nothing of the ten, the log whole, the rows still unsaved in memory.
        EXPECT_EQ(committedCodes(), QStringList{"B05"});
        EXPECT_EQ(ds->changeCount(), 10);
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(ds->rowChange(r), DataSetError::Inserted);
    } else {
        // Keep what succeeds: nine saved, the duplicate alone left in the log.
        EXPECT_EQ(committedCodes().size(), 10);
        // Nine and not ten: the stored B05 keeps its name 'Ya estaba', which this filter skips
        // while the count of codes above includes it.
        EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM starting with 'Nueva'"), 9);
        EXPECT_EQ(ds->changeCount(), 1);
        ASSERT_TRUE(ds->locate("BODE_COD", "B05"));
        EXPECT_EQ(ds->rowChange(ds->currentRow()), DataSetError::Inserted);
        // Applied rows stay in the set, so it still shows ten rows with only one of them pending.
        EXPECT_EQ(ds->recordCount(), 10);
    }

    // Mended, the rest goes in and the log empties.
    reports.clear();
    // The rejected row can be edited in place. With B11 as its key nothing clashes any more, and
    // the second apply writes all ten rows in one mode and just this one in the other.
    ASSERT_TRUE(ds->locate("BODE_COD", "B05"));
    ds->setValue("BODE_COD", "B11");
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(ds->applyUpdates(maxErrors), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(ds->changeCount(), 0);
    // Both modes end alike: the stored B05 plus the ten new rows, B01 to B04 and B06 to B11.
    EXPECT_EQ(committedCodes().size(), 11);
}

// The generator replaces the numeric suffix of each test name. GoogleTest accepts only letters,
// digits and underscores there, so a bare -1 could not be used.
INSTANTIATE_TEST_SUITE_P(Modes, TenNewRowsOneDuplicate, ::testing::Values(0, -1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 0 ? std::string("AllOrNothing") : std::string("KeepWhatSucceeds");
                         });

// B03 and B07 are taken, so ten inserts always meet two errors. With a limit of 1 the second error
// goes over it and nothing is saved; with a limit of 2 both are tolerated, eight rows are
// committed and two stay in the log.
TEST_F(ApplyTest, ErrorLimitAboveZeroCommitsOnlyWithinTheLimit)
{
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('B03', 'Ya')");
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('B07', 'Ya')");
    struct Case {
        int maxErrors;
        int saved;       // new rows in the database afterwards
        int leftInLog;
    };
    for (const Case &k : {Case{1, 0, 10}, Case{2, 8, 2}}) {
        SCOPED_TRACE(k.maxErrors);
        reports.clear();
        // Returns the table to the two 'Ya' rows before each case, so that rows saved by one case
        // cannot clash with the inserts of the next.
        c.execute("delete from BODEGA where BODE_NOM <> 'Ya'");
        auto ds = warehouses();
        ds->setCommandText(QStringLiteral("select * from BODEGA where 1 = 0"));
        ASSERT_TRUE(ds->open());
        for (int i = 1; i <= 10; ++i)
            appendWarehouse(*ds, QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("N%1").arg(i));
        // Two errors come back in both cases: the one that goes over the limit is counted and
        // reported as well.
        EXPECT_EQ(ds->applyUpdates(k.maxErrors), 2);
        EXPECT_EQ(reports.size(), 2u);
        EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM <> 'Ya'"), k.saved);
        EXPECT_EQ(ds->changeCount(), k.leftInLog);
    }
}

// An update or delete has to search for the key the database still holds, not the one in memory.
// Had B02 been looked for as C02, no row would match and the change would be reported as an error.
TEST_F(ApplyTest, UpdatesAndDeletesFindRowsByTheirOriginalKeys)
{
    addWarehouses(4);
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    // B01: a plain change. B02: its key changes. B03: deleted after a change of key. B04: deleted.
    ds->locate("BODE_COD", "B01");
    ds->setValue("BODE_NOM", "Renombrada");
    ds->post();
    ds->locate("BODE_COD", "B02");
    ds->setValue("BODE_COD", "C02");
    ds->setValue("BODE_DIR", "Calle 2");
    ds->post();
    ds->locate("BODE_COD", "B03");
    ds->setValue("BODE_COD", "C03");
    // Posting the new key first makes this a pending modification, which the remove below turns
    // into a deletion. The database never saw C03, so the delete must look for B03.
    ds->post();
    ds->remove();
    ds->locate("BODE_COD", "B04");
    ds->remove();
    // One change per row, not per post: B03 was modified and then removed, yet it counts once.
    EXPECT_EQ(ds->changeCount(), 4);

    EXPECT_EQ(ds->applyUpdates(0), 0);
    // The message after << is evaluated only when the check fails, so reports[0] is not touched
    // while reports is empty.
    EXPECT_TRUE(reports.empty()) << reports[0].message.toStdString();
    EXPECT_EQ(ds->changeCount(), 0);
    const auto rows = committed(QStringLiteral("select BODE_COD, BODE_NOM, BODE_DIR, BODE_CUPO from BODEGA order by 1"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("B01"));
    EXPECT_EQ(rows[0].text(1), QStringLiteral("Renombrada"));
    EXPECT_EQ(rows[1].text(0), QStringLiteral("C02"));
    EXPECT_EQ(rows[1].text(1), QStringLiteral("Bodega 2"));
    EXPECT_EQ(rows[1].text(2), QStringLiteral("Calle 2"));
    // The quota was never edited and keeps the value from addWarehouses: 2 * 100 = 200.
    EXPECT_EQ(rows[1].value(3).value<Decimal>(), Decimal(200));

    // The applied values are the new originals: the renamed key is found by its new value.
    ds->locate("BODE_COD", "C02");
    ds->setValue("BODE_NOM", "Otra vez");
    ds->post();
    // Had the original stayed B02 after the first apply, this second update would search for a row
    // that no longer exists.
    EXPECT_EQ(ds->oldValue("BODE_COD").toString(), QStringLiteral("C02"));
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_COD = 'C02' and BODE_NOM = 'Otra vez'"), 1);
}

// An applied insert must stop counting as new. The later edit is then a modification, and removing
// the row must send a delete to the database instead of merely dropping a pending insert.
TEST_F(ApplyTest, NewRowsAppliedBecomeOrdinaryRows)
{
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    appendWarehouse(*ds, "N1", "Nueva");
    EXPECT_EQ(ds->applyUpdates(0), 0);
    ds->setValue("BODE_NOM", "Cambiada");
    ds->post();
    EXPECT_EQ(ds->rowChange(0), DataSetError::Modified);
    // The edit above was not applied yet, so the removal takes its place and the next apply
    // deletes N1, leaving the table empty.
    ds->remove();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_TRUE(committedCodes().isEmpty());
}

// Quotes, accents, text that looks like SQL and text that looks like parameter markers must all be
// stored as plain data, character for character.
TEST_F(ApplyTest, TextGoesInIntactWhateverItHolds)
{
    const QString texts[] = {
        QStringLiteral("O'Brien's"),
        QStringLiteral("Compañía"),
        QStringLiteral("Ñandú Ltda. ¿ü? «5°»"),
        QStringLiteral("''"),
        QStringLiteral("a\"b"),
        QStringLiteral("x'); delete from BODEGA; --"),
        QStringLiteral(":nom ?"),
    };
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    int n = 0;
    for (const QString &t : texts)
        appendWarehouse(*ds, QStringLiteral("T%1").arg(++n), t);
    ASSERT_EQ(ds->applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();

    // As the engine holds it, and as a fresh set reads it back.
    n = 0;
    for (const QString &t : texts) {
        QString code = QStringLiteral("T%1").arg(++n);
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(committed(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {code})[0].text(0), t);
        // Here the text is the search value, so the engine itself must find it equal to what it
        // stored.
        EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM = ?", {t}), 1);
    }
    // T2 is 'Compañía', 8 characters but 10 bytes in UTF-8. A length of 10 would mean that each
    // accented letter had been stored as two characters.
    EXPECT_EQ(countOf("select char_length(BODE_NOM) from BODEGA where BODE_COD = 'T2'"), 8);

    auto again = warehouses();
    ASSERT_TRUE(again->open());
    ASSERT_TRUE(again->locate("BODE_NOM", QStringLiteral("Compañía")));
    // And back through an update keyed by a text with a quote.
    ASSERT_TRUE(again->locate("BODE_NOM", QStringLiteral("O'Brien's")));
    // The row is found by its original key, T1; the quoted text is the new key value that the
    // update writes.
    again->setValue("BODE_COD", "O'B");
    again->post();
    ASSERT_EQ(again->applyUpdates(0), 0);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_COD = ?", {QStringLiteral("O'B")}), 1);
}

// The set still holds a null address when it saves the name. Sending every column would overwrite
// the other user's address, and comparing every old value would refuse the update; neither may
// happen.
TEST_F(ApplyTest, UpdateSendsOnlyTheChangedColumns)
{
    addWarehouses(1);
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    // Meanwhile another user changes the address of the same row.
    {
        db::Connection other(QStringLiteral("other"));
        other.params() = tdb.params();
        other.open();
        other.execute("update BODEGA set BODE_DIR = 'De otro usuario' where BODE_COD = 'B01'");
    }
    ds->setValue("BODE_NOM", "Mía");
    ds->post();
    ASSERT_EQ(ds->applyUpdates(0), 0);
    const auto row = committed(QStringLiteral("select BODE_NOM, BODE_DIR from BODEGA"))[0];
    EXPECT_EQ(row.text(0), QStringLiteral("Mía"));
    EXPECT_EQ(row.text(1), QStringLiteral("De otro usuario"));
}

// BODE_ACT is declared with default 'S'. SQL uses a default only when the insert omits the column,
// so an explicit null would be stored as null.
TEST_F(ApplyTest, NewRowsLeaveNullColumnsToTheDatabaseDefaults)
{
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    appendWarehouse(*ds, "D1", "Con valor por omisión");
    ASSERT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(committed(QStringLiteral("select BODE_ACT from BODEGA where BODE_COD = 'D1'"))[0].text(0),
              QStringLiteral("S"));
}

// Only columns that belong to the update table and are still marked updatable may reach the
// statements. CIUD_NOM and MAYUS are not columns of BODEGA, so naming either would make the
// statement fail.
TEST_F(ApplyTest, JoinedComputedAndNotUpdatableColumnsAreLeftOut)
{
    addWarehouses(2);
    c.execute("update BODEGA set CIUD_COD = 'BOG'");
    auto ds = warehouses();
    ds->setCommandText(QStringLiteral(
        "select B.BODE_COD, B.BODE_NOM as NOMBRE, B.CIUD_COD, B.BODE_DIR, C.CIUD_NOM, upper(B.BODE_NOM) as MAYUS "
        "from BODEGA B left join CIUDAD C on C.CIUD_COD = B.CIUD_COD order by B.BODE_COD"));
    ASSERT_TRUE(ds->open());
    ds->setUpdatable("BODE_DIR", false);

    ds->setValue("NOMBRE", "Por alias");            // written to BODE_NOM
    ds->setValue("CIUD_NOM", "No se escribe");      // another table
    ds->setValue("MAYUS", "NO SE ESCRIBE");         // an expression
    ds->setValue("BODE_DIR", "Tampoco");            // marked in code
    ds->post();
    ASSERT_TRUE(ds->append());
    ds->setValue("BODE_COD", "B03");
    ds->setValue("NOMBRE", "Nueva");
    ds->setValue("CIUD_COD", "MED");
    ds->setValue("CIUD_NOM", "Medellín");
    ds->post();

    EXPECT_EQ(ds->applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();
    // addWarehouses leaves BODE_DIR null, so a null here shows that the edited address was not
    // sent.
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_COD = 'B01' and BODE_NOM = 'Por alias' "
                      "and BODE_DIR is null"), 1);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_COD = 'B03' and BODE_NOM = 'Nueva'"), 1);
    EXPECT_EQ(countOf("select count(*) from CIUDAD where CIUD_NOM = 'No se escribe'"), 0);
}

// No key fields are set, so they come from the table's primary key, PEDI_NUM and LINEA together.
// With PEDI_NUM alone, the update and the delete would each hit all three lines of the order.
TEST_F(ApplyTest, KeyFieldsComeFromThePrimaryKeyWhenNotGiven)
{
    c.execute("insert into PEDIDO values (1, 'Cliente', null)");
    c.execute("insert into PEDIDO_DET values (1, 1, 'A', 1)");
    c.execute("insert into PEDIDO_DET values (1, 2, 'B', 2)");
    c.execute("insert into PEDIDO_DET values (1, 3, 'C', 3)");
    ClientDataSet ds(c, QStringLiteral("CLineas"));
    ds.setProviderName(QStringLiteral("TLineas"));
    ds.setErrorHandler(recorder());
    ds.setCommandText(QStringLiteral("select * from PEDIDO_DET order by LINEA"));
    // Lower case on purpose: the table was created unquoted, so the engine keeps its name as
    // PEDIDO_DET and the key lookup has to cope with the difference.
    ds.setUpdateTable(QStringLiteral("pedido_det"));
    ASSERT_TRUE(ds.open());
    ds.setCurrentRow(1);
    ds.setValue("CANT", "20");
    ds.post();
    ds.setCurrentRow(2);
    ds.remove();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();
    const auto rows = committed(QStringLiteral("select LINEA, CANT from PEDIDO_DET order by LINEA"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(1).value<Decimal>(), Decimal(1));
    EXPECT_EQ(rows[1].value(1).value<Decimal>(), Decimal(20));
}

// A statement that matches no row is no error for the engine, so the set itself must notice it.
// That is why these reports carry a message but no codes.
TEST_F(ApplyTest, RowChangedOrDeletedByAnotherUserIsReported)
{
    addWarehouses(3);
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    c.execute("delete from BODEGA where BODE_COD in ('B01', 'B02')");
    ds->setValue("BODE_NOM", "Ya no está");
    ds->post();
    ds->next();
    ds->remove();
    // Removing B02 left B01 and B03 in the set, so index 1 is now B03.
    ds->setCurrentRow(1);   // B03
    ds->setValue("BODE_NOM", "Sí está");
    ds->post();

    EXPECT_EQ(ds->applyUpdates(-1), 2);
    ASSERT_EQ(reports.size(), 2u);
    for (const DataSetError &e : reports) {
        EXPECT_EQ(e.message, QStringLiteral("Record not found or changed by another user"));
        EXPECT_TRUE(e.codes.isEmpty());
    }
    EXPECT_EQ(reports[0].change, DataSetError::Modified);
    EXPECT_EQ(reports[1].change, DataSetError::Deleted);
    EXPECT_EQ(ds->changeCount(), 2);
    // With -1 the two lost rows do not hold back B03, which is saved while they stay in the log.
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM = 'Sí está'"), 1);
}

// B01 alone would go in, but B02 is taken. The exception must come only after the rollback, so the
// second connection sees just the stored B02, and both inserts stay in the log for another try.
TEST_F(ApplyTest, WithoutAHandlerTheErrorIsThrownAfterTheRollback)
{
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('B02', 'Ya')");
    auto ds = warehouses(false);
    ASSERT_TRUE(ds->open());
    appendWarehouse(*ds, "B01", "Uno");
    appendWarehouse(*ds, "B02", "Dos");
    try {
        ds->applyUpdates(0);
        FAIL() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.has(db::code::UniqueKeyViolation));
    }
    EXPECT_EQ(committedCodes(), QStringList{"B02"});
    EXPECT_EQ(ds->changeCount(), 2);
}

TEST_F(ApplyTest, DefaultHandlerServesSetsWithoutTheirOwn)
{
    std::vector<DataSetError> seen;
    // The default handler is static and refers to the local vector seen; TearDown clears it so
    // that no later test calls it.
    ClientDataSet::setDefaultErrorHandler([&](const DataSetError &e) { seen.push_back(e); });
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('B01', 'Ya')");
    auto ds = warehouses(false);
    ASSERT_TRUE(ds->open());
    ds->append();
    ds->setValue("BODE_COD", "B01");
    // BODE_NOM is not null and still has no value, so the post is refused and reported. The row
    // stays in edit, which lets the next lines complete it and reach the key error.
    EXPECT_FALSE(ds->post());
    ds->setValue("BODE_NOM", "Repetida");
    ds->post();
    EXPECT_EQ(ds->applyUpdates(-1), 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, DataSetError::Post);
    EXPECT_EQ(seen[1].kind, DataSetError::Apply);
    EXPECT_TRUE(seen[1].has(db::code::UniqueKeyViolation));
}

TEST_F(ApplyTest, ApplyPostsTheRowBeingEditedFirst)
{
    addWarehouses(1);
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    ds->setValue("BODE_NOM", "Sin post");
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(ds->state(), ClientDataSet::Browse);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM = 'Sin post'"), 1);

    // A row that cannot be posted is not applied either.
    ds->setValue("BODE_NOM", "");
    // The refused post is the one error returned. Its kind, Post, tells it apart from a statement
    // the database rejected.
    EXPECT_EQ(ds->applyUpdates(0), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Post);
}

// An empty log gives 0 in either mode, and so does a set that was never opened.
TEST_F(ApplyTest, NothingToApplyTouchesNothing)
{
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(ds->applyUpdates(-1), 0);
    ClientDataSet closed(c, QStringLiteral("CCerrado"));
    EXPECT_EQ(closed.applyUpdates(0), 0);
}

// Missing information must give an Apply error and leave both log and table as they were, even
// where a guess looks easy, such as a select over a single table or a table with a single row.
TEST_F(ApplyTest, SetWithoutUpdateTableOrKeyReportsInsteadOfGuessing)
{
    addWarehouses(1);
    ClientDataSet ds(c, QStringLiteral("CSinTabla"));
    ds.setErrorHandler(recorder());
    ds.setCommandText(QStringLiteral("select * from BODEGA"));
    ASSERT_TRUE(ds.open());
    ds.setValue("BODE_NOM", "X");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Apply);
    EXPECT_EQ(ds.changeCount(), 1);

    // A table without a primary key and no key fields given.
    reports.clear();
    c.runScript("create table SIN_LLAVE (A integer, B varchar(10));");
    c.execute("insert into SIN_LLAVE values (1, 'x')");
    ClientDataSet free(c, QStringLiteral("CSinLlave"));
    free.setErrorHandler(recorder());
    free.setCommandText(QStringLiteral("select * from SIN_LLAVE"));
    free.setUpdateTable(QStringLiteral("SIN_LLAVE"));
    ASSERT_TRUE(free.open());
    free.remove();
    EXPECT_EQ(free.applyUpdates(-1), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(countOf("select count(*) from SIN_LLAVE"), 1);
}

}  // namespace
