#pragma once

// The in-memory order and filter of the rows a search grid shows over its record set: the rows
// sorted on one or more columns (text compared without regard to case, numbers and dates by value),
// a filter text per column (rows whose cell contains it, ignoring case), odd rows painted silver, and
// the colour of a row's text given by the screen. The record set keeps fetching in packets; the rows
// that arrive take their place in the order.
//
// FilaFiltros is the filter row of such a grid: one box per visible column above the grid, each
// exactly over its column also when the grid scrolls sideways, shown by the screen's "Habilitar
// filtros" box. Without an OrdenRejilla (a grid editing its record set directly, whose rows keep
// their places) the row hides the grid's rows that do not match, by the same rule; a row added or
// changed stays as it is until a filter text changes.

#include "platform/db/clientdataset.h"

#include <QColor>
#include <QList>
#include <QSortFilterProxyModel>
#include <QWidget>

#include <exception>
#include <functional>

class QHeaderView;
class QLineEdit;
class QTableView;

class OrdenRejilla : public QSortFilterProxyModel {
    Q_OBJECT
public:
    struct Clave {
        int columna = 0;   // column of the source model
        Qt::SortOrder orden = Qt::AscendingOrder;
    };
    // The colour of a row's text from the source row, or an invalid colour for the default.
    using ColorFila = std::function<QColor(int filaOrigen)>;

    explicit OrdenRejilla(QObject *parent = nullptr);

    void setClaves(const QList<Clave> &claves);
    const QList<Clave> &claves() const { return claves_; }
    // A click on a column title: alone it sorts on that column (turning the order when it already
    // was the only one); `agregar` adds it after the others (or turns its order).
    void ordenePorColumna(int columna, bool agregar);
    // The column titles of a grid over this model sort it: a click sorts on that column, with Shift
    // or Ctrl held it adds the column after the others; the titles show the first column's order.
    void enlace(QHeaderView *titulos);

    void setFiltro(int columna, const QString &texto);
    QString filtro(int columna) const;
    void limpieFiltros();

    void setColorFila(ColorFila color) { colorFila_ = std::move(color); }
    void setFilasAlternas(bool alternas) { alternas_ = alternas; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void aplique();
    static int compare(const QVariant &a, const QVariant &b);

    QList<Clave> claves_;
    QHash<int, QString> filtros_;
    ColorFila colorFila_;
    bool alternas_ = true;
};

class FilaFiltros : public QWidget {
    Q_OBJECT
public:
    FilaFiltros(QTableView *rejilla, OrdenRejilla *orden, QWidget *parent = nullptr);

    // Builds the boxes again for the columns the grid shows.
    void reconstruya();
    // The box of a column of the grid's model, or nullptr.
    QLineEdit *caja(int columna) const;
    // Shows or hides the row; hiding it clears every filter.
    void muestre(bool visible);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void acomode();

    QString filtro(int columna) const;
    void filtre(int columna, const QString &texto);
    // Without an OrdenRejilla: hides the rows of the grid that do not match the filters.
    void oculte_filas();

    QTableView *rejilla_;
    OrdenRejilla *orden_;
    QWidget *franja_;
    QHash<int, QLineEdit *> cajas_;
    QHash<int, QString> propios_;   // the filters when there is no OrdenRejilla
};

// Reads the read-only list `datos` again whole. When it cannot be read, `error` is told and the list
// stays empty with its columns. The filter row (when given and shown) is built again, and the first row
// shown becomes current when none is. True when the rows were read.
bool relea_lista(db::ClientDataSet &datos, FilaFiltros *filtros, OrdenRejilla *orden, QTableView *rejilla,
                 const std::function<void(const std::exception &)> &error);
