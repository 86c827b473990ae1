// Navigation, editing states, posting checks and the change log (nothing applied here).

#include "dataset_fixture.h"

using db::ClientDataSet;
using db::DataSetError;
using db::Decimal;

namespace {

// Each test starts on an open set of five warehouses, B01 to B05, with the cursor on B01 and
// errors collected in reports. Changes go from the edit buffer to the change log on post(), and
// from there the tests undo, merge or count them. The database is changed in SetUp alone, so the
// original values stay known.
class EditTest : public DataSetTest {
protected:
    std::unique_ptr<ClientDataSet> ds;

    void SetUp() override
    {
        addWarehouses(5);
        // B01 and B02 get a city and the other three stay null, which gives locate() both a
        // two-field match and a null to find.
        c.execute("update BODEGA set CIUD_COD = 'BOG' where BODE_COD in ('B01', 'B02')");
        // A name of two words with capitals serves the partial and the case-insensitive searches;
        // the other names follow the pattern "Bodega n".
        c.execute("update BODEGA set BODE_NOM = 'Central Norte' where BODE_COD = 'B04'");
        ds = warehouses();
        ASSERT_TRUE(ds->open());
    }

    // Goes through the model interface, as a view would, so it also checks that rows and columns
    // agree with the fields. BODE_COD has to be visible, since a hidden field has no column.
    QStringList codes()
    {
        QStringList out;
        int col = ds->columnOfField("BODE_COD");
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->data(ds->index(r, col)).toString();
        return out;
    }
};

TEST_F(EditTest, NavigationMovesAndSetsBofAndEof)
{
    // Each step starts where the one before it left the cursor, so the order of the table matters.
    // moved is the expected result of the call.
    struct Step {
        const char *what;
        std::function<bool(ClientDataSet &)> move;
        bool moved;
        int recNo;
        bool bof, eof;
    };
    // Reaching row 1 with prior() does not set bof; it takes a prior() that fails there, a first()
    // or opening the set. In the same way last() sets eof at once.
    const Step steps[] = {
        {"opened", [](ClientDataSet &) { return true; }, true, 1, true, false},
        {"next", [](ClientDataSet &d) { return d.next(); }, true, 2, false, false},
        {"prior", [](ClientDataSet &d) { return d.prior(); }, true, 1, false, false},
        {"prior at the first row", [](ClientDataSet &d) { return d.prior(); }, false, 1, true, false},
        {"last", [](ClientDataSet &d) { return d.last(); }, true, 5, false, true},
        {"next at the last row", [](ClientDataSet &d) { return d.next(); }, false, 5, false, true},
        {"prior from the end", [](ClientDataSet &d) { return d.prior(); }, true, 4, false, false},
        {"first", [](ClientDataSet &d) { return d.first(); }, true, 1, true, false},
        {"to row 3", [](ClientDataSet &d) { return d.setCurrentRow(2); }, true, 3, false, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.move(*ds), s.moved);
        EXPECT_EQ(ds->recNo(), s.recNo);
        // recNo() counts from 1 and currentRow() from 0, so row 3 is index 2.
        EXPECT_EQ(ds->currentRow(), s.recNo - 1);
        EXPECT_EQ(ds->bof(), s.bof);
        EXPECT_EQ(ds->eof(), s.eof);
        EXPECT_EQ(ds->value("BODE_COD").toString(), QStringLiteral("B0%1").arg(s.recNo));
    }
}

TEST_F(EditTest, EmptySetIsBofAndEof)
{
    ds->setCommandText(QStringLiteral("select * from BODEGA where 1 = 0"));
    ASSERT_TRUE(ds->open());
    EXPECT_TRUE(ds->isEmpty());
    EXPECT_TRUE(ds->bof());
    EXPECT_TRUE(ds->eof());
    // Without rows the index is -1 and the record number 0, which keeps the two one apart as
    // everywhere else.
    EXPECT_EQ(ds->currentRow(), -1);
    EXPECT_EQ(ds->recNo(), 0);
    // Reading a known field without a current row gives an invalid QVariant and does not throw.
    EXPECT_FALSE(ds->value("BODE_COD").isValid());
    EXPECT_FALSE(ds->next());
    EXPECT_FALSE(ds->first());
}

TEST_F(EditTest, LocateFindsByFieldValues)
{
    using LO = ClientDataSet::LocateOptions;
    struct Case {
        QStringList fields;
        QVariantList values;
        LO options;
        const char *expected;   // nullptr: not found, the row stays
    };
    // For two fields both values must match the same row: BOG with B02 is found, BOG with B03 is
    // not, because B03 has no city. A null value looks for a null field. The quotas are 100 times
    // the warehouse number, so 300 must lead to B03 whether given as integer, text or Decimal.
    const Case cases[] = {
        {{"BODE_COD"}, {"B03"}, {}, "B03"},
        {{"bode_cod"}, {"B05"}, {}, "B05"},
        {{"BODE_NOM"}, {"central norte"}, {}, nullptr},
        {{"BODE_NOM"}, {"central norte"}, ClientDataSet::CaseInsensitive, "B04"},
        {{"BODE_NOM"}, {"Central"}, ClientDataSet::PartialKey, "B04"},
        {{"BODE_NOM"}, {"central"}, LO(ClientDataSet::PartialKey | ClientDataSet::CaseInsensitive), "B04"},
        {{"CIUD_COD", "BODE_COD"}, {"BOG", "B02"}, {}, "B02"},
        {{"CIUD_COD", "BODE_COD"}, {"BOG", "B03"}, {}, nullptr},
        {{"CIUD_COD"}, {QVariant()}, {}, "B03"},   // the first row without a city
        {{"BODE_CUPO"}, {300}, {}, "B03"},         // an integer compared with a decimal field
        {{"BODE_CUPO"}, {"500"}, {}, "B05"},
        {{"BODE_CUPO"}, {QVariant::fromValue(Decimal(200))}, {}, "B02"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE((k.fields.join(",") + " " + k.values.value(0).toString()).toStdString());
        // Back to B01 before each case, so that a search without a match can be told by the row
        // still being B01.
        ds->setCurrentRow(0);
        bool found = ds->locate(k.fields, k.values, k.options);
        EXPECT_EQ(found, k.expected != nullptr);
        EXPECT_EQ(ds->value("BODE_COD").toString(), QLatin1String(k.expected ? k.expected : "B01"));
    }
}

TEST_F(EditTest, LocateReadsFurtherPacketsUntilItFinds)
{
    ClientDataSet numbers(c, QStringLiteral("CNumero"));
    numbers.setCommandText(QStringLiteral("select N, TXT from NUMERO order by N"));
    ASSERT_TRUE(numbers.open());
    ASSERT_TRUE(numbers.locate("TXT", QStringLiteral("n2222")));
    EXPECT_EQ(numbers.value("N").toInt(), 2222);
    // The search loads whole packets, so the rows behind the one found are in memory too: all 2500
    // of the table, not 2222.
    EXPECT_EQ(numbers.recordCount(), 2500);
}

TEST_F(EditTest, PostedEditIsLoggedWithTheOriginalValues)
{
    // Index 1 is B02, whose stored name "Bodega 2" is the original value the later checks go back
    // to.
    ds->setCurrentRow(1);
    ASSERT_TRUE(ds->edit());
    EXPECT_EQ(ds->state(), ClientDataSet::Edit);
    ds->setValue("BODE_NOM", "Nueva");
    EXPECT_TRUE(ds->isModified());
    EXPECT_EQ(ds->changeCount(), 0) << "nothing is logged before post";
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(ds->state(), ClientDataSet::Browse);
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->rowChange(1), DataSetError::Modified);
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Nueva"));
    EXPECT_EQ(ds->oldValue("BODE_NOM").toString(), QStringLiteral("Bodega 2"));

    // A second edit of the same row is still one change, with the first original values.
    ds->setValue("BODE_NOM", "Otra");
    ds->post();
    // The log keeps one entry per row. Its old values must be those last read from the database,
    // not those of the previous post, or typing the first name again could not clear the change.
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->oldValue("BODE_NOM").toString(), QStringLiteral("Bodega 2"));

