// The data set as the Qt model of a grid.

#include "dataset_fixture.h"

#include "platform/ui/ordenrejilla.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using db::ClientDataSet;
using db::DataSetError;
using db::Decimal;

namespace {

// Each test starts from a set already open over three warehouses. The set and the test share the
// fixture's connection, so a test can read with plain SQL what a save has written.
class ModelTest : public DataSetTest {
protected:
    std::unique_ptr<ClientDataSet> ds;

    void SetUp() override
    {
        addWarehouses(3);
        // Runs before the set opens, so the fetched rows already hold it. Only B01 gets this date
        // and limit, and the cell test relies on the next row still having no date and its own
        // limit.
        c.execute("update BODEGA set BODE_CUPO = 1234.5, BODE_FEC = '2024-01-31' where BODE_COD = 'B01'");
        ds = warehouses();
        // The hook queries the database for the caption of a column and captures the fixture, so
        // the set must not ask for captions once the fixture or its connection is gone.
        ds->setDisplayNameLookup([this](const QString &column) {
            return c.selectValue(QStringLiteral("select NOMBRE from NOMBRES_CAMPOS where CAMPO = ?"), {column})
                .toString();
        });
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a set that
        // did not open.
        ASSERT_TRUE(ds->open());
    }

    // Goes through columnOfField because a column is not a field index: hiding a field shifts the
    // columns after it, and a hidden field has column -1.
    QModelIndex cell(int row, const char *field) { return ds->index(row, ds->columnOfField(field)); }
};

// Model faults the Qt checker finds, collected instead of aborting.
QStringList g_modelFaults;
// Has to be a free function writing to a global, since qInstallMessageHandler takes a plain
// function pointer that can carry no test object. The list outlives a test, so its user clears it
// first.
void collectFaults(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // Debug and info output is ordinary chatter; whatever is graver counts as a fault, including
    // the warnings the checker gives in Warning mode.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_modelFaults << msg;
}

TEST_F(ModelTest, HeadersComeFromTheDisplayNameHookAndHiddenFieldsAreNoColumns)
{
    // No field is hidden yet, so columns and fields match one to one.
    EXPECT_EQ(ds->columnCount(), ds->fieldCount());
    EXPECT_EQ(ds->headerData(ds->columnOfField("BODE_COD"), Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(ds->headerData(ds->columnOfField("BODE_NOM"), Qt::Horizontal).toString(),
              QStringLiteral("Nombre de la bodega"));
    EXPECT_EQ(ds->headerData(ds->columnOfField("BODE_DIR"), Qt::Horizontal).toString(), QStringLiteral("BODE_DIR"));

    // Attached after the open, so the count below holds only the resets caused by hiding fields.
    QSignalSpy resets(ds.get(), &QAbstractItemModel::modelReset);
    ds->setFieldVisible("BODE_COD", false);
    ds->setFieldVisible("BODE_DIR", false);
    // Outside a batch each call resets the views on its own, hence two resets for two fields.
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(ds->columnCount(), ds->fieldCount() - 2);
    // The columns close up over the hidden one: section 0, and the data under it, now belong to
    // BODE_NOM.
    EXPECT_EQ(ds->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre de la bodega"));
    EXPECT_EQ(ds->data(ds->index(0, 0)).toString(), QStringLiteral("Bodega 1"));
    EXPECT_EQ(ds->columnOfField("BODE_COD"), -1);
    // Hidden, still a field.
    EXPECT_EQ(ds->value("BODE_COD").toString(), QStringLiteral("B01"));

    QTableView view;
    view.setModel(ds.get());
    // With BODE_COD and BODE_DIR both gone, CIUD_COD comes straight after BODE_NOM.
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CIUD_COD"));
}

// Fields shown and hidden together (a screen setting up its columns) reset the views once, when the
// batch ends; meanwhile the columns stay as they were. One value of a row reads as the row does, the
// row being edited from its buffer.
TEST_F(ModelTest, FieldsShownOrHiddenTogetherResetTheViewsOnce)
{
    const int columnas = ds->columnCount();
    QSignalSpy resets(ds.get(), &QAbstractItemModel::modelReset);
    {
        // The batch lasts as long as this object, so the enclosing braces decide when the reset
        // comes. The checks inside them see the state before it.
        db::ClientDataSet::ColumnBatch lote(ds.get());
        ds->setFieldVisible("BODE_COD", false);
        ds->setFieldVisible("BODE_DIR", false);
        {
            // A nested batch must not end the outer one when it goes out of scope. It also shows
            // and hides BODE_DIR again, which must leave the field hidden in the end.
            db::ClientDataSet::ColumnBatch dentro(ds.get());
            ds->setFieldVisible("BODE_DIR", true);
            ds->setFieldVisible("BODE_DIR", false);
        }
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(ds->columnCount(), columnas);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(ds->columnCount(), columnas - 2);
    EXPECT_EQ(ds->columnOfField("BODE_COD"), -1);
    EXPECT_EQ(ds->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre de la bodega"));
    // Nothing changed inside a batch: no reset.
    { db::ClientDataSet::ColumnBatch lote(ds.get()); ds->setFieldVisible("BODE_COD", false); }
    // BODE_COD was hidden already, so that batch ended without a difference and the count stays at
    // 1.
    EXPECT_EQ(resets.count(), 1);

    const int nombre = ds->fieldIndex(QStringLiteral("BODE_NOM"));
    for (int fila = 0; fila < ds->recordCount(); ++fila)
        EXPECT_EQ(ds->rowValue(fila, nombre), ds->rowValues(fila).value(nombre));
    // Typing into the current row opens an edit that is not posted; the next line must see the
    // typed text and not the fetched one.
    ASSERT_TRUE(ds->setValue(QStringLiteral("BODE_NOM"), QStringLiteral("En edición")));
    EXPECT_EQ(ds->rowValue(ds->currentRow(), nombre).toString(), QStringLiteral("En edición"));
    ds->cancel();
}

// A set made field by field and not open yet (a search list before its first search) under a sorting
// proxy: naming a column's caption tells no view of a section the set does not show yet; the caption
// is there once it is open.
TEST_F(ModelTest, ACaptionGivenBeforeTheSetOpensReachesTheViewOverItOnce)
{
    db::ClientDataSet lista(c, QStringLiteral("CBusccomp"));
    lista.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM, CIUD_COD from BODEGA"));
    for (const char *campo : {"BODE_COD", "BODE_NOM", "CIUD_COD"})
        lista.addField(QString::fromLatin1(campo), db::FieldType::Text, 10);
    OrdenRejilla orden;
    orden.setSourceModel(&lista);
    // Declared after the proxy it watches, so it is destroyed first. It checks the proxy's signals
    // from here on, including those sent while the set is still closed.
    QAbstractItemModelTester probador(&orden, QAbstractItemModelTester::FailureReportingMode::QtTest);
    lista.setFieldVisible(QStringLiteral("BODE_COD"), false);
    lista.setDisplayName(QStringLiteral("CIUD_COD"), QStringLiteral("Ciudad"));
    // Three fields are defined and one is hidden, yet a closed set shows no columns at all. A
    // header change announced now would name a section that does not exist.
    EXPECT_EQ(orden.columnCount(), 0);
    ASSERT_TRUE(lista.open());
    EXPECT_EQ(orden.columnCount(), 2);
    // BODE_COD is hidden, so the columns are BODE_NOM at 0 and CIUD_COD at 1.
    EXPECT_EQ(orden.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ciudad"));
}

// The columns a grid shows: the fields the code defines keep the order it defines them in, whatever
// order the select names them in ("select *" of a table or a procedure gives its own); a column the code
// did not define stays in the place the select gives it; the values stay with their columns; a set
// opened again, or its fields defined again, keeps the order.
TEST_F(ModelTest, FieldsDefinedInCodeKeepTheirOrderWhateverTheSelectsOrder)
{
    // Defined fields share out among themselves the places the select gives them. In the third
    // case the select gives DIR, NOM, COD, CIUD and the code defines COD, NOM: places 1 and 2
    // belong to defined fields and are filled in their defined order, giving DIR, COD, NOM, CIUD.
    const struct {
        const char *caso;
        const char *select;
        QStringList definidos;   // in the order the code defines them
        QStringList columnas;    // the grid's columns
    } casos[] = {
        {"every column defined, the select in another order", "select CIUD_COD, BODE_NOM, BODE_COD from BODEGA",
         {"BODE_COD", "BODE_NOM", "CIUD_COD"}, {"BODE_COD", "BODE_NOM", "CIUD_COD"}},
        {"the table's order, the last one defined first", "select BODE_COD, BODE_NOM, BODE_DIR, CIUD_COD from BODEGA",
         {"CIUD_COD", "BODE_COD", "BODE_NOM", "BODE_DIR"}, {"CIUD_COD", "BODE_COD", "BODE_NOM", "BODE_DIR"}},
        {"two defined among columns not defined", "select BODE_DIR, BODE_NOM, BODE_COD, CIUD_COD from BODEGA",
         {"BODE_COD", "BODE_NOM"}, {"BODE_DIR", "BODE_COD", "BODE_NOM", "CIUD_COD"}},
        {"none defined: the select's order", "select CIUD_COD, BODE_NOM, BODE_COD from BODEGA", {},
         {"CIUD_COD", "BODE_NOM", "BODE_COD"}},
        {"a field only in memory, defined between two columns", "select BODE_NOM, BODE_COD from BODEGA",
         {"BODE_COD", "MARCA", "BODE_NOM"}, {"BODE_COD", "MARCA", "BODE_NOM"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        db::ClientDataSet lista(c, QStringLiteral("CLista"));
        // One row is enough to tell whether the values moved with their columns, and it makes the
        // expected code and name the same for every case.
        lista.setCommandText(QString::fromLatin1(k.select) + QStringLiteral(" where BODE_COD = 'B01'"));
        for (const QString &campo : k.definidos)
            lista.addField(campo, db::FieldType::Text, 60);
        // The second pass closes the set and defines the same fields again; that must neither
        // double the columns nor change their order.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez == 0 ? "opened" : "opened again, its fields defined again");
            if (vez == 1) {
                lista.close();
                for (const QString &campo : k.definidos)
                    lista.addField(campo, db::FieldType::Text, 60);
            }
            ASSERT_TRUE(lista.open());
            QStringList columnas;
            // Walks the visible columns and maps each back to its field, so the list holds what a
            // grid would show and not the internal field order.
            for (int i = 0; i < lista.columnCount(); ++i)
                columnas << lista.field(lista.fieldOfColumn(i)).name;
            EXPECT_EQ(columnas, k.columnas);
            ASSERT_EQ(lista.recordCount(), 1);
            // Finds the cell through the column number, so a header that moved without its data
            // would fail here.
            EXPECT_EQ(lista.data(lista.index(0, lista.columnOfField(QStringLiteral("BODE_COD")))).toString(), QStringLiteral("B01"));
            EXPECT_EQ(lista.data(lista.index(0, lista.columnOfField(QStringLiteral("BODE_NOM")))).toString(),
                      QStringLiteral("Bodega 1"));
            // Reads by name, past the column mapping: the field itself must hold the right value
            // too.
            EXPECT_EQ(lista.text(QStringLiteral("BODE_NOM")), QStringLiteral("Bodega 1"));
        }
    }
}

TEST_F(ModelTest, CellsShowPlainTextForDecimalsAndDates)
{
    struct Case {
        const char *field;
        int row;
        QVariant display;
        int alignment;
    };
    const int right = int(Qt::AlignRight | Qt::AlignVCenter), left = int(Qt::AlignLeft | Qt::AlignVCenter);
    // A missing date is expected as an invalid QVariant and not as an empty text. The limit 200
    // shows without trailing zeros, and numbers stand at the right while dates and texts stand at
    // the left.
    const Case cases[] = {
        {"BODE_CUPO", 0, QStringLiteral("1234.5"), right},
        {"BODE_CUPO", 1, QStringLiteral("200"), right},
        {"BODE_FEC", 0, QStringLiteral("2024/01/31"), left},
        {"BODE_FEC", 1, QVariant(), left},
        {"BODE_NOM", 2, QStringLiteral("Bodega 3"), left},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.field);
        QModelIndex i = cell(k.row, k.field);
        EXPECT_EQ(ds->data(i, Qt::DisplayRole), k.display);
        // Compared as text, since only the wording an editor would show matters here and not the
        // type of the edit value.
        EXPECT_EQ(ds->data(i, Qt::EditRole).toString(), k.display.toString());
        EXPECT_EQ(ds->data(i, Qt::TextAlignmentRole).toInt(), k.alignment);
    }
    // The raw role hands out the Decimal itself, so code reading the model need not parse the
    // displayed text.
    EXPECT_EQ(ds->data(cell(0, "BODE_CUPO"), ClientDataSet::RawValueRole).value<Decimal>(), *Decimal::parse("1234.5"));
    // Row 99 is past the three rows; asking for it gives an invalid value.
    EXPECT_FALSE(ds->data(ds->index(99, 0)).isValid());
}

TEST_F(ModelTest, SetDataEditsAndPostsTheRow)
{
    QSignalSpy changed(ds.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(ds->setData(cell(1, "BODE_NOM"), QStringLiteral("Desde la grilla")));
    // Row 1 was not the current one: setData moves the set to the row it edits.
    EXPECT_EQ(ds->currentRow(), 1);
    // An existing row is posted with the cell, so the set is back in Browse with one pending
    // change. A new row behaves differently, as the append test shows.
    EXPECT_EQ(ds->state(), ClientDataSet::Browse);
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->rowChange(1), DataSetError::Modified);
    EXPECT_EQ(ds->data(cell(1, "BODE_NOM")).toString(), QStringLiteral("Desde la grilla"));
    // How many signals one edit sends is left open; it only matters that there is one and that the
    // last names row 1.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>().row(), 1);

    // Typed text becomes the field's type.
    ASSERT_TRUE(ds->setData(cell(2, "BODE_CUPO"), QStringLiteral("7.25")));
    EXPECT_EQ(ds->value("BODE_CUPO").value<Decimal>(), *Decimal::parse("7.25"));
    ASSERT_TRUE(ds->setData(cell(2, "BODE_FEC"), QStringLiteral("2025/12/24")));
    EXPECT_EQ(ds->value("BODE_FEC").toDate(), QDate(2025, 12, 24));

    EXPECT_EQ(ds->applyUpdates(0), 0);
    // Counted by SQL and not through the set, so the check proves the rows reached the table.
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM = 'Desde la grilla'"), 1);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_FEC = '2025-12-24' and BODE_CUPO = 7.25"), 1);
}

TEST_F(ModelTest, SetDataThatCannotBePostedIsRefused)
{
    EXPECT_FALSE(ds->setData(cell(0, "BODE_NOM"), QString()));
    ASSERT_EQ(reports.size(), 1u);
    // The empty name gets into the row and is refused when the row is posted, so the kind is Post.
    // The text typed as a number further down fails earlier, as Edit.
    EXPECT_EQ(reports[0].kind, DataSetError::Post);
    EXPECT_TRUE(reports[0].message.startsWith(QLatin1String("Field")));
    EXPECT_EQ(ds->changeCount(), 0);

    reports.clear();
    // Drops what the refused post left behind, so the next case starts from an unedited row.
    ds->cancel();
    EXPECT_FALSE(ds->setData(cell(0, "BODE_CUPO"), QStringLiteral("mucho")));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Edit);
}

TEST_F(ModelTest, GridAppendsARowThroughTheModel)
{
    QSignalSpy inserted(ds.get(), &QAbstractItemModel::rowsInserted);
    // Row numbers start at 0, so the old row count is also the number of the appended row.
    const int n = ds->rowCount();
    ASSERT_TRUE(ds->insertRows(n, 1));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(ds->rowCount(), n + 1);
    EXPECT_EQ(ds->state(), ClientDataSet::Insert);
    ASSERT_TRUE(ds->setData(cell(n, "BODE_COD"), QStringLiteral("B09")));
    EXPECT_EQ(ds->state(), ClientDataSet::Insert) << "a new row waits for its other cells";
    ASSERT_TRUE(ds->setData(cell(n, "BODE_NOM"), QStringLiteral("Por la grilla")));
    EXPECT_EQ(ds->data(cell(n, "BODE_COD")).toString(), QStringLiteral("B09"));
    // The grid leaves the row: it is posted.
    ASSERT_TRUE(ds->setCurrentRow(0));
    EXPECT_EQ(ds->changeCount(), 1);
    // Posting leaves the new row at the place where it was inserted, so n still finds it.
    EXPECT_EQ(ds->rowChange(n), DataSetError::Inserted);
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_COD = 'B09'"), 1);

    // Inserting in the middle, and more than one row at once is refused.
    ASSERT_TRUE(ds->insertRows(1, 1));
    EXPECT_EQ(ds->currentRow(), 1);
    // Gives up the empty row in the middle, which was never filled in.
    ds->cancel();
    EXPECT_FALSE(ds->insertRows(0, 2));
    // Cells of a flat table have no children, so a valid parent is refused.
    EXPECT_FALSE(ds->insertRows(0, 1, ds->index(0, 0)));
}

TEST_F(ModelTest, RemoveRowsDeletesThroughTheModel)
{
    QSignalSpy removed(ds.get(), &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(ds->removeRows(0, 2));
    // Each row is announced on its own: removing two rows in one call gives two signals.
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(countOf("select count(*) from BODEGA"), 1);
    // One row is left and five are asked for, so the call is refused.
    EXPECT_FALSE(ds->removeRows(0, 5));
}

TEST_F(ModelTest, FlagsFollowReadOnlySettings)
{
    EXPECT_TRUE(ds->flags(cell(0, "BODE_NOM")) & Qt::ItemIsEditable);
    ds->setFieldReadOnly("BODE_NOM");
    EXPECT_FALSE(ds->flags(cell(0, "BODE_NOM")) & Qt::ItemIsEditable);
    EXPECT_TRUE(ds->flags(cell(0, "BODE_NOM")) & Qt::ItemIsSelectable);
    // The flags only advise a view; setData has to refuse the field by itself.
    EXPECT_FALSE(ds->setData(cell(0, "BODE_NOM"), QStringLiteral("No")));
    EXPECT_TRUE(ds->flags(cell(0, "BODE_DIR")) & Qt::ItemIsEditable);
}

TEST_F(ModelTest, ViewReadsFurtherPacketsThroughFetchMore)
{
    ClientDataSet numbers(c, QStringLiteral("CNumero"));
    numbers.setCommandText(QStringLiteral("select N, TXT from NUMERO order by N"));
    ASSERT_TRUE(numbers.open());
    QSignalSpy inserted(&numbers, &QAbstractItemModel::rowsInserted);
    // No packet size is set: the open brought the first 1000 of the 2500 rows, so more can be
    // fetched.
    EXPECT_TRUE(numbers.canFetchMore({}));
    numbers.fetchMore({});
    ASSERT_EQ(inserted.count(), 1);
    // The signal carries parent, first and last. The second packet is rows 1000 to 1999.
    EXPECT_EQ(inserted[0].at(1).toInt(), 1000);
    EXPECT_EQ(inserted[0].at(2).toInt(), 1999);
    // The last packet is short, rows 2000 to 2499, and ends the fetching.
    numbers.fetchMore({});
    EXPECT_FALSE(numbers.canFetchMore({}));
    EXPECT_EQ(numbers.rowCount(), 2500);
}

TEST_F(ModelTest, QtModelCheckerFindsNoFaultThroughAWholeSession)
{
    // A result within one packet: the checker calls fetchMore() from its own modelReset slot before
    // it clears its "reset in progress" mark, and would blame the rows that brings on the model.
    // Packets through fetchMore are checked on their own above.
    ClientDataSet numbers(c, QStringLiteral("CNumero"));
    numbers.setCommandText(QStringLiteral("select N, TXT from NUMERO where N <= 600 order by N"));
    numbers.setErrorHandler(recorder());
    numbers.setUpdateTable(QStringLiteral("NUMERO"));
    g_modelFaults.clear();
    // The message handler belongs to the whole process. The old one is kept and put back below,
    // after the inner block has destroyed the checker, so nothing it says is lost.
    QtMessageHandler previous = qInstallMessageHandler(collectFaults);
    {
        QAbstractItemModelTester tester(&numbers, QAbstractItemModelTester::FailureReportingMode::Warning);
        ASSERT_TRUE(numbers.open());
        numbers.setData(numbers.index(5, 1), QStringLiteral("cambiado"));
        numbers.insertRows(3, 1);
        // 5000 lies outside the keys read here (up to 600), so the new row clashes with none of
        // them. Moving to row 10 then posts it.
        numbers.setData(numbers.index(3, 0), 5000);
        numbers.setCurrentRow(10);
        numbers.removeRows(0, 3);
        numbers.append();
        numbers.cancel();
        // Hides a column while changes are pending, so the checker sees the reset and the later
        // row signals with one column fewer.
        numbers.setFieldVisible("TXT", false);
        // Drops all pending changes at once, so the deletion of the last row below is the only
        // thing left to save.
        numbers.cancelUpdates();
        numbers.last();
        numbers.remove();
        EXPECT_EQ(numbers.applyUpdates(0), 0);
        numbers.refresh();
        numbers.close();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelFaults.isEmpty()) << g_modelFaults.join('\n').toStdString();
    EXPECT_TRUE(reports.empty());
}

TEST_F(ModelTest, TypingIntoAGridCellEditsTheRow)
{
    QTableView view;
    view.setModel(ds.get());
    view.resize(800, 300);
    view.show();
    QModelIndex target = cell(2, "BODE_NOM");
    view.setCurrentIndex(target);
    view.edit(target);
    // The view creates the editor as a child of its viewport, so it can only be found after edit()
    // has been called.
    QLineEdit *editor = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Bodega 3"));
    // Typing then replaces the old text instead of adding to it.
    editor->selectAll();
    // QTest types ASCII keys only; the rest arrive as text events, as from a Spanish keyboard.
    for (QChar ch : QStringLiteral("Compañía")) {
        if (ch.unicode() < 128)
            QTest::keyClick(editor, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Checks the editor before committing, so a keystroke gone astray is not blamed on the model.
    EXPECT_EQ(editor->text(), QStringLiteral("Compañía"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits through a queued call
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Compañía"));
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM = ?", {QStringLiteral("Compañía")}), 1);
}

}  // namespace
