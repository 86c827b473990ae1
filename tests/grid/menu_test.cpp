// The grid context menu: its entries, and that they act only on the grid holding the focus.

#include "sites.h"

#include <QClipboard>
#include <QMenu>

using namespace gridtest;
using Entry = ui::DataGrid::MenuEntry;

namespace {

// A separator is written as "----", so a single list comparison covers the entries, their order
// and the place of the separator.
QStringList captions(QMenu *menu)
{
    QStringList list;
    for (QAction *a : menu->actions())
        list << (a->isSeparator() ? QStringLiteral("----") : a->text());
    return list;
}

using MenuTest = SitesTest;

// The menu is asked for again after each change of a handler or flag, so the comparisons read it
// with that setting applied.
TEST_F(MenuTest, FourEntriesInOrderWithTheirCaptions)
{
    QMenu *menu = grid->contextMenu();
    EXPECT_EQ(captions(menu),
              QStringList({"&Copiar", QStringLiteral("Se&lecccionar todo"), "----", "&Imprimir",
                           QStringLiteral("&Guardar selección")}));
    // Printing comes with the report engine: until its handler is installed the entry is there, disabled.
    EXPECT_FALSE(grid->menuAction(Entry::Print)->isEnabled());
    EXPECT_TRUE(grid->menuAction(Entry::Copy)->isEnabled());
    EXPECT_TRUE(grid->menuAction(Entry::SaveSelection)->isEnabled());
    // The print handler is set on the class, not on one grid. Counting the separator, the print
    // entry sits at index 3: copy 0, select all 1, separator 2.
    ui::DataGrid::setPrintHandler([](ui::DataGrid &, const QString &) {});
    EXPECT_TRUE(grid->contextMenu()->actions().at(3)->isEnabled());

    // The composition screen pastes first; the history screens have no print entry.
    grid->setPasteHandler([](ui::DataGrid &) {});
    EXPECT_EQ(captions(grid->contextMenu()).first(), QStringLiteral("&Pegar"));
    // Six is the four entries, the separator and the paste entry.
    EXPECT_EQ(captions(grid->contextMenu()).size(), 6);
    // Setting the handler again with another position moves the entry: it now stands between copy
    // and select all.
    grid->setPasteHandler([](ui::DataGrid &) {}, ui::DataGrid::PastePosition::AfterCopy);
    EXPECT_EQ(captions(grid->contextMenu()).mid(0, 3),
              QStringList({"&Copiar", "&Pegar", QStringLiteral("Se&lecccionar todo")}));
    // An empty handler takes the paste entry out. Hiding the print entry removes it from the list,
    // whereas a lacking handler leaves it there disabled; the separator stays, ahead of the save
    // entry.
    grid->setPasteHandler({});
    grid->setPrintEntryShown(false);
    EXPECT_EQ(captions(grid->contextMenu()),
              QStringList({"&Copiar", QStringLiteral("Se&lecccionar todo"), "----", QStringLiteral("&Guardar selección")}));
}

TEST_F(MenuTest, EntriesChosenWhileTheFocusIsOnAnEditBoxDoNothing)
{
    // Both handlers are installed, so counters left at zero show that the focus stopped the
    // entries, not the lack of a handler.
    int printed = 0, pasted = 0;
    ui::DataGrid::setPrintHandler([&](ui::DataGrid &, const QString &) { ++printed; });
    grid->setPasteHandler([&](ui::DataGrid &) { ++pasted; });
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    // One marked row of the four gives copy and save something to take and leaves select all three
    // rows to add, so an entry that acted would show.
    markRows({1});
    const QItemSelection before = grid->selectionModel()->selection();

    // The user right-clicks the grid, but the focus is in the edit box when the entry is chosen.
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    ASSERT_EQ(ui::DataGrid::focusedGrid(), nullptr);
    // Queues an answer for a save dialog that must not open; pending() still at 1 further down
    // shows that it was not used.
    dialogs.expectFile(out.filePath("nada"), 1);
    grid->contextMenu();
    for (Entry e : {Entry::Paste, Entry::Copy, Entry::SelectAll, Entry::Print, Entry::SaveSelection})
        grid->menuAction(e)->trigger();

    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_EQ(grid->selectionModel()->selection(), before);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(pasted, 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.pending(), 1);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(MenuTest, TheEntriesActOnTheGridThatHasTheFocus)
{
    // A second grid on the same window; the menu shown by the first acts on the focused second one.
    ui::DataGrid other(&window);
    // The second grid is a local, so it is destroyed before the window, a fixture member, and
    // leaves its parent first.
    window.layout()->addWidget(&other);
    // A child added to a window already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    other.show();
    db::ClientDataSet warehouses(dm->Velquor, QStringLiteral("CBodega"));
    warehouses.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
    dm->ConfigurarDataSet(warehouses);
    ASSERT_TRUE(warehouses.open());
    other.setModel(&warehouses);
    other.setFocus();
    // The click picks row 1, column 1, the warehouse's name, so the copy and the save below take
    // that single cell.
    QTest::mouseClick(other.viewport(), Qt::LeftButton, {}, other.visualRect(warehouses.index(1, 1)).center());
    ASSERT_EQ(ui::DataGrid::focusedGrid(), &other);

    grid->menuAction(Entry::Copy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("BODEGA ITAGUI"));
    dialogs.expectFile(out.filePath("otra"), 1);
    grid->menuAction(Entry::SaveSelection)->trigger();
    // The name was given without an extension and the file is read back as otra.csv. The save puts
    // the column title above the value, which the copy leaves out.
    EXPECT_EQ(readCsv(out.filePath("otra.csv")), Table({{"Nombre bodega"}, {"BODEGA ITAGUI"}}));
}

TEST_F(MenuTest, CopyPutsTheSelectionOnTheClipboardWithoutTitles)
{
    // The click sets the anchor and Shift+click extends it to a block of two rows by three
    // columns, CODIGO to VALOR: two lines of tab-separated texts. 1234.5 comes out as 1234.50 with
    // no group separator, and quotes, markup and backslash go out unescaped.
    clickCell(cell(0, "CODIGO"));
    clickCell(cell(1, "VALOR"), Qt::ShiftModifier);
    grid->menuAction(Entry::Copy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("01\tMontaña, \"alta\" <b> & co\t1234.50\n02\tBogotá {sur} \\ norte\t-0.25"));

    // A grid that does not allow copying leaves the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    grid->setCopyAllowed(false);
    EXPECT_FALSE(grid->contextMenu()->actions().at(0)->isEnabled());
    grid->menuAction(Entry::Copy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
}

TEST_F(MenuTest, SelectAllMarksEveryRowUnlessTheGridRefusesIt)
{
    // The refusal is tried first, while no row is marked, so a count of 0 can be expected.
    grid->setSelectAllAllowed(false);
    grid->menuAction(Entry::SelectAll)->trigger();
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 0);
    grid->setSelectAllAllowed(true);
    grid->menuAction(Entry::SelectAll)->trigger();
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 4);
    EXPECT_EQ(grid->selectionTable().rows.size(), 4);
    EXPECT_EQ(grid->selectionTable().titles.size(), 6);   // the hidden note stays out
}

TEST_F(MenuTest, PrintHandsTheGridAndItsTitleToTheInstalledPrint)
{
    // With no handler installed printGrid() returns false, so this check has to come before the
    // handler is set.
    EXPECT_FALSE(grid->printGrid());
    QList<std::pair<ui::DataGrid *, QString>> printed;
    ui::DataGrid::setPrintHandler([&](ui::DataGrid &g, const QString &title) { printed.append({&g, title}); });
    grid->setPrintTitle(QStringLiteral("Sitios de prueba"));
    grid->contextMenu();   // the user opens the menu
    grid->menuAction(Entry::Print)->trigger();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].first, grid);
    EXPECT_EQ(printed[0].second, QStringLiteral("Sitios de prueba"));
}

}  // namespace
