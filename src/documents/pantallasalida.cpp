// The lines of a document that takes goods out of a warehouse: the item of a typed code, units,
// quantities, warehouses and lots checked against the stock as they are typed, the amounts following
// every change, the checks of a line before it is posted, and F2's stock checks (before and inside
// the write). The kinds' own parts are their hooks (pantallasalida.h).

#include "documents/pantallasalida.h"

#include "documents/cargalineas.h"
#include "documents/definicion.h"
#include "documents/existencias.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QModelIndex>
#include <QVariant>

#include <exception>

namespace {

QVariant como_variante(const db::Decimal &d) { return QVariant::fromValue(d); }

}  // namespace

TPantallaSalidaStock::TPantallaSalidaStock(const documentos::Definicion &definicion, Modo modo, QWidget *parent)
    : TPantallaDocumento(definicion, modo, parent)
{
}

TPantallaSalidaStock::~TPantallaSalidaStock() = default;

void TPantallaSalidaStock::lea_configuracion()
{
    negativas_ = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("DOCUMENTOS"),
                                    QStringLiteral("PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS")) == QLatin1String("SI");
}

// === the grid ====================================================================================

void TPantallaSalidaStock::configure_rejilla()
{
    const documentos::ColumnasDetalle &d = def.det;
    DgDetalle->setNumberFormat(d.cantidad, QStringLiteral("#,###.00##"));
    for (const QString &c : {d.costo, d.iva_monto, d.consumo, d.total})
        if (!c.isEmpty())
            DgDetalle->setNumberFormat(c, QStringLiteral("#,###.00"));

    if (consulta())
        return;

    // The code ("?" opens the item search, anything else is validated), the quantity and the unit; the
    // warehouse is checked below, against the user's warehouses and the stock there.
    CeldasLinea celdas;
    celdas.cantidad = [this] {
        cantidad_cambiada();
        calcule_linea();
    };
    celdas.unidad = [this] { unidad_cambiada(); };
    ponga_celdas_linea(celdas);
    // The lot belongs to items kept by lots.
    DgDetalle->setCellCheck(d.lote, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!lotes_)
            return false;
        if (!ponga_y_verifique(def.det.lote, v))
            return false;
        lote_cambiado();
        calcule_linea();
        v = CDetalle->value(def.det.lote);
        return true;
    });
    DgDetalle->setCellApplies(d.lote, [this](const ui::DataGrid &, const QModelIndex &i) {
        if (i.row() == CDetalle->currentRow())
            return lotes_;
        const int f = CDetalle->fieldIndex(def.det.articulo);
        return lotes_articulo(CDetalle->rowValues(i.row()).value(f).toString().trimmed());
    });
    if (!d.bodega.isEmpty())
        DgDetalle->setCellCheck(d.bodega, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
            const bool ok = bodega_linea_cambiada(v.toString().trimmed());
            v = CDetalle->value(def.det.bodega);
            return ok;
        });
    // The lots of the item on a double click on the lot.
    DgDetalle->setCellDoubleClick(d.lote, [this](ui::DataGrid &, const QModelIndex &) {
        if (lotes_ && !texto(def.det.articulo).isEmpty())
            abra_lotes();
    });
    DgDetalle->setPasteHandler([this](ui::DataGrid &) { cierre_linea(); });
}

// Every new line (numbered and in the header's warehouse by the base): zero amounts, no units or lots.
void TPantallaSalidaStock::nueva_linea(db::ClientDataSet &ds)
{
    const documentos::ColumnasDetalle &d = def.det;
    lotes_ = false;
    ds.setValue(d.cantidad, 0);
    // A kind whose lines carry no cost (a sample delivery leaves at the ledger's average) names none.
    if (!d.costo.isEmpty())
        ds.setValue(d.costo, 0);
    if (!d.iva_porc.isEmpty())
        ds.setValue(d.iva_porc, 0);
    if (!d.consumo.isEmpty())
        ds.setValue(d.consumo, 0);
    ds.setValue(d.factor, 1);
    unidades_.clear();
    lotes_lista_.clear();
    DgDetalle->setPickList(d.unidad, unidades_);
    DgDetalle->setPickList(d.lote, lotes_lista_);
    EdDescripcion->clear();
}

