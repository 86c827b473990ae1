// Every refusal and failure of a record set carries its reason, and the fields the reason is about,
// for the error handler to word; the text stays the set's own.

#include "dataset_fixture.h"

using db::ClientDataSet;
using db::DataSetError;
using Reason = db::DataSetError::Reason;

namespace {

// Shared ground for the tests on refusals: the base fixture's reports gather what the error
// handler receives, and each test provokes a refusal and then reads the newest one through last().
// A test that cares how many were raised checks reports.size() too, since last() alone cannot show
// that one mistake was reported twice.
class ReasonTest : public DataSetTest {
protected:
    // Needs at least one report, because back() on an empty container is undefined. The reference
    // points into reports, so read it before the next call that may add or clear entries.
    const DataSetError &last() const { return reports.back(); }
};

// One post gives one report, however many fields are empty: involved lists them all, while message
// words only the first. BODE_COD and BODE_NOM are not marked required here, yet the set must list
// them as well.
TEST_F(ReasonTest, EveryRequiredFieldLeftEmptyIsListed)
{
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    ds->setRequired("BODE_DIR");
    ds->setRequired("BODE_FEC");
    ASSERT_TRUE(ds->append());
    ds->setValue("BODE_NOM", QStringLiteral("   "));   // blanks are empty too
    // Required and filled, so it must be missing from the list: of four required fields, three are
    // reported.
    ds->setValue("BODE_FEC", QStringLiteral("2026/12/12"));
    EXPECT_FALSE(ds->post());
    // ASSERT rather than EXPECT, because the lines below read last(), which needs a report to
    // exist.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(last().kind, DataSetError::Post);
    EXPECT_EQ(last().reason, Reason::RequiredFieldEmpty);
    EXPECT_EQ(last().involved, (QStringList{"BODE_COD", "BODE_NOM", "BODE_DIR"}));
    EXPECT_EQ(last().message, QStringLiteral("Field 'BODE_COD' must have a value"));
    EXPECT_EQ(ds->state(), ClientDataSet::Insert) << "the row stays to be completed";
}

// A text longer than its column of the update table takes is refused by the field as it is set (a
// grid's cell, a box written to the row, the code), not later by the database, with the characters it
// has and those that fit: the row keeps what it held. Trailing blanks do not count; a field the set does
// not write (a column of another table, a set without update table) takes any text.
TEST_F(ReasonTest, ATextLongerThanItsColumnIsRefusedWithItsLengthAndLimit)
{
    addWarehouses(1);
    c.execute("update BODEGA set CIUD_COD = 'BOG' where BODE_COD = 'B01'");
    // Exactly as long as BODE_NOM takes, so adding one letter gives 41 against a limit of 40.
    const QString cuarenta(40, u'x');
    const struct {
        const char *caso;
        const char *select;
        bool escribe;          // the set writes BODEGA
        const char *campo;
        QString texto;
        // Also chooses the branch in the loop: 0 expects the text to be stored, any other number
        // is the length the refusal must report.
        int largo;             // 0: taken
        // What textLimit() must answer; 0 means no limit, as for CIUD_NOM, which comes from the
        // joined table and takes 50 characters.
        int limite;
    } casos[] = {
        {"one past the column", "select * from BODEGA", true, "BODE_NOM", cuarenta + u'y', 41, 40},
        {"the column's size", "select * from BODEGA", true, "BODE_NOM", cuarenta, 0, 40},
        {"trailing blanks left out", "select * from BODEGA", true, "BODE_NOM", cuarenta + QStringLiteral("   "), 0, 40},
        {"a short key", "select * from BODEGA", true, "BODE_COD", QStringLiteral("B0001"), 0, 5},
        {"a key past its column", "select * from BODEGA", true, "BODE_COD", QStringLiteral("B00001"), 6, 5},
        {"a column of another table", "select b.*, c.CIUD_NOM from BODEGA b left join CIUDAD c on c.CIUD_COD = b.CIUD_COD",
         true, "CIUD_NOM", QString(50, u'z'), 0, 0},
        {"a set that writes nothing", "select * from BODEGA", false, "BODE_NOM", cuarenta + u'y', 0, 0},
    };
    // Each case opens its own set on the same row and never posts, so no case changes what the
    // next one reads.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        reports.clear();
        ClientDataSet ds(c, QStringLiteral("CBodega"));
        // The filter is appended to the select, so a case's select must not bring a where of its
        // own.
        ds.setCommandText(QString::fromLatin1(k.select) + QStringLiteral(" where BODE_COD = 'B01'"));
        if (k.escribe) {
            ds.setUpdateTable(QStringLiteral("BODEGA"));
            ds.setKeyFields({QStringLiteral("BODE_COD")});
        }
        ds.setErrorHandler(recorder());
        ASSERT_TRUE(ds.open());
        const QString campo = QString::fromLatin1(k.campo);
        EXPECT_EQ(ds.textLimit(campo), k.limite);
        // Kept from before the attempt, to prove that a refused setValue leaves the field
        // untouched.
        const QVariant antes = ds.value(campo);
        const bool tomado = ds.setValue(campo, k.texto);
        if (k.largo == 0) {
            EXPECT_TRUE(tomado);
            EXPECT_TRUE(reports.empty());
            // Compared with the whole text: 40 letters and 3 blanks are stored as 43 characters,
            // although only 40 count against the limit.
            EXPECT_EQ(ds.value(campo).toString(), k.texto);
            continue;
        }
        EXPECT_FALSE(tomado);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(last().kind, DataSetError::Edit);
        EXPECT_EQ(last().reason, Reason::TextTooLong);
        EXPECT_EQ(last().involved, QStringList{campo});
        EXPECT_EQ(last().length, k.largo);
        EXPECT_EQ(last().limit, k.limite);
        EXPECT_EQ(ds.value(campo), antes) << "the row keeps what it held";
    }
}

