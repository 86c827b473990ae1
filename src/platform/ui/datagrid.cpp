#include "platform/ui/datagrid.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <set>

namespace ui {

namespace {

constexpr char kDropWithoutKey[] = "dropNewRowWithoutKey";
constexpr char kDropAnyEmpty[] = "dropNewRowAnyKeyEmpty";

DataGrid::PrintHandler &printHandlerStorage()
{
    static DataGrid::PrintHandler handler;
    return handler;
}

DataGrid::ErrorHandler &errorHandlerStorage()
{
    static DataGrid::ErrorHandler handler;
    return handler;
}

bool isBlank(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.userType() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

bool sameCode(const QString &a, const QString &b)
{
    return a.trimmed() == b.trimmed();
}

}  // namespace

// --- new rows without a key ---------------------------------------------------------------------

void setDropNewRowWithoutKey(db::ClientDataSet &dataSet, const QStringList &keyFields, bool anyEmpty)
{
    dataSet.setProperty(kDropWithoutKey, keyFields);
    dataSet.setProperty(kDropAnyEmpty, anyEmpty);
}

QStringList dropNewRowWithoutKeyFields(const db::ClientDataSet &dataSet)
{
    return dataSet.property(kDropWithoutKey).toStringList();
}

bool dropNewRowsWithoutKey(db::ClientDataSet &dataSet)
{
    bool dropped = false;
    for (db::ClientDataSet *detail : dataSet.details())
        dropped = dropNewRowsWithoutKey(*detail) || dropped;
    if (dataSet.state() != db::ClientDataSet::Insert)
        return dropped;
    const QStringList keys = dropNewRowWithoutKeyFields(dataSet);
    if (keys.isEmpty())
        return dropped;
    bool anyEmpty = dataSet.property(kDropAnyEmpty).toBool();
    int blanks = 0;
    for (const QString &key : keys)
        if (dataSet.hasField(key) && isBlank(dataSet.value(key)))
            ++blanks;
    if (anyEmpty ? blanks == 0 : blanks < keys.size())
        return dropped;
    dataSet.cancel();
    return true;
}

// --- the cells' delegate -------------------------------------------------------------------------

// Draws check columns and lookup names, edits pick lists and lookups with a drop-down, sends every
// committed value through the grid (and so through the column's check), and makes Enter in a cell
// editor commit it and go on to the next cell.
class DataGridDelegate : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QRect checkRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget ? opt.widget : grid_;
        return widget->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *s = grid_->settings(index.column());
        if (s && s->check)
            return nullptr;   // toggled, never typed
        if (s && (s->pick || s->lookup)) {
            auto *combo = new QComboBox(parent);
            combo->setFrame(false);
            combo->setEditable(s->pick);
            for (const DataGrid::ListItem &item : s->items)
                combo->addItem(s->lookup ? item.name : item.code, item.code);
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const auto *s = grid_->settings(index.column());
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (combo && s && (s->pick || s->lookup)) {
            const QString code = index.data(Qt::EditRole).toString();
            int found = -1;
            for (int i = 0; i < combo->count() && found < 0; ++i)
                if (sameCode(combo->itemData(i).toString(), code))
                    found = i;
            if (found < 0 && combo->isEditable())
                combo->setEditText(code);
            else
                combo->setCurrentIndex(found);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const auto *s = grid_->settings(index.column());
        QVariant value;
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (combo && s && (s->pick || s->lookup)) {
            if (combo->isEditable())
                value = combo->currentText();
            else if (combo->currentIndex() >= 0)
                value = combo->currentData();
            else
                return;   // nothing chosen
        } else {
            const QMetaProperty user = editor->metaObject()->userProperty();
            if (!user.isValid())
                return;
            value = editor->property(user.name());
        }
        grid_->commitValue(index, value);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!grid_->isCheckColumn(index.column()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() != Qt::LeftButton || !checkRect(option, index).contains(me->position().toPoint()))
                return false;
            return grid_->toggleCheck(index);
        }
        case QEvent::MouseButtonDblClick: {
            auto *me = static_cast<QMouseEvent *>(event);
            return checkRect(option, index).contains(me->position().toPoint());
        }
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            if ((ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Select) &&
                (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                return grid_->toggleCheck(index);
            return false;
        }
        default:
            return false;
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid_->isCheckColumn(index.column())) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = grid_->isChecked(index) ? Qt::Checked : Qt::Unchecked;
            option->text.clear();
        } else if (grid_->isLookupColumn(index.column())) {
            option->text = grid_->displayText(index);
        }
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && grid_->enterMovesToNextCell()) {
            auto *ke = static_cast<QKeyEvent *>(event);
            auto *editor = qobject_cast<QWidget *>(object);
            const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
            auto *combo = qobject_cast<QComboBox *>(object);
            const bool listOpen = combo && combo->view() && combo->view()->isVisible();
            if (editor && enter && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !listOpen) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->moveToNextCell();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid *grid_;
};

// --- DataGrid ------------------------------------------------------------------------------------

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // F2 is the program's save key: it never opens a cell editor. A click on the current cell does
    // not either: the toolkit would wait a double-click interval before opening it and drop the keys
    // typed meanwhile; typing opens it at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new DataGridDelegate(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    copy_ = new QAction(QStringLiteral("&Copiar"), this);
    paste_ = new QAction(QStringLiteral("&Pegar"), this);
    selectAll_ = new QAction(QStringLiteral("Se&lecccionar todo"), this);
    print_ = new QAction(QStringLiteral("&Imprimir"), this);
    save_ = new QAction(QStringLiteral("&Guardar selección"), this);
    // The entries act on the grid holding the focus, whichever grid showed the menu.
    connect(paste_, &QAction::triggered, this, [] {
        if (DataGrid *g = focusedGrid(); g && g->pasteHandler_)
            g->pasteHandler_(*g);
    });
    connect(copy_, &QAction::triggered, this, [] {
        if (DataGrid *g = focusedGrid(); g && g->copyAllowed())
            g->copySelection();
    });
    connect(selectAll_, &QAction::triggered, this, [] {
        if (DataGrid *g = focusedGrid(); g && g->selectAllAllowed())
            g->selectAllRows();
    });
    connect(print_, &QAction::triggered, this, [] {
        if (DataGrid *g = focusedGrid())
            g->printGrid();
    });
    connect(save_, &QAction::triggered, this, [] {
        if (DataGrid *g = focusedGrid())
            g->saveSelection();
    });
    menu_ = new QMenu(this);
    connect(menu_, &QMenu::aboutToShow, this, &DataGrid::updateMenu);
    buildMenu();
}

