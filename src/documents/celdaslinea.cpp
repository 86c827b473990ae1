// The cells of a line with an item, as the document screen checks them for the kinds that turn them
// on (TPantallaDocumento::ponga_celdas_linea, linea_con_cantidad_y_bodega).

#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"

#include <QItemSelectionModel>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <functional>

void TPantallaDocumento::ponga_celdas_linea(const CeldasLinea &celdas)
{
    const documentos::ColumnasDetalle &d = def.det;
    DgDetalle->setCellCheck(d.codigo, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        codigo_digitado(v.toString().trimmed());
        v = CDetalle->value(def.det.codigo);
        return true;
    });
    // The quantity and the unit: taken, then the kind's step.
    const struct {
        const QString &campo;
        std::function<void()> paso;
    } tomadas[] = {{d.cantidad, celdas.cantidad}, {d.unidad, celdas.unidad}};
    for (const auto &t : tomadas)
        DgDetalle->setCellCheck(t.campo, [this, campo = t.campo, paso = t.paso](ui::DataGrid &, const QModelIndex &, QVariant &v) {
            if (!ponga_y_verifique(campo, v))
                return false;
            if (paso)
                paso();
            v = CDetalle->value(campo);
            return true;
        });
    if (celdas.bodega && !d.bodega.isEmpty())
        DgDetalle->setCellCheck(d.bodega, [this, paso = celdas.bodega](ui::DataGrid &, const QModelIndex &, QVariant &v) {
            const QString bodega = v.toString().trimmed();
            if (!bodega.isEmpty() && !bodega_valida(bodega)) {
                v = CDetalle->value(def.det.bodega);
                return false;
            }
            if (!ponga_y_verifique(def.det.bodega, bodega.isEmpty() ? QVariant() : QVariant(bodega)))
                return false;
            paso();
            v = CDetalle->value(def.det.bodega);
            return true;
        });
    // The item search on the code; the stock popup on the other columns of a line with an item.
    DgDetalle->setCellDoubleClick(d.codigo, [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    for (const QString &c : {d.bodega, d.cantidad, d.unidad})
        if (!c.isEmpty())
            DgDetalle->setCellDoubleClick(c, [this, con_bodega = celdas.existencias_en_bodega](ui::DataGrid &, const QModelIndex &) {
                if (!texto(def.det.articulo).isEmpty())
                    abra_existencias(con_bodega);
            });
    // Entering the warehouse of a line without one brings the header's (connected once: the grid is
    // configured again whenever the lines are opened).
    if (!celdas.bodega || d.bodega.isEmpty() || bodega_encabezado_conectada_)
        return;
    bodega_encabezado_conectada_ = true;
    connect(DgDetalle->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (!i.isValid() || i.column() != DgDetalle->columnOf(def.det.bodega) || CDetalle->currentRow() != i.row())
            return;
        if (texto(def.det.bodega).isEmpty() && !bodega_encabezado().isEmpty())
            ponga_y_verifique(def.det.bodega, bodega_encabezado());
    });
}

bool TPantallaDocumento::linea_con_cantidad_y_bodega(db::ClientDataSet &ds)
{
    const documentos::ColumnasDetalle &d = def.det;
    if (ds.text(d.articulo).trimmed().isEmpty())
        return true;
    const QVariant q = ds.value(d.cantidad);
    if (q.isNull() || db::toDecimalOrZero(q).isZero()) {
        ui::dialogs().information(QStringLiteral("No puede dejar la cantidad en cero."));
        celda_del_mensaje(d.cantidad);
        return false;
    }
    if (!d.bodega.isEmpty() && !bodega_valida(ds.text(d.bodega).trimmed())) {
        celda_del_mensaje(d.bodega);
        return false;
    }
    return true;
}
