// The lines of the stock exit screen: a typed code becomes a line (item, description, units, taxes,
// the average cost), units, quantities, warehouses and lots are checked against the stock as they are
// typed, the amounts follow every change, a kit the clerk typed is replaced by its components, and a
// line is accepted only after its checks.

#include "stock/salida.h"

#include "documents/montos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>

namespace {

const QString kSCodbar = QStringLiteral("SADE_CODBAR");
const QString kSArticulo = QStringLiteral("ARTI_COD");
const QString kSItem = QStringLiteral("SADE_ITEM");
const QString kSBodega = QStringLiteral("BODE_COD");
const QString kSCantidad = QStringLiteral("SADE_CANT");
const QString kSUnidad = QStringLiteral("SADE_UNIDAD");
const QString kSFactor = QStringLiteral("SADE_FACTOR");
const QString kSCosto = QStringLiteral("SADE_COSTO");
const QString kSIvaPorc = QStringLiteral("SADE_IVAPORC");
const QString kSIvaMonto = QStringLiteral("SADE_IVAMONTO");
const QString kSConsumo = QStringLiteral("SADE_CONSUMO");
const QString kSTotal = QStringLiteral("SADE_TOTAL");
const QString kSLote = QStringLiteral("SADE_LOTE");
const QString kSVence = QStringLiteral("VLOTE");
const QString kSDesc = QStringLiteral("SADE_DESC");
const QString kSKit = QStringLiteral("SADE_KIT");

QVariant como_variante(const db::Decimal &d) { return QVariant::fromValue(d); }

}  // namespace

