// Orders and their lines: a nested detail set travelling with its master.

#include "dataset_fixture.h"

using db::ClientDataSet;
using db::DataSetError;
using db::Decimal;

namespace {

// Both sets hang on one link: lines is a detail of orders through PEDI_NUM, so the tests open,
// close, apply and cancel on orders and watch what happens to lines. Moving the order cursor
// changes which lines are shown, while pending line changes of all orders stay in the one log of
// lines. Errors of both sets land in reports, where the dataSet name tells them apart.
class DetailTest : public DataSetTest {
protected:
    // orders receives a bare pointer from lines.get(), so ownership of both sets stays with the
    // fixture. Members are destroyed in reverse order, so lines goes before orders.
    std::unique_ptr<ClientDataSet> orders;
    std::unique_ptr<ClientDataSet> lines;
    // Counts the reads of detail rows. It already stands at 1 when a test body starts, because
    // opening orders reads the lines of order 1.
    int lineFetches = 0;

    void SetUp() override
    {
        // The three orders give the three detail cases: order 1 has two lines, order 2 has one and
        // order 3 has none. Orders go in before lines because of the foreign key.
        c.execute("insert into PEDIDO values (1, 'Uno', '2024-01-10')");
        c.execute("insert into PEDIDO values (2, 'Dos', '2024-01-11')");
        c.execute("insert into PEDIDO values (3, 'Tres', null)");
        c.execute("insert into PEDIDO_DET values (1, 1, 'TORNILLO', 10)");
        c.execute("insert into PEDIDO_DET values (1, 2, 'TUERCA', 20)");
        c.execute("insert into PEDIDO_DET values (2, 1, 'ARANDELA', 5)");

        orders = std::make_unique<ClientDataSet>(c, QStringLiteral("CPedido"));
        orders->setProviderName(QStringLiteral("TPedido"));
        orders->setCommandText(QStringLiteral("select * from PEDIDO order by PEDI_NUM"));
        orders->setUpdateTable(QStringLiteral("PEDIDO"));
        orders->setKeyFields({"PEDI_NUM"});
        orders->setErrorHandler(recorder());

        lines = std::make_unique<ClientDataSet>(c, QStringLiteral("CLineas"));
        lines->setProviderName(QStringLiteral("TLineas"));
        // The parameter has the name of the link field given to addDetail. Nothing here sets it by
        // hand: its value comes from the current order.
        lines->setCommandText(QStringLiteral("select * from PEDIDO_DET where PEDI_NUM = :PEDI_NUM order by LINEA"));
        lines->setUpdateTable(QStringLiteral("PEDIDO_DET"));
        // LINEA starts again at 1 in each order, as in (1, 1) and (2, 1), so it takes both fields
        // to identify a line.
        lines->setKeyFields({"PEDI_NUM", "LINEA"});
        lines->setErrorHandler(recorder());
        lines->onFetchStarted = [this] { ++lineFetches; };
        orders->addDetail(lines.get(), {"PEDI_NUM"});
        // Opening the master also opens the detail, so lines has no open() of its own. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(orders->open());
    }

    // Reads the loaded rows by index, so neither cursor moves and no pending edit is posted by
    // looking.
    QStringList shownItems()
    {
        QStringList out;
        for (int r = 0; r < lines->recordCount(); ++r)
            out << lines->rowValues(r)[lines->fieldIndex("ARTI")].toString();
        return out;
    }

    // PEDI_NUM is left out on purpose: append() on the detail fills it from the current order,
    // posting that order first if it is still being inserted. A failed ASSERT leaves this helper,
    // not the calling test.
    void addLine(int line, const QString &item, int qty)
    {
        ASSERT_TRUE(lines->append());
        lines->setValue("LINEA", line);
        lines->setValue("ARTI", item);
        lines->setValue("CANT", qty);
        ASSERT_TRUE(lines->post());
    }

    // Leaves the order in insert state. Either the first addLine() posts it or the test has to.
    void newOrder(int number, const QString &client)
    {
        ASSERT_TRUE(orders->append());
        orders->setValue("PEDI_NUM", number);
        orders->setValue("PEDI_CLI", client);
    }

