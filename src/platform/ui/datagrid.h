#pragma once

// DataGrid: the one data grid of the program, a QTableView over any model and normally over a
// db::ClientDataSet, whose current row it follows and moves.
//
// Context menu, in this order (an entry acts on the grid that has the focus, and does nothing when
// the focus is not in a data grid):
//   "&Pegar"                only when a paste handler is set (first, or after "&Copiar")
//   "&Copiar"               the selection to the clipboard, tab-separated, without titles
//   "Se&lecccionar todo"    every row (a ClientDataSet reads all its rows first)
//   ----
//   "&Imprimir"             the print handler (installed once for the program) with the grid's print
//                           title; disabled while there is none, absent when the grid hides it
//   "&Guardar selección"    the selection to a file (gridexport.h): the save dialog starts on the
//                           grid's export name; the type chosen gives the format and the extension
//
// What is exported and copied: the rows and columns that have a selected cell (marked rows, a block,
// marked columns, everything after select-all); with nothing selected the current cell alone. Only
// the visible rows and columns, in the order shown, with their titles; cells as shown (the names of a
// lookup column), typed values otherwise.
//
// Editing: typing opens the cell editor (the first key replaces the text), and so does a
// double-click; a click on the current cell does not, and F2 (the program's save key) never does.
//
// Keys (the screen sees them first, see screenbase.h):
//   Enter / Return   the next cell that takes typing (commits an open cell editor first); after the
//                    last one the first column of the next row; after the last row of an editable
//                    ClientDataSet a new row is appended. In a grid that can be edited, Enter passes
//                    over the cells the user does not type: read-only and computed columns, and cells
//                    the screen says do not apply to their row (setCellApplies: the lot of an item
//                    kept without lots). Off with setEnterMovesToNextCell(false).
//   Shift+Tab        on the first column, when the screen named a field to go back to
//                    (setBackwardExit): the line's cell is committed and the cursor goes to that
//                    field (a document's lines back to its header); without one, to the widget before
//                    the grid in the window's order (a screen whose only field is its grid reaches
//                    its buttons).
//
// Messages raised by a cell. When committing a cell's value tells the user something (its cell check
// showed a message, see ui::messagesShown(); a question is a choice and does not count), the cursor
// stays on that cell with the focus in the grid: Enter does not move on, and the grid is the focused widget again when the message box closes
// (a modal box takes the focus and the cell editor is gone meanwhile; without this the window would
// give the focus to its first field).
//   Insert           a new row before the current one (editable ClientDataSet)
//   Down on the last row   a new row at the end (editable ClientDataSet)
//   on an empty grid (editable ClientDataSet): Enter or Down starts the first row, and a key typed
//                    starts it with that key in its first cell's editor
//   Ctrl+A, Ctrl+C   select every row, copy the selection (the context menu's entries); Ctrl+V the
//                    paste handler, when there is one. The grid claims these keys before any
//                    window-wide shortcut (a menu entry of the main window with the same keys does
//                    not fire while a grid has the focus).
//   Ctrl+Delete      deletes the current row after "¿Borrar registro?"
//   typing in a cell that cannot be edited   incremental search in the current column: the keys
//                    typed within the search time-out add up; the first row whose text begins with
//                    them (ignoring case) becomes current.
//
// What a cell shows: numbers in the program's display format, right-aligned ("2,520.00" for an
// amount; a column may give its own pattern, see setNumberFormat); the row numbers at the left
// count the rows in the order shown, after sorting and filtering.
//
// Column widths: each column is as wide as what it shows (its title and the texts of its first
// rows, up to a cap), so codes stay narrow and descriptions wide; a width the screen gives a column
// wins. The width the view has to spare goes to one column: the one the screen names, else the text
// column with the widest content (the description), else the last one. A column the user drags
// keeps the user's width. The sizing runs when the model is set or reset, when the first rows
// arrive and when columns change; the spare width is shared again whenever the view is resized.
//
// Columns are named by key: the field name for a ClientDataSet (also under a sorting or filtering
// proxy), the header text otherwise.
//   check column     "S" / "N" (or other values) shown as a check box; a click or Space toggles it
//   pick list        a drop-down of values to choose from
//   lookup list      the cell shows a name for the stored code; the drop-down lists the names and
//                    stores the code
//   cell check       called with the value being committed from a cell editor: it may change the
//                    value, or answer false to keep the cell as it was
//   double-click     a handler instead of the cell editor

#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/gridexport.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTableView>

#include <functional>
#include <optional>

class QMenu;
class QAction;