DataGrid::~DataGrid() = default;

void DataGrid::setModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(dataSetConnections_))
        disconnect(c);
    dataSetConnections_.clear();
    QItemSelectionModel *previous = selectionModel();
    QTableView::setModel(model);
    if (previous && previous != selectionModel() && previous->parent() == this)
        previous->deleteLater();   // the view makes a new one for every model and keeps none
    dataSet_ = qobject_cast<db::ClientDataSet *>(model);
    if (dataSet_) {
        dataSetConnections_ << connect(dataSet_, &db::ClientDataSet::currentRowChanged, this,
                                       [this](int row, int) { followDataSet(row); });
        dataSetConnections_ << connect(dataSet_, &QAbstractItemModel::modelReset, this, &DataGrid::placeAfterReset);
        placeAfterReset();
    }
}

// --- keeping the view and the data set on the same row -------------------------------------------

void DataGrid::setCurrentCell(int row, int column)
{
    if (!model() || !selectionModel())
        return;
    QScopedValueRollback<bool> guard(following_, true);
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    if (column < 0) {
        const QList<int> columns = visibleColumns();
        column = columns.isEmpty() ? 0 : columns.first();
    }
    setCurrentIndex(model()->index(row, column));
}

void DataGrid::followDataSet(int row)
{
    if (following_)
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    setCurrentCell(row, current.isValid() ? current.column() : -1);
}

void DataGrid::placeAfterReset()
{
    if (dataSet_ && dataSet_->isActive() && dataSet_->currentRow() >= 0)
        setCurrentCell(dataSet_->currentRow(), -1);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (following_ || !dataSet_ || !dataSet_->isActive() || !current.isValid())
        return;
    if (current.row() == dataSet_->currentRow())
        return;
    QScopedValueRollback<bool> guard(following_, true);
    const int column = current.column();
    // A new row left without its key goes away instead of being posted; the view's current index
    // moves up with the rows below it.
    dropNewRowsWithoutKey(*dataSet_);
    const QModelIndex target = currentIndex();
    if (target.isValid())
        dataSet_->setCurrentRow(target.row());
    // The data set stays where it was when the row it leaves cannot be posted, and it drops an
    // untouched new row by itself: the view follows it.
    const int row = dataSet_->currentRow();
    if (row >= 0 && (!currentIndex().isValid() || currentIndex().row() != row))
        setCurrentIndex(model()->index(row, column));
}