    // Takes the first column of the first row, so the query must return a row; a select count(*)
    // does so even when nothing matches.
    int committedCount(const QString &sql) { return committed(sql)[0].value(0).toInt(); }
};

TEST_F(DetailTest, DetailShowsTheLinesOfTheCurrentMasterRow)
{
    EXPECT_TRUE(lines->isActive());
    EXPECT_EQ(shownItems(), (QStringList{"TORNILLO", "TUERCA"}));
    EXPECT_EQ(lineFetches, 1);
    orders->next();
    EXPECT_EQ(shownItems(), QStringList{"ARANDELA"});
    orders->next();
    // Order 3 has no lines, yet finding that out took a read, which makes three in all: one per
    // order shown.
    EXPECT_TRUE(lines->isEmpty());
    EXPECT_EQ(lineFetches, 3);
    // Rows already read travel with their master row: no second read.
    orders->first();
    EXPECT_EQ(shownItems(), (QStringList{"TORNILLO", "TUERCA"}));
    EXPECT_EQ(lineFetches, 3);
    EXPECT_EQ(lines->value("LINEA").toInt(), 1);

    // Counting starts after all the lines were read, so the move to order 2 swaps cached rows.
    // Attached views must see that as one reset, not as a series of row changes.
    int resets = 0;
    QObject::connect(lines.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    orders->next();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(lines->rowCount(), 1);
}

TEST_F(DetailTest, NewOrderWithItsLinesIsWrittenInOneGo)
{
    newOrder(10, "Nuevo");
    addLine(1, "CLAVO", 100);   // the new order is posted first, the line takes its number
    EXPECT_EQ(orders->state(), ClientDataSet::Browse);
    EXPECT_EQ(lines->value("PEDI_NUM").toInt(), 10);
    addLine(2, "GRAPA", 50);
    // changeCount() covers the set's own log, totalChangeCount() adds the details: 1 order + 2
    // lines = 3.
    EXPECT_EQ(orders->changeCount(), 1);
    EXPECT_EQ(lines->changeCount(), 2);
    EXPECT_EQ(orders->totalChangeCount(), 3);

    // The foreign key lets the lines in only after their order.
    EXPECT_EQ(orders->applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();
    // Applying through the master empties the logs of both sets.
    EXPECT_EQ(orders->totalChangeCount(), 0);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO where PEDI_NUM = 10"), 1);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 10"), 2);
}

TEST_F(DetailTest, AFailingLineKeepsTheWholeOrderOutWhenAllOrNothing)
{
    newOrder(11, "Con error");
    addLine(1, "CLAVO", 1);
    // The set takes the repeated key (11, 1) without complaint. The clash shows up when the
    // database refuses the second insert.
    addLine(1, "REPETIDA", 2);   // same key as the line before
    addLine(2, "GRAPA", 3);

    // The argument is the number of errors tolerated and the result the number met. With 0
    // tolerated, one bad line undoes the order and the good lines as well.
    EXPECT_EQ(orders->applyUpdates(0), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].dataSet, QStringLiteral("CLineas"));
    EXPECT_EQ(reports[0].provider, QStringLiteral("TLineas"));
    EXPECT_TRUE(reports[0].has(db::code::UniqueKeyViolation));
    EXPECT_EQ(reports[0].value("ARTI").toString(), QStringLiteral("REPETIDA"));
    EXPECT_EQ(committedCount("select count(*) from PEDIDO where PEDI_NUM = 11"), 0);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 11"), 0);
    // Nothing was written, so 1 order + 3 lines are still pending and can be applied again.
    EXPECT_EQ(orders->totalChangeCount(), 4);

    // Keeping what succeeds, the order and the good lines go in.
    reports.clear();
    EXPECT_EQ(orders->applyUpdates(-1), 1);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO where PEDI_NUM = 11"), 1);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 11"), 2);
    EXPECT_EQ(orders->changeCount(), 0);
    EXPECT_EQ(lines->changeCount(), 1);
}