// The checks a line with an item passes before it is posted, in order; a refusal keeps it open. A
// line without an item passes (the record set drops it).
bool TPantallaSalidaStock::acepte_linea(db::ClientDataSet &ds)
{
    const documentos::ColumnasDetalle &d = def.det;
    const QString articulo = ds.text(d.articulo).trimmed();
    if (articulo.isEmpty())
        return true;
    auto rechace = [this](const QString &campo, const QString &mensaje) {
        ui::dialogs().information(mensaje);
        celda_del_mensaje(campo);
        return false;
    };
    const db::Decimal q = db::toDecimalOrZero(ds.value(d.cantidad));
    if (q < db::Decimal(0) && !negativas_)
        return rechace(d.cantidad, QStringLiteral("La cantidad no puede ser negativa."));
    if (lotes_articulo(articulo) && ds.text(d.lote).trimmed().isEmpty())
        return rechace(d.lote, QStringLiteral("Debe indicar un número de lote para el artículo."));
    if (!d.bodega.isEmpty() && !bodega_valida(ds.text(d.bodega).trimmed())) {
        celda_del_mensaje(d.bodega);
        return false;
    }
    return true;
}

// The footer: the count of lines and the sums, as the columns will store them.
QString TPantallaSalidaStock::texto_pie() const
{
    auto f = [](const db::Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); };
    return QStringLiteral("Items: %1   Cantidad: %2   IVA: %3   Total: %4")
        .arg(CDetalle->recordCount())
        .arg(f(suma(def.det.cantidad)), f(suma(def.det.iva_monto)), f(suma(def.det.total)));
}

// === the line's item =============================================================================

// A code typed in the line. False when it did not become an item.
bool TPantallaSalidaStock::codigo_digitado(QString codigo)
{
    if (!tome_articulo(codigo))
        return false;
    const QString id = texto(def.det.articulo);
    if (lotes_) {
        fdmArt->lista_lotes(id, bodega_linea(), cantidad_base_linea(), lotes_lista_);
        DgDetalle->setPickList(def.det.lote, lotes_lista_);
    }
    calcule_linea();
    fdmArt->mostrar_alerta_articulo(id, fecha_encabezado());
    return !texto(def.det.articulo).isEmpty();
}

// The line no longer has an item: whatever came from the item goes with it. The warehouse and the
// quantity are the user's and stay.
void TPantallaSalidaStock::limpie_articulo()
{
    TPantallaDocumento::limpie_articulo();
    ponga(def.det.costo, 0);
    if (!def.det.vence.isEmpty())
        ponga(def.det.vence, QVariant());
    lotes_lista_.clear();
    DgDetalle->setPickList(def.det.lote, lotes_lista_);
    calcule_linea();
}

// === stock, units, quantities ====================================================================