// The same duplicate is met at two moments: with a unique key post() refuses it with KeyViolation,
// and without one it passes post() and comes back from applyUpdates() as a Database error.
TEST_F(ReasonTest, AUniqueKeyRefusesARowThatRepeatsAnotherOne)
{
    addWarehouses(3);
    auto ds = warehouses();
    ds->setUniqueKey(true);
    ASSERT_TRUE(ds->open());

    ASSERT_TRUE(ds->append());
    ds->setValue("BODE_COD", QStringLiteral("B02"));
    ds->setValue("BODE_NOM", QStringLiteral("Repetida"));
    EXPECT_FALSE(ds->post());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(last().kind, DataSetError::Post);
    EXPECT_EQ(last().reason, Reason::KeyViolation);
    EXPECT_EQ(last().involved, QStringList{"BODE_COD"});
    EXPECT_EQ(last().message, QStringLiteral("Key violation"));
    // The report carries the values of the refused row, so a handler can name the repeated key.
    EXPECT_EQ(last().value("BODE_COD").toString(), QStringLiteral("B02"));
    EXPECT_EQ(ds->state(), ClientDataSet::Insert);
    // The refused row is still being inserted, so correcting its key and posting again is enough;
    // no second append is needed.
    ds->setValue("BODE_COD", QStringLiteral("B09"));
    EXPECT_TRUE(ds->post());

    // A row edited keeps its own key; taking another row's key is refused.
    ASSERT_TRUE(ds->locate("BODE_COD", QStringLiteral("B01")));
    ds->setValue("BODE_NOM", QStringLiteral("Renombrada"));
    EXPECT_TRUE(ds->post());
    // B09 was posted but never applied, so this refusal must come from the rows the set holds and
    // not from the table.
    ds->setValue("BODE_COD", QStringLiteral("B09"));
    EXPECT_FALSE(ds->post());
    EXPECT_EQ(last().reason, Reason::KeyViolation);
    ds->cancel();
    // The refused insert and the refused key change; the two accepted posts between them reported
    // nothing.
    EXPECT_EQ(reports.size(), 2u);

    // The key read from the table when none is given.
    auto sinClave = warehouses();
    sinClave->setKeyFields({});
    sinClave->setUniqueKey(true);
    ASSERT_TRUE(sinClave->open());
    ASSERT_TRUE(sinClave->append());
    sinClave->setValue("BODE_COD", QStringLiteral("B03"));
    sinClave->setValue("BODE_NOM", QStringLiteral("Otra"));
    EXPECT_FALSE(sinClave->post());
    EXPECT_EQ(last().reason, Reason::KeyViolation);
    EXPECT_EQ(last().involved, QStringList{"BODE_COD"});

    // Without a unique key the set takes the row and the database refuses it when applying.
    reports.clear();
    auto libre = warehouses();
    ASSERT_TRUE(libre->open());
    ASSERT_TRUE(libre->append());
    libre->setValue("BODE_COD", QStringLiteral("B03"));
    libre->setValue("BODE_NOM", QStringLiteral("Otra"));
    EXPECT_TRUE(libre->post());
    // The result counts the rows that failed: 1 here, 0 when everything is written.
    EXPECT_EQ(libre->applyUpdates(0), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(last().kind, DataSetError::Apply);
    EXPECT_EQ(last().reason, Reason::Database);
    EXPECT_TRUE(last().has(db::code::UniqueKeyViolation));
}

// One set goes through several refusals in turn, so each step undoes its state (cancel,
// cancelUpdates, read-only off) before the next; otherwise a later refusal could carry an earlier
// reason.
TEST_F(ReasonTest, WhatTheSetRefusesByItself)
{
    addWarehouses(2);
    auto ds = warehouses();

    EXPECT_FALSE(ds->edit());
    EXPECT_EQ(last().reason, Reason::Closed);
    EXPECT_EQ(last().kind, DataSetError::Edit);

    ASSERT_TRUE(ds->open());
    EXPECT_FALSE(ds->setValue("BODE_CUPO", QStringLiteral("mucho")));
    EXPECT_EQ(last().reason, Reason::InvalidValue);
    EXPECT_EQ(last().involved, QStringList{"BODE_CUPO"});
    ds->cancel();

    // Posted but not applied, the change exists only in the set; refreshing would lose it, hence
    // PendingUpdates.
    ds->setValue("BODE_NOM", QStringLiteral("Cambiada"));
    ds->post();
    EXPECT_FALSE(ds->refresh());
    EXPECT_EQ(last().reason, Reason::PendingUpdates);
    ds->cancelUpdates();

    ds->setReadOnly(true);
    EXPECT_FALSE(ds->edit());
    EXPECT_EQ(last().reason, Reason::ReadOnly);
    // The reason is the same as for edit(), and kind tells which operation was attempted.
    EXPECT_FALSE(ds->remove());
    EXPECT_EQ(last().reason, Reason::ReadOnly);
    EXPECT_EQ(last().kind, DataSetError::Delete);
    ds->setReadOnly(false);

    auto vacio = warehouses();
    vacio->setCommandText(QStringLiteral("select * from BODEGA where 1 = 0"));
    ASSERT_TRUE(vacio->open());
    EXPECT_FALSE(vacio->remove());
    EXPECT_EQ(last().reason, Reason::EmptyDataSet);

    auto sinTabla = warehouses();
    // Editing and posting need no update table; its absence is reported only when the changes are
    // applied.
    sinTabla->setUpdateTable({});
    ASSERT_TRUE(sinTabla->open());
    sinTabla->setValue("BODE_NOM", QStringLiteral("Sin destino"));
    sinTabla->post();
    EXPECT_EQ(sinTabla->applyUpdates(0), 1);
    EXPECT_EQ(last().reason, Reason::NoUpdateTarget);
    EXPECT_EQ(last().kind, DataSetError::Apply);
}

// The row is deleted after the set has read it, so the update finds nothing to change. The
// database raises no error for that, which is why codes is empty; change tells what this set did
// to the row, not what the other user did.
TEST_F(ReasonTest, ARowAnotherUserDeletedIsARecordChanged)
{
    addWarehouses(2);
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    c.execute("delete from BODEGA where BODE_COD = 'B01'");
    ds->setValue("BODE_NOM", QStringLiteral("Ya no está"));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 1);
    EXPECT_EQ(last().reason, Reason::RecordChanged);
    EXPECT_EQ(last().change, DataSetError::Modified);
    EXPECT_TRUE(last().codes.isEmpty());
}

