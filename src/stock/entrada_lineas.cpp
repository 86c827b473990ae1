// The lines of the stock entry screen: a typed code becomes a line (item, description, units,
// taxes, suggested cost, lot defaults, stand), units, lots and warehouses are checked, the amounts
// follow every change, and a line is accepted only after its checks.

#include "stock/entrada.h"

#include "documents/montos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/pendientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kCodbar = QStringLiteral("ENDE_CODBAR");
const QString kArticulo = QStringLiteral("ARTI_COD");
const QString kBodega = QStringLiteral("BODE_COD");
const QString kCantidad = QStringLiteral("ENDE_CANT");
const QString kUnidad = QStringLiteral("ENDE_UNIDAD");
const QString kFactor = QStringLiteral("ENDE_FACTOR");
const QString kCosto = QStringLiteral("ENDE_COSTO");
const QString kDescuento = QStringLiteral("ENDE_DTOPORC");
const QString kIvaPorc = QStringLiteral("ENDE_IVAPORC");
const QString kIvaMonto = QStringLiteral("ENDE_IVAMONTO");
const QString kConsumo = QStringLiteral("ENDE_CONSUMO");
const QString kTotal = QStringLiteral("ENDE_TOTAL");
const QString kLote = QStringLiteral("ENDE_LOTE");
const QString kVence = QStringLiteral("LOTE_VENCE");
const QString kStand = QStringLiteral("ENDE_STAND");
const QString kDesc = QStringLiteral("ENDE_DESC");

QVariant dec(const db::Decimal &d) { return QVariant::fromValue(d); }

}  // namespace

void Tfentrada::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"ENDE_CODBAR", "Artículo"},   {"BODE_COD", "Bod."},          {"ENDE_CANT", "Cantidad"},
                              {"ENDE_UNIDAD", "Unidad"},     {"ENDE_LOTE", "Lote"},         {"LOTE_VENCE", "F. vencimiento"},
                              {"ENDE_STAND", "Stand"},       {"ENDE_COSTO", "Costo Unit."}, {"ENDE_COSTON", "Costo Niif"},
                              {"ENDE_DTOPORC", "%Dto."},     {"ENDE_IVAMONTO", "IVA"},      {"ENDE_CONSUMO", "Consumo"},
                              {"ENDE_TOTAL", "Total"},       {"ENDE_TOTALN", "Total Niif"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"ENTR_ID", "ENDE_ITEM", "ARTI_COD", "ENDE_FACTOR", "ENDE_DTOMONTO", "ENDE_IVAPORC",
                               "ENDE_DESC", "ENDE_OBS", "ENDE_ANULADO", "ENDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    for (const char *calculado : {"ENDE_IVAMONTO", "ENDE_CONSUMO", "ENDE_TOTAL", "ENDE_TOTALN", "ENDE_STAND"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
    CDetalle->setFieldVisible(kConsumo, columna_consumo_);
    // Without access 13 the costs are not the user's to type.
    CDetalle->setFieldReadOnly(kCosto, !acceso_costos_);
    CDetalle->setFieldReadOnly(QStringLiteral("ENDE_COSTON"), !acceso_costos_);
    CDetalle->setFieldReadOnly(kDescuento, !acceso_costos_);
    // The summed lines of an order consolidation keep the quantities the orders ask for.
    CDetalle->setFieldReadOnly(kCantidad, cantidades_sumadas_);
    CDetalle->setFieldReadOnly(kUnidad, cantidades_sumadas_);
}

void Tfentrada::bloquee_cantidades(bool bloquear)
{
    cantidades_sumadas_ = bloquear;
    if (!CDetalle)
        return;
    CDetalle->setFieldReadOnly(kCantidad, bloquear);
    CDetalle->setFieldReadOnly(kUnidad, bloquear);
}

