/*
 * Describes the customer remission to the document family as plain data and callbacks under type
 * 32, then builds the screen that shows one. The constructor creates the widgets, connects the
 * line set's row change and only then calls termine_creacion. The flags taken in lea_configuracion
 * have to be set before configure_campos, which turns them into visible or hidden columns. Header
 * values go from CEncabezado to the boxes and totals, while each change of line refreshes the row
 * under the grid. Keys and double clicks end in the same two helpers, the stock popup and the item
 * search, and whatever they don't take goes to TConsultaVenta.
 */
#include "sales/consremision.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

namespace remisiones_venta {

namespace {

// Handed to the registry as a function, not as a finished value. The callbacks set near the end
// capture nothing and use the global fdmfact, so that module has to exist when they are called,
// not when this runs.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 32;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsremision");
    d.clase_impresion = QStringLiteral("Tfimprremision");
    d.tabla = QStringLiteral("REMISIONES_VENTA");
    d.tabla_detalle = QStringLiteral("REMISIONES_VENTA_DETALLE");
    d.conjunto = QStringLiteral("CRemision");
    d.conjunto_detalle = QStringLiteral("CRemisionDet");
    d.proveedor = QStringLiteral("TRemision");
    d.proveedor_detalle = QStringLiteral("TRemisionDet");
    // The cab and det members map a role to a column name, so that shared code can ask for the
    // item or the quantity without knowing this table's prefix. A column renamed in the database
    // has to be changed here and also in the literals the screen's own methods use.
    d.cab.id = QStringLiteral("REVT_ID");
    d.cab.numero = QStringLiteral("REVT_NUMERO");
    d.cab.fecha = QStringLiteral("REVT_FECHA");
    d.cab.usuario = QStringLiteral("REVT_USUARIO");
    d.cab.anulado = QStringLiteral("REVT_ANULADO");
    d.cab.transmitido = QStringLiteral("REVT_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.concepto = QStringLiteral("REVT_CONC");
    d.cab.referencia = QStringLiteral("REVT_REFERENCIA");
    d.cab.tercero = QStringLiteral("REVT_NOMTERC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("REVT_OBS");
    // muestre_peso and muestre_utilidad read articulo, unidad and cantidad through these roles, so
    // their columns must stay in columnas_detalle even when the grid doesn't show them, as with
    // ARTI_COD.
    d.det.item = QStringLiteral("RVDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("RVDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("RVDE_CANT");
    d.det.anulado = QStringLiteral("RVDE_ANULADO");
    d.det.transmitido = QStringLiteral("RVDE_TRANSMIT");
    d.det.factor = QStringLiteral("RVDE_FACTOR");
    d.det.lote = QStringLiteral("RVDE_LOTE");
    d.det.unidad = QStringLiteral("RVDE_UNIDAD");
    d.det.iva_porc = QStringLiteral("RVDE_IVAPORC");
    d.det.iva_monto = QStringLiteral("RVDE_IVAMONTO");
    d.det.total = QStringLiteral("RVDE_TOTAL");
    // The grid's columns in the order shown; the net price is the price less the line's discount
    // percentage, worked out here and never stored (the product before the division: a percentage of
    // two decimals over 100 would keep only two and drop its half points).
    d.columnas_detalle = {
        QStringLiteral("RVDE_CODBAR"), QStringLiteral("BODE_COD"), QStringLiteral("RVDE_CANT"), QStringLiteral("RVDE_UNIDAD"),
        QStringLiteral("RVDE_CAJAS"), QStringLiteral("RVDE_FACTOR"), QStringLiteral("RVDE_LOTE"),
        QStringLiteral("(select LIPR_NOM from LISTA_PRECIOS L where L.LIPR_COD = REMISIONES_VENTA_DETALLE.LIPR_COD) LISTA"),
        QStringLiteral("RVDE_PRUNIT"), QStringLiteral("RVDE_DTOPORC"),
        QStringLiteral("cast(RVDE_PRUNIT - RVDE_PRUNIT * coalesce(RVDE_DTOPORC, 0) / 100 as numeric(15,2)) PRNETO"),
        QStringLiteral("RVDE_IVAMONTO"), QStringLiteral("RVDE_CONSUMO"), QStringLiteral("RVDE_TOTAL"), QStringLiteral("REVT_ID"),
        QStringLiteral("RVDE_ITEM"), QStringLiteral("ARTI_COD"), QStringLiteral("RVDE_DESC"), QStringLiteral("RVDE_IVAPORC"),
        QStringLiteral("RVDE_DTOMONTO"), QStringLiteral("RVDE_REFERENCIA"), QStringLiteral("RVDE_OBS"), QStringLiteral("RVDE_ANULADO"),
        QStringLiteral("RVDE_TRANSMIT")};
    // PRNETO is the alias of the calculated column above, not a stored field: a price of 10000.00
    // with 12.5 percent off gives 8750.00. The alias has to match here, in the captions, in the
    // number format and in the constructor's column list.
    d.montos_dos_decimales = {QStringLiteral("RVDE_PRUNIT"), QStringLiteral("RVDE_IVAMONTO"), QStringLiteral("RVDE_CONSUMO"),
                              QStringLiteral("RVDE_TOTAL"), QStringLiteral("PRNETO")};
    // Its currency and rate, shown in the header (its consultation offers no view in that currency).
    d.moneda.moneda = QStringLiteral("REVT_MONEDA");
    // TConsultaVenta fills the currency and rate boxes from these two names and skips a box whose
    // name is empty.
    d.moneda.trm = QStringLiteral("REVT_TRM");
    // Posted later from the consultation: the sales interface of its prefix and the billing module's
    // posting of remissions.
    d.contable = {32, "CONTABIL_REMICLIE", true, nullptr};
    d.interfaz = ModuloInterfaz::Ventas;
    d.contabilizacion_posterior = true;
    // Its stock movement is copied into the stock company as an exit ("Replicar Inv.", sales/replica_ventas).
    d.replica = u'R';
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.consultar = 31;
    d.vocabulario.titulo = QStringLiteral("Consulta de remisiones a clientes");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de remisiones a clientes");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la resmisión a consultar");
    d.vocabulario.exportacion_consulta = QStringLiteral("remision");
    d.vocabulario.sustantivo = QStringLiteral("remisión");
    // Returns a reference to the slot, not a copy, so the family code can both read the id and
    // clear it in the data module.
    d.ranura = []() -> QString & { return fdmfact->id_remision; };
    d.ranura_impresion = []() -> QString & { return fdmfact->id_remision_impresion; };
    // The type is fixed here, so the caller passes only the prefix and whether to choose.
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmfact->abre_interfaz(32, prefijo, elegir); };
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmfact->contabilice_remiclie(id, interfaz, fecha); };
    return d;
}

}  // namespace

