// The disassembly's lines (the bill fill, a line's defaults and checks) and its save (F2): the family's
// steps, with what a disassembly checks and fills on the way.

#include "assembly/desensamble.h"
#include "assembly/ensamble.h"
#include "documents/panellotes.h"

#include "documents/cargalineas.h"
#include "documents/existencias.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QVariant>

// === the bill of materials =======================================================================

QList<desensambles::FilaComposicion> Tfdesensambles::composicion(const QString &producto, db::Decimal &suma)
{
    QList<desensambles::FilaComposicion> filas;
    suma = db::Decimal();
    for (const db::Row &r : fdm->Velquor.select(
             QStringLiteral("select p.ARPR_COMP, p.ARPR_CODBAR, p.ARPR_CANT, p.ARPR_UNIDAD, p.ARPR_PORC, p.ARPR_MERMA, "
                            "a.ARTI_EXIST from ARTICULOS_PRODUCTO p left join ARTICULO a on a.ARTI_COD = p.ARPR_COMP "
                            "where p.ARTI_COD = ? order by p.ARPR_ITEM"),
             {producto})) {
        desensambles::FilaComposicion f;
        f.componente = r.text(0).trimmed();
        f.codigo = r.text(1).trimmed();
        f.cantidad = db::toDecimalOrZero(r.value(2));
        f.unidad = r.text(3).trimmed();
        f.porcentaje = db::toDecimalOrZero(r.value(4));
        f.merma = db::toDecimalOrZero(r.value(5));
        if (!r.value(6).isNull())
            lotes_por_articulo_.insert(f.componente, r.text(6).trimmed() == QLatin1String("L"));
        // S, the sum of the percentages over the product's bill.
        suma = suma + f.porcentaje;
        filas << f;
    }
    return filas;
}

