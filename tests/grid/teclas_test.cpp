// The grid under a clerk's hands: Enter stops only where something is typed, a message about a cell
// leaves the cursor on that cell (also when the message is a real modal box), Shift+Tab on the first
// column goes back to the field the screen names, and the grid keeps Ctrl+A and Ctrl+C from the
// window's shortcuts.

#include "sites.h"
#include "support/modaldialogs.h"

#include "platform/ui/gridfooter.h"

#include <QAction>
#include <QPushButton>

#include <functional>
#include <optional>

using namespace gridtest;

namespace {

class GridKeysTest : public SitesTest {
protected:
    // Writes the current cell as "row:column key", for example "1:FECHA". The row is the record
    // set's row, counted from 0.
    QString at() const
    {
        const QModelIndex i = grid->currentIndex();
        return QStringLiteral("%1:%2").arg(i.row()).arg(grid->columnKey(i.column()));
    }
    bool focusInGrid() const
    {
        // While a cell is being edited the focus is on the editor, a descendant of the grid, so
        // that counts as well. The pointer is null when no widget of the program has the focus.
        QWidget *f = QApplication::focusWidget();
        return f && (f == grid || grid->isAncestorOf(f));
    }
};

TEST_F(GridKeysTest, EnterStopsOnlyOnTheCellsTheUserTypes)
{
    // Enter is pressed once for each entry in visits, starting from the cell at row and start. The
    // set and undo functions put a condition on the shared grid and take it off again.
    struct Case {
        const char *name;
        std::function<void()> set, undo;
        int row;
        const char *start;
        QStringList visits;
    };
    // Reads ACTIVO from the row asked about: row 0 holds "S" and row 1 holds "N", so in the second
    // case FECHA is visited on row 0 and skipped on row 1.
    auto activeRowsOnly = [this](const ui::DataGrid &, const QModelIndex &i) {
        return sites->rowValues(i.row()).value(sites->fieldIndex(QStringLiteral("ACTIVO"))).toString() == QLatin1String("S");
    };
    const Case cases[] = {
        {"a read-only column is passed over",
         [&] { sites->setFieldReadOnly(QStringLiteral("VALOR")); },
         [&] { sites->setFieldReadOnly(QStringLiteral("VALOR"), false); },
         0, "CODIGO",
         {"0:NOMBRE", "0:FECHA", "0:ACTIVO", "0:CIUDAD", "1:CODIGO", "1:NOMBRE"}},
        {"a cell that does not apply to its row is passed over, on that row only",
         [&] { grid->setCellApplies(QStringLiteral("FECHA"), activeRowsOnly); },
         [&] { grid->setCellApplies(QStringLiteral("FECHA"), {}); },
         0, "VALOR",
         {"0:FECHA", "0:ACTIVO", "0:CIUDAD", "1:CODIGO", "1:NOMBRE", "1:VALOR", "1:ACTIVO"}},
        {"the next row starts on its first cell typed",
         [&] { sites->setFieldReadOnly(QStringLiteral("CODIGO")); },
         [&] { sites->setFieldReadOnly(QStringLiteral("CODIGO"), false); },
         0, "CIUDAD",
         {"1:NOMBRE", "1:VALOR"}},
        {"a grid nobody types in walks every cell",
         [&] {
             // VALOR is read-only here too, yet it is expected among the visits: with no edit
             // triggers the grid is for reading, and Enter skips nothing.
             sites->setFieldReadOnly(QStringLiteral("VALOR"));
             grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
         },
         [&] {
             sites->setFieldReadOnly(QStringLiteral("VALOR"), false);
             // Puts back the triggers that let a key open an editor, so the grid can be typed in
             // again.
             grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
         },
         0, "CODIGO",
         {"0:NOMBRE", "0:VALOR", "0:FECHA"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        grid->setFocus();
        grid->setCurrentIndex(sites->index(c.row, column(c.start)));
        QStringList visits;
        // The number of key presses comes from the expected list, so a case can be made longer by
        // adding cells to it alone.
        for (int i = 0; i < c.visits.size(); ++i) {
            press(Qt::Key_Return);
            visits << at();
        }
        EXPECT_EQ(visits, c.visits);
        // Enter moves the cursor without opening an editor on the cell it reaches.
        EXPECT_FALSE(grid->isEditing());
        // A failed EXPECT does not leave the loop, so the condition is taken off even then and
        // does not reach the next case.
        c.undo();
    }
    // Walking over the cells must not record a change in the rows.
    EXPECT_EQ(sites->changeCount(), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

TEST_F(GridKeysTest, AMessageAboutACellLeavesTheCursorOnThatCell)
{
    // The name "malo" is refused with a message, "aviso" taken with one, "duda" after a question,
    // anything else taken silently.
    grid->setCellCheck(QStringLiteral("NOMBRE"), [](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        // Returning false refuses the value, and the cell keeps what it held before.
        if (v.toString() == QLatin1String("malo")) {
            ui::dialogs().information(QStringLiteral("Nombre no válido"));
            return false;
        }
        if (v.toString() == QLatin1String("aviso"))
            ui::dialogs().information(QStringLiteral("Revise el nombre"));
        // The answer is not looked at and the value is taken either way. This case differs from
        // "aviso" in the kind of dialog raised, and that decides whether Enter moves on.
        if (v.toString() == QLatin1String("duda"))
            ui::dialogs().question(QStringLiteral("¿Usar este nombre?"));
        return true;
    });
    struct Case {
        const char *name;
        const char *typed;
        Qt::Key key;
        bool modal;       // the message is a real modal box
        const char *name_after;
        const char *cursor;
        int messages;
    };
    // The order matters, because the cases share row 3 and each starts from the name the previous
    // one left. "malo" first leaves "Cuatro" in place; after "bien" is taken, the two later
    // refusals leave "bien".
    const Case cases[] = {
        {"refused with a message, Enter", "malo", Qt::Key_Return, false, "Cuatro", "3:NOMBRE", 1},
        {"taken with a message, Enter", "aviso", Qt::Key_Return, false, "aviso", "3:NOMBRE", 1},
        {"a question answered is a choice: Enter moves on", "duda", Qt::Key_Return, false, "duda", "3:VALOR", 1},
        {"taken silently, Enter moves on", "bien", Qt::Key_Return, false, "bien", "3:VALOR", 0},
        {"refused with a message, Tab", "malo", Qt::Key_Tab, false, "bien", "3:NOMBRE", 1},
        {"refused with a modal box", "malo", Qt::Key_Return, true, "bien", "3:NOMBRE", 1},
        {"taken with a modal box", "aviso", Qt::Key_Return, true, "aviso", "3:NOMBRE", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so its counts start at zero. The optional is declared after it
        // and therefore destroyed first, while the dialogs it was given still exist.
        testsupport::ModalRecordingDialogs modal;
        std::optional<ui::ScopedDialogs> installed;
        if (c.modal)
            installed.emplace(modal);
        // Forgets the messages of the previous case, since the count below is for this one alone.
        dialogs.clear();
        grid->setFocus();
        grid->setCurrentIndex(cell(3, "NOMBRE"));
        type(QString::fromLatin1(c.typed));
        // The first key typed has to open the editor; otherwise the key that follows would just
        // move the cursor and the check would not be exercised.
        ASSERT_TRUE(grid->isEditing());
        press(c.key);
        if (c.modal)
            EXPECT_EQ(modal.boxesActive(), c.messages) << "the box took the focus";
        // Lets events still queued run before the cursor and the focus are read.
        QApplication::processEvents();
        // The messages are counted in whichever recorder was installed for this case.
        const int shown = c.modal ? modal.texts().size() : dialogs.texts().size();
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(sites->rowValues(3).value(sites->fieldIndex(QStringLiteral("NOMBRE"))).toString(),
                  QString::fromLatin1(c.name_after));
        EXPECT_EQ(at(), QString::fromLatin1(c.cursor));
        EXPECT_FALSE(grid->isEditing());
        EXPECT_TRUE(focusInGrid()) << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        // The next key typed lands in the grid, on that cell.
        type("z");
        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(at(), QString::fromLatin1(c.cursor));
        // Escape drops the "z", so the name stays as the case left it and the next one can rely on
        // it.
        press(Qt::Key_Escape);
        EXPECT_FALSE(grid->isEditing());
    }
    // None of the keys typed in the loop ended up in the edit box beside the grid.
    EXPECT_TRUE(edit->text().isEmpty());

    // A message raised elsewhere about a cell (a row refused when posted) brings the cursor there.
    edit->setFocus();
    // The focus is in the edit box at this point, so the call has to move both the current cell
    // and the focus.
    grid->returnToCell(cell(1, "FECHA"));
    EXPECT_EQ(at(), QStringLiteral("1:FECHA"));
    EXPECT_TRUE(focusInGrid());
}

TEST_F(GridKeysTest, ShiftTabOnTheFirstColumnGoesBackToTheFieldNamed)
{
    grid->setBackwardExit(edit);
    struct Case {
        const char *name;
        int row;
        const char *start;
        const char *typed;   // typed in the start cell before Shift+Tab
        bool toField;
        const char *cursor;
    };
    // Going back to the field does not move the grid's own cursor: it stays on the first column of
    // its row. From VALOR the key moves one cell left, to NOMBRE, and the focus stays in the grid.
    const Case cases[] = {
        {"the first column goes back to the field", 1, "CODIGO", "", true, "1:CODIGO"},
        {"another column goes to the cell before", 1, "VALOR", "", false, "1:NOMBRE"},
        {"a value typed in the first column is kept", 2, "CODIGO", "09", true, "2:CODIGO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setFocus();
        grid->setCurrentIndex(cell(c.row, c.start));
        // An empty text means nothing is typed, so Shift+Tab is pressed with no editor open.
        if (*c.typed) {
            type(QString::fromLatin1(c.typed));
            ASSERT_TRUE(grid->isEditing());
        }
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(edit->hasFocus(), c.toField);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(at(), QString::fromLatin1(c.cursor));
        // The editor has to hand over its value before the focus leaves: "09" replaces the "03"
        // that row 2 held.
        if (*c.typed)
            EXPECT_EQ(sites->rowValues(c.row).value(sites->fieldIndex(QStringLiteral("CODIGO"))).toString(),
                      QString::fromLatin1(c.typed));
    }
}

TEST_F(GridKeysTest, TheGridKeepsCtrlAAndCtrlCFromTheWindowsShortcuts)
{
    // A window-wide shortcut on the same keys, as the main menu has ("&Nuevo artículo" is Ctrl+A).
    int fired = 0;
    auto *nuevo = new QAction(QStringLiteral("&Nuevo artículo"), &window);
    nuevo->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    QObject::connect(nuevo, &QAction::triggered, [&fired] { ++fired; });
    // An action's shortcut works once the action is added to a widget; having the window as parent
    // is not enough.
    window.addAction(nuevo);
    // A button makes no use of Ctrl+A. The line edit would not serve here, as it takes the key
    // itself to select its text.
    auto *button = new QPushButton(QStringLiteral("Otro"), &window);
    window.layout()->addWidget(button);
    button->show();

    grid->setFocus();
    grid->setCurrentIndex(cell(0, "CODIGO"));
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(grid->selectionTable().rows.size(), 4) << "Ctrl+A selects every row";
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), grid->selectionText());
    // The text starts with the first row's code, so no line of titles comes before it.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("01\t")));

    // Where nobody uses the keys, the window's shortcut still answers them.
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

// A footer under the grid sums the rows as they are typed (a new row not yet posted included), in the
// grid's number format.
TEST_F(GridKeysTest, TheFooterFollowsTheRowsAsTheyAreTyped)
{
    auto *pie = new ui::GridFooter(grid, &window);
    window.layout()->addWidget(pie);
    pie->setSumColumns({QStringLiteral("VALOR")});
    // The four amounts of the table: 1234.50 - 0.25 + 7.00 + 0.00 = 1,241.25.
    EXPECT_EQ(pie->text(QStringLiteral("VALOR")), QStringLiteral("1,241.25"));
    // The steps build on one another. Replacing -0.25 by 1000000 gives 1,001,241.50, the new row's
    // 0.5 makes it 1,001,242.00, and changing that 0.5 to -2.5 brings it to 1,001,239.00.
    struct Step {
        const char *step;
        bool newRow;
        int row;
        const char *typed, *footer;
    } steps[] = {
        {"a row already there", false, 1, "1000000", "1,001,241.50"},
        {"a new row still being typed", true, 4, "0.5", "1,001,242.00"},
        {"the new row's value typed again", false, 4, "-2.5", "1,001,239.00"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.step);
        grid->setFocus();
        // Down on the last row, 3, adds row 4. It must exist before its VALOR cell is asked for
        // below, and its code is typed first.
        if (s.newRow) {
            grid->setCurrentIndex(cell(3, "CODIGO"));
            press(Qt::Key_Down);
            type("05");
            press(Qt::Key_Return);
        }
        grid->setCurrentIndex(cell(s.row, "VALOR"));
        type(QString::fromLatin1(s.typed));
        // Enter hands the amount to the record set, and the footer is read at once, without
        // posting the row.
        press(Qt::Key_Return);
        EXPECT_EQ(pie->text(QStringLiteral("VALOR")), QString::fromLatin1(s.footer));
    }
    // The record set is still inserting, which shows that the last two sums included a row not yet
    // posted.
    EXPECT_EQ(sites->state(), db::ClientDataSet::Insert);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
}

}  // namespace