void Tfentrada::configure_rejilla()
{
    DgDetalle->setNumberFormat(kCantidad, QStringLiteral("#,###.00##"));
    for (const QString &c : {kCosto, QStringLiteral("ENDE_COSTON"), kIvaMonto, kConsumo, kTotal, QStringLiteral("ENDE_TOTALN")})
        DgDetalle->setNumberFormat(c, QStringLiteral("#,###.00"));
    DgDetalle->setNumberFormat(kDescuento, QStringLiteral("###.##"));
    // Codes and figures get the room they need; the description takes what is left.
    DgDetalle->setStretchColumn(kDesc);
    // ... and reads as a description even when the figures leave it no spare width.
    DgDetalle->setMinimumColumnWidth(kDesc, 180);
    const struct {
        const QString &campo;
        int ancho;
    } anchos[] = {{kBodega, 40},   {kCantidad, 90}, {kUnidad, 70},  {kLote, 90},    {kVence, 100},
                  {kStand, 90},    {kCosto, 100},   {kDescuento, 60}, {kIvaMonto, 100}, {kConsumo, 80},
                  {kTotal, 110}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(a.campo, a.ancho);
    DgDetalle->setFixedColumnWidth(QStringLiteral("ENDE_COSTON"), 100);
    DgDetalle->setFixedColumnWidth(QStringLiteral("ENDE_TOTALN"), 110);

    if (consulta())
        return;

    // The code: "?" opens the item search, anything else is validated.
    DgDetalle->setCellCheck(kCodbar, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const bool ok = codigo_digitado(v.toString().trimmed());
        v = CDetalle->value(kCodbar);
        return ok || true;
    });
    // A number: taken, then the line's amounts follow it.
    for (const QString &c : {kCantidad, kCosto, QStringLiteral("ENDE_COSTON"), kDescuento}) {
        DgDetalle->setCellCheck(c, [this, c](ui::DataGrid &, const QModelIndex &, QVariant &v) {
            if (!ponga_y_verifique(c, v))
                return false;
            if (c == kCantidad)
                fdmArt->maximo_articulo(texto(kArticulo), texto(kBodega), fecha_encabezado(),
                                        valor(kCantidad) * valor(kFactor));
            calcule_linea();
            v = CDetalle->value(c);
            return true;
        });
    }
    DgDetalle->setCellCheck(kUnidad, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!ponga_y_verifique(kUnidad, v))
            return false;
        unidad_cambiada();
        v = CDetalle->value(kUnidad);
        return true;
    });
    // Lot and expiry belong to items kept by lots.
    DgDetalle->setCellCheck(kLote, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!lotes_)
            return false;
        if (!ponga_y_verifique(kLote, v))
            return false;
        lote_cambiado();
        v = CDetalle->value(kLote);
        return true;
    });
    DgDetalle->setCellCheck(kVence, [this](ui::DataGrid &, const QModelIndex &, QVariant &) { return lotes_; });
    // Enter passes over the lot and its expiry on a line whose item is not kept by lots.
    for (const QString &c : {kLote, kVence})
        DgDetalle->setCellApplies(c, [this](const ui::DataGrid &, const QModelIndex &i) {
            if (i.row() == CDetalle->currentRow())
                return lotes_;
            const int f = CDetalle->fieldIndex(kArticulo);
            return lotes_articulo(CDetalle->rowValues(i.row()).value(f).toString().trimmed());
        });
    DgDetalle->setCellCheck(kBodega, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const QString b = v.toString().trimmed();
        if (!bodega_valida(b))
            return false;
        if (!ponga_y_verifique(kBodega, v))
            return false;
        bodega_linea_cambiada(b);
        v = CDetalle->value(kBodega);
        return true;
    });
    // Double clicks: the item search on the code, the stock popup on warehouse, quantity and unit.
    DgDetalle->setCellDoubleClick(kCodbar, [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    for (const QString &c : {kBodega, kCantidad, kUnidad})
        DgDetalle->setCellDoubleClick(c, [this](ui::DataGrid &, const QModelIndex &) {
            if (!texto(kArticulo).isEmpty())
                abra_existencias(false);
        });
    // A paste first posts or drops the line being typed.
    DgDetalle->setPasteHandler([this](ui::DataGrid &) { cierre_linea(); });
}

bool Tfentrada::impuestos_incluidos() const { return CkImptos->isChecked(); }

// Every new line (numbered and in the header's warehouse by the base): zero amounts.
void Tfentrada::nueva_linea(db::ClientDataSet &ds)
{
    lotes_ = false;
    ds.setValue(kCantidad, 0);
    ds.setValue(kCosto, 0);
    ds.setValue(kIvaPorc, 0);
    ds.setValue(kConsumo, 0);
    ds.setValue(kFactor, 1);
    unidades_.clear();
    DgDetalle->setPickList(kUnidad, unidades_);
    EdDescripcion->clear();
}

// The checks a line passes before it is posted, in order; a refusal keeps it open.
bool Tfentrada::acepte_linea(db::ClientDataSet &ds)
{
    if (ds.text(kArticulo).trimmed().isEmpty())
        return true;   // dropped by the record set's rule
    // Each refusal puts the cursor on the cell at fault.
    auto rechace = [this](const QString &campo, const QString &mensaje) {
        ui::dialogs().information(mensaje);
        celda_del_mensaje(campo);
        return false;
    };
    const db::Decimal q = db::toDecimalOrZero(ds.value(kCantidad));
    if (q.isZero())
        return rechace(kCantidad, QStringLiteral("No puede dejar la cantidad en cero."));
    if (q < db::Decimal(0) && !negativas_)
        return rechace(kCantidad, QStringLiteral("La cantidad no puede ser negativa."));
    if (costo_cero_ == QLatin1String("IGNORAR"))
        return true;
    if (db::toDecimalOrZero(ds.value(kCosto)).isZero()) {
        rechace(kCosto, QStringLiteral("No puede dejar el costo en cero."));
        return costo_cero_ != QLatin1String("PROHIBIR");
    }
    // The lots mark belongs to the line being posted: taken again from its item.
    const bool lotes = lotes_articulo(ds.text(kArticulo).trimmed());
    if (lotes && ds.text(kLote).trimmed().isEmpty())
        return rechace(kLote, QStringLiteral("Debe indicar un número de lote para el artículo."));
    if (lotes && ds.value(kVence).isNull())
        return rechace(kVence, QStringLiteral("Debe indicar la fecha de vencimiento del lote."));
    if (!bodega_valida(ds.text(kBodega).trimmed())) {
        celda_del_mensaje(kBodega);
        return false;
    }
    return true;
}

// A code typed in the line. False when it did not become an item.
bool Tfentrada::codigo_digitado(QString codigo)
{
    if (!tome_articulo(codigo))
        return false;
    sugiera_costo();
    const QString bodega = texto(kBodega);
    if (!bodega.isEmpty() && lotes_ && !fdmArt->bodega_lote(bodega))
        ponga(kLote, QStringLiteral("1"));
    articulo_cambiado();
    calcule_linea();
    if (!texto(kArticulo).isEmpty() && !codigo_en_orden())
        return false;
    return !texto(kArticulo).isEmpty();
}

bool Tfentrada::codigo_en_orden()
{
    if (!verificar_orden_ || orden_origen_ == QLatin1String("0"))
        return true;
    QList<pendientes::LineaOrigen> lineas;
    try {
        lineas = pendientes::lineas_de_orden(orden_origen_.toLongLong(), texto(kArticulo));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return true;
    }
    if (lineas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("El artículo indicado no fue ordenado."));
        limpie_articulo();
        return false;
    }
    if (lineas.size() == 1) {
        ponga(kCantidad, dec(lineas.first().cantidad));
        if (!lineas.first().unidad.isEmpty() && lineas.first().unidad != texto(kUnidad)) {
            ponga(kUnidad, lineas.first().unidad);
            unidad_cambiada();
        }
        calcule_linea();
    }
    return true;
}