// --- context menu --------------------------------------------------------------------------------

void DataGrid::buildMenu()
{
    menu_->clear();
    if (pasteHandler_ && pastePosition_ == PastePosition::First)
        menu_->addAction(paste_);
    menu_->addAction(copy_);
    if (pasteHandler_ && pastePosition_ == PastePosition::AfterCopy)
        menu_->addAction(paste_);
    menu_->addAction(selectAll_);
    separator_ = menu_->addSeparator();
    if (printShown_)
        menu_->addAction(print_);
    menu_->addAction(save_);
    updateMenu();
}

void DataGrid::updateMenu()
{
    copy_->setEnabled(copyAllowed_);
    selectAll_->setEnabled(selectAllAllowed_);
    print_->setEnabled(hasPrintHandler());
}

QMenu *DataGrid::contextMenu()
{
    updateMenu();
    return menu_;
}

QAction *DataGrid::menuAction(MenuEntry entry) const
{
    switch (entry) {
    case MenuEntry::Paste: return paste_;
    case MenuEntry::Copy: return copy_;
    case MenuEntry::SelectAll: return selectAll_;
    case MenuEntry::Print: return print_;
    case MenuEntry::SaveSelection: return save_;
    }
    return nullptr;
}

void DataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    updateMenu();
    menu_->popup(event->globalPos());
    event->accept();
}

DataGrid *DataGrid::focusedGrid()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<DataGrid *>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void DataGrid::setPrintEntryShown(bool shown)
{
    printShown_ = shown;
    buildMenu();
}

void DataGrid::setPasteHandler(PasteHandler handler, PastePosition position)
{
    pasteHandler_ = std::move(handler);
    pastePosition_ = position;
    buildMenu();
}

void DataGrid::setPrintHandler(PrintHandler handler) { printHandlerStorage() = std::move(handler); }

bool DataGrid::hasPrintHandler() { return bool(printHandlerStorage()); }

void DataGrid::setErrorHandler(ErrorHandler handler) { errorHandlerStorage() = std::move(handler); }

bool DataGrid::hasErrorHandler() { return bool(errorHandlerStorage()); }

void DataGrid::reportError(const QString &message)
{
    if (const ErrorHandler &handler = errorHandlerStorage())
        handler(message);
    else
        dialogs().error(message);
}

// --- what the entries do -------------------------------------------------------------------------

QList<int> DataGrid::visibleColumns() const
{
    QList<int> columns;
    if (!model())
        return columns;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

ExportTable DataGrid::selectionTable() const
{
    ExportTable table;
    const QAbstractItemModel *m = model();
    if (!m)
        return table;
    std::set<int> rows;
    std::set<int> columns;
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.insert(r);
        for (int c = range.left(); c <= range.right(); ++c)
            columns.insert(c);
    }
    if (rows.empty()) {
        const QModelIndex current = currentIndex();
        if (current.isValid()) {
            rows.insert(current.row());
            columns.insert(current.column());
        }
    }
    QList<int> shown;
    for (int c : visibleColumns())
        if (columns.count(c))
            shown << c;
    for (int c : shown)
        table.titles << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r : rows) {
        if (r >= m->rowCount() || isRowHidden(r))
            continue;
        QVariantList values;
        values.reserve(shown.size());
        for (int c : shown)
            values << cellValue(m->index(r, c));
        table.rows << values;
    }
    return table;
}