    // Typed back to what it was: no change left.
    ds->setValue("BODE_NOM", "Bodega 2");
    ds->post();
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(ds->rowChange(1), DataSetError::None);
}

TEST_F(EditTest, CancelDropsTheEditBuffer)
{
    // setValue() goes into edit state by itself, so no edit() is needed. The typed value can be
    // read at once, before any post.
    ds->setValue("BODE_NOM", "No queda");
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("No queda"));
    ds->cancel();
    EXPECT_EQ(ds->state(), ClientDataSet::Browse);
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Bodega 1"));
    EXPECT_EQ(ds->changeCount(), 0);
}

TEST_F(EditTest, MovingAwayPostsAChangedRow)
{
    ds->setValue("BODE_NOM", "Movida");
    ASSERT_TRUE(ds->next());
    EXPECT_EQ(ds->state(), ClientDataSet::Browse);
    EXPECT_EQ(ds->changeCount(), 1);
    // The cursor is already on the second row, so the first one is read by its index.
    EXPECT_EQ(ds->rowValues(0)[ds->fieldIndex("BODE_NOM")].toString(), QStringLiteral("Movida"));
}

TEST_F(EditTest, InsertAndAppendPlaceTheNewRow)
{
    ds->setCurrentRow(2);
    // insert() puts the new row before the current one and stays on it: the index is still 2, and
    // B03 moves to 3.
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->state(), ClientDataSet::Insert);
    EXPECT_EQ(ds->currentRow(), 2);
    EXPECT_EQ(ds->recordCount(), 6);
    ds->setValue("BODE_COD", "B025");
    ds->setValue("BODE_NOM", "Intermedia");
    ASSERT_TRUE(ds->post());
    // The row stays where it was inserted; posting does not sort the set again.
    EXPECT_EQ(codes(), (QStringList{"B01", "B02", "B025", "B03", "B04", "B05"}));
    EXPECT_EQ(ds->rowChange(2), DataSetError::Inserted);

    ASSERT_TRUE(ds->append());
    // Six rows stand before it, so the appended row has index 6.
    EXPECT_EQ(ds->currentRow(), 6);
    ds->setValue("BODE_COD", "B99");
    ds->setValue("BODE_NOM", "Al final");
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(codes().last(), QStringLiteral("B99"));
    EXPECT_EQ(ds->changeCount(), 2);

    // A cancelled new row leaves nothing behind.
    ds->setCurrentRow(1);
    ASSERT_TRUE(ds->insert());
    ds->setValue("BODE_COD", "X");
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 7);
    // After cancel() the cursor is back on the row that was current before the insert.
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(ds->changeCount(), 2);
}

