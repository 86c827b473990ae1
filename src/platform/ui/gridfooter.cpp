/*
 * Keeps a line of figures drawn under a DataGrid, taking the sums and the row count from the
 * grid's model. recompute() fills a cache of sums and the count, text() turns them into strings,
 * and paintEvent() places those strings by the header's geometry. Header resizes, moves and
 * scrolling lead only to a repaint, while model changes lead to a new recompute(). Sums, captions
 * and formats are stored by upper-case key, so lookups ignore case.
 */
#include "platform/ui/gridfooter.h"

#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace ui {

GridFooter::GridFooter(DataGrid *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    setObjectName(QStringLiteral("GridFooter"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without a grid nothing is connected; the other methods test grid_ too, so the widget still
    // paints an empty strip.
    if (!grid)
        return;
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    // The grid's model may be set or replaced later.
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { watch(); });
    // Covers a model already set on the grid, for which no later signal need come.
    watch();
}

// Ties the footer to the model the grid has now. The old connections go first: a second call on
// the same model would otherwise recompute several times for each change.
void GridFooter::watch()
{
    for (const QMetaObject::Connection &c : std::as_const(modelConnections_))
        disconnect(c);
    modelConnections_.clear();
    if (grid_ && grid_->model()) {
        QAbstractItemModel *m = grid_->model();
        auto again = [this] { recompute(); };
        modelConnections_ << connect(m, &QAbstractItemModel::dataChanged, this, again)
                          << connect(m, &QAbstractItemModel::rowsInserted, this, again)
                          << connect(m, &QAbstractItemModel::rowsRemoved, this, again)
                          << connect(m, &QAbstractItemModel::modelReset, this, again)
                          << connect(m, &QAbstractItemModel::layoutChanged, this, again)
                          << connect(m, &QAbstractItemModel::columnsInserted, this, again)
                          << connect(m, &QAbstractItemModel::columnsRemoved, this, again);
    }
    // Runs without a model as well, so that old sums and the old count are cleared.
    recompute();
}

void GridFooter::setSumColumns(const QStringList &keys)
{
    keys_ = keys;
    recompute();
}

void GridFooter::setCountColumn(const QString &key, const QString &pattern)
{
    countKey_ = key;
    countPattern_ = pattern;
    recompute();
}

void GridFooter::setCaption(const QString &key, const QString &text)
{
    captions_.insert(key.toUpper(), text);
    update();
}

void GridFooter::setSumFormat(const QString &key, const QString &pattern)
{
    formats_.insert(key.toUpper(), pattern);
    // The pattern changes the width of the figure, so the column's minimum width must be worked
    // out again, not just the painting.
    recompute();
}

void GridFooter::setPlainColumns(const QStringList &keys)
{
    plain_.clear();
    for (const QString &k : keys)
        plain_.insert(k.toUpper());
    update();
}

// Adds every summed column afresh over all the model's rows; nothing is adjusted by difference. A
// key the grid has no column for gets no entry, so text() shows nothing for it unless it has a
// count or caption.
void GridFooter::recompute()
{
    sums_.clear();
    count_ = 0;
    if (grid_ && grid_->model()) {
        QAbstractItemModel *m = grid_->model();
        count_ = m->rowCount();
        for (const QString &key : std::as_const(keys_)) {
            const int column = grid_->columnOf(key);
            if (column < 0)
                continue;
            db::Decimal total;
            for (int row = 0; row < m->rowCount(); ++row)
                total = total + db::toDecimalOrZero(m->index(row, column).data(db::ClientDataSet::RawValueRole));
            sums_.insert(key.toUpper(), total);
        }
        // A column too narrow for its sum widens, so the total is read whole and does not run over
        // its neighbour's.
        QFont negrita = font();
        negrita.setBold(true);
        const QFontMetrics medida(negrita);
        // Needs the finished sums, because text() reads them. The bold font is measured since
        // figures are bold unless listed as plain. A figure 70 pixels wide asks for a column of
        // 78; paintEvent() takes 6 off, which leaves 72.
        for (const QString &key : std::as_const(keys_))
            if (grid_->columnOf(key) >= 0)
                grid_->setMinimumColumnWidth(key, medida.horizontalAdvance(text(key)) + 8);
    }
    update();
}

db::Decimal GridFooter::sum(const QString &key) const { return sums_.value(key.toUpper()); }

// The first match wins: the count, then a caption, then a sum. A caption therefore hides the sum
// of the same column.
QString GridFooter::text(const QString &key) const
{
    if (!grid_)
        return {};
    const QString k = key.toUpper();
    if (!countKey_.isEmpty() && countKey_.toUpper() == k)
        return db::NumberFormat::fromPattern(countPattern_).format(db::Decimal(count_));
    if (captions_.contains(k))
        return captions_.value(k);
    if (!sums_.contains(k))
        return {};
    const db::Decimal total = sums_.value(k);
    if (formats_.contains(k))
        return db::NumberFormat::fromPattern(formats_.value(k)).format(total);
    const int column = grid_->columnOf(key);
    return grid_->numberFormat(column, QVariant::fromValue(total)).format(total);
}

QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption opcion;
    opcion.initFrom(this);
    p.fillRect(rect(), opcion.palette.window());
    p.setPen(opcion.palette.mid().color());
    p.drawLine(0, 0, width(), 0);
    if (!grid_)
        return;
    // Section positions count from the left edge of the grid's viewport, so they are shifted into
    // the footer's coordinates. With a frame of 1, row numbers 30 wide and a grid 10 pixels right
    // of the footer, left is 41.
    QHeaderView *header = grid_->horizontalHeader();
    // The grid's cells start right of its frame and its row numbers.
    int left = grid_->frameWidth() + (grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0);
    // ... wherever the grid stands beside the footer.
    if (grid_->window() == window())
        left += grid_->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    QFont negrita = font();
    negrita.setBold(true);
    p.setPen(opcion.palette.text().color());
    // Without the clip, a column scrolled partly out of view would draw its figure over the space
    // under the row numbers.
    p.setClipRect(QRect(left, 0, grid_->viewport()->width(), height()));
    QStringList claves = keys_;
    if (!countKey_.isEmpty())
        claves << countKey_;
    for (auto it = captions_.constBegin(); it != captions_.constEnd(); ++it)
        claves << it.key();
    for (const QString &key : std::as_const(claves)) {
        const int column = grid_->columnOf(key);
        if (column < 0 || header->isSectionHidden(column))
            continue;
        p.setFont(isBold(key) ? negrita : font());
        const int x = left + header->sectionViewportPosition(column);
        const QRect celda(x + 2, 0, header->sectionSize(column) - 6, height());
        // A caption reads from the left, figures from the right.
        const bool titulo = captions_.contains(key.toUpper());
        p.drawText(celda, (titulo ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text(key));
    }
}

}  // namespace ui