// The one way to reach the definition: the number passed must equal d.tipo, since the kind is
// looked up by it and defina supplies its contents.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(32, defina); }

// Called only for its effect; the returned reference is dropped.
void registre_documento_remision() { definicion(); }

}  // namespace remisiones_venta

namespace {
// Used for quantities as well as money, so a quantity also shows two decimals.
const QString kFormatoRemision = QStringLiteral("#,###.00");
}

// === creation ====================================================================================

Tfconsremision::Tfconsremision(QWidget *parent)
    : TConsultaVenta(remisiones_venta::definicion(), {"PRNETO", "RVDE_REFERENCIA", "REVT_IVAINC"}, parent)
{
    // Each block is inserted just before the last item of the main layout, so the order of these
    // calls is the order on screen: the "Ref:" row, the totals, then the weight and profit panels.
    cree_encabezado();
    cree_totales();
    // The labels come back in the order of this list, and the at() calls below depend on it. A new
    // entry belongs at the end, or those positions must be renumbered.
    const QList<QLabel *> detalle = cree_paneles({{"LbDetReferencia", "Referencia: ", "RVDE_REFERENCIA"},
                                                  {"LbDetObs", "Observaciones: ", "RVDE_OBS"},
                                                  {"LbDetLote", "Lote: ", "RVDE_LOTE"}});
    LbDetReferencia = detalle.at(0);
    LbDetObs = detalle.at(1);
    LbDetLote = detalle.at(2);
    // Connected after cree_encabezado because linea_actual writes to EdBarras without testing it,
    // and before termine_creacion so that no row change from there on is missed.
    connect(CDetalle, &db::ClientDataSet::currentRowChanged, this, [this] { linea_actual(); });
    termine_creacion();
    // F8 is the line item's stock here, not the crossings.
    BtCruces->hide();
}

