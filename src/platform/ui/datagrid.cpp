#include "platform/ui/datagrid.h"

#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listas.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSize>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QString>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <set>

namespace ui {

namespace {

constexpr char kDropWithoutKey[] = "dropNewRowWithoutKey";
constexpr char kDropAnyEmpty[] = "dropNewRowAnyKeyEmpty";
constexpr char kDropZeroEmpty[] = "dropNewRowZeroIsEmpty";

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

// Rows whose texts size a column: enough to see what a column holds, few enough that a search
// typed letter by letter does not wait for the sizing.
constexpr int kMeasuredRows = 300;

// The widths of the texts a sizing measures. Measuring a text is the costly part of sizing a column
// over hundreds of rows, so a text is measured only when it may be the widest of its column:
// - in a font whose ten digits are equally wide, a text's width does not change with which digits it
//   has, so "000123" stands for every six-digit number and is measured once;
// - a text of Latin-1 characters is first estimated by the sum of its characters' widths (kerning only
//   brings letters a pixel closer): one that falls clearly short of the column's widest is left out.
class TextWidths {
public:
    explicit TextWidths(const QFontMetrics &metrics) : metrics_(metrics)
    {
        const int zero = metrics_.horizontalAdvance(QLatin1Char('0'));
        tabular_ = true;
        for (char d = '1'; d <= '9'; ++d)
            tabular_ = tabular_ && metrics_.horizontalAdvance(QLatin1Char(d)) == zero;
        chars_.fill(-1);
        texts_.reserve(512);
    }

    // The sum of the characters' widths; -1 when a character lies beyond Latin-1.
    int estimate(const QString &text)
    {
        int sum = 0;
        for (QChar c : text) {
            const ushort u = c.unicode();
            if (u >= chars_.size())
                return -1;
            if (chars_[u] < 0)
                chars_[u] = metrics_.horizontalAdvance(c);
            sum += chars_[u];
        }
        return sum;
    }

    // The text's width, or 0 when it cannot be wider than `widest` (a width measured in its column).
    int width(const QString &text, int widest)
    {
        static constexpr int kSlack = 3;
        if (widest > 0) {
            const int e = estimate(text);
            if (e >= 0 && e + kSlack < widest)
                return 0;
        }
        QString key = text;
        if (tabular_)
            for (QChar &c : key)
                if (c.isDigit() && c.unicode() < 128)
                    c = QLatin1Char('0');
        auto found = texts_.constFind(key);
        if (found == texts_.cend())
            found = texts_.insert(key, metrics_.horizontalAdvance(text));
        return *found;
    }

private:
    const QFontMetrics &metrics_;
    bool tabular_ = false;
    std::array<int, 256> chars_{};
    QHash<QString, int> texts_;
};
// No column grows past this many average characters by its content alone (the spare width may
// still widen it); the description goes further, so that a long one reads whole.
constexpr int kWidestColumnChars = 50;
constexpr int kDescriptionChars = 80;

bool isWholeNumber(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The rows' numbers in the order the view shows them: a sorted or filtered proxy would otherwise
// number them as its source has them.
class RowNumberHeader : public QHeaderView {
public:
    explicit RowNumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    static QString number(int visual) { return QString::number(visual + 1); }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text = number(visualIndex(logicalIndex));
    }

    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        // Every row's title is a number: rows whose numbers have as many digits take the same room, so
        // it is measured once for each length (the header's size is asked of hundreds of rows).
        const qsizetype digits =
            model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString().size() : 0;
        const qsizetype widestDigits = number(count() - 1).size();
        const quint64 key = (quint64(digits) << 32) | quint64(widestDigits);
        if (const auto known = sizes_.constFind(key); known != sizes_.cend())
            return *known;
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // As wide as the largest number the rows may show, whatever the model calls its rows.
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        const QString widest(widestDigits, u'0');
        size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(widest) + 2 * margin + 4));
        sizes_.insert(key, size);
        return size;
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            sizes_.clear();
        QHeaderView::changeEvent(event);
    }

private:
    mutable QHash<quint64, QSize> sizes_;
};

}  // namespace

