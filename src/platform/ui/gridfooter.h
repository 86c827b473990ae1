#pragma once

// GridFooter: the totals line under a DataGrid. It shows, under each column it is asked to sum, the
// sum of that column over the rows the grid shows (after its sorting and filtering proxies), each
// figure right-aligned under its column in the column's number format, and follows the columns as
// they are resized, moved or scrolled sideways. The sums follow every change of the rows: a fetch,
// an edit, a row added or removed, a reopening.
//
// The screen puts it in its layout right under the grid.

#include "platform/db/decimal.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui {

class DataGrid;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DataGrid *grid, QWidget *parent = nullptr);

    // The columns (by key, see DataGrid::columnKey) whose sums are shown.
    void setSumColumns(const QStringList &keys);
    QStringList sumColumns() const { return keys_; }

    // The column under which the count of rows shown stands, in `pattern` ("#,###"); empty: none.
    void setCountColumn(const QString &key, const QString &pattern = QStringLiteral("#,###"));
    // A fixed text under a column ("TOTALES").
    void setCaption(const QString &key, const QString &text);
    // A summed column's figure in its own pattern instead of the column's.
    void setSumFormat(const QString &key, const QString &pattern);
    // The figures are bold; these columns' are drawn in the plain font.
    void setPlainColumns(const QStringList &keys);
    bool isBold(const QString &key) const { return !plain_.contains(key.toUpper()); }

    // The sum of a column as it stands (0 for a column that is not summed or not shown).
    db::Decimal sum(const QString &key) const;
    // The rows the grid shows, as counted for the count column.
    int count() const { return count_; }
    // The text shown under a column ("" when it has no sum, count or caption).
    QString text(const QString &key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void watch();
    void recompute();

    QPointer<DataGrid> grid_;
    QStringList keys_;
    QHash<QString, db::Decimal> sums_;   // by upper-case key
    QString countKey_, countPattern_;
    int count_ = 0;
    QHash<QString, QString> captions_;   // by upper-case key
    QHash<QString, QString> formats_;    // by upper-case key
    QSet<QString> plain_;                // upper-case keys
    QList<QMetaObject::Connection> modelConnections_;
};

}  // namespace ui