TEST_F(DetailTest, DeletingAnOrderDeletesItsLinesBeforeIt)
{
    lines->setCurrentRow(0);
    lines->setValue("CANT", 99);   // a changed line is deleted by its original key
    lines->post();
    // Removing the order also removes its two lines from the set. Order 2 moves up into the place
    // of the current row.
    ASSERT_TRUE(orders->remove());
    EXPECT_EQ(orders->value("PEDI_NUM").toInt(), 2);
    EXPECT_EQ(shownItems(), QStringList{"ARANDELA"});
    // The line changed to 99 and then deleted counts once, as a delete, so two lines make two
    // changes.
    EXPECT_EQ(lines->changeCount(), 2);

    // The foreign key sets the order here too: the line deletes have to reach the database before
    // the delete of their order.
    EXPECT_EQ(orders->applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();
    EXPECT_EQ(committedCount("select count(*) from PEDIDO where PEDI_NUM = 1"), 0);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 1"), 0);
    // Of the three lines inserted in SetUp, the one of order 2 is left.
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET"), 1);
}

TEST_F(DetailTest, DeletingANewOrderForgetsItsNewLines)
{
    newOrder(12, "Efímero");
    addLine(1, "CLAVO", 1);
    // The order was never applied, so there is nothing to delete in the database: the order and
    // its line just leave the logs.
    orders->remove();
    EXPECT_EQ(orders->totalChangeCount(), 0);
    EXPECT_EQ(orders->applyUpdates(0), 0);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 12"), 0);
}

TEST_F(DetailTest, LineChangesOfSeveralOrdersStayWhileMoving)
{
    lines->setValue("CANT", 11);
    orders->next();   // posts the line being edited before leaving
    EXPECT_EQ(lines->changeCount(), 1);
    lines->setValue("CANT", 55);
    lines->post();
    orders->first();
    EXPECT_EQ(lines->value("CANT").value<Decimal>(), Decimal(11));
    // Order 1 is showing, but the count takes in the changed line of order 2 as well.
    EXPECT_EQ(lines->changeCount(), 2);
    EXPECT_EQ(orders->applyUpdates(0), 0);
    // The untouched TUERCA keeps its 20, so the sum is 11 + 20 + 55 = 86. A lost change would
    // leave 10 or 5 in it.
    EXPECT_EQ(committed(QStringLiteral("select sum(CANT) from PEDIDO_DET"))[0].value(0).value<Decimal>(),
              Decimal(11 + 20 + 55));
}

TEST_F(DetailTest, OrderNumberTypedOverCarriesItsNewLines)
{
    newOrder(20, "Renumerado");
    addLine(1, "CLAVO", 1);
    addLine(2, "GRAPA", 2);
    // The first addLine() had already posted the order as 20, so this opens a new edit on a row
    // that has lines under it.
    orders->setValue("PEDI_NUM", 21);
    ASSERT_TRUE(orders->post());
    // The new number has to reach the lines too. Left at 20, they would no longer match their
    // order and would fail the foreign key when applied.
    EXPECT_EQ(lines->recordCount(), 2);
    EXPECT_EQ(lines->value("PEDI_NUM").toInt(), 21);
    EXPECT_EQ(orders->applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 21"), 2);
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM = 20"), 0);
}

TEST_F(DetailTest, CancelUpdatesOfTheMasterDropsTheLinesToo)
{
    lines->remove();
    orders->next();
    addLine(2, "OTRA", 1);
    newOrder(30, "Nuevo");
    addLine(1, "CLAVO", 1);
    // One deleted line of order 1, one added to order 2, the new order 30 and its own line make 4.
    EXPECT_EQ(orders->totalChangeCount(), 4);
    orders->cancelUpdates();
    EXPECT_EQ(orders->totalChangeCount(), 0);
    EXPECT_EQ(orders->recordCount(), 3);
    orders->first();
    // The deleted TORNILLO is back in first place, not added at the end.
    EXPECT_EQ(shownItems(), (QStringList{"TORNILLO", "TUERCA"}));
    orders->next();
    EXPECT_EQ(shownItems(), QStringList{"ARANDELA"});
}

TEST_F(DetailTest, LinesNeedAnOrderRow)
{
    orders->setCommandText(QStringLiteral("select * from PEDIDO where 1 = 0"));
    ASSERT_TRUE(orders->open());
    EXPECT_TRUE(lines->isActive());
    EXPECT_TRUE(lines->isEmpty());
    // With no current order there is no PEDI_NUM to give the line, so append() is refused and
    // reported as an edit error.
    EXPECT_FALSE(lines->append());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Edit);
}

TEST_F(DetailTest, SetsDefinedInCodeCarryNewOrdersToo)
{
    ClientDataSet order(c, QStringLiteral("COrden"));
    order.addField("PEDI_NUM", db::FieldType::Integer, 0, true);
    order.addField("PEDI_CLI", db::FieldType::Text, 40, true);
    order.setUpdateTable(QStringLiteral("PEDIDO"));
    order.setKeyFields({"PEDI_NUM"});
    order.setErrorHandler(recorder());
    ClientDataSet items(c, QStringLiteral("CItems"));
    items.addField("PEDI_NUM", db::FieldType::Integer, 0, true);
    items.addField("LINEA", db::FieldType::Integer, 0, true);
    items.addField("ARTI", db::FieldType::Text, 20, true);
    items.setUpdateTable(QStringLiteral("PEDIDO_DET"));
    items.setKeyFields({"PEDI_NUM", "LINEA"});
    items.setErrorHandler(recorder());
    order.addDetail(&items, {"PEDI_NUM"});
    // Neither set has a select. Creating the master makes the detail active too, both of them
    // empty.
    order.createDataSet();
    ASSERT_TRUE(items.isActive());

    for (int n : {40, 41}) {
        ASSERT_TRUE(order.append());
        order.setValue("PEDI_NUM", n);
        order.setValue("PEDI_CLI", "Hecho en código");
        for (int line = 1; line <= 2; ++line) {
            ASSERT_TRUE(items.append());
            items.setValue("LINEA", line);
            items.setValue("ARTI", QStringLiteral("A%1").arg(line));
            ASSERT_TRUE(items.post());
        }
    }
    order.first();
    EXPECT_EQ(items.recordCount(), 2);
    EXPECT_EQ(items.value("PEDI_NUM").toInt(), 40);
    // Two orders with two lines each: 2 + 4 = 6 changes.
    EXPECT_EQ(order.totalChangeCount(), 6);
    EXPECT_EQ(order.applyUpdates(0), 0);
    ASSERT_TRUE(reports.empty()) << reports[0].message.toStdString();
    EXPECT_EQ(committedCount("select count(*) from PEDIDO_DET where PEDI_NUM in (40, 41)"), 4);

    // Applied rows in a set made in code have no select to read again: moving keeps them.
    order.next();
    EXPECT_EQ(items.recordCount(), 2);
    EXPECT_EQ(items.value("PEDI_NUM").toInt(), 41);
}

TEST_F(DetailTest, ClosingTheMasterClosesTheDetail)
{
    orders->close();
    EXPECT_FALSE(lines->isActive());
    // The detail opens again along with its master and shows the lines of the first order.
    ASSERT_TRUE(orders->open());
    EXPECT_EQ(shownItems(), (QStringList{"TORNILLO", "TUERCA"}));
}

}  // namespace