// --- new rows without a key ---------------------------------------------------------------------

void setDropNewRowWithoutKey(db::ClientDataSet &dataSet, const QStringList &keyFields, bool anyEmpty, bool zeroIsEmpty)
{
    dataSet.setProperty(kDropWithoutKey, keyFields);
    dataSet.setProperty(kDropAnyEmpty, anyEmpty);
    dataSet.setProperty(kDropZeroEmpty, zeroIsEmpty);
}

QStringList dropNewRowWithoutKeyFields(const db::ClientDataSet &dataSet)
{
    return dataSet.property(kDropWithoutKey).toStringList();
}

namespace {

// Whether the set's row being inserted is one the rule above would drop.
bool isNewRowWithoutKey(const db::ClientDataSet &dataSet)
{
    if (dataSet.state() != db::ClientDataSet::Insert)
        return false;
    const QStringList keys = dropNewRowWithoutKeyFields(dataSet);
    if (keys.isEmpty())
        return false;
    const bool anyEmpty = dataSet.property(kDropAnyEmpty).toBool();
    const bool zeroIsEmpty = dataSet.property(kDropZeroEmpty).toBool();
    int blanks = 0;
    for (const QString &key : keys) {
        if (!dataSet.hasField(key))
            continue;
        const QVariant v = dataSet.value(key);
        // A text is never a number 0, whatever it reads as ("0" typed in a code is a code).
        if (isBlank(v) || (zeroIsEmpty && v.userType() != QMetaType::QString && db::toDecimalOrZero(v).isZero()))
            ++blanks;
    }
    return anyEmpty ? blanks > 0 : blanks == keys.size();
}

}  // namespace

bool dropNewRowsWithoutKey(db::ClientDataSet &dataSet)
{
    bool dropped = false;
    for (db::ClientDataSet *detail : dataSet.details())
        dropped = dropNewRowsWithoutKey(*detail) || dropped;
    if (!isNewRowWithoutKey(dataSet))
        return dropped;
    dataSet.cancel();
    return true;
}

