// The stock exit's reservation and inventory order. A reservation typed or picked gives the exit its
// goods: its third party, warehouse and pending lines, and from then on the stock checks keep apart only
// what the other reservations hold (the goods this exit takes are the ones reserved for it). An order
// gives its pending lines. What the saved exit releases of the reservation and delivers of the order is
// the database's (docs/ordenes_inventario.md).

#include "stock/salida.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/pendientes.h"

#include <QEvent>
#include <QLineEdit>

void TFSalidas::reserva_digitada()
{
    const QString texto = EdReserva->text().trimmed();
    if (consulta() || texto.isEmpty())
        return;
    reserva_en_uso_ = QStringLiteral("0");
    CEncabezado->setValue(QStringLiteral("SALI_RESEID"), 0);
    const std::optional<pendientes::Reserva> reserva = pendientes::reserva_en_efecto(texto);
    if (!reserva)
        return;
    reserva_en_uso_ = QString::number(reserva->id);
    // The exit is tied to the reservation either way, so that what it takes is released from it when
    // it is saved; with the codes to verify, the lines are typed and each is checked against it.
    CEncabezado->setValue(QStringLiteral("SALI_RESEID"), reserva->id);
    if (verificar_reserva_)
        return;
    if (!cierre_y_reemplace(QStringLiteral("Perderá los items actuales y se reemplazarán por los items de la reserva")))
        return;
    ponga_tercero(reserva->tercero, reserva->nit);
    ponga_bodega(reserva->bodega);
    QList<db::Row> filas;
    try {
        // What the reservation still holds: its lines not annulled, less what earlier exits released.
        filas = fdm->Velquor.select(
            QStringLiteral("select ARTI_COD, RDSE_CANT - RSDE_LIBERAR, RSDE_UNIDAD, cast(null as varchar(15)), BODE_COD, "
                           "cast(null as varchar(60)) from RESERVAS_DETALLE where RESE_ID = ? and RSDE_ANULADO = 'N' "
                           "and RDSE_CANT - RSDE_LIBERAR > 0 order by RSDE_ITEM"),
            {reserva->id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    cargue_origen(filas);
}

void TFSalidas::orden_digitada()
{
    const QString texto = EdOrden->text().trimmed();
    if (consulta() || texto.isEmpty())
        return;
    CEncabezado->setValue(QStringLiteral("SALI_ORDENID"), 0);
    const std::optional<pendientes::Orden> orden =
        pendientes::orden_en_efecto(texto, QStringLiteral("Orden de mercancía previamente anulada."));
    if (!orden)
        return;
    if (orden->id <= 0 ||
        !cierre_y_reemplace(QStringLiteral("Perderá los items actuales y se reemplazarán por los items de la orden")))
        return;
    CEncabezado->setValue(QStringLiteral("SALI_ORDENID"), orden->id);
    ponga_tercero(orden->tercero, orden->nit);
    ponga_bodega(orden->bodega);
    QList<db::Row> filas;
    bool con_lineas = false;
    try {
        // What the order still asks for: a line delivered whole by earlier documents brings nothing.
        filas = fdm->Velquor.select(
            QStringLiteral("select coalesce(nullif(trim(ORID_CODBAR), ''), ARTI_COD), ORID_CANT - ORID_ENTREGAR, ORID_UNIDAD, "
                           "cast(null as varchar(15)), BODE_COD, ORID_DESC from ORDENINVENTARIO_DETALLE where ORIN_ID = ? "
                           "and ORID_ANULADO = 'N' and ORID_CANT - ORID_ENTREGAR > 0 order by ORID_ITEM"),
            {orden->id});
        con_lineas = !filas.isEmpty() ||
                     fdm->Velquor.selectValue(QStringLiteral("select count(*) from ORDENINVENTARIO_DETALLE where ORIN_ID = ?"),
                                              {orden->id})
                             .toInt() > 0;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (filas.isEmpty()) {
        ui::dialogs().information(con_lineas ? QStringLiteral("Documento totalmente facturado.")
                                             : QStringLiteral("Documento no encontrado."));
        return;
    }
    cargue_origen(filas);
}

void TFSalidas::cargue_origen(const QList<db::Row> &filas)
{
    for (const db::Row &r : filas) {
        if (!inserte_linea())
            break;
        const QString bodega = r.text(4).trimmed();
        if (!bodega.isEmpty())
            ponga(def.det.bodega, bodega);
        if (!linea_de_existencias_por_reglas(r))
            break;
        // The source's own description of the line, when it has one.
        const QString descripcion = r.text(5).trimmed();
        if (!descripcion.isEmpty() && CDetalle->currentRow() >= 0 && !texto(def.det.articulo).isEmpty() &&
            texto(def.det.descripcion) != descripcion) {
            ponga(def.det.descripcion, descripcion);
            if (!CDetalle->post())
                break;
        }
    }
    actualice_pie();
}

void TFSalidas::abra_selector_reserva()
{
    if (consulta())
        return;
    fdm->seleccion_reserva = true;
    abra(QStringLiteral("Tfbuscreserva"));
    // A search that did not open takes no hand-off.
    fdm->seleccion_reserva = false;
}

void TFSalidas::abra_selector_orden()
{
    if (consulta())
        return;
    // The exit takes one order; a consolidation of several is not the exit's.
    pendientes::elija_orden(this, 11, {}, [this](const QString &orden) {
        EdOrden->setText(orden);
        orden_digitada();
    });
    fdm->id_consolidacion = 0;
}

// The reservation chosen in its search comes back on activation (and an order chosen elsewhere).
void TFSalidas::activacion_propia()
{
    if (consulta())
        return;
    if (!fdmInv->id_reserva.isEmpty()) {
        EdReserva->setText(pendientes::tome_elegida(fdmInv->id_reserva));
        reserva_digitada();
    }
    if (!fdmInv->id_orden_inventario.isEmpty()) {
        EdOrden->setText(pendientes::tome_elegida(fdmInv->id_orden_inventario));
        orden_digitada();
    }
}

db::Decimal TFSalidas::reservado_propio(const QString &articulo, const QString &bodega)
{
    if (reserva_en_uso_ == QLatin1String("0"))
        return {};
    try {
        return pendientes::reservado_en_reserva(reserva_en_uso_.toLongLong(), articulo, bodega);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return {};
}

// With the reservation's codes to verify, a code typed must be one the reservation holds; one line of it
// gives its quantity and unit.
bool TFSalidas::codigo_digitado(QString codigo)
{
    const bool ok = TPantallaSalidaStock::codigo_digitado(codigo);
    if (!ok || !verificar_reserva_ || reserva_en_uso_ == QLatin1String("0"))
        return ok;
    QList<pendientes::LineaOrigen> lineas;
    try {
        lineas = pendientes::lineas_de_reserva(reserva_en_uso_.toLongLong(), texto(def.det.articulo));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return ok;
    }
    if (lineas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("El artículo indicado no fue reservado."));
        limpie_articulo();
        return false;
    }
    if (lineas.size() == 1)
        ponga_unidad_y_cantidad(lineas.first().unidad, lineas.first().cantidad);
    return true;
}

bool TFSalidas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!consulta() && evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == EdReserva) {
            abra_selector_reserva();
            return true;
        }
        if (objeto == EdOrden) {
            abra_selector_orden();
            return true;
        }
    }
    return TPantallaSalidaStock::eventFilter(objeto, evento);
}