namespace {

// A master row's detail rows are read as they stand without moving either cursor (the line being
// edited with what was typed); a master row whose rows were never read answers nothing, and is not
// read by the asking.
TEST_F(DetailTest, TheRowsOfAnotherMasterRowAreReadWithoutMovingAndOnlyOnceRead)
{
    QList<QVariantList> filas;
    // The rows come back as plain value lists, so the field positions are looked up once and used
    // as indexes into them.
    const int arti = lines->fieldIndex("ARTI"), cant = lines->fieldIndex("CANT");
    lines->setValue("CANT", 11);   // order 1's first line, being edited
    ASSERT_TRUE(lines->rowsOfMaster(0, filas));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].value(cant).value<Decimal>(), Decimal(11));
    EXPECT_EQ(filas[1].value(arti).toString(), QStringLiteral("TUERCA"));
    // Order 2 was never shown: nothing, and nothing read.
    EXPECT_FALSE(lines->rowsOfMaster(1, filas));
    // The list still held the two rows of the call before. A false answer also empties it, so old
    // rows can't be taken for an answer.
    EXPECT_TRUE(filas.isEmpty());
    EXPECT_EQ(lineFetches, 1);
    EXPECT_EQ(orders->currentRow(), 0);
    // Once shown, its rows are there from any master row, with a line added.
    orders->next();
    addLine(2, QStringLiteral("CLAVO"), 7);
    orders->first();
    ASSERT_TRUE(lines->rowsOfMaster(1, filas));
    // ARANDELA, read when order 2 was shown, and the posted CLAVO, which isn't applied yet.
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[1].value(arti).toString(), QStringLiteral("CLAVO"));
    // Past the master's rows, and on a set that is no detail: nothing.
    EXPECT_FALSE(lines->rowsOfMaster(9, filas));
    EXPECT_FALSE(orders->rowsOfMaster(0, filas));
}

}  // namespace