bool postOrDropNewRow(db::ClientDataSet &dataSet)
{
    dropNewRowsWithoutKey(dataSet);
    return dataSet.state() == db::ClientDataSet::Browse || dataSet.post();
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
            const QString actual = index.data(Qt::EditRole).toString();
            for (const DataGrid::ListItem &item : s->items)
                if (item.offered || item.code == actual)
                    combo->addItem(s->lookup ? item.name : item.code, item.code);
            fitPopupToItems(combo);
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
            // As in a plain cell, the key that opens the editor replaces what the cell holds.
            if (combo->lineEdit())
                combo->lineEdit()->selectAll();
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
            // A lookup shows the name of its key: text, read from the left whatever the key's type.
            option->text = grid_->displayText(index);
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (const QVariant value = grid_->cellValue(index); isExportNumber(value)) {
            option->text = grid_->numberFormat(index.column(), value).format(value);
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        // The screen's colours for the text of selected cells and of the focused one.
        const bool focused = grid_->focusedTextColour().isValid() && grid_->hasFocus() && index == grid_->currentIndex();
        if (focused)
            option->state |= QStyle::State_Selected;
        if (focused)
            option->palette.setColor(QPalette::HighlightedText, grid_->focusedTextColour());
        else if ((option->state & QStyle::State_Selected) && grid_->selectedTextColour().isValid())
            option->palette.setColor(QPalette::HighlightedText, grid_->selectedTextColour());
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
                // A message box opened by the cell's check runs its own event loop, in which the
                // editor (closed when the box took the focus) may already be deleted.
                const QPointer<QWidget> alive(editor);
                emit commitData(editor);
                if (alive)
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // A value that raised a message keeps the cursor on its cell.
                if (!grid_->takeMessageCell())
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
    setVerticalHeader(new RowNumberHeader(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { columnResized(column, newSize); });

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
    watchModel(model);
    fitColumns();
}

db::ClientDataSet *DataGrid::sourceDataSet() const
{
    const QAbstractItemModel *m = model();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(m))
        m = proxy->sourceModel();
    return qobject_cast<db::ClientDataSet *>(const_cast<QAbstractItemModel *>(m));
}

// The column of the record set under the model that `column` shows, -1 without one. A proxy that
// has rows maps it; one without rows (a sort or filter proxy) keeps its source's columns.
int DataGrid::dataSetColumn(int column) const
{
    const QAbstractItemModel *m = model();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(m)) {
        if (proxy->rowCount() > 0 && column >= 0) {
            const QModelIndex source = proxy->mapToSource(proxy->index(0, column));
            if (!source.isValid())
                return -1;
            column = source.column();
        }
        m = proxy->sourceModel();
    }
    return qobject_cast<const db::ClientDataSet *>(m) ? column : -1;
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
    // untouched new row by itself: the view follows it, to the cell the refusal named when it did.
    const int row = dataSet_->currentRow();
    const bool named = messageCell_.isValid() && messageCell_.row() == row;
    if (row >= 0 && (!currentIndex().isValid() || currentIndex().row() != row || named))
        setCurrentIndex(model()->index(row, named ? messageCell_.column() : column));
    messageCell_ = QPersistentModelIndex();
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
    for (int c : shown) {
        table.titles << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        table.widths << columnWidth(c);
    }
    table.numberFormats.resize(shown.size());
    // The rows in the order shown (a grid may show its record set's rows in another order).
    QList<int> ordered(rows.begin(), rows.end());
    const QHeaderView *rowHeader = verticalHeader();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [rowHeader](int a, int b) { return rowHeader->visualIndex(a) < rowHeader->visualIndex(b); });
    for (int r : ordered) {
        if (r >= m->rowCount() || isRowHidden(r))
            continue;
        QVariantList values;
        values.reserve(shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            const QVariant value = cellValue(m->index(r, shown[i]));
            // A lookup shows names: its codes are not numbers to format.
            if (!table.numberFormats[i] && isExportNumber(value) && !isLookupColumn(shown[i]))
                table.numberFormats[i] = numberFormat(shown[i], value);
            values << value;
        }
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
        for (int i = 0; i < row.size(); ++i)
            cells << exportText(row[i], table.numberFormats.value(i)).replace(u'\t', u' ').replace(u'\n', u' ');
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
    if (db::ClientDataSet *ds = sourceDataSet())
        ds->fetchAll();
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
    const QString chosen =
        dialogs().saveFileName({}, QDir(exportFolder()).filePath(exportName_), filter, &selected);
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
    if (const db::ClientDataSet *ds = sourceDataSet()) {
        const int f = ds->fieldOfColumn(dataSetColumn(column));
        return f >= 0 ? ds->field(f).name : QString();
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
    if (model())
        fitColumns();   // the column fits the widest name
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

void DataGrid::setCellApplies(const QString &key, CellApplies applies)
{
    settingsFor(key).applies = std::move(applies);
}

QVariant DataGrid::cellValue(const QModelIndex &index) const
{
    return index.isValid() ? cellValue(index, settings(index.column())) : QVariant();
}

QVariant DataGrid::cellValue(const QModelIndex &index, const ColumnSettings *s) const
{
    if (!index.isValid())
        return {};
    if (s && s->lookup) {
        const QString code = index.data(Qt::EditRole).toString();
        for (const ListItem &item : s->items)
            if (sameCode(item.code, code))
                return item.name;
        return code;
    }
    // The typed value, also through a sorting or filtering proxy: an export writes numbers and
    // dates as such, not as the text shown.
    if (dataSet_ || sourceDataSet())
        return index.data(db::ClientDataSet::RawValueRole);
    return index.data(Qt::DisplayRole);
}

QString DataGrid::displayText(const QModelIndex &index) const
{
    if (!index.isValid() || isCheckColumn(index.column()))
        return {};
    if (isLookupColumn(index.column()))
        return cellValue(index).toString();
    if (const QVariant value = cellValue(index); isExportNumber(value))
        return numberFormat(index.column(), value).format(value);
    return index.data(Qt::DisplayRole).toString();
}

// --- numbers -------------------------------------------------------------------------------------

void DataGrid::setNumberFormat(const QString &key, const QString &pattern)
{
    settingsFor(key).numberFormat = db::NumberFormat::fromPattern(pattern);
    viewport()->update();
    if (model())
        fitColumns();
}

db::NumberFormat DataGrid::numberFormat(int column, const QVariant &value) const
{
    if (const ColumnSettings *s = settings(column); s && s->numberFormat)
        return *s->numberFormat;
    return isWholeNumber(value) ? db::NumberFormat::integers() : db::NumberFormat::amounts();
}

// --- column widths -------------------------------------------------------------------------------

void DataGrid::setFixedColumnWidth(const QString &key, int pixels)
{
    settingsFor(key).width = std::max(0, pixels);
    if (model())
        fitColumns();
}

void DataGrid::setMinimumColumnWidth(const QString &key, int pixels)
{
    ColumnSettings &s = settingsFor(key);
    if (s.minimum == pixels)
        return;
    s.minimum = std::max(0, pixels);
    const int column = columnOf(key);
    if (column < 0 || isColumnHidden(column) || s.width > 0 || isUserSized(column))
        return;
    natural_.insert(column, std::max(natural_.value(column, 0), s.minimum));
    if (columnWidth(column) < s.minimum) {
        QScopedValueRollback<bool> guard(sizing_, true);
        setColumnWidth(column, s.minimum);
    }
    spreadSpareWidth();
}

void DataGrid::setSelectionTextColours(const QColor &selected, const QColor &focused)
{
    selectedText_ = selected;
    focusedText_ = focused;
    viewport()->update();
}

void DataGrid::setStretchColumn(const QString &key)
{
    stretchKey_ = key;
    if (model())
        fitColumns();
}

void DataGrid::setAutoFitColumns(bool on)
{
    autoFit_ = on;
    if (on && model())
        fitColumns();
}

bool DataGrid::isUserSized(int column) const
{
    return userSized_.contains(columnKey(column).toUpper());
}

void DataGrid::watchModel(QAbstractItemModel *m)
{
    for (const QMetaObject::Connection &c : std::as_const(modelConnections_))
        disconnect(c);
    modelConnections_.clear();
    rowsMeasured_ = false;
    if (!m)
        return;
    auto refit = [this] {
        rowsMeasured_ = false;
        // A reset shows the rows in their own order again (it may bring other rows).
        if (sortsOnTitleClick_ && horizontalHeader()->sortIndicatorSection() >= 0) {
            horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            QHeaderView *filas = verticalHeader();
            for (int visual = 0; visual < filas->count(); ++visual)
                filas->moveSection(filas->visualIndex(visual), visual);
        }
        fitColumns();
    };
    modelConnections_ << connect(m, &QAbstractItemModel::modelReset, this, refit);
    modelConnections_ << connect(m, &QAbstractItemModel::columnsInserted, this, refit);
    modelConnections_ << connect(m, &QAbstractItemModel::columnsRemoved, this, refit);
    modelConnections_ << connect(m, &QAbstractItemModel::headerDataChanged, this,
                                 [this](Qt::Orientation o, int, int) {
                                     if (o == Qt::Horizontal)
                                         fitColumns();
                                 });
    // The first rows of an empty model size the columns; later packets and filters leave the
    // widths as the user sees them.
    modelConnections_ << connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (!parent.isValid() && !rowsMeasured_)
            fitColumns();
    });
    // A column that was blank when the rows were measured (the code of a line just inserted, the
    // others holding their defaults) is sized again when something is first written into it: a
    // seven-character code is not left to the width of its title.
    modelConnections_ << connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (blankMeasured_.isEmpty() || from.parent().isValid())
            return;
        for (int column = from.column(); column <= to.column(); ++column) {
            if (!blankMeasured_.contains(column))
                continue;
            for (int row = from.row(); row <= to.row(); ++row)
                if (!model()->index(row, column).data(Qt::DisplayRole).toString().isEmpty()) {
                    fitColumns();
                    return;
                }
        }
    });
}

