/*
 * Filters a grid by hiding its rows, without removing anything from the record set, and supplies
 * the buttons and month names of the screens that use it. Row numbers here are those of the set,
 * hidden rows included, so the answer of filas() can be passed directly to the set's
 * setCurrentRow().
 */
#include "routesales/salesforce/periodo_metas.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QPushButton>

namespace metas {

QPushButton *boton(QWidget *padre, const QString &texto, const char *nombre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// A name in the data module wins over the built-in one. The module's table is indexed by the month
// itself, the array here from 0: month 3 reads nombres_meses[3], or else nombres[2], "Marzo". A
// month outside 1..12 gives an empty text.
QString nombre_mes(int mes)
{
    static const char *const nombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                          "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes < 1 || mes > 12)
        return {};
    if (fdm && !fdm->nombres_meses[mes].isEmpty())
        return fdm->nombres_meses[mes];
    return QString::fromLatin1(nombres[mes - 1]);
}

FiltroFilas::FiltroFilas(ui::DataGrid *rejilla, std::function<bool(int)> muestra)
    : QObject(rejilla), rejilla_(rejilla), muestra_(std::move(muestra))
{
    db::ClientDataSet *c = rejilla_->dataSet();
    // While the set tells of its change it is still making it: the rows are hidden at once, the
    // cursor is moved once the change is over.
    const auto reaplique = [this] {
        oculte();
        QMetaObject::invokeMethod(this, [this] { ubique_actual(); }, Qt::QueuedConnection);
    };
    connect(c, &QAbstractItemModel::modelReset, this, reaplique);
    connect(c, &QAbstractItemModel::rowsInserted, this, reaplique);
    connect(c, &QAbstractItemModel::rowsRemoved, this, reaplique);
}

void FiltroFilas::aplique()
{
    oculte();
    ubique_actual();
}

void FiltroFilas::oculte()
{
    db::ClientDataSet *c = rejilla_->dataSet();
    if (!c || !c->isActive())
        return;
    const int filas = c->rowCount();
    for (int i = 0; i < filas; ++i)
        rejilla_->setRowHidden(i, !muestra_(i));
}

void FiltroFilas::ubique_actual()
{
    db::ClientDataSet *c = rejilla_->dataSet();
    // Outside Browse state the user is on a row being added or edited, and moving the cursor would
    // take them off it.
    if (!c || !c->isActive() || c->state() != db::ClientDataSet::Browse)
        return;
    const int filas = c->rowCount();
    const int actual = c->currentRow();
    // The cursor goes to the first visible row in the same column, or column 0 when the grid has
    // no current cell (column -1). When every row is hidden it stays where it is.
    if (actual >= 0 && actual < filas && rejilla_->isRowHidden(actual)) {
        for (int i = 0; i < filas; ++i)
            if (!rejilla_->isRowHidden(i)) {
                const int columna = qMax(0, rejilla_->currentIndex().column());
                rejilla_->setCurrentIndex(c->index(i, columna));
                break;
            }
    }
}

QList<int> FiltroFilas::filas() const
{
    QList<int> r;
    db::ClientDataSet *c = rejilla_->dataSet();
    for (int i = 0; c && i < c->rowCount(); ++i)
        if (!rejilla_->isRowHidden(i))
            r << i;
    return r;
}

}  // namespace metas
