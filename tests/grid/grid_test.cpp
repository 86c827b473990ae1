// The data grid driven with keys and the mouse: moving like Tab, check and lookup columns, the
// incremental search, rows added and deleted, new rows left without a key, and the navigator.

#include "sites.h"

#include <QComboBox>
#include <QToolButton>

using namespace gridtest;

namespace {

using DataGridTest = SitesTest;

TEST_F(DataGridTest, EnterMovesLikeTabThroughTheVisibleColumnsAndRows)
{
    clickCell(cell(0, "CODIGO"));
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        press(Qt::Key_Return);
        const QModelIndex at = grid->currentIndex();
        visited << QStringLiteral("%1:%2").arg(at.row()).arg(grid->columnKey(at.column()));
    }
    // The hidden note is passed over; after the last column comes the next row.
    EXPECT_EQ(visited, QStringList({"0:NOMBRE", "0:VALOR", "0:FECHA", "0:ACTIVO", "0:CIUDAD", "1:CODIGO", "1:NOMBRE"}));
    EXPECT_EQ(sites->currentRow(), 1);

    // After the last cell of an editable grid a new row is appended; leaving it untouched drops it.
    clickCell(cell(3, "CIUDAD"));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(sites->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(sites->rowCount(), 5);
    EXPECT_EQ(grid->currentIndex(), cell(4, "CODIGO"));
    press(Qt::Key_Up);
    EXPECT_EQ(sites->rowCount(), 4);
    EXPECT_EQ(sites->changeCount(), 0);

    // A grid that cannot be edited stays on its last cell.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    clickCell(cell(3, "CIUDAD"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), cell(3, "CIUDAD"));
    EXPECT_EQ(sites->rowCount(), 4);

    // Off, Enter is the grid's own again.
    grid->setEnterMovesToNextCell(false);
    clickCell(cell(0, "CODIGO"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), cell(0, "CODIGO"));
}

TEST_F(DataGridTest, EnterCommitsTheCellBeingTypedAndGoesOn)
{
    clickCell(cell(1, "NOMBRE"));
    type("Nuevo");
    ASSERT_TRUE(grid->isEditing());
    press(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(sites->value("NOMBRE").toString(), QStringLiteral("Nuevo"));
    EXPECT_EQ(sites->rowChange(1), db::DataSetError::Modified);
    EXPECT_EQ(grid->currentIndex(), cell(1, "VALOR"));
    EXPECT_TRUE(grid->hasFocus());

    // Typed into a number column, the text becomes the field's type.
    type("12.5");
    press(Qt::Key_Return);
    EXPECT_EQ(sites->value("VALOR").value<db::Decimal>(), *db::Decimal::parse("12.5"));
    EXPECT_EQ(grid->currentIndex(), cell(1, "FECHA"));
}

TEST_F(DataGridTest, FlagColumnsShowACheckBoxThatSpaceAndAClickToggle)
{
    const QModelIndex flag = cell(0, "ACTIVO");
    EXPECT_TRUE(grid->isCheckColumn(flag.column()));
    EXPECT_TRUE(grid->isChecked(flag));
    EXPECT_EQ(grid->displayText(flag), QString());   // a box, no letter
    clickCell(cell(0, "FECHA"));
    press(Qt::Key_Return);
    ASSERT_EQ(grid->currentIndex(), flag);
    press(Qt::Key_Space);
    EXPECT_EQ(sites->value("ACTIVO").toString(), QStringLiteral("N"));
    EXPECT_FALSE(grid->isChecked(flag));
    EXPECT_FALSE(grid->isEditing()) << "typing never opens an editor on a flag";
    press(Qt::Key_Space);
    EXPECT_EQ(sites->value("ACTIVO").toString(), QStringLiteral("S"));

    // A click on the box toggles; a click beside it only moves there.
    const QModelIndex other = cell(1, "ACTIVO");
    const QRect box = grid->checkBoxRect(other);
    ASSERT_TRUE(grid->visualRect(other).contains(box));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->visualRect(other).right() - 2, box.center().y()));
    EXPECT_EQ(sites->value("ACTIVO").toString(), QStringLiteral("N"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(sites->value("ACTIVO").toString(), QStringLiteral("S"));
    // The first row is back as it was read: only the second one is changed.
    EXPECT_EQ(sites->changeCount(), 1);
    EXPECT_EQ(sites->rowChange(1), db::DataSetError::Modified);

    // Exported and copied as the letter.
    EXPECT_EQ(grid->cellValue(other).toString(), QStringLiteral("S"));

    // A read-only flag does not toggle.
    sites->setFieldReadOnly(QStringLiteral("ACTIVO"));
    press(Qt::Key_Space);
    EXPECT_EQ(sites->value("ACTIVO").toString(), QStringLiteral("S"));
}

TEST_F(DataGridTest, LookupColumnsShowTheNameAndStoreTheCode)
{
    EXPECT_EQ(grid->displayText(cell(0, "CIUDAD")), QStringLiteral("Medellín"));
    EXPECT_EQ(grid->displayText(cell(1, "CIUDAD")), QStringLiteral("Bogotá"));
    EXPECT_EQ(grid->displayText(cell(3, "CIUDAD")), QStringLiteral("XXX"));
    EXPECT_EQ(grid->displayText(cell(2, "CIUDAD")), QString());

    const QModelIndex city = cell(0, "CIUDAD");
    doubleClick(grid->viewport(), grid->visualRect(city).center());
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, QStringList({QStringLiteral("Medellín"), QStringLiteral("Bogotá")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Medellín"));
    combo->setCurrentIndex(1);
    press(Qt::Key_Return);
    EXPECT_EQ(sites->value("CIUDAD").toString(), QStringLiteral("BOG"));
    EXPECT_EQ(grid->displayText(city), QStringLiteral("Bogotá"));

    // A pick list offers values and takes the one chosen or typed.
    grid->setPickList(QStringLiteral("NOMBRE"), {QStringLiteral("Norte"), QStringLiteral("Sur")});
    doubleClick(grid->viewport(), grid->visualRect(cell(2, "NOMBRE")).center());
    combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    if (!combo && QApplication::focusWidget())
        combo = qobject_cast<QComboBox *>(QApplication::focusWidget()->parentWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ñandú")) << "a value outside the list is kept";
    combo->setCurrentIndex(1);
    press(Qt::Key_Return);
    EXPECT_EQ(sites->value("NOMBRE").toString(), QStringLiteral("Sur"));
}

TEST_F(DataGridTest, TypingInAReadOnlyGridSearchesTheCurrentColumn)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSearchTimeout(400);
    clickCell(cell(0, "NOMBRE"));
    type("bo");
    EXPECT_EQ(grid->searchText(), QStringLiteral("bo"));
    EXPECT_EQ(grid->currentIndex(), cell(1, "NOMBRE"));
    EXPECT_EQ(sites->currentRow(), 1);
    type("x");   // nothing begins with "box": the grid stays
    EXPECT_EQ(grid->currentIndex(), cell(1, "NOMBRE"));
    QTest::qWait(600);   // past the time-out a new search begins
    type("cu");
    EXPECT_EQ(grid->searchText(), QStringLiteral("cu"));
    EXPECT_EQ(grid->currentIndex(), cell(3, "NOMBRE"));
    QTest::qWait(600);
    type("m");
    EXPECT_EQ(grid->currentIndex(), cell(0, "NOMBRE"));

    // Codes, and the names of a lookup column, are searched as shown.
    QTest::qWait(600);
    clickCell(cell(0, "CODIGO"));
    type("03");
    EXPECT_EQ(grid->currentIndex().row(), 2);
    QTest::qWait(600);
    clickCell(cell(0, "CIUDAD"));
    type("bog");
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(DataGridTest, InsertDownAndCtrlDeleteAddAndRemoveRows)
{
    clickCell(cell(1, "NOMBRE"));
    press(Qt::Key_Insert);
    EXPECT_EQ(sites->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(sites->currentRow(), 1);
    EXPECT_EQ(grid->currentIndex(), cell(1, "CODIGO"));
    type("09");
    press(Qt::Key_Return);
    type("Nueve");
    press(Qt::Key_Return);
    press(Qt::Key_Down);   // leaving the row posts it
    EXPECT_EQ(sites->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(sites->rowChange(1), db::DataSetError::Inserted);
    EXPECT_EQ(sites->currentRow(), 2);

    // Down on the last row appends.
    clickCell(cell(4, "VALOR"));
    press(Qt::Key_Down);
    EXPECT_EQ(sites->rowCount(), 6);
    EXPECT_EQ(grid->currentIndex(), cell(5, "CODIGO"));
    press(Qt::Key_Up);
    EXPECT_EQ(sites->rowCount(), 5);

    // Ctrl+Delete asks first.
    clickCell(cell(2, "NOMBRE"));
    dialogs.expectQuestion(ui::Answer::Cancel);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(sites->rowCount(), 5);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("¿Borrar registro?"));
    dialogs.expectQuestion(ui::Answer::Ok);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(sites->rowCount(), 4);
    EXPECT_EQ(sites->changeCount(), 2);

    EXPECT_EQ(sites->applyUpdates(0), 0);
    EXPECT_EQ(count("select count(*) from SITIO where CODIGO = '09' and NOMBRE = 'Nueve'"), 1);
    EXPECT_EQ(count("select count(*) from SITIO where CODIGO = '02'"), 0);
}

TEST_F(DataGridTest, AnEmptyGridStartsItsFirstRowWithTheFirstKeyTyped)
{
    sites->close();
    sites->setCommandText(QStringLiteral("select * from SITIO where CODIGO = '99' order by CODIGO"));
    ASSERT_TRUE(sites->open());
    ASSERT_EQ(sites->rowCount(), 0);
    grid->setFocus();

    // A key typed opens the first cell of a new row with that key in it.
    type("07");
    EXPECT_EQ(sites->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(grid->currentIndex(), cell(0, "CODIGO"));
    press(Qt::Key_Return);
    type("Siete");
    press(Qt::Key_Return);
    EXPECT_EQ(sites->value("CODIGO").toString(), QStringLiteral("07"));
    EXPECT_EQ(sites->value("NOMBRE").toString(), QStringLiteral("Siete"));
    ASSERT_TRUE(sites->post());
    EXPECT_EQ(sites->applyUpdates(0), 0);
    EXPECT_EQ(count("select count(*) from SITIO where CODIGO = '07' and NOMBRE = 'Siete'"), 1);

    // Enter and Down start it too; a grid that cannot be edited, and keys held with Ctrl, do not.
    struct Caso {
        const char *que;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool editable;
        bool starts;
    };
    const Caso casos[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true, true},
        {"Down", Qt::Key_Down, Qt::NoModifier, true, true},
        {"a letter, read-only grid", Qt::Key_A, Qt::NoModifier, false, false},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        sites->close();
        ASSERT_TRUE(sites->open());
        ASSERT_EQ(sites->rowCount(), 0);
        grid->setEditTriggers(c.editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                         : QAbstractItemView::NoEditTriggers);
        grid->setFocus();
        press(c.key, c.mods);
        EXPECT_EQ(sites->rowCount(), c.starts ? 1 : 0);
        EXPECT_EQ(sites->state() == db::ClientDataSet::Insert, c.starts);
        sites->cancel();
    }
}

TEST_F(DataGridTest, TheViewAndTheRecordSetKeepTheSameRow)
{
    ASSERT_TRUE(sites->locate(QStringLiteral("CODIGO"), QStringLiteral("03")));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    clickCell(cell(1, "VALOR"));
    EXPECT_EQ(sites->currentRow(), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(sites->currentRow(), 2);
    sites->first();
    EXPECT_EQ(grid->currentIndex(), cell(0, "VALOR"));

    // A row that cannot be posted keeps both where they were.
    clickCell(cell(1, "CODIGO"));
    sites->setValue(QStringLiteral("CODIGO"), QString());
    clickCell(cell(3, "NOMBRE"));
    EXPECT_EQ(sites->currentRow(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(errorTexts().size(), 1);

    // A new data set opened on the grid puts the grid on its current row.
    sites->close();
    ASSERT_TRUE(sites->open());
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(DataGridTest, ANewRowLeftWithoutItsKeyIsDroppedSilentlyWhenTheRecordSetAsksForIt)
{
    auto addRowWithoutKey = [&] {
        clickCell(cell(3, "CODIGO"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);   // past the code
        type("Sin clave");
        press(Qt::Key_Return);
        ASSERT_TRUE(sites->isModified());
        press(Qt::Key_Up);
    };
    // Without the rule the post is refused with the required-field message.
    addRowWithoutKey();
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Los campos CODIGO,  son obligatorios.")});
    EXPECT_EQ(sites->currentRow(), 4);
    sites->cancel();
    dialogs.clear();

    ui::setDropNewRowWithoutKey(*sites, {QStringLiteral("CODIGO")});
    addRowWithoutKey();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(sites->rowCount(), 4);
    EXPECT_EQ(sites->changeCount(), 0);
    EXPECT_EQ(grid->currentIndex(), cell(3, "VALOR"));
    EXPECT_EQ(sites->currentRow(), 3);

    // A row with its key is posted as usual.
    clickCell(cell(3, "CODIGO"));
    press(Qt::Key_Down);
    type("07");
    press(Qt::Key_Return);
    press(Qt::Key_Up);
    EXPECT_EQ(sites->changeCount(), 1);
}

// An amount as a row's key (a payment): a new row whose amount is 0 or empty, or that lacks another
// key, is dropped; a text "0" is a code, not a number; a row the set's checks refuse stays being typed.
TEST_F(DataGridTest, PostOrDropDropsANewRowWhoseAmountIsZeroAndKeepsARefusedOne)
{
    ui::setDropNewRowWithoutKey(*sites, {QStringLiteral("VALOR"), QStringLiteral("CODIGO")}, true, true);
    const struct Caso {
        const char *codigo;
        QVariant valor;
        bool queda;
    } casos[] = {{"08", QVariant::fromValue(db::Decimal()), false},
                 {"09", QVariant(), false},
                 {"", QVariant::fromValue(db::Decimal(5)), false},
                 {"0", QVariant::fromValue(db::Decimal(5)), true},
                 {"10", QVariant::fromValue(db::Decimal(3)), true}};
    int filas = sites->rowCount();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(sites->append());
        if (*c.codigo)
            sites->setValue(QStringLiteral("CODIGO"), QString::fromLatin1(c.codigo));
        sites->setValue(QStringLiteral("VALOR"), c.valor);
        EXPECT_TRUE(ui::postOrDropNewRow(*sites));
        EXPECT_EQ(sites->state(), db::ClientDataSet::Browse);
        filas += c.queda ? 1 : 0;
        EXPECT_EQ(sites->rowCount(), filas);
    }
    sites->beforePost = [](db::ClientDataSet &) { throw db::RowRejected(); };
    ASSERT_TRUE(sites->append());
    sites->setValue(QStringLiteral("CODIGO"), QStringLiteral("11"));
    sites->setValue(QStringLiteral("VALOR"), QVariant::fromValue(db::Decimal(1)));
    EXPECT_FALSE(ui::postOrDropNewRow(*sites));
    EXPECT_EQ(sites->state(), db::ClientDataSet::Insert);
    sites->beforePost = nullptr;
    sites->cancel();
}

TEST_F(DataGridTest, ACellCheckMayChangeOrRefuseWhatIsTyped)
{
    QStringList seen;
    grid->setCellCheck(QStringLiteral("NOMBRE"), [&](ui::DataGrid &, const QModelIndex &i, QVariant &v) {
        seen << QStringLiteral("%1:%2").arg(i.row()).arg(v.toString());
        if (v.toString() == QLatin1String("no"))
            return false;
        v = v.toString().toUpper();
        return true;
    });
    clickCell(cell(0, "NOMBRE"));
    type("abc");
    press(Qt::Key_Return);
    EXPECT_EQ(sites->value("NOMBRE").toString(), QStringLiteral("ABC"));
    clickCell(cell(0, "NOMBRE"));
    type("no");
    press(Qt::Key_Return);
    EXPECT_EQ(sites->value("NOMBRE").toString(), QStringLiteral("ABC"));
    EXPECT_EQ(seen, QStringList({"0:abc", "0:no"}));
    EXPECT_EQ(sites->changeCount(), 1);
}

TEST_F(DataGridTest, TheNavigatorMovesAddsAndDeletesWithoutTakingTheFocus)
{
    ui::DataNavigator nav(sites, ui::DataNavigator::All, &window);
    window.layout()->addWidget(&nav);
    nav.show();
    using B = ui::DataNavigator;
    auto enabled = [&] {
        QStringList on;
        for (B::Button b : {B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Post, B::Cancel,
                            B::Refresh})
            if (nav.button(b)->isEnabled())
                on << nav.button(b)->objectName();
        return on;
    };
    clickCell(cell(0, "NOMBRE"));
    EXPECT_EQ(enabled(), QStringList({"next", "last", "insert", "delete", "edit", "refresh"}));
    QTest::mouseClick(nav.button(B::Last), Qt::LeftButton);
    EXPECT_EQ(sites->currentRow(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(enabled(), QStringList({"first", "prior", "insert", "delete", "edit", "refresh"}));

    QTest::mouseClick(nav.button(B::Insert), Qt::LeftButton);
    EXPECT_EQ(sites->state(), db::ClientDataSet::Insert);
    EXPECT_EQ(enabled(), QStringList({"first", "prior", "next", "last", "insert", "delete", "post", "cancel"}));
    QTest::mouseClick(nav.button(B::Cancel), Qt::LeftButton);
    EXPECT_EQ(sites->rowCount(), 4);

    // The post button drops a new row without its key, when the record set asks for it.
    ui::setDropNewRowWithoutKey(*sites, {QStringLiteral("CODIGO")});
    QTest::mouseClick(nav.button(B::Insert), Qt::LeftButton);
    sites->setValue(QStringLiteral("NOMBRE"), QStringLiteral("Sin clave"));
    QTest::mouseClick(nav.button(B::Post), Qt::LeftButton);
    EXPECT_EQ(sites->rowCount(), 4);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // Deleting asks first.
    QTest::mouseClick(nav.button(B::First), Qt::LeftButton);
    dialogs.expectQuestion(ui::Answer::Cancel).expectQuestion(ui::Answer::Ok);
    QTest::mouseClick(nav.button(B::Delete), Qt::LeftButton);
    EXPECT_EQ(sites->rowCount(), 4);
    QTest::mouseClick(nav.button(B::Delete), Qt::LeftButton);
    EXPECT_EQ(sites->rowCount(), 3);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("¿Borrar registro?"), QStringLiteral("¿Borrar registro?")}));
    EXPECT_FALSE(nav.button(B::Refresh)->isEnabled()) << "refresh waits for the changes to be saved";

    nav.setButtons(B::Moves);
    EXPECT_TRUE(nav.button(B::Next)->isVisibleTo(&window));
    EXPECT_FALSE(nav.button(B::Insert)->isVisibleTo(&window));
}

}  // namespace
