// The inventory order's screen: its header (arrival, two warehouses, taxes included), its valued lines,
// the warehouse with stock proposed for an item, the kit explosion, the suggested order (F7), and F2's
// tally of the lines per item and warehouse.

#include "stock/ordenmcia.h"

#include "documents/existencias.h"
#include "documents/montos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "stock/dminv.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <QModelIndex>
#include <QPushButton>
#include <QVariant>

#include <exception>

namespace {

QVariant ord_decimal(const db::Decimal &v) { return QVariant::fromValue(v); }

}  // namespace

// === creation ====================================================================================

Tfordenmcia::Tfordenmcia(QWidget *parent) : Tfordenmcia(Modo::Nuevo, parent) {}

Tfordenmcia::Tfordenmcia(Modo modo, QWidget *parent) : TPantallaDocumento(ordenes_inventario::definicion(), modo, parent)
{
    // The consultation leaves the order's id where the opener put it (the print reads it there).
    const QString ranura = modo == Modo::Consulta && fdmInv ? fdmInv->id_orden_inventario : QString();
    cree_controles();
    termine_creacion();
    if (consulta()) {
        if (fdmInv)
            fdmInv->id_orden_inventario = ranura;
        return;
    }
    // An order's date is always typed.
    EdFecha->setReadOnly(false);
}

Tfordenmcia::~Tfordenmcia() = default;

Tfedtordenmcia::Tfedtordenmcia(QWidget *parent) : Tfordenmcia(Modo::Consulta, parent) {}

void Tfordenmcia::cree_controles()
{
    EdLlega = new ui::DateBox(this);
    EdLlega->setObjectName(QStringLiteral("EdLlega"));
    EdLlega->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdLlega->setCalendarPopup(!consulta());
    EdLlega->setMaximumWidth(120);
    CkImptos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    CkImptos->setObjectName(QStringLiteral("ckivainc"));
    QGridLayout *g = rejilla_encabezado();
    g->addWidget(etiqueta(QStringLiteral("Llega:")), 0, 4);
    g->addWidget(EdLlega, 0, 5, Qt::AlignLeft);
    g->addWidget(CkImptos, 1, 4, 1, 2);
    QWidget::setTabOrder(EdFecha, EdLlega);
    if (consulta()) {
        EdLlega->setReadOnly(true);
        EdLlega->setButtonSymbols(QAbstractSpinBox::NoButtons);
        CkImptos->setEnabled(false);
        return;
    }
    connect(CkImptos, &QCheckBox::toggled, this, [this] {
        if (!cargando_)
            recalcule_lineas();
    });
    BtSugerida = new QPushButton(QStringLiteral("F7: Orden sug."), this);
    BtSugerida->setObjectName(QStringLiteral("BtSugerida"));
    BtSugerida->setFocusPolicy(Qt::NoFocus);
    fila_botones()->insertWidget(2, BtSugerida);
    connect(BtSugerida, &QPushButton::clicked, this, [this] { orden_sugerida(); });

    // A kit line posted gives way to its components once its post is complete; an edited line is
    // remembered as it stood, so that it can come back to it.
    connect(CDetalle, &db::ClientDataSet::stateChanged, this, [this](db::ClientDataSet::State estado) {
        if (estado == db::ClientDataSet::Edit && CDetalle->currentRow() >= 0)
            linea_al_editar_ = CDetalle->rowValues(CDetalle->currentRow());
        else if (estado == db::ClientDataSet::Browse && kit_.item != 0 && !explotando_)
            explote_kit();
    });
}

void Tfordenmcia::lea_configuracion()
{
    auto si = [](const char *modulo, const char *categoria, const char *propiedad) {
        return fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)) ==
               QLatin1String("SI");
    };
    asignar_bodega_ = si("FACTURACION", "DOCUMENTOS", "ASIGNAR BODEGA CON EXISTENCIA AUTOMATICAMENTE AL FACTURAR CADA ARTICULO");
    traer_componentes_ = si("INVENTARIO", "ORDENES", "TRAER ITEMS INDIVIDUALES DEL ENSAMBLE AL ORDENAR");
    validar_existencias_ = si("INVENTARIO", "ORDENES", "VALIDAR EXISTENCIAS EN LA BODEGA A SOLICITAR");
    inhabilitar_imptos_ = si("INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS");
    if (!consulta())
        CkImptos->setEnabled(!inhabilitar_imptos_);
}

