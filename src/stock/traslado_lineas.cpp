// The transfer's own part of its lines: their captions and widths, the plain average cost and the
// transfer's amounts, and the destination's family and group filter (the rules every stock-out line
// follows are TPantallaSalidaStock's, documents/pantallasalida.cpp: the stock check and the lots at
// the origin, the destination lot following the origin lot).

#include "stock/traslado.h"

#include "documents/cargalineas.h"
#include "documents/montos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QString>
#include <QVariant>

#include <exception>

void Tftraslado::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"TRAS_CODBAR", "Artículo"},   {"TRAS_CANT", "Cantidad"},    {"TRAS_UNIDAD", "Unidad"},
                              {"TRAS_LOTE", "Lote origen"},  {"TRAS_LOTEDES", "Lote destino"}, {"TRAS_COSTO", "Costo Unit."},
                              {"TRAS_IVAMONTO", "IVA"},      {"TRAS_CONSUMO", "Consumo"},  {"TRAS_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"TRAN_ID", "TRAS_ITEM", "ARTI_COD", "TRAS_FACTOR", "TRAS_IVAPORC", "TRAS_OBS", "TRAS_ANULADO",
                               "TRAS_TRANSMIT", "TRAS_CONFIRMA"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The cost is the item's average at the date, never typed; the destination lot is the origin's.
    for (const char *calculado : {"TRAS_LOTEDES", "TRAS_COSTO", "TRAS_IVAMONTO", "TRAS_CONSUMO", "TRAS_TOTAL"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
    CDetalle->setFieldVisible(QStringLiteral("TRAS_CONSUMO"), columna_consumo_);
    // The summed lines of an order consolidation keep the quantities the orders ask for.
    CDetalle->setFieldReadOnly(QStringLiteral("TRAS_CANT"), cantidades_sumadas_);
    CDetalle->setFieldReadOnly(QStringLiteral("TRAS_UNIDAD"), cantidades_sumadas_);
}

void Tftraslado::configure_rejilla()
{
    TPantallaSalidaStock::configure_rejilla();
    DgDetalle->setStretchColumn(QStringLiteral("TRAS_DESC"));
    DgDetalle->setMinimumColumnWidth(QStringLiteral("TRAS_DESC"), 180);
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"TRAS_CANT", 90},     {"TRAS_UNIDAD", 70},   {"TRAS_LOTE", 90},   {"TRAS_LOTEDES", 90},
                  {"TRAS_COSTO", 100},   {"TRAS_IVAMONTO", 100}, {"TRAS_CONSUMO", 80}, {"TRAS_TOTAL", 110}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(QString::fromLatin1(a.campo), a.ancho);
}

// Every new line: the shared defaults, not confirmed (the save copies the header's mark onto it).
void Tftraslado::nueva_linea(db::ClientDataSet &ds)
{
    TPantallaSalidaStock::nueva_linea(ds);
    ds.setValue(QStringLiteral("TRAS_CONFIRMA"), QStringLiteral("N"));
}

// The item typed, then, with INVENTARIO/EXISTENCIAS "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE
// INVENTARIO" and a destination chosen, the item must belong to the families and groups the
// destination keeps.
bool Tftraslado::codigo_digitado(QString codigo)
{
    if (!TPantallaSalidaStock::codigo_digitado(codigo) || !articulo_admitido() || !codigo_en_orden())
        return false;
    articulo_en_orden();
    return true;
}

bool Tftraslado::articulo_admitido()
{
    const QString destino = bodega_destino();
    if (!filtrar_grupo_ || destino.isEmpty())
        return true;
    bool valido = true;
    try {
        valido = fdmArt->grupo_bodega(texto(def.det.articulo), destino);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (valido)
        return true;
    ui::dialogs().information(QStringLiteral("Artículo no válido en la bodega ") + destino);
    limpie_articulo();
    return false;
}

// The line's cost: the item's average at the document's date in the line's unit, as it is, in both
// taxes modes.
db::Decimal Tftraslado::costo_linea(const QString &articulo)
{
    // A stock load read the average of every item at the date in its base unit.
    if (const documentos::DatosArticuloCarga *a = articulo_en_carga(articulo, texto(def.det.unidad)))
        return a->costo;
    return fdmArt->costo_promedio(articulo, texto(def.det.unidad), fecha_encabezado());
}

documentos::MontosLinea Tftraslado::montos_linea(const db::Decimal &costo)
{
    return documentos::calcule_montos_traslado(valor(def.det.cantidad), costo, valor(def.det.iva_porc), valor(def.det.consumo),
                                               valor(def.det.factor), impuestos_incluidos());
}