// A select that fails makes open() return false, and the report keeps the database's own codes.
TEST_F(ReasonTest, AFailedReadIsADatabaseError)
{
    auto ds = warehouses();
    ds->setCommandText(QStringLiteral("select NO_EXISTE from BODEGA"));
    EXPECT_FALSE(ds->open());
    EXPECT_EQ(last().kind, DataSetError::Fetch);
    EXPECT_EQ(last().reason, Reason::Database);
    EXPECT_FALSE(last().codes.isEmpty());
}

// --- a master row with detail rows ---------------------------------------------------------------

class MasterDeleteTest : public ReasonTest {
protected:
    std::unique_ptr<ClientDataSet> orders;
    std::unique_ptr<ClientDataSet> lines;

    // Order 1 has two lines and order 2 has none; the tests below depend on that difference.
    void SetUp() override
    {
        c.execute("insert into PEDIDO values (1, 'Uno', '2024-01-10')");
        c.execute("insert into PEDIDO values (2, 'Dos', '2024-01-11')");
        c.execute("insert into PEDIDO_DET values (1, 1, 'TORNILLO', 10)");
        c.execute("insert into PEDIDO_DET values (1, 2, 'TUERCA', 20)");

        orders = std::make_unique<ClientDataSet>(c, QStringLiteral("CPedido"));
        orders->setCommandText(QStringLiteral("select * from PEDIDO order by PEDI_NUM"));
        orders->setUpdateTable(QStringLiteral("PEDIDO"));
        orders->setErrorHandler(recorder());
        // With cascading off, removing an order that has lines is refused instead of taking them
        // along.
        orders->setCascadeDeletes(false);
        lines = std::make_unique<ClientDataSet>(c, QStringLiteral("CLineas"));
        lines->setCommandText(QStringLiteral("select * from PEDIDO_DET where PEDI_NUM = :PEDI_NUM order by LINEA"));
        lines->setUpdateTable(QStringLiteral("PEDIDO_DET"));
        lines->setErrorHandler(recorder());
        // Linked before opening: PEDI_NUM of the current order feeds the :PEDI_NUM parameter, so
        // the lines follow the order and are never opened by themselves here. The fixture keeps
        // ownership of both sets.
        orders->addDetail(lines.get(), {"PEDI_NUM"});
        ASSERT_TRUE(orders->open());
    }