TEST_F(EditTest, UntouchedNewRowIsDroppedWhenLeavingIt)
{
    int defaults = 0;
    // Runs inside insert(), when the new row is already current, so the hook can fill defaults
    // with plain setValue() calls.
    ds->onNewRecord = [&](ClientDataSet &d) {
        ++defaults;
        d.setValue("BODE_ACT", "S");   // a default does not make the row modified
    };
    ds->setCurrentRow(1);
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(ds->value("BODE_ACT").toString(), QStringLiteral("S"));
    EXPECT_FALSE(ds->isModified());
    // The rows are B01, the new one, B02, B03, so index 3 means B03. Dropping the new row moves
    // B03 to index 2, and the cursor has to follow the row, not the number.
    ASSERT_TRUE(ds->setCurrentRow(3));   // row 3 counted with the new row in place
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_EQ(ds->value("BODE_COD").toString(), QStringLiteral("B03"));
    EXPECT_EQ(ds->changeCount(), 0);
    // The untouched row is dropped without being posted, so its empty required fields are not
    // reported.
    EXPECT_TRUE(reports.empty());
}

TEST_F(EditTest, RequiredFieldLeftEmptyIsReportedOnPost)
{
    // Null, an empty string and blanks alone all count as empty for a required text field.
    const QVariant empties[] = {QVariant(), QVariant(QString()), QVariant(QStringLiteral("   "))};
    for (const QVariant &empty : empties) {
        SCOPED_TRACE(empty.toString().size());
        reports.clear();
        ASSERT_TRUE(ds->append());
        ds->setValue("BODE_COD", "B10");
        ds->setValue("BODE_NOM", empty);
        // With an error handler set, post() returns false and the error goes to the handler;
        // without one the same check throws.
        EXPECT_FALSE(ds->post());
        ASSERT_EQ(reports.size(), 1u);
        const DataSetError &e = reports[0];
        EXPECT_EQ(e.kind, DataSetError::Post);
        EXPECT_TRUE(e.message.startsWith(QLatin1String("Field"))) << e.message.toStdString();
        EXPECT_TRUE(e.message.contains(QLatin1String("BODE_NOM")));
        EXPECT_EQ(e.dataSet, QStringLiteral("CBodega"));
        EXPECT_EQ(e.provider, QStringLiteral("TBodega"));
        EXPECT_EQ(e.providerTable(), QStringLiteral("Bodega"));
        // The set itself makes this check before anything reaches the database, so there are no
        // database codes to pass on.
        EXPECT_TRUE(e.codes.isEmpty());
        EXPECT_EQ(e.value("BODE_COD").toString(), QStringLiteral("B10"));
        // The row stays in insert state with what was typed, and nothing is logged.
        EXPECT_EQ(ds->state(), ClientDataSet::Insert);
        EXPECT_EQ(ds->value("BODE_COD").toString(), QStringLiteral("B10"));
        EXPECT_EQ(ds->changeCount(), 0);
        // The refused row is still being inserted. It must be dropped before the next round, or
        // the next append() would have to post it first.
        ds->cancel();
    }
    // Filled in, the same row posts.
    ASSERT_TRUE(ds->append());
    ds->setValue("BODE_COD", "B10");
    ds->setValue("BODE_NOM", "Completa");
    EXPECT_TRUE(ds->post());
}