DataGrid::FitBatch::FitBatch(DataGrid *grid) : grid_(grid)
{
    if (grid_)
        ++grid_->fitBatches_;
}

DataGrid::FitBatch::~FitBatch()
{
    if (!grid_ || --grid_->fitBatches_ > 0 || !grid_->fitPending_)
        return;
    grid_->fitPending_ = false;
    grid_->fitColumns();
}

void DataGrid::fitColumns()
{
    if (fitBatches_ > 0) {
        fitPending_ = true;
        return;
    }
    QAbstractItemModel *m = model();
    natural_.clear();
    blankMeasured_.clear();
    stretch_ = -1;
    if (!m || !autoFit_)
        return;
    QScopedValueRollback<bool> guard(sizing_, true);
    const QList<int> columns = visibleColumns();
    const int rows = std::min(m->rowCount(), kMeasuredRows);
    rowsMeasured_ = rows > 0;
    fits_ += rows > 0 ? 1 : 0;
    const QFontMetrics metrics(font());
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    const db::ClientDataSet *ds = sourceDataSet();

    // What each column has to show.
    struct Measure {
        int title = 0;
        int content = 0;   // the widest text, uncapped
        bool text = true;  // not numbers, dates or check boxes
        int rank = 0;      // how much text it holds, to find the description
    };
    QHash<int, Measure> measures;
    TextWidths widths(metrics);
    int stretch = -1;
    int widestText = -1;
    for (int column : columns) {
        Measure &mc = measures[column];
        const ColumnSettings *s = settings(column);
        mc.title = horizontalHeader()->sectionSizeHint(column);
        if (s && s->check) {
            mc.content = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + padding;
            mc.text = false;
        } else {
            // Each cell as displayText shows it, the column's settings looked up once; a text met
            // again (the same quantity, unit or warehouse on many lines) is measured once.
            // A number or date shorter than the longest met is never wider (its digits are as wide
            // as each other and the format puts its separators in the same places): it is not measured.
            qsizetype longestFigure = 0;
            bool blank = true;
            for (int r = 0; r < rows; ++r) {
                const QModelIndex index = m->index(r, column);
                const QVariant value = cellValue(index, s);
                const bool number = isExportNumber(value);
                const bool figure = number || value.userType() == QMetaType::QDate || value.userType() == QMetaType::QDateTime ||
                                    value.userType() == QMetaType::QTime;
                if (figure)
                    mc.text = false;
                const QString shown = s && s->lookup ? value.toString()
                                      : number       ? (s && s->numberFormat ? *s->numberFormat
                                                        : isWholeNumber(value) ? db::NumberFormat::integers()
                                                                               : db::NumberFormat::amounts())
                                                           .format(value)
                                                     : index.data(Qt::DisplayRole).toString();
                blank = blank && shown.isEmpty();
                if (figure && !(s && s->lookup)) {
                    if (shown.size() < longestFigure)
                        continue;
                    longestFigure = shown.size();
                }
                mc.content = std::max(mc.content, widths.width(shown, mc.content - padding) + padding);
            }
            if (rows > 0 && blank)
                blankMeasured_.insert(column);
            // A list column shows any of its values, not only those of the rows read: the widest of
            // them fits ("Administrador del sistema", not "Administrador del sister"), with room for
            // the drop-down's arrow while it is edited.
            if (s && (s->lookup || s->pick)) {
                const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
                for (const ListItem &item : s->items)
                    mc.content = std::max(mc.content, metrics.horizontalAdvance(s->lookup ? item.name : item.code) + padding + arrow);
            }
        }
        // The description: the text column with the most to show; without rows, the widest text
        // field of the record set.
        mc.rank = mc.content;
        if (rows == 0 && ds) {
            const int f = ds->fieldOfColumn(dataSetColumn(column));
            mc.text = mc.text && f >= 0 && ds->field(f).type == db::FieldType::Text;
            mc.rank = f >= 0 ? ds->field(f).size : 0;
        }
        if (mc.text && mc.rank > widestText) {
            widestText = mc.rank;
            stretch = column;
        }
    }
    if (!stretchKey_.isEmpty()) {
        const int named = columnOf(stretchKey_);
        if (named >= 0 && !isColumnHidden(named))
            stretch = named;
    }
    if (stretch < 0 && !columns.isEmpty())
        stretch = columns.last();
    stretch_ = stretch;

    for (int column : columns) {
        const Measure &mc = measures[column];
        // The description shows whole up to a long line; no other column takes that much.
        const int cap = metrics.averageCharWidth() * (column == stretch ? kDescriptionChars : kWidestColumnChars);
        int width = std::max({mc.title, std::min(mc.content, cap), 24});
        if (const ColumnSettings *s = settings(column); s && s->width > 0)
            width = s->width;
        else if (s)
            width = std::max(width, s->minimum);
        natural_.insert(column, width);
        // A model reset gives every column the toolkit's default width: the user's is put back.
        setColumnWidth(column, userSized_.value(columnKey(column).toUpper(), width));
    }
    spreadSpareWidth();
}