Tfconsremision::~Tfconsremision() = default;

// Fills rows 3 to 7 of the header grid, with a caption in column 0 or 2 and its box in the next
// one. The boxes are created in reading order because Qt's default tab order follows creation.
void Tfconsremision::cree_encabezado()
{
    QGridLayout *g = rejilla_encabezado();
    EdNit = caja_lectura(this, QStringLiteral("EdNit"));
    EdSucursal = caja_lectura(this, QStringLiteral("EdSucursal"));
    EdVendedor = caja_lectura(this, QStringLiteral("EdVendedor"));
    EdPuntoVenta = caja_lectura(this, QStringLiteral("EdPuntoVenta"));
    EdFactura = caja_lectura(this, QStringLiteral("EdFactura"));
    EdPedido = caja_lectura(this, QStringLiteral("EdPedido"));
    EdCotizacion = caja_lectura(this, QStringLiteral("EdCotizacion"));
    // Creates LbMoneda and FiMoneda, which are added to the grid further down; before this call
    // both are still null.
    cree_moneda();
    EdDespacho = caja_lectura(this, QStringLiteral("EdDespacho"));
    EdTransportador = caja_lectura(this, QStringLiteral("EdTransportador"));
    ChImpuestos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    ChImpuestos->setObjectName(QStringLiteral("ChImpuestos"));
    // Disabled, so the clerk can't toggle it; muestre_encabezado_propio still sets its mark from
    // the header.
    ChImpuestos->setEnabled(false);
    par_encabezado(3, 0, QStringLiteral("NIT:"), EdNit);
    par_encabezado(3, 2, QStringLiteral("Sucursal:"), EdSucursal);
    par_encabezado(4, 0, QStringLiteral("Vendedor:"), EdVendedor);
    par_encabezado(4, 2, QStringLiteral("Punto de venta:"), EdPuntoVenta);
    par_encabezado(5, 0, QStringLiteral("Factura:"), EdFactura);
    // Three widgets share one grid cell here, which keeps order and quotation on a single row.
    par_encabezado(5, 2, QStringLiteral("Pedido:"), en_fila({EdPedido, etiqueta(QStringLiteral("Cotización:")), EdCotizacion}));
    // Placed by hand, not through par_encabezado, because the caption must be the LbMoneda that
    // lea_configuracion shows or hides together with its row.
    g->addWidget(LbMoneda, 6, 0);
    g->addWidget(FiMoneda, 6, 1);
    g->addWidget(ChImpuestos, 6, 3);
    par_encabezado(7, 0, QStringLiteral("Despachar a"), EdDespacho);
    par_encabezado(7, 2, QStringLiteral("Transportador:"), EdTransportador);

    // "Ref:": the current line's bar code, under the lines.
    EdBarras = caja_lectura(this, QStringLiteral("EdBarras"));
    // Keeps the box out of the tab order and stops a click from taking the focus away from the
    // lines.
    EdBarras->setFocusPolicy(Qt::NoFocus);
    auto *actual = new QHBoxLayout;
    actual->addWidget(etiqueta(QStringLiteral("Ref:")));
    actual->addWidget(EdBarras, 1);
    auto *teclas = new QLabel(QStringLiteral("F8: Existencias   F9: Artículos"), this);
    teclas->setObjectName(QStringLiteral("LbTeclasLinea"));
    actual->addWidget(teclas);
    capa_principal()->insertLayout(capa_principal()->count() - 1, actual);
}

