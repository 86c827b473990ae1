#pragma once

// The captions of a grid's shown columns, left to right as the user sees them (hidden columns left out,
// columns moved in the header taken where they stand).

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

inline QStringList titulos_rejilla(const QTableView *rejilla)
{
    QStringList titulos;
    const QHeaderView *h = rejilla->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int columna = h->logicalIndex(visual);
        if (!h->isSectionHidden(columna))
            titulos << rejilla->model()->headerData(columna, Qt::Horizontal).toString();
    }
    return titulos;
}