bool TPantallaSalidaStock::linea_con_existencia()
{
    const QString articulo = texto(def.det.articulo);
    const QString bodega = bodega_linea();
    if (!existencia_al_digitar() || !reservado_aparte() || articulo.isEmpty() || bodega.isEmpty())
        return true;
    db::Decimal factor = valor(def.det.factor);
    if (factor <= db::Decimal(0))
        factor = 1;
    const db::Decimal otras = cantidad_en_documento(articulo, bodega, {}, CDetalle->currentRow());
    const db::Decimal cantidad = (valor(def.det.cantidad) * multiplicador_lineas()).roundTo(4, db::Rounding::HalfEven) +
                                 (otras / factor).roundTo(4, db::Rounding::HalfEven);
    // Under a load, the same decision over the stock and reserve its set read took (they do not move
    // while it runs; the document's other lines are in `otras`). The minimum's warning reads its own.
    // The document's own reservation is not held apart from it (in the line's unit).
    const db::Decimal propio = (reservado_propio(articulo, bodega) / factor).roundTo(4, db::Rounding::HalfEven);
    if (const documentos::DatosArticuloCarga *a = articulo_en_carga(articulo, texto(def.det.unidad))) {
        DatosExistencia datos = a->existencia;
        if (propio > db::Decimal(0))
            datos.reservado = propio >= datos.reservado ? db::Decimal(0) : datos.reservado - propio;
        const VeredictoExistencia v = TfdmArt::decida_existencia(articulo, bodega, cantidad, true, datos, carga()->politica);
        if (!v.falta_minimo) {
            TfdmArt::muestre_veredicto(v);
            return v.permitida;
        }
    }
    try {
        return fdmArt->existencia_insuficiente(articulo, bodega, fecha_encabezado(), cantidad, texto(def.det.unidad), true,
                                               propio);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return true;
}

void TPantallaSalidaStock::unidad_cambiada()
{
    if (!tome_unidad())
        return;
    if (!linea_con_existencia() || !cantidad_admitida()) {
        ponga(def.det.cantidad, 0);
        celda_del_mensaje(def.det.cantidad);
        calcule_linea();
        return;
    }
    proponga_lote();
    calcule_linea();
}

void TPantallaSalidaStock::ponga_unidad_y_cantidad(const QString &unidad, const db::Decimal &cantidad)
{
    if (!unidad.isEmpty() && unidad != texto(def.det.unidad)) {
        ponga(def.det.unidad, unidad);
        unidad_cambiada();
    }
    ponga(def.det.cantidad, QVariant::fromValue(cantidad));
    cantidad_cambiada();
}

void TPantallaSalidaStock::cantidad_cambiada()
{
    if (cambiando_cantidad_ || CDetalle->value(def.det.cantidad).isNull() || texto(def.det.articulo).isEmpty())
        return;
    cambiando_cantidad_ = true;
    // The kind's own limit first (the grid stays on the quantity), then the stock.
    if (!cantidad_admitida()) {
        ponga(def.det.cantidad, 0);
    } else if (!linea_con_existencia()) {
        ponga(def.det.cantidad, 0);
        // The cursor goes to the unit once the grid is done with the quantity.
        QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.unidad); }, Qt::QueuedConnection);
    }
    if (lotes_) {
        ponga(def.det.factor, como_variante(fdmArt->factor_unidad(texto(def.det.articulo), texto(def.det.unidad))));
        proponga_lote();
        // A lot given before the quantity is checked again against what the line now takes.
        if (!lote_antiguo() && !texto(def.det.lote).isEmpty())
            lote_cambiado();
    }
    calcule_linea();
    cambiando_cantidad_ = false;
}

// === lots ========================================================================================

// A lot item: the lots of its warehouse for what the line takes, and with "Traer lote más antiguo" the
// lot proposed (which may lower the quantity to what the lot holds).
void TPantallaSalidaStock::proponga_lote()
{
    if (!lotes_)
        return;
    const QString articulo = texto(def.det.articulo);
    const QString bodega = bodega_linea();
    fdmArt->lista_lotes(articulo, bodega, cantidad_base_linea(), lotes_lista_);
    DgDetalle->setPickList(def.det.lote, lotes_lista_);
    if (!lote_antiguo())
        return;
    db::Decimal cantidad = valor(def.det.cantidad);
    QString lote = texto(def.det.lote);
    fdmArt->seleccione_lote(articulo, bodega, cantidad, texto(def.det.unidad), lote);
    if (cantidad != valor(def.det.cantidad))
        ponga(def.det.cantidad, como_variante(cantidad));
    if (lote != texto(def.det.lote)) {
        ponga(def.det.lote, lote.isEmpty() ? QVariant() : QVariant(lote));
        ponga_vence();
    }
}