void TFSalidas::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"SADE_CODBAR", "Artículo"}, {"BODE_COD", "Bodega"},   {"SADE_CANT", "Cantidad"},
                              {"SADE_UNIDAD", "Unidad"},   {"SADE_LOTE", "Lote"},    {"VLOTE", "Vence"},
                              {"SADE_COSTO", "Costo"},     {"SADE_IVAMONTO", "IVA"}, {"SADE_CONSUMO", "Consumo"},
                              {"SADE_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"SALI_ID", "SADE_ITEM", "ARTI_COD", "SADE_FACTOR", "SADE_IVAPORC", "SADE_OBS", "SADE_KIT",
                               "SADE_ANULADO", "SADE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The cost is the item's average at the date, never typed; the rest follows from it.
    for (const char *calculado : {"VLOTE", "SADE_COSTO", "SADE_IVAMONTO", "SADE_CONSUMO", "SADE_TOTAL"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
    CDetalle->setFieldVisible(kSConsumo, columna_consumo_);
    CDetalle->setUpdatable(kSVence, false);
}

void TFSalidas::configure_rejilla()
{
    DgDetalle->setNumberFormat(kSCantidad, QStringLiteral("#,###.00##"));
    for (const QString &c : {kSCosto, kSIvaMonto, kSConsumo, kSTotal})
        DgDetalle->setNumberFormat(c, QStringLiteral("#,###.00"));
    DgDetalle->setStretchColumn(kSDesc);
    DgDetalle->setMinimumColumnWidth(kSDesc, 180);
    const struct {
        const QString &campo;
        int ancho;
    } anchos[] = {{kSBodega, 50}, {kSCantidad, 90}, {kSUnidad, 70}, {kSLote, 90},     {kSVence, 100},
                  {kSCosto, 100}, {kSIvaMonto, 100}, {kSConsumo, 80}, {kSTotal, 110}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(a.campo, a.ancho);

    if (consulta())
        return;

    // The code: "?" opens the item search, anything else is validated.
    DgDetalle->setCellCheck(kSCodbar, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        codigo_digitado(v.toString().trimmed());
        v = CDetalle->value(kSCodbar);
        return true;
    });
    DgDetalle->setCellCheck(kSCantidad, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!ponga_y_verifique(kSCantidad, v))
            return false;
        cantidad_cambiada();
        calcule_linea();
        v = CDetalle->value(kSCantidad);
        return true;
    });
    DgDetalle->setCellCheck(kSUnidad, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!ponga_y_verifique(kSUnidad, v))
            return false;
        unidad_cambiada();
        v = CDetalle->value(kSUnidad);
        return true;
    });
    // The lot belongs to items kept by lots.
    DgDetalle->setCellCheck(kSLote, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!lotes_)
            return false;
        if (!ponga_y_verifique(kSLote, v))
            return false;
        lote_cambiado();
        calcule_linea();
        v = CDetalle->value(kSLote);
        return true;
    });
    DgDetalle->setCellApplies(kSLote, [this](const ui::DataGrid &, const QModelIndex &i) {
        if (i.row() == CDetalle->currentRow())
            return lotes_;
        const int f = CDetalle->fieldIndex(kSArticulo);
        return lotes_articulo(CDetalle->rowValues(i.row()).value(f).toString().trimmed());
    });
    DgDetalle->setCellCheck(kSBodega, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const bool ok = bodega_linea_cambiada(v.toString().trimmed());
        v = CDetalle->value(kSBodega);
        return ok;
    });
    // Double clicks: the item search on the code, the stock popup on warehouse, quantity and unit, the
    // lots of the item on the lot.
    DgDetalle->setCellDoubleClick(kSCodbar, [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    for (const QString &c : {kSBodega, kSCantidad, kSUnidad})
        DgDetalle->setCellDoubleClick(c, [this](ui::DataGrid &, const QModelIndex &) {
            if (!texto(kSArticulo).isEmpty())
                abra_existencias(false);
        });
    DgDetalle->setCellDoubleClick(kSLote, [this](ui::DataGrid &, const QModelIndex &) {
        if (lotes_ && !texto(kSArticulo).isEmpty())
            abra_lotes();
    });
    DgDetalle->setPasteHandler([this](ui::DataGrid &) { cierre_linea(); });
}

// Every new line (numbered and in the header's warehouse by the base): zero amounts.
void TFSalidas::nueva_linea(db::ClientDataSet &ds)
{
    lotes_ = false;
    ds.setValue(kSCantidad, 0);
    ds.setValue(kSCosto, 0);
    ds.setValue(kSIvaPorc, 0);
    ds.setValue(kSConsumo, 0);
    ds.setValue(kSFactor, 1);
    ds.setValue(kSKit, QStringLiteral("N"));
    unidades_.clear();
    lotes_lista_.clear();
    DgDetalle->setPickList(kSUnidad, unidades_);
    DgDetalle->setPickList(kSLote, lotes_lista_);
    EdDescripcion->clear();
}

// What a component line holds that the clerk may not change.
QVariantList TFSalidas::huella_componente() const
{
    QVariantList h;
    for (const QString &c : {kSArticulo, kSCodbar, kSCantidad, kSUnidad, kSLote, kSBodega})
        h << CDetalle->text(c).trimmed();
    return h;
}

void TFSalidas::anote_componentes()
{
    componentes_.clear();
    if (!CDetalle->isActive())
        return;
    const int fk = CDetalle->fieldIndex(kSKit), fi = CDetalle->fieldIndex(kSItem);
    const int actual = CDetalle->currentRow();
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList fila = CDetalle->rowValues(i);
        if (fila.value(fk).toString() != QLatin1String("S"))
            continue;
        CDetalle->setCurrentRow(i);
        componentes_.insert(fila.value(fi).toInt(), huella_componente());
    }
    if (actual >= 0)
        CDetalle->setCurrentRow(actual);
}

// The checks a line passes before it is posted, in order; a refusal keeps it open.
bool TFSalidas::acepte_linea(db::ClientDataSet &ds)
{
    const int item = ds.value(kSItem).toInt();
    const bool componente = ds.text(kSKit) == QLatin1String("S");
    if (componente && !expandiendo_) {
        if (moviendo_bodega()) {
            componentes_.insert(item, huella_componente());
        } else if (ds.state() == db::ClientDataSet::Edit && componentes_.contains(item) &&
                   componentes_.value(item) != huella_componente()) {
            // A component stays as its kit left it: the change is undone (deleting it is allowed).
            ui::dialogs().information(QStringLiteral("No puede modificar un componente de un ensamble."));
            ds.cancel();
            return false;
        }
    }
    if (ds.text(kSArticulo).trimmed().isEmpty())
        return true;   // dropped by the record set's rule
    auto rechace = [this](const QString &campo, const QString &mensaje) {
        ui::dialogs().information(mensaje);
        celda_del_mensaje(campo);
        return false;
    };
    const db::Decimal q = db::toDecimalOrZero(ds.value(kSCantidad));
    if (q < db::Decimal(0) && !negativas_)
        return rechace(kSCantidad, QStringLiteral("La cantidad no puede ser negativa."));
    const QString articulo = ds.text(kSArticulo).trimmed();
    if (lotes_articulo(articulo) && ds.text(kSLote).trimmed().isEmpty())
        return rechace(kSLote, QStringLiteral("Debe indicar un número de lote para el artículo."));
    if (!bodega_valida(ds.text(kSBodega).trimmed())) {
        celda_del_mensaje(kSBodega);
        return false;
    }
    if (expandiendo_) {
        componentes_.insert(item, huella_componente());
        return true;
    }
    // A kit the clerk typed: posted as it is, then replaced by its components.
    if (!componente && kit_a_expandir(articulo))
        kit_pendiente_ = item;
    return true;
}

