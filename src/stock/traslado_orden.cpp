// The transfer's inventory order: an order typed in "Orden:" links it, takes its origin, destination and
// third party and loads its pending lines; the order picker hands one order or the pending lines of
// several; F2 asks for an order when the company requires one and holds the lines to the linked order.
// What the saved transfer delivers of the orders is the database's (docs/ordenes_inventario.md).

#include "stock/traslado.h"

#include "documents/existencias.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/pendientes.h"

#include <QEvent>
#include <QLineEdit>

#include <memory>

namespace {

// A pending line as the rows of a stock load are read: item code, quantity, unit (empty: the item's), lot.
db::Row fila_pendiente(const pendientes::LineaPendiente &l)
{
    static const auto columnas = std::make_shared<const db::ColumnList>(db::ColumnList(4));
    return db::Row(columnas, {l.codigo, QVariant::fromValue(l.cantidad), l.unidad, QVariant()});
}

}  // namespace

void Tftraslado::orden_digitada()
{
    const QString texto = EdOrden->text().trimmed();
    if (consulta() || texto.isEmpty())
        return;
    orden_origen_ = QStringLiteral("0");
    CEncabezado->setValue(QStringLiteral("TRAN_ORDENID"), 0);
    const std::optional<pendientes::Orden> orden =
        pendientes::orden_en_efecto(texto, QStringLiteral("Orden de mercancía previamente cancelada."));
    if (!orden)
        return;
    orden_origen_ = QString::number(orden->id);
    // The lines are typed and checked against the order; the transfer stays tied to it, so what it
    // moves is delivered to the order when it is saved.
    if (verificar_orden_) {
        CEncabezado->setValue(QStringLiteral("TRAN_ORDENID"), orden->id);
        return;
    }
    if (!cierre_y_reemplace(QStringLiteral("Perderá los items actuales y se reemplazarán por los items de la orden")))
        return;
    CEncabezado->setValue(QStringLiteral("TRAN_ORDENID"), orden->id);
    ponga_tercero(orden->tercero, orden->nit);
    ponga_bodega(orden->bodega);
    if (!orden->destino.isEmpty())
        ponga_bodega_destino(orden->destino);
    QList<pendientes::LineaPendiente> lineas;
    if (!pendientes::pendientes_de_orden(
            orden->id, 13, [this](qint64 id) { CEncabezado->setValue(QStringLiteral("TRAN_CONSOLIDA"), id); }, lineas))
        return;
    bloquee_cantidades(false);
    for (const pendientes::LineaPendiente &l : lineas) {
        if (!inserte_linea())
            break;
        if (!linea_de_existencias_por_reglas(fila_pendiente(l)))
            break;
    }
    actualice_pie();
}

void Tftraslado::abra_selector_orden()
{
    if (consulta())
        return;
    pendientes::elija_orden(
        this, 13, [this](qint64 id) { tome_consolidacion(id); },
        [this](const QString &orden) {
            EdOrden->setText(orden);
            orden_digitada();
        });
}

// The pending lines of several orders: no single order is linked, so no order check applies.
void Tftraslado::tome_consolidacion(qint64 id)
{
    if (consulta() || id <= 0 || !descarte_lineas())
        return;
    orden_origen_ = QStringLiteral("0");
    CEncabezado->setValue(QStringLiteral("TRAN_ORDENID"), 0);
    CEncabezado->setValue(QStringLiteral("TRAN_CONSOLIDA"), id);
    sumar_pendientes_ = pendientes::sumar_pendientes();
    QList<pendientes::LineaPendiente> lineas;
    if (!pendientes::pendientes_de_consolidacion(
            id, sumar_pendientes_, [this](const QString &ordenes) { EdOrden->setText(ordenes); }, lineas))
        return;
    bloquee_cantidades(sumar_pendientes_);
    for (const pendientes::LineaPendiente &l : lineas) {
        if (!inserte_linea())
            break;
        if (!l.observaciones.isEmpty())
            ponga(QStringLiteral("TRAS_OBS"), l.observaciones);
        if (!linea_de_existencias_por_reglas(fila_pendiente(l)))
            break;
    }
    actualice_pie();
}

void Tftraslado::bloquee_cantidades(bool bloquear)
{
    cantidades_sumadas_ = bloquear;
    if (!CDetalle)
        return;
    CDetalle->setFieldReadOnly(QStringLiteral("TRAS_CANT"), bloquear);
    CDetalle->setFieldReadOnly(QStringLiteral("TRAS_UNIDAD"), bloquear);
}