QString DataGrid::selectionText() const
{
    const ExportTable table = selectionTable();
    QStringList lines;
    for (const QVariantList &row : table.rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << exportText(v).replace(u'\t', u' ').replace(u'\n', u' ');
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

void DataGrid::copySelection()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(selectionText());
}

void DataGrid::selectAllRows()
{
    if (!model())
        return;
    if (dataSet_)
        dataSet_->fetchAll();
    else
        while (model()->canFetchMore({}))
            model()->fetchMore({});
    selectAll();
}

bool DataGrid::printGrid()
{
    const PrintHandler &handler = printHandlerStorage();
    if (!handler)
        return false;
    handler(*this, printTitle_);
    return true;
}

bool DataGrid::saveSelection()
{
    const QString filter = exportFilter(englishExport_);
    QString selected = exportTypes(englishExport_).first().description;
    const QString chosen = dialogs().saveFileName({}, exportName_, filter, &selected);
    if (chosen.isEmpty())
        return false;
    const std::optional<ExportFormat> format = exportFormatOfType(Dialogs::filterIndex(filter, selected));
    if (!format)
        return false;
    const QString fileName = exportFileName(chosen, *format);
    QString error;
    if (!writeExport(selectionTable(), *format, fileName, &error, printTitle_)) {
        // A missing name is the user's to fix, not a failure to log: it is said as it is.
        if (error == exportNameMissing())
            dialogs().information(error);
        else
            reportError(error);
        return false;
    }
    return true;
}

// --- incremental search --------------------------------------------------------------------------

void DataGrid::keyboardSearch(const QString &search)
{
    QAbstractItemModel *m = model();
    if (!m || search.isEmpty())
        return;
    const int timeout = searchTimeout_ > 0 ? searchTimeout_ : QApplication::keyboardInputInterval();
    if (!lastSearchKey_.isValid() || lastSearchKey_.elapsed() > timeout)
        search_.clear();
    search_ += search;
    lastSearchKey_.start();

    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column < 0) {
        const QList<int> columns = visibleColumns();
        if (columns.isEmpty())
            return;
        column = columns.first();
    }
    for (int row = 0;; ++row) {
        if (row >= m->rowCount()) {
            if (!m->canFetchMore({}))
                return;
            m->fetchMore({});
            if (row >= m->rowCount())
                return;
        }
        const QModelIndex index = m->index(row, column);
        if (exportText(cellValue(index)).startsWith(search_, Qt::CaseInsensitive)) {
            setCurrentIndex(index);
            scrollTo(index);
            return;
        }
    }
}

// --- columns -------------------------------------------------------------------------------------