// The line no longer has an item (an unknown or refused code): whatever came from the item it had
// goes with it, so that its description, cost and taxes are not left on the line nor in the totals.
// The warehouse and the quantity are the user's and stay.
void Tfentrada::limpie_articulo()
{
    TPantallaDocumento::limpie_articulo();
    ponga(kCosto, 0);
    ponga(QStringLiteral("ENDE_COSTON"), 0);
    ponga(kVence, QVariant());
    ponga(kStand, QVariant());
    calcule_linea();
    ponga(QStringLiteral("ENDE_TOTALN"), 0);
}

// The item of the line changed: the warehouse it may enter, and its stand there.
void Tfentrada::articulo_cambiado()
{
    const QString articulo = texto(kArticulo);
    const QString bodega = texto(kBodega);
    if (articulo.isEmpty() || bodega.isEmpty())
        return;
    if (filtrar_familia_ && !fdmArt->grupo_bodega(articulo, bodega)) {
        ui::dialogs().information(QStringLiteral("Artículo no válido en la bodega ") + bodega);
        limpie_articulo();
        return;
    }
    if (texto(kStand).isEmpty()) {
        QString stand;
        fdmArt->stand_articulo(articulo, bodega, stand);
        if (!stand.isEmpty())
            ponga(kStand, stand);
    }
}