bool Tftraslado::codigo_en_orden()
{
    if (!verificar_orden_ || orden_origen_ == QLatin1String("0") || texto(def.det.articulo).isEmpty())
        return true;
    QList<pendientes::LineaOrigen> lineas;
    try {
        lineas = pendientes::lineas_de_orden(orden_origen_.toLongLong(), texto(def.det.articulo));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return true;
    }
    if (lineas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("El artículo indicado no fue ordenado."));
        limpie_articulo();
        return false;
    }
    if (lineas.size() == 1)
        ponga_unidad_y_cantidad(lineas.first().unidad, lineas.first().cantidad);
    return true;
}

bool Tftraslado::orden_limita_lineas() const
{
    return orden_origen_ != QLatin1String("0") && !agregar_items_;
}

QVariant Tftraslado::cantidad_ordenada(const QString &articulo)
{
    return fdm->Velquor.selectValue(QStringLiteral("select sum(ORID_CANT * ORID_FACTOR) from ORDENINVENTARIO_DETALLE where "
                                                   "ORIN_ID = ? and ARTI_COD = ? and ORID_ANULADO = 'N'"),
                                    {orden_origen_.toLongLong(), articulo});
}

void Tftraslado::articulo_en_orden()
{
    // Checking the codes against the order has refused an item it does not ask for already.
    const QString articulo = texto(def.det.articulo);
    if (!orden_limita_lineas() || verificar_orden_ || articulo.isEmpty())
        return;
    try {
        if (cantidad_ordenada(articulo).isNull())
            ui::dialogs().information(QStringLiteral("El artículo indicado no pertenece a la orden de inventario."));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

bool Tftraslado::cantidad_admitida()
{
    const QString articulo = texto(def.det.articulo);
    const db::Decimal cantidad = valor(def.det.cantidad);
    // A line without quantity holds nothing against the order.
    if (!orden_limita_lineas() || articulo.isEmpty() || cantidad.isZero())
        return true;
    QVariant ordenado;
    try {
        ordenado = cantidad_ordenada(articulo);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return true;
    }
    if (ordenado.isNull()) {
        ui::dialogs().information(QStringLiteral("El artículo indicado no pertenece a la orden de inventario."));
        return false;
    }
    db::Decimal factor = valor(def.det.factor);
    if (factor <= db::Decimal(0))
        factor = 1;
    // What the line takes and what the document's other lines take of the item, in base units, as F2
    // sums them.
    const db::Decimal pedido = (cantidad * factor).roundTo(4, db::Rounding::HalfEven) +
                               cantidad_en_documento(articulo, bodega_linea(), {}, CDetalle->currentRow());
    if (db::toDecimalOrZero(ordenado) < pedido) {
        ui::dialogs().information(QStringLiteral("La cantidad indicada es mayor a la ordenada."));
        return false;
    }
    return true;
}

bool Tftraslado::verifique_lineas()
{
    if (orden_obligatoria_) {
        const QString texto = EdOrden->text().trimmed();
        if (texto.isEmpty()) {
            ui::dialogs().information(QStringLiteral("Debe indicar el número de orden."));
            EdOrden->setFocus();
            return false;
        }
        std::optional<pendientes::Orden> orden;
        if (!pendientes::lea_orden(texto, orden))
            return false;
        if (!orden || orden->anulada) {
            ui::dialogs().information(QStringLiteral("El número de órden no existe o está anulado."));
            EdOrden->setFocus();
            return false;
        }
    }
    if (!TPantallaSalidaStock::verifique_lineas())
        return false;
    // A linked order: every item is one of its own, and no more than it orders (base units).
    if (!orden_limita_lineas())
        return true;
    const QList<documentos::PedidoExistencia> pedidos = documentos::pedidos_documento(def, *CDetalle, bodega_encabezado());
    for (const documentos::PedidoExistencia &p : pedidos) {
        QVariant ordenado;
        try {
            ordenado = cantidad_ordenada(p.articulo);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return false;
        }
        QString mensaje;
        if (ordenado.isNull())
            mensaje = QStringLiteral("El artículo ") + p.articulo + QStringLiteral(" no fue ordenado.");
        else if (db::toDecimalOrZero(ordenado) < p.cantidad)
            mensaje = QStringLiteral("La cantidad indicada es mayor a la ordenada.");
        if (!mensaje.isEmpty()) {
            ui::dialogs().information(mensaje);
            vaya_a_linea(p.fila, def.det.codigo);
            return false;
        }
    }
    return true;
}

// The order chosen in a picker opened elsewhere comes back on activation.
void Tftraslado::activacion_propia()
{
    if (consulta() || fdmInv->id_orden_inventario.isEmpty())
        return;
    EdOrden->setText(pendientes::tome_elegida(fdmInv->id_orden_inventario));
    orden_digitada();
}

bool Tftraslado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdOrden && evento->type() == QEvent::MouseButtonDblClick && !consulta()) {
        abra_selector_orden();
        return true;
    }
    return TPantallaSalidaStock::eventFilter(objeto, evento);
}