    // Reads the first column of the first row, so it suits queries that always return a row, such
    // as count(*).
    int committedCount(const QString &sql) { return committed(sql)[0].value(0).toInt(); }
};

TEST_F(MasterDeleteTest, WithoutCascadingAMasterRowWithDetailsIsRefused)
{
    ASSERT_TRUE(orders->locate("PEDI_NUM", 1));
    EXPECT_FALSE(orders->remove());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(last().kind, DataSetError::Delete);
    EXPECT_EQ(last().reason, Reason::DeleteMasterWithDetails);
    EXPECT_EQ(last().message, QStringLiteral("Cannot delete master record with details"));
    EXPECT_EQ(last().dataSet, QStringLiteral("CPedido"));
    EXPECT_EQ(last().value("PEDI_NUM").toInt(), 1);
    EXPECT_EQ(orders->recordCount(), 2);
    EXPECT_EQ(lines->recordCount(), 2) << "the lines stay";

    // Its lines deleted first, one by one, the order goes too.
    ASSERT_TRUE(lines->remove());
    ASSERT_TRUE(lines->remove());
    // The lines are gone only from the set, with nothing applied yet, and that is enough for the
    // order to be removed. Applying the orders then writes the deletions of both tables.
    EXPECT_TRUE(orders->remove());
    EXPECT_EQ(orders->applyUpdates(0), 0);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO where PEDI_NUM = 1"), 0);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET"), 0);
}

TEST_F(MasterDeleteTest, AnOrderWithoutLinesGoesAndANewOneWithNewLinesIsRefused)
{
    // Order 2 has no lines.
    ASSERT_TRUE(orders->locate("PEDI_NUM", 2));
    EXPECT_TRUE(orders->remove());
    EXPECT_TRUE(reports.empty());

    // A new order with a new line is refused as well.
    ASSERT_TRUE(orders->append());
    orders->setValue("PEDI_NUM", 7);
    orders->setValue("PEDI_CLI", QStringLiteral("Siete"));
    // The line is given no PEDI_NUM; its order comes from the link with the master row.
    ASSERT_TRUE(lines->append());
    lines->setValue("LINEA", 1);
    lines->setValue("ARTI", QStringLiteral("CLAVO"));
    ASSERT_TRUE(lines->post());
    // Neither order 7 nor its line has been applied, so the refusal rests on the lines held in
    // memory.
    EXPECT_FALSE(orders->remove());
    EXPECT_EQ(last().reason, Reason::DeleteMasterWithDetails);
}

}  // namespace