void DataGrid::spreadSpareWidth()
{
    if (!autoFit_ || stretch_ < 0 || !model() || stretch_ >= model()->columnCount() || isColumnHidden(stretch_) ||
        isUserSized(stretch_))
        return;
    if (const ColumnSettings *s = settings(stretch_); s && s->width > 0)
        return;
    int others = 0;
    for (int column : visibleColumns())
        if (column != stretch_)
            others += columnWidth(column);
    const int wanted = std::max(natural_.value(stretch_, columnWidth(stretch_)), viewport()->width() - others);
    if (wanted != columnWidth(stretch_)) {
        QScopedValueRollback<bool> guard(sizing_, true);
        setColumnWidth(stretch_, wanted);
    }
}

void DataGrid::columnResized(int column, int newSize)
{
    if (sizing_ || newSize <= 0 || isColumnHidden(column))
        return;
    // A drag of the title's edge is the user's width; a column shown again or sized by the
    // screen is not.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        userSized_.insert(columnKey(column).toUpper(), newSize);
    if (column != stretch_)
        spreadSpareWidth();
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    spreadSpareWidth();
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
    messageCell_ = QPersistentModelIndex();
    const int shown = messagesShown();
    const QPersistentModelIndex cell(index);
    bool ok = true;
    if (const ColumnSettings *s = settings(index.column()); s && s->cellCheck) {
        const CellCheck check = s->cellCheck;
        QScopedValueRollback<bool> guard(checking_, true);
        ok = check(*this, index, value);
    }
    if (ok && cell.isValid())
        ok = model()->setData(cell, value, Qt::EditRole);
    if (messagesShown() != shown && cell.isValid()) {
        // The user was told something about this cell: the cursor goes back to it, now (the
        // window remembers the grid as its focus while the box is still up) and after the editor
        // closes.
        messageCell_ = cell;
        returnToMessageCell();
    }
    return ok;
}

