/*
 * Sorts a table by several columns, filters it by text per column, and manages the row of filter
 * boxes above it. OrdenRejilla is a proxy model holding the sort keys and the filters; each change
 * to them makes the proxy sort or filter again. FilaFiltros passes what is typed to that proxy or,
 * when it has none, keeps the filters itself and hides rows in the view. relea_lista() reloads the
 * record set and then brings the boxes and the current row up to date.
 */
#include "platform/ui/ordenrejilla.h"

#include "platform/db/decimal.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

OrdenRejilla::OrdenRejilla(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

// Puts the key list into effect. Without keys, column -1 returns the rows to the source's order.
void OrdenRejilla::aplique()
{
    if (claves_.isEmpty()) {
        QSortFilterProxyModel::sort(-1);
        return;
    }
    // The first key drives the proxy's own sort; lessThan compares every key.
    QSortFilterProxyModel::sort(claves_.first().columna, Qt::AscendingOrder);
    // The base sort does nothing when its column and order are unchanged, so a new direction or a
    // change in a later key would go unseen without this.
    invalidate();
}

void OrdenRejilla::setClaves(const QList<Clave> &claves)
{
    claves_ = claves;
    aplique();
}

// A plain click leaves one key and flips it only if it was already the sole key; an adding click
// flips the column's key in place or appends it. From column 2 ascending, a plain click on 2 makes
// it descending, adding 5 gives 2 descending then 5 ascending, and a plain click on 2 then leaves
// 2 ascending alone.
void OrdenRejilla::ordenePorColumna(int columna, bool agregar)
{
    int donde = -1;
    for (int i = 0; i < claves_.size(); ++i)
        if (claves_[i].columna == columna)
            donde = i;
    if (agregar) {
        if (donde >= 0)
            claves_[donde].orden = claves_[donde].orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            claves_.append({columna, Qt::AscendingOrder});
    } else {
        Qt::SortOrder orden = Qt::AscendingOrder;
        if (claves_.size() == 1 && donde == 0)
            orden = claves_[0].orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        claves_ = {{columna, orden}};
    }
    aplique();
}

// A sort asked for through the model interface replaces the whole key list with one key, or
// empties it for a negative column.
void OrdenRejilla::sort(int column, Qt::SortOrder order)
{
    if (column < 0)
        claves_.clear();
    else
        claves_ = {{column, order}};
    aplique();
}

void OrdenRejilla::setFiltro(int columna, const QString &texto)
{
    if (texto.isEmpty())
        filtros_.remove(columna);
    else
        filtros_.insert(columna, texto);
    invalidateFilter();
}

QString OrdenRejilla::filtro(int columna) const { return filtros_.value(columna); }

void OrdenRejilla::limpieFiltros()
{
    if (filtros_.isEmpty())
        return;
    filtros_.clear();
    invalidateFilter();
}

// Returns a negative, zero or positive number; callers may use only its sign. Nulls come before
// values and equal each other. Two decimals, two dates or two plain numbers compare by value, so 9
// precedes 10; other pairs compare as text, ignoring case.
int OrdenRejilla::compare(const QVariant &a, const QVariant &b)
{
    const bool nulaA = !a.isValid() || a.isNull();
    const bool nulaB = !b.isValid() || b.isNull();
    if (nulaA || nulaB)
        return nulaA == nulaB ? 0 : (nulaA ? -1 : 1);
    const int decimal = qMetaTypeId<db::Decimal>();
    if (a.userType() == decimal && b.userType() == decimal) {
        const db::Decimal x = a.value<db::Decimal>(), y = b.value<db::Decimal>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.userType() == QMetaType::QDate && b.userType() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    if ((a.userType() == QMetaType::Int || a.userType() == QMetaType::LongLong || a.userType() == QMetaType::Double) &&
        (b.userType() == QMetaType::Int || b.userType() == QMetaType::LongLong || b.userType() == QMetaType::Double)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

bool OrdenRejilla::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QAbstractItemModel *m = sourceModel();
    // A record set gives its raw values, so numbers and dates are not compared by their formatted
    // text. Other models are compared by what they display.
    const int rol = qobject_cast<const db::ClientDataSet *>(m) ? int(db::ClientDataSet::RawValueRole) : int(Qt::DisplayRole);
    for (const Clave &c : claves_) {
        const int r = compare(m->index(left.row(), c.columna).data(rol), m->index(right.row(), c.columna).data(rol));
        // The first key that differs decides. For a descending key the test is reversed, which
        // also puts nulls last.
        if (r != 0)
            return c.orden == Qt::AscendingOrder ? r < 0 : r > 0;
    }
    // Equal rows keep the order they came in.
    return left.row() < right.row();
}

// A row must contain the text of every filter, in any letter case, as displayed rather than as
// stored. With no filters each row passes.
bool OrdenRejilla::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    for (auto it = filtros_.cbegin(); it != filtros_.cend(); ++it) {
        const QString texto = sourceModel()->index(sourceRow, it.key(), sourceParent).data(Qt::DisplayRole).toString();
        if (!texto.contains(it.value(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QVariant OrdenRejilla::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && colorFila_ && index.isValid()) {
        // The colour function is given the source row, so a row keeps its colour wherever sorting
        // puts it.
        const QColor c = colorFila_(mapToSource(index).row());
        if (c.isValid())
            return c;
    }
    // Parity is taken from the proxy's row, so the stripes still alternate after sorting or
    // filtering: row 1 is grey, row 2 is not. A background given by the source wins over the
    // stripe.
    if (role == Qt::BackgroundRole && alternas_ && index.isValid() && index.row() % 2 == 1) {
        const QVariant propio = QSortFilterProxyModel::data(index, role);
        return propio.isValid() ? propio : QVariant(QColor(0xC0, 0xC0, 0xC0));
    }
    return QSortFilterProxyModel::data(index, role);
}

// --- the filter row ------------------------------------------------------------------------------

// The boxes stand on a strip exactly above the grid's cells (between its row numbers and its
// scroll bar), each at its column's place in the view: the strip clips them where the cells are
// clipped, so a box follows its column when the grid scrolls sideways, by columns or by pixels.
FilaFiltros::FilaFiltros(QTableView *rejilla, OrdenRejilla *orden, QWidget *parent)
    : QWidget(parent), rejilla_(rejilla), orden_(orden)
{
    franja_ = new QWidget(this);
    franja_->setObjectName(QStringLiteral("franjaFiltros"));
    QHeaderView *cabecera = rejilla_->horizontalHeader();
    connect(cabecera, &QHeaderView::sectionResized, this, [this] { acomode(); });
    // A moved column rebuilds the boxes instead of just shifting them, because they are created in
    // visual order and Tab follows the order of creation.
    connect(cabecera, &QHeaderView::sectionMoved, this, [this] { reconstruya(); });
    connect(cabecera, &QHeaderView::geometriesChanged, this, [this] { acomode(); });
    connect(rejilla_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { acomode(); });
    rejilla_->installEventFilter(this);
    // The viewport is watched besides the grid, since it can move or shrink alone, for instance
    // when the row numbers get wider.
    rejilla_->viewport()->installEventFilter(this);
    setFixedHeight(QLineEdit().sizeHint().height());
    setVisible(false);
    // A grid over its record set shows every row again after a reset of the set (its columns may
    // have changed too): the boxes and the filters are put back.
    if (!orden_ && rejilla_->model())
        connect(rejilla_->model(), &QAbstractItemModel::modelReset, this, [this] {
            // isHidden() tells whether the row itself was hidden, not whether its screen is
            // showing, so a row on a screen not yet shown is still refreshed.
            if (isHidden())
                return;
            reconstruya();
            oculte_filas();
        });
}

bool FilaFiltros::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((evento->type() == QEvent::Resize || evento->type() == QEvent::Move) &&
        (objeto == rejilla_ || objeto == rejilla_->viewport()))
        acomode();
    return QWidget::eventFilter(objeto, evento);
}

void FilaFiltros::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    acomode();
}

// Deletes the boxes and makes one for each visible column, so pointers obtained from caja() do not
// outlive a call. As the deletion is immediate, it must not be run from a box's own signal.
void FilaFiltros::reconstruya()
{
    for (QLineEdit *c : std::as_const(cajas_))
        delete c;
    cajas_.clear();
    QAbstractItemModel *m = rejilla_->model();
    if (!m)
        return;
    QHeaderView *cabecera = rejilla_->horizontalHeader();
    for (int visual = 0; visual < cabecera->count(); ++visual) {
        const int columna = cabecera->logicalIndex(visual);
        if (columna < 0 || rejilla_->isColumnHidden(columna))
            continue;
        auto *caja = new QLineEdit(franja_);
        caja->setObjectName(QStringLiteral("filtro_") + m->headerData(columna, Qt::Horizontal).toString());
        caja->setPlaceholderText(m->headerData(columna, Qt::Horizontal).toString());
        // The text is set before textChanged is connected, so restoring a filter does not apply it
        // again.
        caja->setText(filtro(columna));
        // The captured column is the logical one, which stays the same when the user moves
        // columns.
        connect(caja, &QLineEdit::textChanged, this, [this, columna](const QString &t) { filtre(columna, t); });
        cajas_.insert(columna, caja);
        caja->show();
    }
    acomode();
}

void FilaFiltros::acomode()
{
    // The strip: the cells' horizontal span, in this row's coordinates.
    QWidget *celdas = rejilla_->viewport();
    // The two positions are compared through the window, as the grid and this row need not share a
    // parent. Cells starting at 60 and a row starting at 10 put the strip at 50.
    const QPoint origen = celdas->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    franja_->setGeometry(origen.x(), 0, celdas->width(), height());
    QHeaderView *cabecera = rejilla_->horizontalHeader();
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it)
        it.value()->setGeometry(cabecera->sectionViewportPosition(it.key()), 0, cabecera->sectionSize(it.key()), height());
}

QLineEdit *FilaFiltros::caja(int columna) const { return cajas_.value(columna); }

// Showing builds the boxes from the filters in force; hiding drops the filters, so no row stays
// hidden by a box out of sight. Hidden boxes keep their text until the next showing rebuilds them
// empty.
void FilaFiltros::muestre(bool visible)
{
    if (visible) {
        reconstruya();
    } else if (orden_) {
        orden_->limpieFiltros();
    } else {
        propios_.clear();
        // With no filters left, this shows every row again.
        oculte_filas();
    }
    setVisible(visible);
}

QString FilaFiltros::filtro(int columna) const
{
    return orden_ ? orden_->filtro(columna) : propios_.value(columna);
}

void FilaFiltros::filtre(int columna, const QString &texto)
{
    if (orden_) {
        orden_->setFiltro(columna, texto);
        return;
    }
    if (texto.isEmpty())
        propios_.remove(columna);
    else
        propios_.insert(columna, texto);
    oculte_filas();
}

// Sets the state of every row both ways, so rows that match again reappear. With "ab" on one
// column and "1" on another, a row needs both to be shown.
void FilaFiltros::oculte_filas()
{
    const QAbstractItemModel *m = rejilla_->model();
    if (!m)
        return;
    for (int fila = 0; fila < m->rowCount(); ++fila) {
        bool muestra = true;
        for (auto it = propios_.cbegin(); muestra && it != propios_.cend(); ++it)
            muestra = m->index(fila, it.key()).data(Qt::DisplayRole).toString().contains(it.value(), Qt::CaseInsensitive);
        rejilla_->setRowHidden(fila, !muestra);
    }
}

void OrdenRejilla::enlace(QHeaderView *titulos)
{
    // The header emits sectionClicked only for clickable sections, so sorting by clicks depends on
    // this.
    titulos->setSectionsClickable(true);
    titulos->setSortIndicatorShown(true);
    connect(titulos, &QHeaderView::sectionClicked, this, [this, titulos](int columna) {
        const bool agregar = QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        ordenePorColumna(columna, agregar);
        // The header has a single indicator, so it shows the first key even when the click changed
        // a later one.
        if (!claves_.isEmpty())
            titulos->setSortIndicator(claves_.first().columna, claves_.first().orden);
    });
}

// Returns whether the set was opened and fetched. `error` hears only of exceptions; an open() that
// returns false is told by the result alone. `filtros`, `orden` and `rejilla` may be null.
bool relea_lista(db::ClientDataSet &datos, FilaFiltros *filtros, OrdenRejilla *orden, QTableView *rejilla,
                 const std::function<void(const std::exception &)> &error)
{
    datos.close();
    bool ok = false;
    try {
        ok = datos.open();
        // An exception while fetching counts as a failure even though open() succeeded.
        if (ok)
            datos.fetchAll();
    } catch (const std::exception &e) {
        ok = false;
        if (error)
            error(e);
    }
    // After a failure the partly read set is closed and made anew, and the steps below still run.
    if (!ok) {
        datos.close();
        datos.createDataSet();
    }
    if (filtros && filtros->isVisible())
        filtros->reconstruya();
    // Makes the first row current only when there are rows and none is current, so a surviving
    // selection is not moved.
    if (orden && rejilla && orden->rowCount() > 0 && !rejilla->currentIndex().isValid())
        rejilla->setCurrentIndex(orden->index(0, 0));
    return ok;
}