QString DataGrid::columnKey(int column) const
{
    if (dataSet_) {
        const int f = dataSet_->fieldOfColumn(column);
        return f >= 0 ? dataSet_->field(f).name : QString();
    }
    return model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

int DataGrid::columnOf(const QString &key) const
{
    if (!model())
        return -1;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (columnKey(c).compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

const DataGrid::ColumnSettings *DataGrid::settings(int column) const
{
    if (columns_.isEmpty() || column < 0)
        return nullptr;
    const auto it = columns_.constFind(columnKey(column).toUpper());
    return it == columns_.cend() ? nullptr : &*it;
}

DataGrid::ColumnSettings &DataGrid::settingsFor(const QString &key)
{
    return columns_[key.toUpper()];
}

void DataGrid::setCheckColumn(const QString &key, const QString &checked, const QString &unchecked)
{
    ColumnSettings &s = settingsFor(key);
    s.check = true;
    s.checked = checked;
    s.unchecked = unchecked;
    s.pick = s.lookup = false;
    viewport()->update();
}

bool DataGrid::isCheckColumn(int column) const
{
    const ColumnSettings *s = settings(column);
    return s && s->check;
}

void DataGrid::setPickList(const QString &key, const QStringList &values)
{
    ColumnSettings &s = settingsFor(key);
    s.check = s.lookup = false;
    s.pick = true;
    s.items.clear();
    for (const QString &v : values)
        s.items << ListItem{v, v};
    viewport()->update();
}

void DataGrid::setLookupList(const QString &key, const QList<ListItem> &items)
{
    ColumnSettings &s = settingsFor(key);
    s.check = s.pick = false;
    s.lookup = true;
    s.items = items;
    viewport()->update();
}

QList<DataGrid::ListItem> DataGrid::listItems(int column) const
{
    const ColumnSettings *s = settings(column);
    return s ? s->items : QList<ListItem>();
}

bool DataGrid::isLookupColumn(int column) const
{
    const ColumnSettings *s = settings(column);
    return s && s->lookup;
}

void DataGrid::clearColumn(const QString &key)
{
    columns_.remove(key.toUpper());
    viewport()->update();
}

void DataGrid::setCellCheck(const QString &key, CellCheck check)
{
    settingsFor(key).cellCheck = std::move(check);
}

void DataGrid::setCellDoubleClick(const QString &key, CellAction action)
{
    settingsFor(key).doubleClick = std::move(action);
}

QVariant DataGrid::cellValue(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    if (const ColumnSettings *s = settings(index.column()); s && s->lookup) {
        const QString code = index.data(Qt::EditRole).toString();
        for (const ListItem &item : s->items)
            if (sameCode(item.code, code))
                return item.name;
        return code;
    }
    if (dataSet_)
        return index.data(db::ClientDataSet::RawValueRole);
    return index.data(Qt::DisplayRole);
}

QString DataGrid::displayText(const QModelIndex &index) const
{
    if (!index.isValid() || isCheckColumn(index.column()))
        return {};
    if (isLookupColumn(index.column()))
        return cellValue(index).toString();
    return index.data(Qt::DisplayRole).toString();
}

bool DataGrid::isChecked(const QModelIndex &index) const
{
    const ColumnSettings *s = settings(index.column());
    return s && s->check && sameCode(index.data(Qt::EditRole).toString(), s->checked);
}

bool DataGrid::toggleCheck(const QModelIndex &index)
{
    const ColumnSettings *s = settings(index.column());
    if (!s || !s->check || !model() || !(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    return commitValue(index, isChecked(index) ? s->unchecked : s->checked);
}

bool DataGrid::commitValue(const QModelIndex &index, QVariant value)
{
    // A check that opens a modal picker takes the focus from the cell editor, which commits again
    // on losing it: that second commit is not the user's.
    if (checking_ || !model() || !index.isValid())
        return false;
    if (const ColumnSettings *s = settings(index.column()); s && s->cellCheck) {
        const CellCheck check = s->cellCheck;
        QScopedValueRollback<bool> guard(checking_, true);
        if (!check(*this, index, value))
            return false;
    }
    return model()->setData(index, value, Qt::EditRole);
}

QRect DataGrid::checkBoxRect(const QModelIndex &index) const
{
    auto *delegate = dynamic_cast<DataGridDelegate *>(itemDelegate());
    if (!delegate || !isCheckColumn(index.column()))
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate->checkRect(option, index);
}

// --- moving and rows -----------------------------------------------------------------------------

bool DataGrid::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return false;
    QWidget *editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DataGrid::canAddRows() const
{
    return dataSet_ && dataSet_->isActive() && !dataSet_->isReadOnly() &&
           editTriggers() != QAbstractItemView::NoEditTriggers;
}

bool DataGrid::moveToNextCell()
{
    QAbstractItemModel *m = model();
    if (!m)
        return false;
    const QList<int> columns = visibleColumns();
    if (columns.isEmpty())
        return false;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        if (m->rowCount() == 0)
            return false;
        setCurrentIndex(m->index(0, columns.first()));
        return true;
    }
    const qsizetype at = columns.indexOf(current.column());
    if (at >= 0 && at + 1 < columns.size()) {
        setCurrentIndex(m->index(current.row(), columns[at + 1]));
        return true;
    }
    const int next = current.row() + 1;
    if (next >= m->rowCount() && m->canFetchMore({}))
        m->fetchMore({});
    if (next < m->rowCount()) {
        setCurrentIndex(m->index(next, columns.first()));
        return currentIndex().row() == next;
    }
    return canAddRows() && appendRow();
}

bool DataGrid::appendRow()
{
    if (!canAddRows())
        return false;
    dropNewRowsWithoutKey(*dataSet_);
    if (!dataSet_->append())
        return false;
    setCurrentCell(dataSet_->currentRow(), -1);
    return true;
}

bool DataGrid::insertRow()
{
    if (!canAddRows())
        return false;
    dropNewRowsWithoutKey(*dataSet_);
    if (!dataSet_->insert())
        return false;
    setCurrentCell(dataSet_->currentRow(), -1);
    return true;
}

bool DataGrid::deleteRow(bool confirm)
{
    if (!dataSet_ || !dataSet_->isActive() || dataSet_->isReadOnly() || dataSet_->isEmpty())
        return false;
    if (confirm &&
        dialogs().question(QStringLiteral("¿Borrar registro?"), {}, Answer::Ok | Answer::Cancel, Answer::Ok) != Answer::Ok)
        return false;
    return dataSet_->remove();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (held == Qt::NoModifier && enterMoves_) {
            commitEditor();
            moveToNextCell();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (held == Qt::NoModifier && canAddRows()) {
            commitEditor();
            insertRow();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (held == Qt::ControlModifier && dataSet_) {
            commitEditor();
            deleteRow(true);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Down:
        if (held == Qt::NoModifier && canAddRows() && current.isValid() && current.row() == model()->rowCount() - 1 &&
            !model()->canFetchMore({})) {
            commitEditor();
            appendRow();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        if (const ColumnSettings *s = settings(index.column()); s && s->doubleClick) {
            const CellAction action = s->doubleClick;
            if (currentIndex() != index)
                setCurrentIndex(index);
            action(*this, index);
            event->accept();
            return;
        }
    }
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace ui