void DataGrid::returnToCell(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != model())
        return;
    messageCell_ = QPersistentModelIndex(index);
    returnToMessageCell();
}

bool DataGrid::takeMessageCell()
{
    if (!messageCell_.isValid())
        return false;
    returnToMessageCell();
    messageCell_ = QPersistentModelIndex();
    return true;
}

void DataGrid::returnToMessageCell()
{
    if (!messageCell_.isValid())
        return;
    if (currentIndex() != QModelIndex(messageCell_) && state() != QAbstractItemView::EditingState)
        setCurrentIndex(messageCell_);
    // The cell editor keeps the focus while it is open (taking it away would commit it again).
    // On a window that is not active (a message box is up) this makes the grid the widget the
    // window gives the focus to when it is active again.
    QWidget *focus = QApplication::focusWidget();
    if (state() == QAbstractItemView::EditingState && focus && viewport()->isAncestorOf(focus))
        return;
    setFocus(Qt::OtherFocusReason);
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool moving = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (moving && messageCell_.isValid()) {
        // Tab out of a value that raised a message stays on its cell.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        returnToMessageCell();
        return;
    }
    const QList<int> columns = visibleColumns();
    if (hint == QAbstractItemDelegate::EditPreviousItem && backwardExit_ && !columns.isEmpty() &&
        currentIndex().column() == columns.first()) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        leaveBackward();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool DataGrid::focusNextPrevChild(bool next)
{
    const QList<int> columns = visibleColumns();
    const bool firstColumn = !currentIndex().isValid() || (!columns.isEmpty() && currentIndex().column() == columns.first());
    if (!next && firstColumn) {
        if (backwardExit_)
            return leaveBackward();
        // Without a field named for it, Shift+Tab at the first column leaves the grid for the widget
        // before it, so that a keyboard reaches what lies around a grid that is a screen's only field.
        commitEditor();
        return QWidget::focusNextPrevChild(false);
    }
    return QTableView::focusNextPrevChild(next);
}

bool DataGrid::leaveBackward()
{
    if (!backwardExit_ || !backwardExit_->isVisible() || !backwardExit_->isEnabled())
        return false;
    commitEditor();
    backwardExit_->setFocus(Qt::BacktabFocusReason);
    return true;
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
    const QPointer<QWidget> alive(editor);   // see the delegate's Enter: a message may delete it
    commitData(editor);
    if (alive)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DataGrid::canAddRows() const
{
    return rowsAddable_ && dataSet_ && dataSet_->isActive() && !dataSet_->isReadOnly() &&
           editTriggers() != QAbstractItemView::NoEditTriggers;
}

bool DataGrid::isEnterStop(const QModelIndex &index) const
{
    if (!index.isValid() || isColumnHidden(index.column()))
        return false;
    // A grid nobody types in (a list, a consultation) walks every cell.
    if (editTriggers() == QAbstractItemView::NoEditTriggers || !model())
        return true;
    if (!(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    const ColumnSettings *s = settings(index.column());
    return !(s && s->applies) || s->applies(*this, index);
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
            return !m->canFetchMore({}) && canAddRows() && appendRow();
        setCurrentIndex(m->index(0, columns.first()));
        return true;
    }
    const qsizetype at = columns.indexOf(current.column());
    for (qsizetype c = at + 1; at >= 0 && c < columns.size(); ++c) {
        const QModelIndex candidate = m->index(current.row(), columns[c]);
        if (isEnterStop(candidate)) {
            setCurrentIndex(candidate);
            return true;
        }
    }
    int next = nextRowShown(current.row());
    if (next < 0 && m->canFetchMore({})) {
        m->fetchMore({});
        next = nextRowShown(current.row());
    }
    if (next >= 0 && next < m->rowCount()) {
        int first = columns.first();
        for (int c : columns)
            if (isEnterStop(m->index(next, c))) {
                first = c;
                break;
            }
        setCurrentIndex(m->index(next, first));
        return currentIndex().row() == next;
    }
    return canAddRows() && appendRow();
}

int DataGrid::nextRowShown(int row) const
{
    const QHeaderView *filas = verticalHeader();
    const int rows = model() ? model()->rowCount() : 0;
    if (row < 0 || row >= rows)
        return -1;
    for (int visual = filas->visualIndex(row) + 1; visual < filas->count(); ++visual) {
        const int logical = filas->logicalIndex(visual);
        if (logical >= 0 && logical < rows && !isRowHidden(logical))
            return logical;
    }
    return -1;
}

void DataGrid::setSortsOnTitleClick(bool on)
{
    sortsOnTitleClick_ = on;
    disconnect(sortConnection_);
    horizontalHeader()->setSortIndicatorShown(on);
    if (!on)
        return;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The title has turned its indicator by the time it reports the click: its order is the one asked.
    sortConnection_ = connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QHeaderView *titulos = horizontalHeader();
        sortRowsShown(column, titulos->sortIndicatorSection() == column ? titulos->sortIndicatorOrder() : Qt::AscendingOrder);
    });
}

void DataGrid::sortRowsShown(int column, Qt::SortOrder order)
{
    QAbstractItemModel *m = model();
    if (!m || column < 0 || column >= m->columnCount())
        return;
    const int rows = m->rowCount();
    // The key of each row: its number when the cell holds one, else its text as shown.
    struct Clave {
        std::optional<db::Decimal> numero;
        QString texto;
    };
    QList<Clave> claves(rows);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = m->index(r, column);
        const QVariant value = cellValue(index);
        if (isExportNumber(value))
            claves[r].numero = db::toDecimal(value);
        claves[r].texto = displayText(index);
    }
    QList<int> orden(rows);
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const Clave &x = order == Qt::AscendingOrder ? claves[a] : claves[b];
        const Clave &y = order == Qt::AscendingOrder ? claves[b] : claves[a];
        if (x.numero && y.numero)
            return *x.numero < *y.numero;
        if (x.numero != y.numero)
            return bool(x.numero);   // numbers before texts (empty cells)
        return QString::compare(x.texto, y.texto, Qt::CaseInsensitive) < 0;
    });
    QHeaderView *filas = verticalHeader();
    const QModelIndex current = currentIndex();
    for (int visual = 0; visual < rows; ++visual)
        filas->moveSection(filas->visualIndex(orden[visual]), visual);
    horizontalHeader()->setSortIndicator(column, order);
    if (current.isValid())
        scrollTo(current);
}