// The lot of the line against its balance at the document's date, less what the document's other
// lines take of it.
void TPantallaSalidaStock::lote_cambiado()
{
    const QString articulo = texto(def.det.articulo);
    const QString lote = texto(def.det.lote);
    ponga_vence();
    if (!lotes_ || lote.isEmpty() || articulo.isEmpty() || !saldo_lote_al_digitar())
        return;
    db::Decimal factor = valor(def.det.factor);
    if (factor <= db::Decimal(0))
        factor = 1;
    const db::Decimal pedido = cantidad_base_linea();
    if (pedido <= db::Decimal(0))
        return;
    const QString bodega = bodega_linea();
    db::Decimal saldo;
    try {
        saldo = db::toDecimalOrZero(
            fdm->Velquor.selectValue(QStringLiteral("select first 1 * from SALDO_LOTE_FECHA(?, ?, ?, ?)"),
                                     {articulo, bodega, lote, fecha_encabezado()}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    const db::Decimal disponible = saldo - cantidad_en_documento(articulo, bodega, lote, CDetalle->currentRow());
    if (disponible >= pedido)
        return;
    ui::dialogs().information(QStringLiteral("El saldo del lote es insuficiente. Disponible:") +
                              db::formatNumber(disponible, 2, db::displayStyle()));
    if (lote_antiguo()) {
        ponga(def.det.lote, QVariant());
        if (!def.det.vence.isEmpty())
            ponga(def.det.vence, QVariant());
    } else {
        const db::Decimal resto = disponible > db::Decimal(0) ? disponible : db::Decimal(0);
        ponga(def.det.cantidad, como_variante((resto / (factor * multiplicador_lineas())).roundTo(4, db::Rounding::HalfEven)));
    }
    calcule_linea();
}

void TPantallaSalidaStock::lote_elegido(const QString &lote)
{
    if (!lotes_)
        return;
    ponga(def.det.lote, lote);
    lote_cambiado();
    calcule_linea();
}

// The lot's expiry, for the kinds that show it.
void TPantallaSalidaStock::ponga_vence()
{
    if (def.det.vence.isEmpty())
        return;
    const QString lote = texto(def.det.lote);
    if (lote.isEmpty()) {
        ponga(def.det.vence, QVariant());
        return;
    }
    try {
        const QVariant vence = fdm->Velquor.selectValue(
            QStringLiteral("select LOTE_VENCE from LOTES where LOTE_NRO = ? and ARTI_COD = ?"), {lote, texto(def.det.articulo)});
        ponga(def.det.vence, vence.isNull() ? QVariant() : vence);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// === warehouses ==================================================================================

// The warehouse typed in a line: one of the user's, and the stock check there.
bool TPantallaSalidaStock::bodega_linea_cambiada(const QString &bodega)
{
    bool disponible = false;
    for (int i = 0; i < CbBodega->count(); ++i)
        if (CbBodega->itemData(i).toString() == bodega)
            disponible = true;
    if (!disponible) {
        ui::dialogs().information(QStringLiteral("La bodega indicada no existe o no esta disponible para el usuario."));
        if (CDetalle->state() != db::ClientDataSet::Browse || CDetalle->edit())
            ponga(def.det.bodega, CbBodega->currentData().toString());
        return false;
    }
    if (!ponga_y_verifique(def.det.bodega, bodega))
        return false;
    bodega_de_linea_movida(bodega);
    return true;
}

// The line's warehouse changed (typed, or the header's moved every line): the stock check there, and
// its lot's balance there (a lot listed and checked at the old warehouse may not hold it here).
void TPantallaSalidaStock::bodega_de_linea_movida(const QString &)
{
    if (texto(def.det.articulo).isEmpty())
        return;
    // The header moves the lines one by one: whether each is kept by lots is its own item's.
    if (moviendo_bodega())
        lotes_ = lotes_articulo(texto(def.det.articulo));
    if (!linea_con_existencia()) {
        ponga(def.det.cantidad, 0);
        if (!moviendo_bodega())
            QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.unidad); }, Qt::QueuedConnection);
    }
    if (lotes_) {
        fdmArt->lista_lotes(texto(def.det.articulo), bodega_linea(), cantidad_base_linea(),
                            lotes_lista_);
        DgDetalle->setPickList(def.det.lote, lotes_lista_);
        if (!texto(def.det.lote).isEmpty())
            lote_cambiado();
    }
    calcule_linea();
}

// === amounts =====================================================================================

// The amounts of the line being typed: the kind's unit cost of the item, and its amounts.
void TPantallaSalidaStock::calcule_linea()
{
    if (calculando_)
        return;
    calculando_ = true;
    try {
        const QString articulo = texto(def.det.articulo);
        const db::Decimal costo = articulo.isEmpty() ? db::Decimal() : costo_linea(articulo);
        ponga(def.det.costo, como_variante(costo));
        calcule_montos_linea([&] {
            const documentos::MontosLinea m = montos_linea(costo);
            ponga(def.det.iva_monto, como_variante(m.iva));
            ponga(def.det.total, como_variante(m.total));
        });
        // Every change of the lot (typed, chosen, proposed, emptied) ends here: the lot the goods enter
        // is the one they leave.
        if (!def.det.lote_destino.isEmpty() && CDetalle->text(def.det.lote_destino) != CDetalle->text(def.det.lote))
            ponga(def.det.lote_destino, CDetalle->value(def.det.lote));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    calculando_ = false;
}

void TPantallaSalidaStock::recalcule_lineas()
{
    if (!CDetalle->isEmpty() && !CDetalle->post())
        return;
    valore_todas();
}

void TPantallaSalidaStock::valore_todas()
{
    recalcule_todas([this] { calcule_linea(); });
}

// After a failed save the lines are checked again as the user walks over them.
void TPantallaSalidaStock::revalide_linea()
{
    const documentos::ColumnasDetalle &d = def.det;
    const QString articulo = texto(d.articulo);
    if (articulo.isEmpty() || CDetalle->state() != db::ClientDataSet::Browse)
        return;
    const bool antes = fdm->sin_mensaje_consulta;
    fdm->sin_mensaje_consulta = true;
    try {
        QString id, desc = texto(d.descripcion), unidad = texto(d.unidad);
        lotes_ = fdmArt->valide_articulo(articulo, id, desc, unidad);
        EdDescripcion->setReadOnly(!fdmArt->descvar_articulo(articulo));
        db::Decimal iva, consumo;
        fdmArt->imptos_articulo(articulo, iva, consumo);
        // A kind whose lines carry no taxes (a material exit) has nothing to bring up to date.
        if ((!d.iva_porc.isEmpty() || !d.consumo.isEmpty()) && (iva != valor(d.iva_porc) || consumo != valor(d.consumo))) {
            CDetalle->edit();
            ponga(d.iva_porc, como_variante(iva));
            ponga(d.consumo, como_variante(consumo));
            calcule_linea();
        }
        fdmArt->lista_unidades(articulo, unidades_);
        DgDetalle->setPickList(d.unidad, unidades_);
        if (lotes_) {
            fdmArt->lista_lotes(articulo, bodega_linea(), cantidad_base_linea(), lotes_lista_);
            DgDetalle->setPickList(d.lote, lotes_lista_);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    fdm->sin_mensaje_consulta = antes;
}

// === a warehouse's stock as lines ==================================================================

bool TPantallaSalidaStock::linea_de_existencias(const db::Row &fila)
{
    const documentos::ColumnasDetalle &d = def.det;
    if (!inserte_linea())
        return false;
    const QString codigo = fila.text(0).trimmed();
    const QString unidad = fila.text(2).trimmed();
    const documentos::DatosArticuloCarga *a = carga() ? carga()->articulo(codigo) : nullptr;
    if (!a || a->unidad.isEmpty() || (!unidad.isEmpty() && unidad != a->unidad) || bodega_linea() != carga()->bodega())
        return linea_de_existencias_por_reglas(fila);
    // The item, as tome_articulo and codigo_digitado take it.
    ponga(d.codigo, codigo);
    if (!a->alerta_hoy.isEmpty())
        fdm->mostrar_alerta(a->alerta_hoy);
    ponga(d.articulo, codigo);
    ponga(d.descripcion, a->descripcion);
    ponga(d.unidad, a->unidad);
    lotes_ = a->lotes;
    if (a->estado == QLatin1String("I")) {
        fdm->mostrar_advertencia(QStringLiteral("El artículo está inactivo."));
        limpie_articulo();
        CDetalle->cancel();
        return true;
    }
    // The description box shows the current line's once the load ends (actualice_linea_actual).
    EdDescripcion->setReadOnly(!a->descripcion_libre);
    ponga(d.iva_porc, como_variante(a->iva));
    ponga(d.consumo, como_variante(a->consumo));
    ponga(d.factor, como_variante(a->factor));
    if (!a->alerta_fecha.isEmpty())
        fdm->mostrar_alerta(a->alerta_fecha);
    if (!articulo_admitido()) {
        CDetalle->cancel();
        return true;
    }
    // The quantity, as cantidad_cambiada takes it (the pick list of lots waits for the load's end).
    const db::Decimal cantidad = db::toDecimalOrZero(fila.value(1));
    ponga(d.cantidad, como_variante(cantidad));
    if (!linea_con_existencia()) {
        ponga(d.cantidad, 0);
        QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(def.det.unidad); }, Qt::QueuedConnection);
    }
    if (lotes_ && lote_antiguo())
        proponga_lote();
    // The lot: a row holds the lot's stock at the date; a line that takes all of it, of a lot no other
    // line takes, has its balance.
    const QString lote = fila.text(3).trimmed();
    if (!lote.isEmpty()) {
        ponga(d.lote, lote);
        const bool saldo_propio = lotes_ && d.vence.isEmpty() && a->factor == db::Decimal(1) && valor(d.cantidad) == cantidad &&
                                  carga()->tomado(codigo, bodega_linea(), lote).isZero();
        if (!saldo_propio)
            lote_cambiado();
    }
    calcule_linea();
    return CDetalle->post();
}

bool TPantallaSalidaStock::linea_de_existencias_por_reglas(const db::Row &fila)
{
    const documentos::ColumnasDetalle &d = def.det;
    if (!codigo_digitado(fila.text(0).trimmed())) {
        CDetalle->cancel();
        return true;
    }
    const QString unidad = fila.text(2).trimmed();
    if (!unidad.isEmpty() && unidad != texto(d.unidad)) {
        ponga(d.unidad, unidad);
        unidad_cambiada();
    }
    ponga(d.cantidad, como_variante(db::toDecimalOrZero(fila.value(1))));
    cantidad_cambiada();
    const QString lote = fila.text(3).trimmed();
    if (!lote.isEmpty()) {
        ponga(d.lote, lote);
        lote_cambiado();
    }
    calcule_linea();
    return CDetalle->post();
}

// After a load the current line's pick lists are its item's, as when it was typed.
void TPantallaSalidaStock::carga_terminada()
{
    if (CDetalle->currentRow() < 0)
        return;
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return;
    try {
        lotes_ = lotes_articulo(articulo);
        fdmArt->lista_unidades(articulo, unidades_);
        DgDetalle->setPickList(def.det.unidad, unidades_);
        if (lotes_) {
            fdmArt->lista_lotes(articulo, bodega_linea(), cantidad_base_linea(), lotes_lista_);
            DgDetalle->setPickList(def.det.lote, lotes_lista_);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// === F2 ==========================================================================================

void TPantallaSalidaStock::vaya_a_linea(int fila, const QString &campo)
{
    if (fila < 0 || fila >= CDetalle->recordCount())
        return;
    CDetalle->setCurrentRow(fila);
    const int columna = DgDetalle->columnOf(campo);
    if (columna >= 0)
        DgDetalle->setCurrentIndex(DgDetalle->model()->index(fila, columna));
    DgDetalle->setFocus();
}

// The family's check (no lines), then a line left without quantity, then the stock of every item and
// warehouse the document takes from, in one statement, under the company's policy. A refusal puts the
// grid on the line it names.
bool TPantallaSalidaStock::verifique_lineas()
{
    if (!TPantallaDocumento::verifique_lineas())
        return false;
    const documentos::ResultadoExistencias r =
        documentos::existencias_documento(def, *CDetalle, fecha_encabezado(), reservado_aparte(), true, bodega_encabezado(),
                                          cero_por_articulo(), multiplicador_lineas(),
                                          [this](const documentos::PedidoExistencia &p) {
                                              return reservado_propio(p.articulo, p.bodega);
                                          });
    if (!r.permitida) {
        vaya_a_linea(r.fila, r.mensaje == documentos::kCantidadEnCero ? def.det.cantidad : def.det.codigo);
        return false;
    }
    return true;
}

// Inside the write, with the document's rows in: what the company's policy refuses ("PROHIBIR") is
// refused again when another clerk's document took the stock between F2's check and this write.
QString TPantallaSalidaStock::verifique_en_escritura(db::Transaction &tr)
{
    fila_rechazada_ = -1;
    const documentos::ResultadoExistencias r =
        documentos::existencias_en_escritura(tr, def, *CDetalle, fecha_documento(), reservado_aparte(), bodega_encabezado(),
                                             multiplicador_lineas());
    if (r.permitida)
        return {};
    fila_rechazada_ = r.fila;
    return r.mensaje;
}

void TPantallaSalidaStock::rechazo_en_escritura(const QString &mensaje)
{
    TPantallaDocumento::rechazo_en_escritura(mensaje);
    vaya_a_linea(fila_rechazada_, def.det.codigo);
}
