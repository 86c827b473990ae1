// The stock entry's inventory order: an order typed in "Orden:" links it and loads its pending lines, the
// order picker hands one order or the pending lines of several. What the saved entry delivers of the
// orders is the database's (docs/ordenes_inventario.md).

#include "stock/entrada.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/pendientes.h"

#include <QEvent>
#include <QLineEdit>

namespace {

QString tome_elegida(QString &ranura)
{
    QString v = ranura;
    ranura.clear();
    return v;
}

}  // namespace

void Tfentrada::orden_digitada()
{
    const QString texto = EdOrden->text().trimmed();
    if (consulta() || texto.isEmpty())
        return;
    orden_origen_ = QStringLiteral("0");
    CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), 0);
    CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), 0);
    std::optional<pendientes::Orden> orden;
    try {
        orden = pendientes::lea_orden(texto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (!orden)
        return;
    if (orden->anulada) {
        ui::dialogs().information(QStringLiteral("Orden de mercancía previamente cancelada."));
        return;
    }
    orden_origen_ = QString::number(orden->id);
    // The lines are typed and each is checked against the order; the entry stays tied to it, so what it
    // brings is delivered to the order when it is saved.
    if (verificar_orden_) {
        CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), orden->id);
        return;
    }
    if (!cierre_linea())
        return;
    if (!CDetalle->isEmpty() &&
        ui::dialogs().question(QStringLiteral("Perderá los items actuales y se reemplazarán por los items de la orden"), {},
                               ui::Answer::Yes | ui::Answer::No) == ui::Answer::Yes)
        quite_lineas();
    CEncabezado->setValue(QStringLiteral("ENTR_ORDENID"), orden->id);
    ponga_tercero(orden->tercero, orden->nit);
    ponga_bodega(orden->bodega);
    QList<pendientes::LineaPendiente> lineas;
    try {
        const qint64 consolidacion = pendientes::consolide_orden(orden->id, 11);
        CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), consolidacion);
        lineas = pendientes::lineas_consolidadas(consolidacion, false);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (lineas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Documento totalmente facturado."));
        return;
    }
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
    const int resultado = pendientes::seleccione_orden(this, 11);
    if (resultado == pendientes::Consolidado) {
        const qint64 id = fdm->id_consolidacion;
        fdm->id_consolidacion = 0;
        tome_consolidacion(id);
    } else if (resultado == pendientes::Seleccionada) {
        EdOrden->setText(tome_elegida(fdmInv->id_orden_inventario));
        orden_digitada();
    }
}

void Tfentrada::tome_consolidacion(qint64 id)
{
    if (consulta() || id <= 0 || !cierre_linea())
        return;
    if (!CDetalle->isEmpty()) {
        if (ui::dialogs().question(QStringLiteral("Perderá los items previamente digitados, Continuar?"), {},
                                   ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
            return;
        quite_lineas();
        contador_lineas() = 0;
    }
    CEncabezado->setValue(QStringLiteral("ENTR_CONSOLIDA"), id);
    // Read when it is used: the setting matters only to a consolidation.
    sumar_pendientes_ = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                           QStringLiteral("SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS")) ==
                        QLatin1String("SI");
    QList<pendientes::LineaPendiente> lineas;
    try {
        const QString ordenes = pendientes::ordenes_consolidadas(id);
        if (!ordenes.isEmpty())
            EdOrden->setText(ordenes);
        lineas = pendientes::lineas_consolidadas(id, sumar_pendientes_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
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
    EdOrden->setText(tome_elegida(fdmInv->id_orden_inventario));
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
