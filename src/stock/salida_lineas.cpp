// The exit's own part of its lines: their captions and widths, the average cost and the exit's amounts
// (the rules every stock-out line follows are TPantallaSalidaStock's, documents/pantallasalida.cpp),
// and the kits: a kit the clerk typed is replaced by its components, which stay as it left them.

#include "stock/salida.h"

#include "documents/montos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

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
    TPantallaSalidaStock::configure_rejilla();
    DgDetalle->setStretchColumn(kSDesc);
    DgDetalle->setMinimumColumnWidth(kSDesc, 180);
    const struct {
        const QString &campo;
        int ancho;
    } anchos[] = {{kSBodega, 50}, {kSCantidad, 90}, {kSUnidad, 70}, {kSLote, 90},     {kSVence, 100},
                  {kSCosto, 100}, {kSIvaMonto, 100}, {kSConsumo, 80}, {kSTotal, 110}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(a.campo, a.ancho);
}

// Every new line: the shared defaults, and no kit component.
void TFSalidas::nueva_linea(db::ClientDataSet &ds)
{
    TPantallaSalidaStock::nueva_linea(ds);
    ds.setValue(kSKit, QStringLiteral("N"));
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
    if (!TPantallaSalidaStock::acepte_linea(ds))
        return false;
    const QString articulo = ds.text(kSArticulo).trimmed();
    if (articulo.isEmpty())
        return true;   // dropped by the record set's rule
    if (expandiendo_) {
        componentes_.insert(item, huella_componente());
        return true;
    }
    // A kit the clerk typed: posted as it is, then replaced by its components.
    if (!componente && kit_a_expandir(articulo))
        kit_pendiente_ = item;
    return true;
}

void TFSalidas::lineas_vaciadas() { componentes_.clear(); }

// The line's cost: the item's average at the date, with the taxes as the header says.
db::Decimal TFSalidas::costo_linea(const QString &articulo)
{
    const db::Decimal promedio = fdmArt->costo_promedio(articulo, texto(kSUnidad), fecha_encabezado());
    return documentos::costo_sugerido(QStringLiteral("PROMEDIO"), promedio, promedio, impuestos_incluidos(),
                                      valor(kSIvaPorc), consumo_en_base_, valor(kSFactor), valor(kSConsumo));
}

documentos::MontosLinea TFSalidas::montos_linea(const db::Decimal &costo)
{
    return documentos::calcule_montos_salida(valor(kSCantidad), costo, valor(kSIvaPorc), valor(kSConsumo), valor(kSFactor),
                                             impuestos_incluidos(), consumo_en_base_);
}

// Every line valued again: the screen's own moves, not the user's changes of a component (their
// amounts are not the clerk's).
void TFSalidas::valore_todas()
{
    const bool antes = expandiendo_;
    expandiendo_ = true;
    TPantallaSalidaStock::valore_todas();
    expandiendo_ = antes;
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