// Only builds the empty labels; the figures arrive with each header in muestre_encabezado_propio.
void Tfconsremision::cree_totales()
{
    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("PnTotales"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(marco);
    l->setContentsMargins(4, 2, 4, 2);
    // Adds a caption and a right-aligned figure to the row and returns the figure. The minimum
    // width keeps the row from shifting between small and large amounts.
    auto cifra = [&](const char *nombre, const QString &titulo) {
        l->addWidget(new QLabel(titulo, marco));
        auto *c = new QLabel(marco);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setMinimumWidth(90);
        l->addWidget(c);
        return c;
    };
    // The stretch goes in before the figures, which pushes all three to the right edge.
    l->addStretch(1);
    LbSubtotal = cifra("LbSubtotal", QStringLiteral("Subtotal:"));
    LbIva = cifra("LbIva", QStringLiteral("I.V.A.:"));
    LbTotal = cifra("LbTotal", QStringLiteral("Total:"));
    capa_principal()->insertWidget(capa_principal()->count() - 1, marco);
}

// === configuration ===============================================================================

void Tfconsremision::lea_configuracion()
{
    // Only the exact text "SI" turns an option on; an empty value or any other spelling counts as
    // off.
    auto si = [](const char *modulo, const char *categoria, const char *propiedad) {
        return fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)) ==
               QLatin1String("SI");
    };
    mostrar_moneda_ = si("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA");
    // This member belongs to this class and hides the one of the same name that TConsultaVenta
    // reads in its constructor. The grid's warehouse column follows this one, while
    // bodega_en_lineas follows the other.
    bodega_item_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM");
    cajas_ = si("FACTURACION", "DOCUMENTOS", "PREGUNTAR NUMERO DE CAJAS POR ITEM");
    factor_ = si("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA FACTOR CANTIDAD EN DOCUMENTOS");
    lote_ = si("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM");
    descuento_item_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR DESCUENTOS POR ITEM");
    ocultar_consumo_ = si("FACTURACION", "FACTURAS", "OCULTAR IMPUESTO AL CONSUMO EN ARTICULOS");
    // Needs the widgets of cree_encabezado. Caption and row are switched together, or "Moneda:"
    // would stand alone beside an empty cell.
    FiMoneda->setVisible(mostrar_moneda_);
    LbMoneda->setVisible(mostrar_moneda_);
}