// A summed order handed over by the order search: taken up instead of the user's draft.
qint64 Tfordenmcia::documento_entregado()
{
    entregada_ = fdmInv ? tome_id(fdmInv->id_orden_consolidada) : 0;
    return entregada_;
}

// === the header ==================================================================================

void Tfordenmcia::nuevo_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("ORIN_APROBADO"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("ORIN_IMPTOS"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("ORIN_FECLLEGA"), ordenes_inventario::llegada(CEncabezado->value(def.cab.fecha).toDate()));
    kit_ = {};
}

void Tfordenmcia::muestre_encabezado_propio()
{
    cargando_ = true;
    const QDate llega = CEncabezado->value(QStringLiteral("ORIN_FECLLEGA")).toDate();
    EdLlega->setDate(llega.isValid() ? llega : ordenes_inventario::llegada(fecha_encabezado()));
    CkImptos->setChecked(CEncabezado->text(QStringLiteral("ORIN_IMPTOS")).trimmed() == QLatin1String("S"));
    cargando_ = false;
}

void Tfordenmcia::escriba_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("ORIN_FECLLEGA"), EdLlega->date());
    CEncabezado->setValue(QStringLiteral("ORIN_IMPTOS"), CkImptos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    for (const char *c : {"ORIN_APROBADO", "NUMOK"})
        if (CEncabezado->isNull(QString::fromLatin1(c)))
            CEncabezado->setValue(QString::fromLatin1(c), QStringLiteral("N"));
}

// F2: a summed order taken up is the screen's no longer once it is saved.
void Tfordenmcia::antes_de_escribir()
{
    TPantallaDocumento::antes_de_escribir();
    if (CEncabezado->fieldIndex(QStringLiteral("ORIN_TOMAR")) >= 0)
        CEncabezado->setValue(QStringLiteral("ORIN_TOMAR"), QStringLiteral("N"));
}

// The prefix's taxes default (PREF_IVAINC); the lines follow it.
void Tfordenmcia::prefijo_cambiado()
{
    if (impuestos_del_prefijo(CkImptos))
        recalcule_lineas();
}

// A date typed moves the arrival to its date + 30 days.
void Tfordenmcia::fecha_cambiada() { EdLlega->setDate(ordenes_inventario::llegada(fecha_encabezado())); }

bool Tfordenmcia::impuestos_incluidos() const { return CkImptos->isChecked(); }

bool Tfordenmcia::tecla_propia(int key)
{
    if (key == Qt::Key_F7 && !consulta()) {
        orden_sugerida();
        return true;
    }
    return false;
}

// === the lines ===================================================================================

void Tfordenmcia::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"ORID_CODBAR", "Artículo"}, {"ORID_CANT", "Cantidad"}, {"ORID_UNIDAD", "Unidad"},
                              {"BODE_COD", "Bod."},        {"ORIN_COSTO", "Costo"},   {"ORID_DTOPORC", "%Dto."},
                              {"ORID_IVAMONTO", "IVA"},    {"ORID_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"ORIN_ID", "ORID_ITEM", "ARTI_COD", "ORID_FACTOR", "ORID_IVAPORC", "ORID_CONSUMO", "ORID_ENTREGAR",
                               "ORID_DTOMONTO", "ORID_ANULADO", "ORID_TRANSMIT", "ORID_OBS", "ORID_LOTE"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The line's amounts are figured, never typed.
    CDetalle->setFieldReadOnly(QStringLiteral("ORID_IVAMONTO"), true);
    CDetalle->setFieldReadOnly(QStringLiteral("ORID_TOTAL"), true);
}