TEST_F(EditTest, RequiredCheckThrowsWithoutAHandler)
{
    auto bare = warehouses(false);
    ASSERT_TRUE(bare->open());
    // The column may be null in the table. The rule set in code is enough for post() to refuse the
    // row.
    bare->setRequired("BODE_DIR");
    bare->setValue("BODE_NOM", "Sin dirección");
    try {
        bare->post();
        // FAIL() records the failure and returns; it throws nothing, so the catch below can't take
        // it for the expected error.
        FAIL() << "post accepted an empty required field";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Field 'BODE_DIR' must have a value"));
    }
}

TEST_F(EditTest, RequiredMessageNamesTheFieldByItsCaption)
{
    ds->setDisplayName("BODE_NOM", QStringLiteral("Nombre"));
    // An empty text is accepted while typing. The required check waits for post().
    ds->setValue("BODE_NOM", "");
    EXPECT_FALSE(ds->post());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, QStringLiteral("Field 'Nombre' must have a value"));
}

TEST_F(EditTest, BeforePostCanRefuseTheRow)
{
    // An exception thrown in the hook becomes the refusal: post() returns false and its text is
    // reported unchanged as a Post error.
    ds->beforePost = [](ClientDataSet &d) {
        if (d.value("BODE_CUPO").value<Decimal>() < Decimal(0))
            throw std::runtime_error("El cupo no puede ser negativo");
    };
    ds->setValue("BODE_CUPO", "-1");
    EXPECT_FALSE(ds->post());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Post);
    EXPECT_EQ(reports[0].message, QStringLiteral("El cupo no puede ser negativo"));
    // The refused row is still in edit state, so correcting the value and posting again is enough.
    ds->setValue("BODE_CUPO", "1");
    EXPECT_TRUE(ds->post());
}