bool DataGrid::appendRow()
{
    if (!canAddRows())
        return false;
    // The last row is a new one with nothing typed in it yet: it is the row to type, not one to drop
    // and add again (its number, where the screen numbers new rows, would be lost).
    if (dataSet_->state() == db::ClientDataSet::Insert && dataSet_->currentRow() == dataSet_->recordCount() - 1 &&
        isNewRowWithoutKey(*dataSet_)) {
        setCurrentCell(dataSet_->currentRow(), -1);
        return true;
    }
    dropNewRowsWithoutKey(*dataSet_);
    if (!dataSet_->append()) {
        takeMessageCell();   // the row left behind was refused: the cursor on the cell at fault
        return false;
    }
    setCurrentCell(dataSet_->currentRow(), -1);
    return true;
}

bool DataGrid::insertRow()
{
    if (!canAddRows())
        return false;
    dropNewRowsWithoutKey(*dataSet_);
    if (!dataSet_->insert()) {
        takeMessageCell();
        return false;
    }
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

namespace {

// The keys a data grid answers itself, whatever shortcut the window holds for them.
enum class GridKey { None, SelectAll, Copy, Paste };

GridKey gridKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll))
        return GridKey::SelectAll;
    if (event->matches(QKeySequence::Copy))
        return GridKey::Copy;
    if (event->matches(QKeySequence::Paste))
        return GridKey::Paste;
    return GridKey::None;
}

}  // namespace

