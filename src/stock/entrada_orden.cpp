// The stock entry's inventory order: an order typed in "Orden:" links it and loads its pending lines, the
// order picker hands one order or the pending lines of several. What the saved entry delivers of the
// orders is the database's (docs/ordenes_inventario.md).

#include "stock/entrada.h"

#include "platform/db/clientdataset.h"
#include "stock/dminv.h"
#include "stock/pendientes.h"

#include <QEvent>
#include <QLineEdit>

void Tfentrada::orden_digitada()
{
    const QString texto = EdOrden->text().trimmed();
    if (consulta() || texto.isEmpty())
        return;
    orden_origen_ = QStringLiteral("0");
    CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), 0);
    CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), 0);
    const std::optional<pendientes::Orden> orden =
        pendientes::orden_en_efecto(texto, QStringLiteral("Orden de mercancía previamente cancelada."));
    if (!orden)
        return;
    orden_origen_ = QString::number(orden->id);
    // The lines are typed and each is checked against the order; the entry stays tied to it, so what it
    // brings is delivered to the order when it is saved.
    if (verificar_orden_) {
        CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), orden->id);
        return;
    }
    if (!cierre_y_reemplace(QStringLiteral("Perderá los items actuales y se reemplazarán por los items de la orden")))
        return;
    CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), orden->id);
    ponga_tercero(orden->tercero, orden->nit);
    ponga_bodega(orden->bodega);
    QList<pendientes::LineaPendiente> lineas;
    if (!pendientes::pendientes_de_orden(
            orden->id, 11, [this](qint64 id) { CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), id); }, lineas))
        return;
    bloquee_cantidades(false);
    for (const pendientes::LineaPendiente &l : lineas) {
        if (!cargue_linea(l.codigo, l.cantidad, l.unidad, {}, &l.costo, l.descripcion))
            break;
    }
    actualice_pie();
}

void Tfentrada::abra_selector_orden()
{
    if (consulta())
        return;
    pendientes::elija_orden(
        this, 11, [this](qint64 id) { tome_consolidacion(id); },
        [this](const QString &orden) {
            EdOrden->setText(orden);
            orden_digitada();
        });
}

void Tfentrada::tome_consolidacion(qint64 id)
{
    if (consulta() || id <= 0 || !descarte_lineas())
        return;
    CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), id);
    sumar_pendientes_ = pendientes::sumar_pendientes();
    QList<pendientes::LineaPendiente> lineas;
    if (!pendientes::pendientes_de_consolidacion(
            id, sumar_pendientes_, [this](const QString &ordenes) { EdOrden->setText(ordenes); }, lineas))
        return;
    // Summed: one line per item in its base unit, the quantity what the orders ask for together.
    bloquee_cantidades(sumar_pendientes_);
    for (const pendientes::LineaPendiente &l : lineas) {
        if (!cargue_linea(l.codigo, l.cantidad, l.unidad, {}, nullptr, l.descripcion, l.observaciones))
            break;
    }
    actualice_pie();
}

// The order chosen in a picker opened elsewhere comes back on activation.
void Tfentrada::activacion_propia()
{
    if (consulta() || fdmInv->id_orden_inventario.isEmpty())
        return;
    EdOrden->setText(pendientes::tome_elegida(fdmInv->id_orden_inventario));
    orden_digitada();
}

bool Tfentrada::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdOrden && evento->type() == QEvent::MouseButtonDblClick && !consulta()) {
        abra_selector_orden();
        return true;
    }
    return TPantallaDocumento::eventFilter(objeto, evento);
}