// A code typed in the line. False when it did not become an item.
bool TFSalidas::codigo_digitado(QString codigo)
{
    if (!tome_articulo(codigo))
        return false;
    const QString id = texto(kSArticulo);
    if (lotes_) {
        fdmArt->lista_lotes(id, texto(kSBodega), valor(kSCantidad) * valor(kSFactor), lotes_lista_);
        DgDetalle->setPickList(kSLote, lotes_lista_);
    }
    calcule_linea();
    fdmArt->mostrar_alerta_articulo(id, fecha_encabezado());
    return !texto(kSArticulo).isEmpty();
}

// The line no longer has an item: whatever came from the item goes with it. The warehouse and the
// quantity are the user's and stay.
void TFSalidas::limpie_articulo()
{
    TPantallaDocumento::limpie_articulo();
    ponga(kSCosto, 0);
    ponga(kSVence, QVariant());
    lotes_lista_.clear();
    DgDetalle->setPickList(kSLote, lotes_lista_);
    calcule_linea();
}

void TFSalidas::lineas_vaciadas() { componentes_.clear(); }

// The stock check of the line: what it takes plus what the document's other lines take of the item in
// its warehouse, in the line's unit. False: the line may not keep its quantity (the check told why).
bool TFSalidas::linea_con_existencia()
{
    const QString articulo = texto(kSArticulo);
    const QString bodega = texto(kSBodega);
    if (reserva_en_uso_ != QLatin1String("0") || articulo.isEmpty() || bodega.isEmpty())
        return true;
    db::Decimal factor = valor(kSFactor);
    if (factor <= db::Decimal(0))
        factor = 1;
    const db::Decimal otras = cantidad_en_documento(articulo, bodega, {}, CDetalle->currentRow());
    const db::Decimal cantidad = valor(kSCantidad) + (otras / factor).roundTo(4, db::Rounding::HalfEven);
    try {
        return fdmArt->existencia_insuficiente(articulo, bodega, fecha_encabezado(), cantidad, texto(kSUnidad), true);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return true;
}

void TFSalidas::unidad_cambiada()
{
    if (!tome_unidad())
        return;
    if (!linea_con_existencia()) {
        ponga(kSCantidad, 0);
        celda_del_mensaje(kSCantidad);
        calcule_linea();
        return;
    }
    proponga_lote();
    calcule_linea();
}

void TFSalidas::cantidad_cambiada()
{
    if (cambiando_cantidad_ || CDetalle->value(kSCantidad).isNull() || texto(kSArticulo).isEmpty())
        return;
    cambiando_cantidad_ = true;
    if (!linea_con_existencia()) {
        ponga(kSCantidad, 0);
        // The cursor goes to the unit once the grid is done with the quantity.
        QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(kSUnidad); }, Qt::QueuedConnection);
    }
    if (lotes_) {
        ponga(kSFactor, como_variante(fdmArt->factor_unidad(texto(kSArticulo), texto(kSUnidad))));
        proponga_lote();
        // A lot given before the quantity is checked again against what the line now takes.
        if (!lote_antiguo() && !texto(kSLote).isEmpty())
            lote_cambiado();
    }
    calcule_linea();
    cambiando_cantidad_ = false;
}

// A lot item: the lots of its warehouse for what the line takes, and with "Traer lote más antiguo" the
// lot proposed (which may lower the quantity to what the lot holds).
void TFSalidas::proponga_lote()
{
    if (!lotes_)
        return;
    const QString articulo = texto(kSArticulo);
    const QString bodega = texto(kSBodega);
    fdmArt->lista_lotes(articulo, bodega, valor(kSCantidad) * valor(kSFactor), lotes_lista_);
    DgDetalle->setPickList(kSLote, lotes_lista_);
    if (!lote_antiguo())
        return;
    db::Decimal cantidad = valor(kSCantidad);
    QString lote = texto(kSLote);
    fdmArt->seleccione_lote(articulo, bodega, cantidad, texto(kSUnidad), lote);
    if (cantidad != valor(kSCantidad))
        ponga(kSCantidad, como_variante(cantidad));
    if (lote != texto(kSLote)) {
        ponga(kSLote, lote.isEmpty() ? QVariant() : QVariant(lote));
        ponga_vence();
    }
}