void Tfordenmcia::configure_rejilla()
{
    const documentos::ColumnasDetalle &d = def.det;
    DgDetalle->setNumberFormat(d.cantidad, QStringLiteral("#,###.00##"));
    for (const QString &c : {d.costo, d.iva_monto, d.total})
        DgDetalle->setNumberFormat(c, QStringLiteral("#,###.00"));
    DgDetalle->setFixedColumnWidth(d.bodega, 50);
    DgDetalle->setFixedColumnWidth(d.cantidad, 100);
    DgDetalle->setFixedColumnWidth(d.unidad, 80);
    // The amounts get the room of their figures (measured on an empty first line they would be cut).
    DgDetalle->setFixedColumnWidth(d.costo, 100);
    DgDetalle->setFixedColumnWidth(QStringLiteral("ORID_DTOPORC"), 60);
    DgDetalle->setFixedColumnWidth(d.iva_monto, 100);
    DgDetalle->setFixedColumnWidth(d.total, 110);
    if (consulta())
        return;
    // The shared cells: the code, the quantity, the unit and the line's warehouse (entering it empty
    // brings the origin), the item search and the stock popup.
    CeldasLinea celdas;
    celdas.cantidad = [this] { cantidad_cambiada(); };
    celdas.unidad = [this] { unidad_cambiada(); };
    celdas.bodega = [this] { bodega_cambiada(); };
    ponga_celdas_linea(celdas);
    // The cost and the discount value the line again.
    for (const QString &c : {d.costo, QStringLiteral("ORID_DTOPORC")})
        DgDetalle->setCellCheck(c, [this, c](ui::DataGrid &, const QModelIndex &, QVariant &v) {
            if (!ponga_y_verifique(c, v))
                return false;
            calcule_linea();
            v = CDetalle->value(c);
            return true;
        });
}

// A new line: quantity, cost, taxes and delivered 0, factor 1, no units yet (the base numbers it and
// gives it the origin warehouse).
void Tfordenmcia::nueva_linea(db::ClientDataSet &ds)
{
    for (const char *c : {"ORID_CANT", "ORIN_COSTO", "ORID_IVAPORC", "ORID_CONSUMO", "ORID_ENTREGAR", "ORID_DTOPORC", "ORID_IVAMONTO",
                          "ORID_TOTAL"})
        ds.setValue(QString::fromLatin1(c), 0);
    ds.setValue(def.det.factor, 1);
    linea_al_editar_.clear();
    unidades_.clear();
    DgDetalle->setPickList(def.det.unidad, unidades_);
    EdDescripcion->clear();
}

void Tfordenmcia::limpie_articulo()
{
    TPantallaDocumento::limpie_articulo();
    for (const char *c : {"ORIN_COSTO", "ORID_IVAMONTO", "ORID_TOTAL"})
        ponga(QString::fromLatin1(c), 0);
}

// Before a line with an item is posted: a quantity, a warehouse of the list; then, for a kit the
// company orders by its components, the explosion once the post is complete.
bool Tfordenmcia::acepte_linea(db::ClientDataSet &ds)
{
    const documentos::ColumnasDetalle &d = def.det;
    const QString articulo = ds.text(d.articulo).trimmed();
    if (articulo.isEmpty())
        return true;
    if (!linea_con_cantidad_y_bodega(ds))
        return false;
    const QVariant q = ds.value(d.cantidad);
    if (explotando_ || moviendo_bodega() || kit_.item != 0)
        return true;
    // Only a line whose item was typed now: a kit line kept on the lines (its bill was not whole when
    // it was typed) stays as it is when it is merely valued again.
    const bool insertada = ds.state() == db::ClientDataSet::Insert;
    const int fa = ds.fieldIndex(d.articulo);
    if (!insertada && linea_al_editar_.value(fa).toString().trimmed() == articulo)
        return true;
    QList<db::Row> componentes;
    if (!kit_a_explotar(articulo, componentes))
        return true;
    db::Decimal factor = db::toDecimalOrZero(ds.value(d.factor));
    if (factor <= db::Decimal(0))
        factor = 1;
    kit_.item = ds.value(d.item).toInt();
    kit_.insertada = insertada;
    kit_.antes = linea_al_editar_;
    kit_.articulo = articulo;
    kit_.bodega = ds.text(d.bodega).trimmed();
    kit_.base = db::toDecimalOrZero(q).multiply(factor, db::Rounding::HalfEven);
    kit_.componentes = componentes;
    return true;
}