// The lines from the product's bill, each as a typed line would be (the item, its unit, the quantity
// of the bill fill, its cost and total); a product without bill rows leaves the grid empty.
bool Tfdesensambles::llene_composicion()
{
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    if (producto.isEmpty() || consulta())
        return false;
    QList<desensambles::FilaComposicion> filas;
    db::Decimal suma;
    try {
        filas = composicion(producto, suma);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    vacie_lineas();
    if (filas.isEmpty())
        return true;
    // The header's check runs as its first line is added.
    if (!encabezado_valido())
        return false;
    const db::Decimal q = cantidad(), f = factor_producto();
    QList<db::Row> lineas;
    for (const desensambles::FilaComposicion &fila : filas)
        lineas << db::Row(nullptr, {fila.codigo.isEmpty() ? fila.componente : fila.codigo,
                                    ensambles::variante(desensambles::cantidad_componente(fila, q, f, peso_producto_, suma, totales_)),
                                    fila.unidad, QString()});
    llenando_ = true;
    const bool ok = cargue_lineas(lineas, bodega_encabezado(), [this](const db::Row &r) { return linea_de_existencias(r); });
    llenando_ = false;
    actualice_pie();
    return ok;
}

// === a line ======================================================================================

// A new line: the header's warehouse (the base's), and the product's lot with its expiry when the
// header has one.
void Tfdesensambles::nueva_linea(db::ClientDataSet &ds)
{
    TPantallaSalidaStock::nueva_linea(ds);
    const QString lote = lote_producto();
    if (lote.isEmpty())
        return;
    ds.setValue(def.det.lote, lote);
    try {
        const QVariant vence = fdm->Velquor.selectValue(
            QStringLiteral("select LOTE_VENCE from LOTES where ARTI_COD = ? and LOTE_NRO = ?"),
            {CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed(), lote});
        ds.setValue(def.det.vence, vence.isNull() ? QVariant() : vence);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// A line with an item is posted with a quantity and a known warehouse; the first line of a new
// document needs the header's product and quantity.
bool Tfdesensambles::acepte_linea(db::ClientDataSet &ds)
{
    const QString articulo = ds.text(def.det.articulo).trimmed();
    if (articulo.isEmpty())
        return true;
    if (!llenando_ && !encabezado_valido())
        return false;
    auto rechace = [this](const QString &campo, const QString &mensaje) {
        ui::dialogs().information(mensaje);
        celda_del_mensaje(campo);
        return false;
    };
    const db::Decimal q = db::toDecimalOrZero(ds.value(def.det.cantidad));
    if (q.isZero())
        return rechace(def.det.cantidad, QStringLiteral("No puede dejar la cantidad en cero."));
    // A component is obtained, never given back: the ledger refuses a negative quantity.
    if (q < db::Decimal())
        return rechace(def.det.cantidad, QStringLiteral("La cantidad no puede ser negativa."));
    const QString bodega = ds.text(def.det.bodega).trimmed();
    if (bodega.isEmpty())
        return rechace(def.det.bodega, QStringLiteral("Debe indicar una bodega para el movimiento."));
    bool existe = false;
    for (int i = 0; i < CbBodega->count(); ++i)
        existe = existe || CbBodega->itemData(i).toString() == bodega;
    if (!existe)
        return rechace(def.det.bodega, QStringLiteral("La bodega indicada no existe."));
    return true;
}

bool Tfdesensambles::lotes_de(const QString &articulo)
{
    const auto i = lotes_por_articulo_.constFind(articulo);
    if (i != lotes_por_articulo_.constEnd())
        return i.value();
    const bool lotes = lotes_articulo(articulo);
    lotes_por_articulo_.insert(articulo, lotes);
    return lotes;
}

// A code typed in a line: the stock-out line's rules, and whether its item is kept by lots noted.
bool Tfdesensambles::codigo_digitado(QString codigo)
{
    const bool ok = TPantallaSalidaStock::codigo_digitado(codigo);
    const QString articulo = texto(def.det.articulo);
    if (!articulo.isEmpty())
        lotes_por_articulo_.insert(articulo, lotes_);
    return ok;
}

bool Tfdesensambles::encabezado_valido()
{
    db::Decimal q;
    try {
        q = cantidad();
    } catch (const std::exception &) {
    }
    if (CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty() || EdProducto->text().trimmed().isEmpty() ||
        q.isZero()) {
        ui::dialogs().information(QStringLiteral("Debe especificar el código de producto y la cantidad a desensamblar."));
        return false;
    }
    return true;
}

// === F2 ==========================================================================================

// The product box being typed is taken as it leaves, then the line being typed.
bool Tfdesensambles::cierre_linea()
{
    if (EdProducto->isModified()) {
        EdProducto->setModified(false);
        tome_producto();
    }
    if (EdCantidad->hasFocus())
        cantidad_cambiada_encabezado();
    if (PnLotes && PnLotes->isVisible())
        PnLotes->cierre(false);
    return TPantallaSalidaStock::cierre_linea();
}

// No lines (the family's refusal), every lot item's lot and expiry, the header, and the product's
// stock once more: a warehouse, date or unit changed after the quantity does not slip past it. The
// lines bring goods in: no stock check of theirs.
bool Tfdesensambles::verifique_lineas()
{
    if (!TPantallaDocumento::verifique_lineas())
        return false;
    if (!lotes_validos())
        return false;
    if (!encabezado_valido())
        return false;
    if (!existencia_producto()) {
        EdCantidad->setFocus();
        return false;
    }
    return true;
}

bool Tfdesensambles::lotes_validos()
{
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList fila = CDetalle->rowValues(i);
        auto columna = [&](const QString &c) { return fila.value(CDetalle->fieldIndex(c)); };
        const QString articulo = columna(def.det.articulo).toString().trimmed();
        if (articulo.isEmpty() || !lotes_de(articulo))
            continue;
        const QString codigo = columna(def.det.codigo).toString().trimmed();
        const QString lote = columna(def.det.lote).toString().trimmed();
        if (lote.isEmpty()) {
            ui::dialogs().information(QStringLiteral("Debe indicar un número de lote para el artículo ") + codigo);
            vaya_a_linea(i, def.det.lote);
            return false;
        }
        if (!columna(def.det.vence).toDate().isValid()) {
            ui::dialogs().information(QStringLiteral("Debe indicar la fecha de vencimiento del lote ") + lote +
                                      QStringLiteral(" del artículo ") + codigo);
            vaya_a_linea(i, def.det.vence);
            return false;
        }
    }
    return true;
}

// Inside the write, with the document's rows in: the lines bring goods in, only the product leaves.
// What the company's policy refuses ("PROHIBIR") is refused again when another clerk's document took
// the product's stock between F2's check and this write. (A warning was F2's to give.)
QString Tfdesensambles::verifique_en_escritura(db::Transaction &tr)
{
    documentos::PedidoExistencia p;
    p.articulo = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    p.bodega = CEncabezado->text(def.cab.bodega).trimmed();
    p.cantidad = (db::toDecimalOrZero(CEncabezado->value(QStringLiteral("DESE_CANT"))) * factor_producto())
                     .roundTo(4, db::Rounding::HalfEven);
    if (p.articulo.isEmpty() || p.cantidad <= db::Decimal())
        return {};
    const QList<DatosExistencia> datos = documentos::lea_existencias(tr, {p}, fecha_documento());
    if (datos.isEmpty())
        return {};
    DatosExistencia d = datos.first();
    const bool validar = fdmArt && fdmArt->validar_reservas;
    if (d.existencia >= db::Decimal() && (!validar || d.existencia - d.reservado >= db::Decimal()))
        return {};
    PoliticaExistencias politica;
    if (fdmArt)
        politica = fdmArt->politica_existencias();
    politica.avisar_minimo = false;
    // The stock without this document's row: the figure F2 compared the quantity with.
    d.existencia = d.existencia + p.cantidad;
    d.tuvo_existencia = true;
    const VeredictoExistencia v = TfdmArt::decida_existencia(p.articulo, p.bodega, p.cantidad, validar, d, politica);
    return v.permitida ? QString() : v.mensaje;
}

// A refusal inside the write is told once; the cursor goes to the quantity.
void Tfdesensambles::rechazo_en_escritura(const QString &mensaje)
{
    TPantallaDocumento::rechazo_en_escritura(mensaje);
    EdCantidad->setFocus();
}

// The value of the product, V = DESE_CANT × its average at the date, spread over the lines by their
// totals (desensambles::reparta_valor).
void Tfdesensambles::reparta()
{
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    const db::Decimal V = cantidad().multiply(
        fdmArt->costo_promedio(producto, CbUnidad->currentText().trimmed(), fecha_encabezado()), db::Rounding::HalfEven);
    QList<db::Decimal> cantidades, totales;
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList fila = CDetalle->rowValues(i);
        const bool con_item = !fila.value(CDetalle->fieldIndex(def.det.articulo)).toString().trimmed().isEmpty();
        cantidades << (con_item ? db::toDecimalOrZero(fila.value(CDetalle->fieldIndex(def.det.cantidad))) : db::Decimal());
        totales << db::toDecimalOrZero(fila.value(CDetalle->fieldIndex(def.det.total)));
    }
    const QList<desensambles::Reparto> r = desensambles::reparta_valor(V, cantidades, totales);
    if (r.isEmpty())
        return;
    const int actual = CDetalle->currentRow();
    for (int i = 0; i < r.size(); ++i) {
        if (cantidades[i].isZero())
            continue;
        CDetalle->setCurrentRow(i);
        CDetalle->edit();
        CDetalle->setValue(def.det.costo, ensambles::variante(r[i].costo));
        CDetalle->setValue(def.det.total, ensambles::variante(r[i].total));
        CDetalle->post();
    }
    if (actual >= 0 && actual < CDetalle->recordCount())
        CDetalle->setCurrentRow(actual);
    actualice_pie();
}

void Tfdesensambles::antes_de_escribir()
{
    TPantallaSalidaStock::antes_de_escribir();
    try {
        reparta();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    CEncabezado->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
}

void Tfdesensambles::siguiente()
{
    TPantallaSalidaStock::siguiente();
    producto_tomado_.clear();
    cantidad_tomada_ = db::Decimal();
    unidad_tomada_.clear();
}