TEST_F(EditTest, SetValueConvertsToTheFieldType)
{
    struct Case {
        const char *field;
        QVariant in;
        QVariant expected;   // invalid when refused
    };
    // The cases go through three outcomes: converted to the field's type, taken as null for empty
    // text, or refused. "doce" is no number and 30 February no date, so both are refused. A date
    // with a time loses the time, and the decimal 1.50 becomes the text 1.5.
    const Case cases[] = {
        {"BODE_CUPO", QStringLiteral("12.5"), QVariant::fromValue(*Decimal::parse("12.5"))},
        {"BODE_CUPO", 7, QVariant::fromValue(Decimal(7))},
        {"BODE_CUPO", QStringLiteral(""), QVariant()},
        {"BODE_CUPO", QStringLiteral("doce"), QVariant()},
        {"BODE_FEC", QStringLiteral("2024/02/29"), QDate(2024, 2, 29)},
        {"BODE_FEC", QStringLiteral("2024-03-01"), QDate(2024, 3, 1)},
        {"BODE_FEC", QDateTime(QDate(2023, 5, 6), QTime(10, 0)), QDate(2023, 5, 6)},
        {"BODE_FEC", QStringLiteral("2023/02/30"), QVariant()},
        {"BODE_NOM", 42, QStringLiteral("42")},
        {"BODE_NOM", QVariant::fromValue(*Decimal::parse("1.50")), QStringLiteral("1.5")},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.in.toString().toStdString());
        reports.clear();
        // Drops what the previous case typed, so each case starts from the stored row.
        ds->cancel();
        // An invalid expected value stands for two things, and the input tells which: empty text
        // is accepted and gives null, while text such as "doce" must be refused.
        bool refusedExpected = !k.expected.isValid() && !k.in.toString().isEmpty();
        bool ok = ds->setValue(k.field, k.in);
        EXPECT_EQ(ok, !refusedExpected);
        if (refusedExpected) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].kind, DataSetError::Edit);
            continue;
        }
        QVariant got = ds->value(k.field);
        if (!k.expected.isValid())
            EXPECT_FALSE(got.isValid());
        else
            EXPECT_EQ(got, k.expected);
        // QVariant can call numbers of different types equal, so the type is compared as well.
        // Where null is expected, the value is compared with its own type and the check always
        // holds.
        EXPECT_EQ(got.userType(), k.expected.isValid() ? k.expected.userType() : got.userType());
    }
}

TEST_F(EditTest, RemovingRowsLogsDeletesAndForgetsNewRows)
{
    ds->setCurrentRow(1);
    ASSERT_TRUE(ds->remove());
    EXPECT_EQ(codes(), (QStringList{"B01", "B03", "B04", "B05"}));
    // The index stays at 1 and the following row, B03, moves up into it.
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(ds->value("BODE_COD").toString(), QStringLiteral("B03"));
    EXPECT_EQ(ds->changeCount(), 1);

    ASSERT_TRUE(ds->append());
    ds->setValue("BODE_COD", "B20");
    ds->setValue("BODE_NOM", "Efímera");
    ds->post();
    EXPECT_EQ(ds->changeCount(), 2);
    ASSERT_TRUE(ds->remove());
    EXPECT_EQ(ds->changeCount(), 1) << "a new row deleted before applying is simply gone";

    // Delete in insert state drops the new row.
    ASSERT_TRUE(ds->insert());
    // The row being inserted was never posted, so removing it acts like cancel() and logs nothing.
    ASSERT_TRUE(ds->remove());
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->state(), ClientDataSet::Browse);

    // To the last one.
    while (!ds->isEmpty())
        ASSERT_TRUE(ds->remove());
    // The delete of B02 plus those of the four rows that were left: 1 + 4 = 5. Deleted rows are
    // gone from view but stay in the log until applied.
    EXPECT_EQ(ds->changeCount(), 5);
    EXPECT_TRUE(ds->eof());
    // Nothing is left to delete, so the call is refused and reported under its own kind.
    EXPECT_FALSE(ds->remove());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Delete);
}