QString Tfordenmcia::texto_pie() const
{
    return QStringLiteral("Items: %1   Cantidad: %2   IVA: %3   Total: %4")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(def.det.cantidad), 2, db::displayStyle()))
        .arg(db::formatNumber(suma(def.det.iva_monto), 2, db::displayStyle()))
        .arg(db::formatNumber(suma(def.det.total), 2, db::displayStyle()));
}

// A code typed: the item, its unit, taxes and description, its alerts at the order's date; with the
// company's key, a warehouse of the branch with stock for it; then its unit's factor and last cost.
bool Tfordenmcia::codigo_digitado(QString codigo)
{
    if (!tome_articulo(codigo))
        return false;
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return false;
    fdmArt->mostrar_alerta_articulo(articulo, fecha_encabezado());
    if (asignar_bodega_)
        bodega_con_existencia();
    if (!sugerida_)
        unidad_cambiada();
    return !texto(def.det.articulo).isEmpty();
}

// BODEGA_FACTURACION: the first warehouse it answers becomes the line's.
void Tfordenmcia::bodega_con_existencia()
{
    const QString articulo = texto(def.det.articulo);
    db::Decimal cantidad = cantidad_base_linea();
    if (cantidad.isZero())
        cantidad = 1;
    try {
        const QList<db::Row> filas =
            fdm->Velquor.select(QStringLiteral("select BODE_COD from BODEGA_FACTURACION(?, ?, ?, ?, ?)"),
                                {articulo, fecha_encabezado(), fdm->agencia_usuario, bodega_linea(), ord_decimal(cantidad)});
        if (!filas.isEmpty() && !filas.first().text(0).trimmed().isEmpty())
            ponga(def.det.bodega, filas.first().text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

bool Tfordenmcia::linea_con_existencia()
{
    // Only when the company asks for it, and not before a quantity is typed.
    if (!validar_existencias_ || valor(def.det.cantidad).isZero())
        return true;
    return existencia_linea();
}

// A refused stock check: the quantity becomes 0 and the cursor goes to it.
void Tfordenmcia::cierre_refusado(int fila, const QString &campo)
{
    ponga(def.det.cantidad, 0);
    calcule_linea();
    if (sugerida_ || explotando_)
        return;
    QMetaObject::invokeMethod(this, [this, fila, campo] {
        if (CDetalle->currentRow() == fila)
            celda_del_mensaje(campo);
    }, Qt::QueuedConnection);
}

// The unit: checked against the item's, its factor and the item's last cost in it, the stock, the
// amounts. The suggested order's lines keep the unit and cost it gave.
void Tfordenmcia::unidad_cambiada()
{
    if (sugerida_)
        return;
    const QString articulo = texto(def.det.articulo);
    if (articulo.isEmpty())
        return;
    QString unidad = texto(def.det.unidad);
    fdmArt->valide_unidad(articulo, unidad);
    if (unidad != texto(def.det.unidad))
        ponga(def.det.unidad, unidad);
    ponga(def.det.factor, ord_decimal(fdmArt->factor_unidad(articulo, unidad)));
    ponga(def.det.costo, ord_decimal(fdmArt->ultimo_costo(articulo, unidad, fecha_encabezado())));
    if (!linea_con_existencia())
        cierre_refusado(CDetalle->currentRow(), def.det.cantidad);
    calcule_linea();
}

// The quantity typed: the stock (when the company asks for it), then the amounts. The check's own
// setting of 0 does not run it again.
void Tfordenmcia::cantidad_cambiada()
{
    if (cambiando_cantidad_ || texto(def.det.articulo).isEmpty())
        return;
    cambiando_cantidad_ = true;
    if (!linea_con_existencia())
        cierre_refusado(CDetalle->currentRow(), def.det.cantidad);
    if (!sugerida_)
        calcule_linea();
    cambiando_cantidad_ = false;
}

// Another warehouse typed in a line with an item: the stock there.
void Tfordenmcia::bodega_cambiada()
{
    if (texto(def.det.articulo).isEmpty() || bodega_linea().isEmpty())
        return;
    if (!linea_con_existencia())
        cierre_refusado(CDetalle->currentRow(), def.det.cantidad);
}

// The current line's VAT and total under the header's taxes mode.
void Tfordenmcia::calcule_linea()
{
    if (CDetalle->currentRow() < 0 && CDetalle->state() == db::ClientDataSet::Browse)
        return;
    db::Decimal factor = valor(def.det.factor);
    if (factor <= db::Decimal(0))
        factor = 1;
    // An order's line is valued as a transfer's, less its discount.
    calcule_montos_linea([&] {
        const documentos::MontosLinea m =
            documentos::calcule_montos_traslado(valor(def.det.cantidad), valor(def.det.costo), valor(def.det.iva_porc),
                                                valor(def.det.consumo), factor, impuestos_incluidos(),
                                                valor(QStringLiteral("ORID_DTOPORC")));
        ponga(def.det.iva_monto, ord_decimal(m.iva));
        ponga(def.det.total, ord_decimal(m.total));
    });
}

// The taxes mode changed: every line's VAT and total again (the footer follows).
void Tfordenmcia::recalcule_lineas()
{
    if (consulta() || !CDetalle->isActive() || CDetalle->isEmpty())
        return;
    recalcule_todas([this] { calcule_linea(); });
    actualice_pie();
}

// === kits ========================================================================================

// A kit is replaced by its components when the company orders kits so, its bill's percentages make
// exactly 100 and the bill gives components.
bool Tfordenmcia::kit_a_explotar(const QString &articulo, QList<db::Row> &componentes)
{
    if (!traer_componentes_ || articulo.isEmpty())
        return false;
    try {
        if (fdm->Velquor.selectValue(QStringLiteral("select ARTI_ENSAMBLE from ARTICULO where ARTI_COD = ?"), {articulo})
                .toString()
                .trimmed() != QLatin1String("S"))
            return false;
        const QVariant suma =
            fdm->Velquor.selectValue(QStringLiteral("select sum(ARPR_PORC) from ARTICULOS_PRODUCTO where ARTI_COD = ?"), {articulo});
        if (suma.isNull() || db::toDecimalOrZero(suma) != db::Decimal(100))
            return false;
        componentes = fdm->Velquor.select(
            QStringLiteral("select ARPR_COMP, ARPR_CANT, ARPR_UNIDAD, ARPR_PORC from EXPLOSION_MATERIALES(?)"), {articulo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return !componentes.isEmpty();
}

// The kit line just posted gives way to its components: a new line goes, an edited one comes back to
// what it held; then one line per component, after the lines there are.
void Tfordenmcia::explote_kit()
{
    const KitPendiente k = kit_;
    kit_ = {};
    const int fi = CDetalle->fieldIndex(def.det.item);
    int fila = -1;
    for (int i = 0; i < CDetalle->recordCount() && fila < 0; ++i)
        if (CDetalle->rowValues(i).value(fi).toInt() == k.item)
            fila = i;
    if (fila < 0)
        return;
    explotando_ = true;
    if (CDetalle->setCurrentRow(fila)) {
        if (k.insertada || k.antes.isEmpty()) {
            CDetalle->remove();
        } else if (CDetalle->edit()) {
            for (int f = 0; f < CDetalle->fieldCount(); ++f)
                CDetalle->setValue(f, k.antes.value(f));
            if (!CDetalle->post())
                CDetalle->cancel();
        }
    }
    for (const db::Row &c : k.componentes)
        componente(c, k.base, k.bodega);
    explotando_ = false;
    actualice_pie();
}

// One component of a kit of `base_kit` base units: typed as its code, in its sale unit's whole
// packages (its base unit, packages of 1, without one).
void Tfordenmcia::componente(const db::Row &fila, const db::Decimal &base_kit, const QString &bodega)
{
    const QString codigo = fila.text(0).trimmed();
    if (codigo.isEmpty() || !inserte_linea())
        return;
    if (!bodega.isEmpty())
        ponga(def.det.bodega, bodega);
    ponga(def.det.codigo, codigo);
    if (!codigo_digitado(codigo)) {
        CDetalle->cancel();
        return;
    }
    const QString articulo = texto(def.det.articulo);
    QString unidad;
    db::Decimal paquete(1);
    try {
        const QList<db::Row> venta = fdm->Velquor.select(
            QStringLiteral("select first 1 UNAR_UNIDAD, UNAR_FACCAN from UNIDAD_ARTICULO where UNAR_VENTA = 'S' and ARTI_COD = ?"),
            {articulo});
        if (!venta.isEmpty() && !venta.first().text(0).trimmed().isEmpty()) {
            unidad = venta.first().text(0).trimmed();
            paquete = db::toDecimalOrZero(venta.first().value(1));
        } else {
            unidad = fdm->Velquor.selectValue(QStringLiteral("select ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {articulo})
                         .toString()
                         .trimmed();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (paquete <= db::Decimal(0))
        paquete = 1;
    const db::Decimal necesario = fdmArt->factor_unidad(articulo, fila.text(2).trimmed())
                                      .multiply(db::toDecimalOrZero(fila.value(1)), db::Rounding::HalfEven)
                                      .multiply(base_kit, db::Rounding::HalfEven);
    // The packages in the sale unit: each holds `paquete` base units.
    ponga(def.det.cantidad, ord_decimal(ordenes_inventario::paquetes(necesario, paquete)));
    if (!unidad.isEmpty())
        ponga(def.det.unidad, unidad);
    unidad_cambiada();
    if (valor(def.det.cantidad).isZero() || !CDetalle->post())
        CDetalle->cancel();
}

// === the suggested order (F7) ====================================================================

void Tfordenmcia::orden_sugerida()
{
    if (consulta() || !descarte_lineas())
        return;
    QList<db::Row> filas;
    try {
        const QString nit = CEncabezado->text(def.cab.nit).trimmed();
        filas = fdm->Velquor.select(QStringLiteral("select ARTICULO, CANT, UNIDAD, COSTO from ORDEN_SUGERIDA_BOD(?, ?, ?)"),
                                    {nit, bodega_encabezado(), fecha_encabezado()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    sugerida_ = true;
    const QString origen = bodega_encabezado();
    for (const db::Row &f : filas) {
        if (!inserte_linea())
            break;
        const QString codigo = f.text(0).trimmed();
        ponga(def.det.codigo, codigo);
        if (!codigo_digitado(codigo)) {
            CDetalle->cancel();
            continue;
        }
        ponga(def.det.bodega, origen);
        ponga(def.det.cantidad, f.value(1));
        cantidad_cambiada();
        const QString unidad = f.text(2).trimmed();
        if (!unidad.isEmpty())
            ponga(def.det.unidad, unidad);
        // The unit's factor all the same: what the line orders in base units depends on it.
        ponga(def.det.factor, ord_decimal(fdmArt->factor_unidad(texto(def.det.articulo), texto(def.det.unidad))));
        ponga(def.det.costo, f.value(3));
        calcule_linea();
        if (valor(def.det.cantidad).isZero() || !CDetalle->post())
            CDetalle->cancel();
    }
    sugerida_ = false;
    actualice_pie();
    QApplication::processEvents();
}

// === F2 ==========================================================================================

// The lines tallied per item and warehouse in base units: a line without quantity first, then (when
// the company asks for it) each pair's stock once, the grid put on the first line of a refused pair;
// then the origin warehouse.
bool Tfordenmcia::verifique_lineas()
{
    auto vaya = [this](int fila, const QString &campo) {
        if (fila < 0 || !CDetalle->setCurrentRow(fila))
            return;
        DgDetalle->setFocus();
        DgDetalle->setCurrentIndex(DgDetalle->model()->index(fila, DgDetalle->columnOf(campo)));
    };
    const int sin_cantidad = documentos::linea_sin_cantidad(def, *CDetalle);
    if (sin_cantidad >= 0) {
        ui::dialogs().information(documentos::kCantidadEnCero);
        vaya(sin_cantidad, def.det.cantidad);
        return false;
    }
    if (validar_existencias_) {
        const documentos::ResultadoExistencias r =
            documentos::existencias_documento(def, *CDetalle, fecha_encabezado(), true, true, bodega_encabezado());
        if (!r.permitida) {
            vaya(r.fila, def.det.codigo);
            return false;
        }
    }
    if (bodega_encabezado().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar una bodega para el movimiento."));
        CbBodega->setFocus();
        return false;
    }
    return TPantallaDocumento::verifique_lineas();
}