bool DataGrid::event(QEvent *event)
{
    // Before a key press the toolkit asks the focused widget whether it wants the key rather than a
    // shortcut: the grid keeps its own keys (an open cell editor answers for itself).
    if (event->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(event);
        switch (gridKey(ke)) {
        case GridKey::SelectAll:
        case GridKey::Copy:
            ke->accept();
            return true;
        case GridKey::Paste:
            if (pasteHandler_) {
                ke->accept();
                return true;
            }
            break;
        case GridKey::None:
            break;
        }
    }
    return QTableView::event(event);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    switch (gridKey(event)) {
    case GridKey::SelectAll:
        if (selectAllAllowed_)
            selectAllRows();
        event->accept();
        return;
    case GridKey::Copy:
        if (copyAllowed_)
            copySelection();
        event->accept();
        return;
    case GridKey::Paste:
        if (pasteHandler_) {
            pasteHandler_(*this);
            event->accept();
            return;
        }
        break;
    case GridKey::None:
        break;
    }
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (held == Qt::NoModifier && enterMoves_) {
            const bool committed = commitEditor();
            if (!(committed && takeMessageCell()))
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
        if (held == Qt::NoModifier && canAddRows() && !model()->canFetchMore({}) &&
            (model()->rowCount() == 0 || (current.isValid() && nextRowShown(current.row()) < 0))) {
            commitEditor();
            appendRow();
            event->accept();
            return;
        }
        break;
    default:
        // An empty grid that takes rows: the first key typed starts the first row and opens its first
        // cell with that key, as it would in a row that exists.
        if (!(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty() &&
            event->text().at(0).isPrint() && canAddRows() && model()->rowCount() == 0 && !model()->canFetchMore({}))
            appendRow();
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