TEST_F(EditTest, CancelUpdatesPutsEveryRowBackInPlace)
{
    const QStringList before = codes();
    ds->setCurrentRow(0);
    ds->setValue("BODE_NOM", "Cambiada");
    ds->post();
    ds->setCurrentRow(2);
    ds->remove();                 // B03
    // After the delete the rows are B01, B02, B04, B05, so index 2 is B04 and the new row goes in
    // before it.
    ds->setCurrentRow(2);
    ds->insert();                 // before B04
    ds->setValue("BODE_COD", "B035");
    ds->setValue("BODE_NOM", "Nueva");
    ds->post();
    ds->setCurrentRow(0);
    ds->remove();                 // B01, modified before
    ds->append();
    ds->setValue("BODE_COD", "B06");
    ds->setValue("BODE_NOM", "Última");
    ds->post();
    // Deleted B03, inserted B035, deleted B01 and inserted B06. The edit of B01 is absorbed by its
    // delete, so there are 4 changes and not 5.
    EXPECT_EQ(ds->changeCount(), 4);

    ds->cancelUpdates();
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(codes(), before);
    ds->first();
    // B01 was edited and then deleted. It returns with the name read from the database, not with
    // the edited one.
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Bodega 1"));
    for (int r = 0; r < ds->recordCount(); ++r)
        EXPECT_EQ(ds->rowChange(r), DataSetError::None);
}

TEST_F(EditTest, RevertRecordUndoesOnlyTheCurrentRow)
{
    ds->setCurrentRow(0);
    ds->setValue("BODE_NOM", "Uno");
    ds->post();
    ds->setCurrentRow(1);
    ds->setValue("BODE_NOM", "Dos");
    ds->post();
    // The change on B02 was already posted, so this takes it out of the log, whereas cancel()
    // would drop just an open edit. The change on B01 stays.
    ds->revertRecord();
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Bodega 2"));
    EXPECT_EQ(ds->changeCount(), 1);

    ds->append();
    ds->setValue("BODE_COD", "B07");
    ds->setValue("BODE_NOM", "Nueva");
    ds->post();
    // For a row that was never in the database, undoing means removing it, so the count is back to
    // 5.
    ds->revertRecord();
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_EQ(ds->changeCount(), 1);
    ds->first();
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Uno"));
}

TEST_F(EditTest, ReadOnlySetRefusesChanges)
{
    // Set after opening, so the tests below act on rows that are there and the refusal can come
    // from the setting alone.
    ds->setReadOnly(true);
    struct Case {
        const char *what;
        std::function<bool()> act;
        DataSetError::Kind kind;
    };
    // setValue() is refused as well because it would have to start an edit. Deleting is reported
    // with its own kind, the rest as Edit.
    const Case cases[] = {
        {"edit", [&] { return ds->edit(); }, DataSetError::Edit},
        {"insert", [&] { return ds->insert(); }, DataSetError::Edit},
        {"append", [&] { return ds->append(); }, DataSetError::Edit},
        {"setValue", [&] { return ds->setValue("BODE_NOM", "X"); }, DataSetError::Edit},
        {"remove", [&] { return ds->remove(); }, DataSetError::Delete},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        reports.clear();
        EXPECT_FALSE(k.act());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, k.kind);
        EXPECT_EQ(ds->state(), ClientDataSet::Browse);
    }
    EXPECT_EQ(ds->recordCount(), 5);
    // The model tells views the same thing, so no editor opens on a cell that could not be
    // changed.
    EXPECT_FALSE(ds->flags(ds->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(EditTest, EditingAnEmptySetIsReported)
{
    ds->setCommandText(QStringLiteral("select * from BODEGA where BODE_COD = 'none'"));
    ASSERT_TRUE(ds->open());
    EXPECT_FALSE(ds->edit());
    EXPECT_FALSE(ds->setValue("BODE_NOM", "X"));
    // Two calls were refused. The test asks for one report or more and checks the kind of the
    // first.
    ASSERT_GE(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Edit);
}

TEST_F(EditTest, CurrentRowSignalFollowsEveryMove)
{
    // Pairs of new and previous row. The connection is made after opening, so the move to the
    // first row isn't among them.
    std::vector<std::pair<int, int>> seen;
    QObject::connect(ds.get(), &ClientDataSet::currentRowChanged,
                     [&](int current, int previous) { seen.emplace_back(current, previous); });
    ds->next();
    ds->last();
    ds->append();
    ds->cancel();
    ds->first();
    // The append goes from row 4 to the new row 5, and cancel() is a move too: it reports 4 with 5
    // as the previous row, although row 5 no longer exists by then.
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {4, 1}, {5, 4}, {4, 5}, {0, 4}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