// The lot of the line against its balance at the document's date, less what the document's other
// lines take of it.
void TFSalidas::lote_cambiado()
{
    const QString articulo = texto(kSArticulo);
    const QString lote = texto(kSLote);
    ponga_vence();
    if (!lotes_ || lote.isEmpty() || articulo.isEmpty())
        return;
    db::Decimal factor = valor(kSFactor);
    if (factor <= db::Decimal(0))
        factor = 1;
    const db::Decimal pedido = valor(kSCantidad) * factor;
    if (pedido <= db::Decimal(0))
        return;
    db::Decimal saldo;
    try {
        saldo = db::toDecimalOrZero(
            fdm->Velquor.selectValue(QStringLiteral("select first 1 * from SALDO_LOTE_FECHA(?, ?, ?, ?)"),
                                     {articulo, texto(kSBodega), lote, fecha_encabezado()}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    const db::Decimal disponible = saldo - cantidad_en_documento(articulo, texto(kSBodega), lote, CDetalle->currentRow());
    if (disponible >= pedido)
        return;
    ui::dialogs().information(QStringLiteral("El saldo del lote es insuficiente. Disponible: ") +
                              db::formatNumber(disponible, 2, db::displayStyle()));
    if (lote_antiguo()) {
        ponga(kSLote, QVariant());
        ponga(kSVence, QVariant());
    } else {
        const db::Decimal resto = disponible > db::Decimal(0) ? disponible : db::Decimal(0);
        ponga(kSCantidad, como_variante((resto / factor).roundTo(4, db::Rounding::HalfEven)));
    }
    calcule_linea();
}

void TFSalidas::lote_elegido(const QString &lote)
{
    if (!lotes_)
        return;
    ponga(kSLote, lote);
    lote_cambiado();
    calcule_linea();
}

void TFSalidas::ponga_vence()
{
    const QString lote = texto(kSLote);
    if (lote.isEmpty()) {
        ponga(kSVence, QVariant());
        return;
    }
    try {
        const QVariant vence = fdm->Velquor.selectValue(
            QStringLiteral("select LOTE_VENCE from LOTES where LOTE_NRO = ? and ARTI_COD = ?"), {lote, texto(kSArticulo)});
        ponga(kSVence, vence.isNull() ? QVariant() : vence);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The warehouse typed in a line: one of the user's, and the stock check there.
bool TFSalidas::bodega_linea_cambiada(const QString &bodega)
{
    bool disponible = false;
    for (int i = 0; i < CbBodega->count(); ++i)
        if (CbBodega->itemData(i).toString() == bodega)
            disponible = true;
    if (!disponible) {
        ui::dialogs().information(QStringLiteral("La bodega indicada no existe o no esta disponible para el usuario."));
        if (CDetalle->state() != db::ClientDataSet::Browse || CDetalle->edit())
            ponga(kSBodega, CbBodega->currentData().toString());
        return false;
    }
    if (!ponga_y_verifique(kSBodega, bodega))
        return false;
    bodega_de_linea_movida(bodega);
    return true;
}

// The line's warehouse changed (typed, or the header's moved every line): the stock check there.
void TFSalidas::bodega_de_linea_movida(const QString &)
{
    if (texto(kSArticulo).isEmpty())
        return;
    if (!linea_con_existencia()) {
        ponga(kSCantidad, 0);
        if (!moviendo_bodega())
            QMetaObject::invokeMethod(this, [this] { celda_del_mensaje(kSUnidad); }, Qt::QueuedConnection);
    }
    if (lotes_) {
        fdmArt->lista_lotes(texto(kSArticulo), texto(kSBodega), valor(kSCantidad) * valor(kSFactor), lotes_lista_);
        DgDetalle->setPickList(kSLote, lotes_lista_);
    }
    calcule_linea();
}

// The amounts of the line being typed: the item's average cost at the date, with the taxes as the
// header says.
void TFSalidas::calcule_linea()
{
    if (calculando_)
        return;
    calculando_ = true;
    try {
        const QString articulo = texto(kSArticulo);
        db::Decimal costo;
        if (!articulo.isEmpty()) {
            const db::Decimal promedio = fdmArt->costo_promedio(articulo, texto(kSUnidad), fecha_encabezado());
            costo = documentos::costo_sugerido(QStringLiteral("PROMEDIO"), promedio, promedio, impuestos_incluidos(),
                                               valor(kSIvaPorc), consumo_en_base_, valor(kSFactor), valor(kSConsumo));
        }
        const documentos::MontosLinea m = documentos::calcule_montos_salida(
            valor(kSCantidad), costo, valor(kSIvaPorc), valor(kSConsumo), valor(kSFactor), impuestos_incluidos(), consumo_en_base_);
        ponga(kSCosto, como_variante(costo));
        ponga(kSIvaMonto, como_variante(m.iva));
        ponga(kSTotal, como_variante(m.total));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    calculando_ = false;
}

// The taxes mode changed: every line valued again and posted (components included: their amounts
// are not the clerk's).
void TFSalidas::recalcule_lineas()
{
    // The line being typed is posted as the user posts it (a kit typed is expanded); the rest are the
    // screen's own moves, not the user's changes of a component.
    if (!CDetalle->isEmpty() && !CDetalle->post())
        return;
    const bool antes = expandiendo_;
    expandiendo_ = true;
    recalcule_todas([this] { calcule_linea(); });
    expandiendo_ = antes;
}

// After a failed save the lines are checked again as the user walks over them.
void TFSalidas::revalide_linea()
{
    const QString articulo = texto(kSArticulo);
    if (articulo.isEmpty() || CDetalle->state() != db::ClientDataSet::Browse)
        return;
    const bool antes = fdm->sin_mensaje_consulta;
    fdm->sin_mensaje_consulta = true;
    try {
        QString id, desc = texto(kSDesc), unidad = texto(kSUnidad);
        lotes_ = fdmArt->valide_articulo(articulo, id, desc, unidad);
        EdDescripcion->setReadOnly(!fdmArt->descvar_articulo(articulo));
        db::Decimal iva, consumo;
        fdmArt->imptos_articulo(articulo, iva, consumo);
        if (iva != valor(kSIvaPorc) || consumo != valor(kSConsumo)) {
            CDetalle->edit();
            ponga(kSIvaPorc, como_variante(iva));
            ponga(kSConsumo, como_variante(consumo));
            calcule_linea();
        }
        fdmArt->lista_unidades(articulo, unidades_);
        DgDetalle->setPickList(kSUnidad, unidades_);
        if (lotes_) {
            fdmArt->lista_lotes(articulo, texto(kSBodega), valor(kSCantidad) * valor(kSFactor), lotes_lista_);
            DgDetalle->setPickList(kSLote, lotes_lista_);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    fdm->sin_mensaje_consulta = antes;
}

// The footer: the count of lines and the sums, as the columns will store them.
QString TFSalidas::texto_pie() const
{
    auto f = [](const db::Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); };
    return QStringLiteral("Items: %1   Cantidad: %2   IVA: %3   Total: %4")
        .arg(CDetalle->recordCount())
        .arg(f(suma(kSCantidad)), f(suma(kSIvaMonto)), f(suma(kSTotal)));
}

// === kits ========================================================================================

// A kit is replaced by its components when the company bills kits by their components and its
// components' shares make exactly a hundred per cent.
bool TFSalidas::kit_a_expandir(const QString &articulo)
{
    if (!expandir_kits_ || articulo.isEmpty())
        return false;
    try {
        if (fdm->Velquor.selectValue(QStringLiteral("select ARTI_ENSAMBLE from ARTICULO where ARTI_COD = ?"), {articulo})
                .toString()
                .trimmed() != QLatin1String("S"))
            return false;
        const db::Decimal porcentaje = db::toDecimalOrZero(fdm->Velquor.selectValue(
            QStringLiteral("select sum(ARPR_PORC) from ARTICULOS_PRODUCTO where ARTI_COD = ?"), {articulo}));
        return porcentaje == db::Decimal(100);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return false;
}

// The kit line just posted gives way to one line per component, after the lines there are, each
// with its own rules (item, stock, lots, valuation). A component refused takes back the ones written
// so far and the kit line comes back as it was typed.
void TFSalidas::expanda_kit()
{
    const int kit_item = kit_pendiente_;
    kit_pendiente_ = 0;
    const int fi = CDetalle->fieldIndex(kSItem);
    int fila = -1;
    for (int i = 0; i < CDetalle->recordCount() && fila < 0; ++i)
        if (CDetalle->rowValues(i).value(fi).toInt() == kit_item)
            fila = i;
    if (fila < 0)
        return;
    const QVariantList kit = CDetalle->rowValues(fila);
    const QString articulo = kit.value(CDetalle->fieldIndex(kSArticulo)).toString().trimmed();
    if (!kit_a_expandir(articulo))
        return;
    const db::Decimal k = db::toDecimalOrZero(kit.value(CDetalle->fieldIndex(kSCantidad))) *
                          db::toDecimalOrZero(kit.value(CDetalle->fieldIndex(kSFactor)));
    const QString bodega = kit.value(CDetalle->fieldIndex(kSBodega)).toString().trimmed();
    QList<db::Row> partes;
    try {
        partes = fdm->Velquor.select(QStringLiteral("select ARPR_COMP, ARPR_CANT, ARPR_UNIDAD from ARTICULOS_PRODUCTO "
                                                    "where ARTI_COD = ? order by ARPR_ITEM"),
                                     {articulo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (partes.isEmpty())
        return;
    expandiendo_ = true;
    if (!CDetalle->setCurrentRow(fila) || !CDetalle->remove()) {
        expandiendo_ = false;
        return;
    }
    QList<int> escritos;
    bool completo = true;
    for (const db::Row &p : partes) {
        const QString componente = p.text(0).trimmed();
        if (!inserte_linea()) {
            completo = false;
            break;
        }
        ponga(kSBodega, bodega);
        if (!codigo_digitado(componente)) {
            CDetalle->cancel();
            completo = false;
            break;
        }
        ponga(kSKit, QStringLiteral("S"));
        // The component's base units in K kits; in its sales unit when it has one.
        const db::Decimal base =
            (fdmArt->factor_unidad(componente, p.text(2).trimmed()) * db::toDecimalOrZero(p.value(1)) * k).roundTo(4, db::Rounding::HalfEven);
        QString unidad;
        db::Decimal cantidad = base;
        try {
            const db::Row venta = fdm->Velquor.selectOne(
                QStringLiteral("select first 1 UNAR_UNIDAD, UNAR_FACCAN from UNIDAD_ARTICULO where UNAR_VENTA = 'S' and "
                               "ARTI_COD = ?"),
                {componente});
            const db::Decimal faccan = venta.isEmpty() ? db::Decimal() : db::toDecimalOrZero(venta.value(1));
            if (!venta.isEmpty() && !venta.text(0).trimmed().isEmpty() && faccan > db::Decimal(0)) {
                unidad = venta.text(0).trimmed();
                cantidad = (base / faccan).roundTo(4, db::Rounding::HalfEven);
            } else {
                unidad = fdm->Velquor
                             .selectValue(QStringLiteral("select ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {componente})
                             .toString()
                             .trimmed();
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        if (!unidad.isEmpty())
            ponga(kSUnidad, unidad);
        ponga(kSFactor, como_variante(fdmArt->factor_unidad(componente, texto(kSUnidad))));
        ponga(kSCantidad, como_variante(cantidad));
        cantidad_cambiada();
        calcule_linea();
        const int item = CDetalle->value(kSItem).toInt();
        if (!CDetalle->post()) {
            CDetalle->cancel();
            completo = false;
            break;
        }
        escritos << item;
    }
    if (!completo) {
        // The components written go, and the kit line comes back as it was typed.
        for (int i = CDetalle->recordCount() - 1; i >= 0; --i)
            if (escritos.contains(CDetalle->rowValues(i).value(fi).toInt()) && CDetalle->setCurrentRow(i)) {
                componentes_.remove(CDetalle->value(kSItem).toInt());
                CDetalle->remove();
            }
        const auto antes = std::move(CDetalle->beforePost);
        CDetalle->beforePost = nullptr;
        if (CDetalle->append()) {
            for (int f = 0; f < CDetalle->fieldCount(); ++f)
                CDetalle->setValue(f, kit.value(f));
            CDetalle->post();
        }
        CDetalle->beforePost = antes;
        ui::dialogs().information(QStringLiteral("No se pudo descomponer el ensamble ") + articulo + QStringLiteral("."));
    }
    expandiendo_ = false;
    actualice_pie();
}