namespace ui {

// New rows left without a key. The rule belongs to the record set (a dynamic property), so the grid,
// its navigator and the screen's save all apply it: an inserted row whose key fields are all empty is
// cancelled without a message instead of being posted.
// With `anyEmpty` the row goes as soon as one of the fields is empty; with `zeroIsEmpty` a number 0
// counts as empty (an amount as the row's key: a payment of nothing is no payment).
void setDropNewRowWithoutKey(db::ClientDataSet &dataSet, const QStringList &keyFields, bool anyEmpty = false,
                             bool zeroIsEmpty = false);
QStringList dropNewRowWithoutKeyFields(const db::ClientDataSet &dataSet);
// Applies the rule to the set and to its nested detail sets; true when a row was dropped.
bool dropNewRowsWithoutKey(db::ClientDataSet &dataSet);
// The rule applied, then the row being edited posted: false when a row with something in it was
// refused (it stays being edited).
bool postOrDropNewRow(db::ClientDataSet &dataSet);

class DataGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QString exportName READ exportName WRITE setExportName)
    Q_PROPERTY(QString printTitle READ printTitle WRITE setPrintTitle)
    Q_PROPERTY(int searchTimeout READ searchTimeout WRITE setSearchTimeout)

public:
    enum class MenuEntry { Paste, Copy, SelectAll, Print, SaveSelection };
    enum class PastePosition { First, AfterCopy };
    struct ListItem {
        QString code;
        QString name;
        // False: the name shows in the cells that hold the code, but the cell's editor offers the
        // item only to the cell that holds it already (a value no longer open to new rows).
        bool offered = true;
    };

    using PrintHandler = std::function<void(DataGrid &grid, const QString &title)>;
    using ErrorHandler = std::function<void(const QString &message)>;
    using PasteHandler = std::function<void(DataGrid &grid)>;
    using CellCheck = std::function<bool(DataGrid &grid, const QModelIndex &index, QVariant &value)>;
    using CellAction = std::function<void(DataGrid &grid, const QModelIndex &index)>;
    using CellApplies = std::function<bool(const DataGrid &grid, const QModelIndex &index)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setModel(QAbstractItemModel *model) override;
    // The model when it is a ClientDataSet.
    db::ClientDataSet *dataSet() const { return dataSet_; }
    // The ClientDataSet under the model: the model itself or the source of its proxies.
    db::ClientDataSet *sourceDataSet() const;

    // --- context menu ----------------------------------------------------------------------------
    // The menu with its entries' states brought up to date.
    QMenu *contextMenu();
    QAction *menuAction(MenuEntry entry) const;
    // The data grid holding the focus widget (a cell editor counts as its grid), or nullptr.
    static DataGrid *focusedGrid();

    void setCopyAllowed(bool allowed) { copyAllowed_ = allowed; }
    bool copyAllowed() const { return copyAllowed_; }
    void setSelectAllAllowed(bool allowed) { selectAllAllowed_ = allowed; }
    bool selectAllAllowed() const { return selectAllAllowed_; }
    void setPrintEntryShown(bool shown);
    void setPasteHandler(PasteHandler handler, PastePosition position = PastePosition::First);

    // The program's grid print (the report engine installs it); the entry is disabled without it.
    static void setPrintHandler(PrintHandler handler);
    static bool hasPrintHandler();
    // Where a file that cannot be written is reported (the main data module's error handler);
    // without one, an error dialog.
    static void setErrorHandler(ErrorHandler handler);
    static bool hasErrorHandler();
    static void reportError(const QString &message);

    void setPrintTitle(const QString &title) { printTitle_ = title; }
    QString printTitle() const { return printTitle_; }
    void setExportName(const QString &name) { exportName_ = name; }
    QString exportName() const { return exportName_; }
    // The save dialog lists the English descriptions of the five types.
    void setEnglishExportTypes(bool english) { englishExport_ = english; }
    bool englishExportTypes() const { return englishExport_; }

    // What the entries do, on this grid (no focus check).
    void copySelection();
    void selectAllRows();
    bool printGrid();
    // Asks for the file and writes the selection; false when cancelled, refused or failed.
    bool saveSelection();
    ExportTable selectionTable() const;
    QString selectionText() const;   // what "&Copiar" puts on the clipboard

    // --- incremental search ----------------------------------------------------------------------
    // Milliseconds within which typed keys add up; 0 or less means the toolkit's default.
    void setSearchTimeout(int ms) { searchTimeout_ = ms; }
    int searchTimeout() const { return searchTimeout_; }
    QString searchText() const { return search_; }
    void keyboardSearch(const QString &search) override;

    // --- columns ---------------------------------------------------------------------------------
    QString columnKey(int column) const;
    int columnOf(const QString &key) const;   // -1 when no column has that key
    void setCheckColumn(const QString &key, const QString &checked = QStringLiteral("S"),
                        const QString &unchecked = QStringLiteral("N"));
    bool isCheckColumn(int column) const;
    void setPickList(const QString &key, const QStringList &values);
    void setLookupList(const QString &key, const QList<ListItem> &items);
    QList<ListItem> listItems(int column) const;
    bool isLookupColumn(int column) const;
    void clearColumn(const QString &key);
    void setCellCheck(const QString &key, CellCheck check);
    void setCellDoubleClick(const QString &key, CellAction action);
    // Whether a cell of the column means something for its row; Enter passes over those that do not.
    void setCellApplies(const QString &key, CellApplies applies);

    // --- numbers ---------------------------------------------------------------------------------
    // The display pattern of a number column ("#,###.00##", see db::NumberFormat).
    void setNumberFormat(const QString &key, const QString &pattern);
    // How `value`, a number of `column`, is shown: the column's pattern, else "#,###.00" for
    // decimals and whole numbers as they are.
    db::NumberFormat numberFormat(int column, const QVariant &value) const;

    // --- colours ---------------------------------------------------------------------------------
    // The text of selected cells in `selected`, and of the current cell while the grid has the focus
    // in `focused`, on the style's selection colour (invalid colours: the style's own text).
    void setSelectionTextColours(const QColor &selected, const QColor &focused);
    QColor selectedTextColour() const { return selectedText_; }
    QColor focusedTextColour() const { return focusedText_; }

    // --- column widths ---------------------------------------------------------------------------
    // A width in pixels the screen gives a column; 0 gives it back to the sizing by content.
    void setFixedColumnWidth(const QString &key, int pixels);
    // The least width a column sized by content takes (what a footer under it has to show); the
    // column widens at once when it is narrower.
    void setMinimumColumnWidth(const QString &key, int pixels);
    // The column that takes the spare width; empty: the one with the widest text.
    void setStretchColumn(const QString &key);
    // Off: the widths are the screen's and the user's alone.
    void setAutoFitColumns(bool on);
    bool autoFitColumns() const { return autoFit_; }
    // Sizes every visible column now and shares the spare width (once the batch ends, inside one).
    void fitColumns();
    // Many changes of the columns at once (titles, visibility, formats, the stretch column, the rows
    // read): while a batch lives, the sizing each change asks for waits, and the columns are sized
    // once when the outermost batch ends (each sizing measures every visible cell of the first rows).
    class FitBatch {
    public:
        explicit FitBatch(DataGrid *grid);
        ~FitBatch();
        FitBatch(const FitBatch &) = delete;
        FitBatch &operator=(const FitBatch &) = delete;

    private:
        QPointer<DataGrid> grid_;
    };
    // How many sizings measured rows (each measures every visible cell of the first rows; one over no
    // rows measures the titles alone).
    int fitCount() const { return fits_; }
    // The column taking the spare width after the last sizing, -1 for none.
    int stretchColumn() const { return stretch_; }
    // The width a column's content asked for at the last sizing (before any spare width).
    int contentWidth(int column) const { return natural_.value(column, -1); }
    // Whether the user dragged the column to its width.
    bool isUserSized(int column) const;

    // A cell as exported: the lookup name, else the typed value.
    QVariant cellValue(const QModelIndex &index) const;
    // A cell as shown: empty for a check column (a check box is drawn), the lookup name, a number in
    // its column's format, the text.
    QString displayText(const QModelIndex &index) const;
    bool isChecked(const QModelIndex &index) const;
    // Toggles a check cell; false when it cannot be edited.
    bool toggleCheck(const QModelIndex &index);
    // Where a check cell draws its box (viewport coordinates); a click there toggles it.
    QRect checkBoxRect(const QModelIndex &index) const;
    // The value a cell editor commits passes the column's check; false when it was refused.
    bool commitValue(const QModelIndex &index, QVariant value);

    // --- local order -----------------------------------------------------------------------------
    // A click on a column title orders the rows shown on that column (a second click turns the
    // order), without touching the record set: its rows keep their places and numbers, the view
    // shows them in another order (the row numbers count them as shown). Numbers compare by value,
    // texts without regard to case; rows added later go to the end. Off by default; a grid over a
    // sorting proxy sorts through the proxy instead.
    void setSortsOnTitleClick(bool on);
    bool sortsOnTitleClick() const { return sortsOnTitleClick_; }
    void sortRowsShown(int column, Qt::SortOrder order);
    // The row shown after `row` (in the order shown, skipping hidden rows), or -1 after the last.
    int nextRowShown(int row) const;

    // --- moving ----------------------------------------------------------------------------------
    void setEnterMovesToNextCell(bool on) { enterMoves_ = on; }
    bool enterMovesToNextCell() const { return enterMoves_; }
    // The visible columns in the order shown.
    QList<int> visibleColumns() const;
    // Whether Enter stops on a cell: a visible one, and in a grid that can be edited one that takes
    // typing and applies to its row.
    bool isEnterStop(const QModelIndex &index) const;
    bool moveToNextCell();
    // The field Shift+Tab on the first column goes to (nullptr: the toolkit's previous field).
    void setBackwardExit(QWidget *field) { backwardExit_ = field; }
    QWidget *backwardExit() const { return backwardExit_; }
    // The cell whose committed value raised a message, until the move that follows has used it.
    QModelIndex messageCell() const { return messageCell_; }
    // A message about a cell raised elsewhere (a row refused when it is posted, naming the field at
    // fault): the cursor goes to that cell and the focus to the grid, and a move that was under way
    // (the row left, a new row) stays on it.
    void returnToCell(const QModelIndex &index);
    // Commits an open cell editor and closes it (a save commits what is being typed); false when
    // none was open.
    bool commitEditor();
    // A cell editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    bool appendRow();
    bool insertRow();
    bool deleteRow(bool confirm = true);
    bool canAddRows() const;
    // Whether an editable grid takes new rows (Insert, Down on the last row, typing in an empty grid);
    // false: its rows are changed and deleted only (rows that come from elsewhere, as a stored
    // document's lines edited in its consultation). True by default.
    void setRowsAddable(bool addable) { rowsAddable_ = addable; }
    bool rowsAddable() const { return rowsAddable_; }

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct ColumnSettings {
        bool check = false;
        QString checked, unchecked;
        bool pick = false;
        bool lookup = false;
        QList<ListItem> items;
        CellCheck cellCheck;
        CellAction doubleClick;
        CellApplies applies;
        std::optional<db::NumberFormat> numberFormat;
        int width = 0;   // the screen's width in pixels; 0 sizes by content
        int minimum = 0;  // the least width sized by content
    };

    void buildMenu();
    void updateMenu();
    void followDataSet(int row);
    void placeAfterReset();
    void setCurrentCell(int row, int column);
    const ColumnSettings *settings(int column) const;
    ColumnSettings &settingsFor(const QString &key);
    int dataSetColumn(int column) const;
    // Takes the cell of a message (true when there was one): the cursor is put back on it.
    bool takeMessageCell();
    void returnToMessageCell();
    bool leaveBackward();
    void watchModel(QAbstractItemModel *model);
    void spreadSpareWidth();
    void columnResized(int column, int newSize);

    QMenu *menu_ = nullptr;
    QAction *paste_ = nullptr;
    QAction *copy_ = nullptr;
    QAction *selectAll_ = nullptr;
    QAction *separator_ = nullptr;
    QAction *print_ = nullptr;
    QAction *save_ = nullptr;
    PasteHandler pasteHandler_;
    PastePosition pastePosition_ = PastePosition::First;
    bool copyAllowed_ = true;
    bool selectAllAllowed_ = true;
    bool rowsAddable_ = true;
    bool printShown_ = true;
    QString printTitle_;
    QColor selectedText_;
    QColor focusedText_;
    QString exportName_;
    bool englishExport_ = false;

    int searchTimeout_ = 0;
    QString search_;
    QElapsedTimer lastSearchKey_;

    QHash<QString, ColumnSettings> columns_;   // by upper-case key
    bool enterMoves_ = true;
    bool sortsOnTitleClick_ = false;
    QMetaObject::Connection sortConnection_;
    bool following_ = false;   // moving the data set from the view or the view from the data set
    bool checking_ = false;    // a cell check is running (it may open a modal picker)
    QPersistentModelIndex messageCell_;   // the cell whose value raised a message
    QPointer<QWidget> backwardExit_;

    QPointer<db::ClientDataSet> dataSet_;
    QList<QMetaObject::Connection> dataSetConnections_;
    QList<QMetaObject::Connection> modelConnections_;

    // cellValue with the column's settings already looked up (null: none).
    QVariant cellValue(const QModelIndex &index, const ColumnSettings *s) const;
    bool autoFit_ = true;
    int fitBatches_ = 0;         // batches alive (FitBatch)
    bool fitPending_ = false;    // a sizing was asked for inside them
    int fits_ = 0;               // sizings that measured rows
    bool sizing_ = false;        // the grid itself is setting widths
    bool rowsMeasured_ = false;  // the last sizing saw rows (later packets do not size again)
    QString stretchKey_;
    int stretch_ = -1;
    QHash<int, int> natural_;    // content widths of the last sizing, by column
    QSet<int> blankMeasured_;    // text columns the last sizing found blank in every row it measured
    QHash<QString, int> userSized_;   // the widths the user dragged columns to, by upper-case key

    friend class DataGridDelegate;
};

}  // namespace ui