// Works in three passes: captions for the columns that can be seen, the fixed list of hidden ones,
// and the columns that depend on the configuration. It changes only the presentation of the
// fields, so a hidden one can still be read by name.
void Tfconsremision::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"RVDE_CODBAR", "Artículo"},      {"BODE_COD", "Bod."},        {"RVDE_CANT", "Cantidad"},
                              {"RVDE_UNIDAD", "Unidad"},        {"RVDE_CAJAS", "Cajas"},     {"RVDE_FACTOR", "Factor"},
                              {"RVDE_LOTE", "Lote"},            {"LISTA", "Lista"},          {"RVDE_PRUNIT", "Pr.Unitario"},
                              {"RVDE_DTOPORC", "Dto%"},         {"PRNETO", "Pr. Neto"},      {"RVDE_IVAMONTO", "I.V.A."},
                              {"RVDE_CONSUMO", "Consumo"},      {"RVDE_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden but in use: ARTI_COD feeds the stock popup and the bar code, RVDE_DESC the
    // description box, RVDE_REFERENCIA and RVDE_OBS the detail panel.
    for (const char *oculto : {"REVT_ID", "RVDE_ITEM", "ARTI_COD", "RVDE_DESC", "RVDE_IVAPORC", "RVDE_DTOMONTO", "RVDE_REFERENCIA",
                               "RVDE_OBS", "RVDE_ANULADO", "RVDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    auto visible = [this](const char *campo, bool si) { CDetalle->setFieldVisible(QString::fromLatin1(campo), si); };
    visible("BODE_COD", bodega_item_);
    visible("RVDE_CAJAS", cajas_);
    visible("RVDE_FACTOR", factor_);
    visible("RVDE_LOTE", lote_);
    visible("RVDE_DTOPORC", descuento_item_);
    // The option says to hide, hence the negation: "SI" removes the column and anything else
    // leaves it in the grid.
    visible("RVDE_CONSUMO", !ocultar_consumo_);
}

void Tfconsremision::configure_rejilla()
{
    // The discount percentage and the factor are left out and keep the grid's default format.
    for (const char *c : {"RVDE_CANT", "RVDE_PRUNIT", "PRNETO", "RVDE_IVAMONTO", "RVDE_CONSUMO", "RVDE_TOTAL"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormatoRemision);
    DgDetalle->setStretchColumn(QStringLiteral("RVDE_CODBAR"));
}

// === the remission shown =========================================================================

void Tfconsremision::muestre_encabezado_propio()
{
    // The base fills the currency and rate boxes, so this screen deals only with its own.
    TConsultaVenta::muestre_encabezado_propio();
    // Two readers of the same header: t gives trimmed text for the boxes, v the untouched value
    // for query parameters and amounts.
    auto t = [this](const char *c) { return CEncabezado->text(QString::fromLatin1(c)).trimmed(); };
    auto v = [this](const char *c) { return CEncabezado->value(QString::fromLatin1(c)); };
    EdNit->setText(t("TERC_NIT"));
    EdSucursal->setText(t("REVT_SUCURSAL"));
    // The header stores only the codes of seller and point of sale; their names are looked up for
    // each document shown.
    EdVendedor->setText(nombre_de(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"), v("VEND_COD")));
    EdPuntoVenta->setText(nombre_de(QStringLiteral("select PTVT_NOM from PUNTO_VENTA where PTVT_ID = ?"), v("PTVT_ID")));
    EdFactura->setText(t("REVT_FACTURA"));
    EdPedido->setText(t("REVT_PEDIDO"));
    EdCotizacion->setText(t("REVT_COTIZACI"));
    ChImpuestos->setChecked(t("REVT_IVAINC") == QLatin1String("S"));
    EdDespacho->setText(t("REVT_DESPACHO"));
    EdTransportador->setText(t("REVT_TRANSP"));
    // After setText the cursor stands at the end, and a long name would show only its tail; moving
    // it to 0 shows the beginning.
    for (QLineEdit *e : {EdVendedor, EdPuntoVenta, EdDespacho, EdTransportador})
        e->setCursorPosition(0);
    // The subtotal is derived, not read: a total of 119000.00 with VAT of 19000.00 gives
    // 100000.00. A null amount counts as zero, so without VAT the subtotal equals the total.
    const db::Decimal total = db::toDecimalOrZero(v("REVT_TOTAL"));
    const db::Decimal iva = db::toDecimalOrZero(v("REVT_IVAMONTO"));
    subtotal_ = total - iva;
    LbSubtotal->setText(monto(subtotal_));
    LbIva->setText(monto(iva));
    LbTotal->setText(monto(total));
}

QString Tfconsremision::texto_pie() const { return pie_lineas("RVDE_CONSUMO", "RVDE_CAJAS"); }

// === keys of the lines ===========================================================================

bool Tfconsremision::tecla_propia(int key)
{
    // True means the key was taken. F8 and F9 count as taken even when the helper finds no line or
    // no open document and does nothing, so they never reach the base class.
    switch (key) {
    case Qt::Key_F8:
        existencias_linea(true);
        return true;
    case Qt::Key_F9:
        busque_item();
        return true;
    default:
        return TConsultaVenta::tecla_propia(key);
    }
}

// The item's column opens the item search; the warehouse's and the quantity's the stock popup of the
// line's item (without handing the warehouse); any other the line's detail.
void Tfconsremision::doble_clic_linea(const QString &columna)
{
    if (columna == QLatin1String("RVDE_CODBAR"))
        busque_item();
    else if (columna == QLatin1String("BODE_COD") || columna == QLatin1String("RVDE_CANT"))
        existencias_linea(false);
    else
        TConsultaVenta::doble_clic_linea(columna);
}

// con_bodega tells the popup whether it also gets the line's warehouse: F8 passes true, the double
// click false.
void Tfconsremision::existencias_linea(bool con_bodega)
{
    // The order matters: the item code is read only once the document is open and a line is
    // current. A line without an item code opens nothing.
    if (!abierta() || CDetalle->currentRow() < 0 || CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty())
        return;
    abra_existencias(con_bodega);
}

void Tfconsremision::busque_item()
{
    if (!abierta())
        return;
    // The flag lives in the shared data module, so it is set just before the search and doesn't
    // depend on what another screen left there.
    fdm->modo_consulta = false;
    busque_articulo();
}

// On every move to another line "Ref:" shows the item's bar code (its code when it has none).
void Tfconsremision::linea_actual()
{
    // Also runs when the set is closed or has no current row; articulo then stays empty and "Ref:"
    // is cleared.
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    const QString articulo = hay ? CDetalle->text(QStringLiteral("ARTI_COD")).trimmed() : QString();
    QString barras;
    // barras is an output argument and starts empty, so without the item module, or for an item
    // with no bar code, the line below falls back to the item code.
    if (!articulo.isEmpty() && fdmArt)
        fdmArt->barras_articulo(articulo, barras);
    EdBarras->setText(barras.isEmpty() ? articulo : barras);
    if (hay)
        EdDescripcion->setText(CDetalle->text(QStringLiteral("RVDE_DESC")));
}