bool Tfentrada::bodega_linea_cambiada(const QString &bodega)
{
    const QString articulo = texto(kArticulo);
    if (articulo.isEmpty() || bodega.isEmpty())
        return true;
    if (filtrar_familia_ && !fdmArt->grupo_bodega(articulo, bodega)) {
        ui::dialogs().information(QStringLiteral("Artículo no válido en la bodega ") + bodega);
        limpie_articulo();
        return false;
    }
    if (lotes_ && !fdmArt->bodega_lote(bodega))
        ponga(kLote, QStringLiteral("1"));
    if (texto(kStand).isEmpty()) {
        QString stand;
        fdmArt->stand_articulo(articulo, bodega, stand);
        if (!stand.isEmpty())
            ponga(kStand, stand);
    }
    return true;
}

void Tfentrada::unidad_cambiada()
{
    if (!tome_unidad())
        return;
    const QString articulo = texto(kArticulo);
    if (orden_origen_ == QLatin1String("0"))
        sugiera_costo();
    fdmArt->maximo_articulo(articulo, texto(kBodega), fecha_encabezado(), valor(kCantidad) * valor(kFactor));
    calcule_linea();
}

void Tfentrada::lote_cambiado()
{
    const QString lote = texto(kLote);
    if (!lotes_ || lote.isEmpty())
        return;
    QVariant vence;
    bool hay = false;
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select LOTE_VENCE from LOTES where ARTI_COD = ? and LOTE_NRO = ?"), {texto(kArticulo), lote});
        hay = !r.isEmpty();
        vence = r.value(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (!hay) {
        if (!fdmArt->bodega_lote(texto(kBodega)))
            ponga(kVence, QDate(9999, 12, 31));
    } else if (!vence.isNull()) {
        ponga(kVence, vence);
    }
}

void Tfentrada::sugiera_costo()
{
    const QString articulo = texto(kArticulo);
    const QString unidad = texto(kUnidad);
    const QDate fecha = fecha_encabezado();
    const db::Decimal ultimo = fdmArt->ultimo_costo(articulo, unidad, fecha);
    db::Decimal promedio;
    if (politica_costo_ == QLatin1String("PROMEDIO") || politica_costo_ == QLatin1String("MAYOR"))
        promedio = fdmArt->costo_promedio(articulo, unidad, fecha);
    ponga(kCosto, dec(documentos::costo_sugerido(politica_costo_, ultimo, promedio, impuestos_incluidos(), valor(kIvaPorc),
                                                consumo_en_base_, valor(kFactor), valor(kConsumo))));
}

// The amounts of the line being typed.
void Tfentrada::calcule_linea()
{
    if (calculando_)
        return;
    calculando_ = true;
    try {
        calcule_montos_linea([this] {
            const documentos::MontosLinea m =
                documentos::calcule_montos(valor(kCantidad), valor(kCosto), valor(kDescuento), valor(kIvaPorc), valor(kConsumo),
                                           valor(kFactor), impuestos_incluidos(), consumo_en_base_);
            ponga(kIvaMonto, dec(m.iva));
            ponga(kTotal, dec(m.total));
        });
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    calculando_ = false;
}

// The taxes mode changed: every line recomputed and posted.
void Tfentrada::recalcule_lineas()
{
    recalcule_todas([this] { calcule_linea(); });
}

void Tfentrada::cambie_impuestos() { recalcule_lineas(); }

// After a failed save the lines are checked again as the user walks over them.
void Tfentrada::revalide_linea()
{
    const QString articulo = texto(kArticulo);
    if (articulo.isEmpty() || CDetalle->state() != db::ClientDataSet::Browse)
        return;
    const bool antes = fdm->sin_mensaje_consulta;
    fdm->sin_mensaje_consulta = true;
    try {
        QString id, desc = texto(kDesc), unidad = texto(kUnidad);
        lotes_ = fdmArt->valide_articulo(articulo, id, desc, unidad);
        EdDescripcion->setReadOnly(!fdmArt->descvar_articulo(articulo));
        db::Decimal iva, consumo;
        fdmArt->imptos_articulo(articulo, iva, consumo);
        if (iva != valor(kIvaPorc) || consumo != valor(kConsumo)) {
            CDetalle->edit();
            ponga(kIvaPorc, dec(iva));
            ponga(kConsumo, dec(consumo));
            calcule_linea();
        }
        fdmArt->lista_unidades(articulo, unidades_);
        DgDetalle->setPickList(kUnidad, unidades_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    fdm->sin_mensaje_consulta = antes;
}

// The footer: the count of lines and the sums, as the columns will store them.
QString Tfentrada::texto_pie() const
{
    auto f = [](const db::Decimal &d) { return db::formatNumber(d, 2, db::displayStyle()); };
    return QStringLiteral("Items: %1   Cantidad: %2   IVA: %3   Total: %4   Total Niif: %5")
        .arg(CDetalle->recordCount())
        .arg(f(suma(kCantidad)), f(suma(kIvaMonto)), f(suma(kTotal)), f(suma(QStringLiteral("ENDE_TOTALN"))));
}

// "Trae existencias": the items with negative stock in the header's warehouse at its date.
void Tfentrada::traiga_negativos()
{
    cargue_existencias(PnNegativos, [this](const db::Row &r) {
        const db::Decimal costo = db::toDecimalOrZero(r.value(4));
        return cargue_linea(r.text(0).trimmed(), db::Decimal(0) - db::toDecimalOrZero(r.value(1)), r.text(2).trimmed(),
                            r.text(3).trimmed(), &costo);
    });
}

bool Tfentrada::cargue_linea(const QString &codigo, const db::Decimal &cantidad, const QString &unidad, const QString &lote,
                             const db::Decimal *costo, const QString &descripcion, const QString &observaciones)
{
    if (!inserte_linea())
        return false;
    // A code the catalogue no longer knows is left out (its message has been shown).
    if (!codigo_digitado(codigo)) {
        CDetalle->cancel();
        return true;
    }
    ponga(kCantidad, dec(cantidad));
    if (!unidad.isEmpty() && unidad != texto(kUnidad)) {
        ponga(kUnidad, unidad);
        unidad_cambiada();
    }
    if (!lote.isEmpty())
        ponga(kLote, lote);
    if (costo)
        ponga(kCosto, dec(*costo));
    if (!descripcion.isEmpty())
        ponga(kDesc, descripcion);
    if (!observaciones.isEmpty())
        ponga(QStringLiteral("ENDE_OBS"), observaciones);
    calcule_linea();
    // A line its checks refuse stops the loading there, with its message.
    return CDetalle->post();
}

// "F7:Traer Salida": the panel with the active exit prefixes, the prefix in focus.
void Tfentrada::abra_panel_salida()
{
    CbPrefSalida->clear();
    try {
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select PREF_PRE from PREFIJOS where TIDO_COD = 12 and PREF_ACTIVO = 'S' order by PREF_PRE"));
        for (const db::Row &r : filas)
            CbPrefSalida->addItem(r.text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    EdNumSalida->clear();
    PnSalida->show();
    CbPrefSalida->setFocus();
}

// "F2:Copiar": the lines of the registered exit with that prefix and number (the number as typed) come
// in as lines of the entry, at the entry's own costs. The panel stays open for another exit.
void Tfentrada::traiga_salida()
{
    const QString prefijo = CbPrefSalida->currentText().trimmed();
    const QString numero = EdNumSalida->text();
    QList<db::Row> lineas;
    try {
        // Drafts (ids 0 and below) may carry any number: only registered exits are copied.
        const QVariant id = fdm->Velquor.selectValue(
            QStringLiteral("select SALI_ID from SALIDAS where PREF_PRE = ? and SALI_NUMERO = ? and SALI_ID > 0"),
            {prefijo, numero});
        if (id.isNull())
            return;
        if (ui::dialogs().question(QStringLiteral("Desea traer los items de la salida ") + prefijo + numero +
                                       QStringLiteral("?"),
                                   {}, ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
            return;
        if (!cierre_linea())
            return;
        pregunte_reemplazo();
        lineas = fdm->Velquor.select(QStringLiteral("select ARTI_COD, SADE_CANT, SADE_UNIDAD, SADE_LOTE from SALIDAS_DETALLE "
                                                    "where SALI_ID = ? order by SADE_ITEM"),
                                     {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (lineas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay artículos en la salida."));
        return;
    }
    for (const db::Row &r : lineas) {
        if (!cargue_linea(r.text(0).trimmed(), db::toDecimalOrZero(r.value(1)), r.text(2).trimmed(), r.text(3).trimmed(),
                          nullptr))
            break;
    }
    actualice_pie();
}
