/*
 * Describes the sales return (type 33) to the shared document code and builds the screen that
 * consults one. The definition gathers table and column names, the access option and the callbacks
 * into fdmfact, and the screen's base class is constructed from it. The constructor creates the
 * header boxes, the totals panel and the detail panels; lea_configuracion turns the company's
 * settings into flags and hides rows, and the column set-up and the totals read those flags. For
 * the return on screen, muestre_encabezado_propio fills the boxes from the header row and ends by
 * calling calcule_totales.
 */
#include "sales/consdevolucion.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace devoluciones_venta {

namespace {

// Fills the definition field by field: tables and datasets, the header's columns (cab), the lines'
// columns (det), the grid's query, posting, access, wording and callbacks. The column names are
// plain text used in queries and dataset lookups, so a misspelt one shows up only at run time.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 33;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsdevolucion");
    d.clase_impresion = QStringLiteral("Tfimprdevolucion");
    d.tabla = QStringLiteral("DEVOLUCIONES_VENTAS");
    d.tabla_detalle = QStringLiteral("DEVOLUCIONES_VENTAS_DETALLE");
    d.conjunto = QStringLiteral("CFactura");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TDevolucion");
    d.proveedor_detalle = QStringLiteral("TDevolucionDet");
    d.cab.id = QStringLiteral("DEVT_ID");
    d.cab.numero = QStringLiteral("DEVT_NUMERO");
    d.cab.fecha = QStringLiteral("DEVT_FECHA");
    d.cab.usuario = QStringLiteral("DEVT_USUARIO");
    d.cab.anulado = QStringLiteral("DEVT_ANULADO");
    d.cab.transmitido = QStringLiteral("DEVT_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.tercero = QStringLiteral("DEVT_NOMTERC");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("DEVT_OBS");
    d.det.item = QStringLiteral("DVDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("DVDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("DVDE_CANT");
    d.det.anulado = QStringLiteral("DVDE_ANULADO");
    d.det.transmitido = QStringLiteral("DVDE_TRANSMIT");
    d.det.factor = QStringLiteral("DVDE_FACTOR");
    d.det.lote = QStringLiteral("DVDE_LOTE");
    d.det.unidad = QStringLiteral("DVDE_UNIDAD");
    d.det.iva_porc = QStringLiteral("DVDE_IVAPORC");
    d.det.iva_monto = QStringLiteral("DVDE_IVAMONTO");
    d.det.total = QStringLiteral("DVDE_TOTAL");
    // The grid's columns in the order shown. The net price is the price less the line's discount
    // percentage, to four decimals (the product rounded to cents before the division by 100 is exact
    // there), worked out here and never stored; a text line (reference ".t") keeps it but shows neither
    // VAT nor total.
    d.columnas_detalle = {
        QStringLiteral("DVDE_CODBAR"), QStringLiteral("BODE_COD"), QStringLiteral("DVDE_CANT"), QStringLiteral("DVDE_UNIDAD"),
        QStringLiteral("DVDE_FACTOR"), QStringLiteral("DVDE_LOTE"), QStringLiteral("DVDE_PRUNIT"), QStringLiteral("DVDE_DTOPORC"),
        QStringLiteral("cast(round(DVDE_PRUNIT * (100 - coalesce(DVDE_DTOPORC, 0)), 2) / 100 as numeric(18,4)) PRNETO"),
        QStringLiteral("DVDE_DTO1"), QStringLiteral("DVDE_DTO2"), QStringLiteral("DVDE_DTO3"),
        QStringLiteral("iif(DVDE_REFERENCIA = '.t', 0, DVDE_IVAMONTO) DVDE_IVAMONTO"), QStringLiteral("DVDE_CONSUMO"),
        QStringLiteral("iif(DVDE_REFERENCIA = '.t', 0, DVDE_TOTAL) DVDE_TOTAL"),
        QStringLiteral("(select MODV_NOM from MOTIVO_DEVOLUCION M where M.MODV_ID = DEVOLUCIONES_VENTAS_DETALLE.DVDE_MOTIVO) MOTIVO"),
        QStringLiteral("DEVT_ID"), QStringLiteral("DVDE_ITEM"), QStringLiteral("ARTI_COD"), QStringLiteral("DVDE_DESC"),
        QStringLiteral("DVDE_REFERENCIA"), QStringLiteral("DVDE_IVAPORC"), QStringLiteral("DVDE_DTOMONTO"), QStringLiteral("DVDE_INACM"),
        QStringLiteral("DVDE_OBS"), QStringLiteral("DVDE_ANULADO"), QStringLiteral("DVDE_TRANSMIT"),
        QStringLiteral("(select BODE_NOM from BODEGA B where B.BODE_COD = DEVOLUCIONES_VENTAS_DETALLE.BODE_COD) BODE_NOM")};
    // PRNETO is left out because it is worked out to four decimals. A price of 333.33 less 15 % is
    // 333.33 * 85 = 28333.05, and divided by 100 that gives 283.3305.
    d.montos_dos_decimales = {QStringLiteral("DVDE_PRUNIT"), QStringLiteral("DVDE_IVAMONTO"), QStringLiteral("DVDE_CONSUMO"),
                              QStringLiteral("DVDE_TOTAL")};
    // Its rate, shown in the header as "Tasa cambio:" (no currency column, no view in another currency).
    d.moneda.trm = QStringLiteral("DEVT_TRM");
    // The position in this list matters: the constructor takes the first entry as CDocrela through
    // filas_consulta(0).
    d.filas_consulta = {{QStringLiteral("CDocrela"), QStringLiteral("DEVOLUCIONES_VENTAS_DOCRELA"), QStringLiteral("DEVT_ID"),
                         QStringLiteral("DVDR_TIPOREL, DVDR_IDREL")}};
    // Posted later from the consultation: the sales interface of its prefix (a choice among several)
    // and the billing module's posting of returns, both books.
    d.contable = {33, "CONTABIL_DEVOLCLI", true, nullptr};
    d.interfaz = ModuloInterfaz::Ventas;
    d.contabilizacion_posterior = true;
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.consultar = 41;
    d.vocabulario.titulo = QStringLiteral("Consulta de devolución en ventas");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de devolución en ventas");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la devolución a consultar");
    d.vocabulario.exportacion_consulta = QStringLiteral("devolucion");
    d.vocabulario.sustantivo = QStringLiteral("devolución");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Artículo:");
    // Its stock movement is copied into the stock company as an entry ("Replicar Inv.", sales/replica_ventas).
    d.replica = u'D';
    // Returning a reference lets the shared code both read and set the id held in fdmfact. The
    // lambda reaches fdmfact when it is called, so the module has to exist then, not when the
    // definition is built.
    d.ranura = []() -> QString & { return fdmfact->id_devolucion; };
    d.ranura_impresion = []() -> QString & { return fdmfact->id_devolucion_impresion; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmfact->abre_interfaz(33, prefijo, elegir); };
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmfact->contabilice_devolucion(id, interfaz, fecha); };
    return d;
}

}  // namespace

// Hands the registry the type and the function that builds the definition. Callers receive a
// reference, not a copy of their own.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(33, defina); }

// The returned reference is dropped: the call is made for the registration alone.
void registre_documento_devolucion() { definicion(); }

}  // namespace devoluciones_venta

namespace {
const QString kFormatoDevolucion = QStringLiteral("#,###.00");
}

// === creation ====================================================================================

Tfconsdevolucion::Tfconsdevolucion(QWidget *parent)
    : TConsultaVenta(devoluciones_venta::definicion(), {"PRNETO", "DVDE_REFERENCIA", "DEVT_IVAINC", "DVDE_DESC"}, parent)
{
    // The return has no weight box; Esc hides the line detail before it closes the screen.
    con_peso_ = false;
    esc_oculta_detalle_ = true;
    // The widgets come before termine_creacion because lea_configuracion,
    // muestre_encabezado_propio and calcule_totales use them without testing for null.
    cree_encabezado();
    cree_totales();
    // The labels are taken by position, so the indexes below must follow this list whenever a
    // panel is added or moved.
    const QList<QLabel *> detalle = cree_paneles({{"LbDetBodega", "Bodega: ", "BODE_NOM"},
                                                  {"LbDetReferencia", "Referencia: ", "DVDE_REFERENCIA"},
                                                  {"LbDetObs", "Observaciones: ", "DVDE_OBS"},
                                                  {"LbDetLote", "Lote: ", "DVDE_LOTE"}});
    LbDetBodega = detalle.at(0);
    LbDetReferencia = detalle.at(1);
    LbDetObs = detalle.at(2);
    LbDetLote = detalle.at(3);
    CDocrela = filas_consulta(0);
    termine_creacion();
}

Tfconsdevolucion::~Tfconsdevolucion() = default;

void Tfconsdevolucion::cree_encabezado()
{
    QGridLayout *g = rejilla_encabezado();
    // Makes a check box that only displays a flag of the document: it is disabled, so the user
    // cannot change it.
    auto marca = [this](const QString &titulo, const char *nombre) {
        auto *c = new QCheckBox(titulo, this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEnabled(false);
        return c;
    };
    EdNit = caja_lectura(this, QStringLiteral("EdNit"));
    EdSucursal = caja_lectura(this, QStringLiteral("EdSucursal"));
    EdVendedor = caja_lectura(this, QStringLiteral("EdVendedor"));
    EdPuntoVenta = caja_lectura(this, QStringLiteral("EdPuntoVenta"));
    EdFactura = caja_lectura(this, QStringLiteral("EdFactura"));
    EdRemision = caja_lectura(this, QStringLiteral("EdRemision"));
    EdMotivo = caja_lectura(this, QStringLiteral("EdMotivo"));
    // The shared rate box (TConsultaVenta::EdTrm, filled from the document), in its own row.
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    ChImpuestos = marca(QStringLiteral("Imptos incluídos"), "ChImpuestos");
    ChAplicacion = marca(QStringLiteral("Aplicación"), "ChAplicacion");
    ChEgreso = marca(QStringLiteral("Egreso"), "ChEgreso");
    ChBonoPago = marca(QStringLiteral("Bono Pago"), "ChBonoPago");
    // The concept's and the reference's places (a return has neither): the customer's NIT and branch.
    par_encabezado(1, 0, QStringLiteral("NIT:"), EdNit);
    par_encabezado(2, 0, QStringLiteral("Sucursal:"), EdSucursal);
    par_encabezado(2, 2, QStringLiteral("Motivo:"), EdMotivo);
    par_encabezado(3, 0, QStringLiteral("Vendedor:"), EdVendedor);
    par_encabezado(3, 2, QStringLiteral("Punto de venta:"), EdPuntoVenta);
    par_encabezado(4, 0, QStringLiteral("Factura:"), EdFactura);
    par_encabezado(4, 2, QStringLiteral("Remisión:"), EdRemision);
    // Label and box share one row widget, so lea_configuracion can hide both with a single call.
    // It fills columns 0 and 1 of row 5, and the flags take columns 2 and 3.
    FiTrm = en_fila({etiqueta(QStringLiteral("Tasa cambio:")), EdTrm});
    g->addWidget(FiTrm, 5, 0, 1, 2);
    g->addWidget(en_fila({ChImpuestos, ChAplicacion, ChEgreso, ChBonoPago}), 5, 2, 1, 2);
    // "Ref:" of the current line, under the lines.
    cree_referencia_linea();
}

// Builds the totals panel with empty figures, which calcule_totales fills later. The labels are
// created first and then placed by row and column, so a figure can be moved in the grid without
// touching the calculation.
void Tfconsdevolucion::cree_totales()
{
    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("PnTotales"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(marco);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    auto lb = [this](const char *nombre) { return cifra(this, nombre); };
    // A figure with its percentage before it.
    auto con_porcentaje = [&](const QString &titulo, QLabel *porc, QLabel *figura) {
        porc->setMinimumWidth(50);
        QWidget *w = pieza(marco, titulo, figura);
        // The cast is not checked at run time, so it holds only while pieza gives its widget a box
        // layout. Index 2 likewise depends on the order in which pieza adds its items.
        static_cast<QBoxLayout *>(w->layout())->insertWidget(2, porc);
        return w;
    };
    LbSubtotal = lb("LbSubtotal");
    LbDescuento = lb("LbDescuento");
    LbDescuentoPorc = lb("LbDescuentoPorc");
    LbAdicional = lb("LbAdicional");
    LbIva = lb("LbIva");
    LbExtra = lb("LbExtra");
    LbTotal = lb("LbTotal");
    LbRetFuente = lb("LbRetFuente");
    LbRetFuentePorc = lb("LbRetFuentePorc");
    LbRetIva = lb("LbRetIva");
    LbRetIvaPorc = lb("LbRetIvaPorc");
    LbRetIca = lb("LbRetIca");
    LbRetIcaPorc = lb("LbRetIcaPorc");
    LbRetCree = lb("LbRetCree");
    LbRetCreePorc = lb("LbRetCreePorc");
    LbNeto = lb("LbNeto");
    LbConsumoNal = lb("LbConsumoNal");
    LbDecreto = lb("LbDecreto");

    g->addWidget(pieza(marco, QStringLiteral("Suma Mercancía"), LbSubtotal), 0, 0);
    g->addWidget(con_porcentaje(QStringLiteral("Descuento"), LbDescuentoPorc, LbDescuento), 1, 0);
    g->addWidget(pieza(marco, QStringLiteral("Valor Adicional"), LbAdicional), 2, 0);
    // The national consumption tax the lines carry, beside the subtotal it is taken from.
    FiConsumoNal = pieza(marco, QStringLiteral("I. Nal al consumo:"), LbConsumoNal);
    g->addWidget(FiConsumoNal, 0, 1);
    // Kept in a member, like FiConsumoNal above, so that lea_configuracion can hide the title
    // together with the figure.
    FiDecreto = pieza(marco, QStringLiteral("Decreto 2799:"), LbDecreto);
    g->addWidget(FiDecreto, 1, 1);
    g->addWidget(pieza(marco, QStringLiteral("I. V. A."), LbIva), 0, 2);
    g->addWidget(pieza(marco, QStringLiteral("Valor Extra"), LbExtra), 1, 2);
    g->addWidget(pieza(marco, QStringLiteral("T O T A L"), LbTotal), 2, 2);
    g->addWidget(con_porcentaje(QStringLiteral("Ret. Fuente"), LbRetFuentePorc, LbRetFuente), 0, 3);
    g->addWidget(con_porcentaje(QStringLiteral("Ret. I.V.A."), LbRetIvaPorc, LbRetIva), 1, 3);
    g->addWidget(con_porcentaje(QStringLiteral("Ret. ICA"), LbRetIcaPorc, LbRetIca), 2, 3);
    g->addWidget(con_porcentaje(QStringLiteral("Ret. CREE"), LbRetCreePorc, LbRetCree), 0, 4);
    // Row 2 puts the net amount on the same line as the total it is derived from.
    g->addWidget(pieza(marco, QStringLiteral("Neto a pagar"), LbNeto), 2, 4);
    // Inserting at count() - 1 places the panel just before the last item of the main layout,
    // which stays at the bottom. An empty layout would give -1, which Qt takes as "append".
    capa_principal()->insertWidget(capa_principal()->count() - 1, marco);
}

// === configuration ===============================================================================

void Tfconsdevolucion::lea_configuracion()
{
    // Each setting is found by its module, section and key text, so these strings must match the
    // stored ones exactly.
    lote_ = configurado("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM");
    factor_ = configurado("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA FACTOR CANTIDAD EN DOCUMENTOS");
    descuento_item_ = configurado("FACTURACION", "DOCUMENTOS", "PERMITIR DESCUENTOS POR ITEM");
    ocultar_consumo_ = configurado("FACTURACION", "FACTURAS", "OCULTAR IMPUESTO AL CONSUMO EN ARTICULOS");
    mostrar_trm_ = configurado("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA");
    descuentos_adicionales_ = configurado("FACTURACION", "FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES");
    decreto_ = configurado("FACTURACION", "FACTURAS", "DESCONTAR IVA DE PRODUCTOS DECRETO 2799");
    // This flag does more than show a row: it also makes calcule_totales add up the tax of the
    // lines and take it out of the subtotal.
    consumo_nal_resp_ = configurado("FACTURACION", "ARTICULOS", "RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO");
    // Only the rows are hidden here. Their labels are still filled for each return, so showing a
    // row needs no further work.
    FiTrm->setVisible(mostrar_trm_);
    FiDecreto->setVisible(decreto_);
    FiConsumoNal->setVisible(consumo_nal_resp_);
}

void Tfconsdevolucion::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    // The titles go through fromUtf8 because some carry accents, as in "Artículo"; the field names
    // are plain ASCII, for which fromLatin1 is enough.
    const Titulo titulos[] = {{"DVDE_CODBAR", "Artículo"},    {"BODE_COD", "Bodega"},       {"DVDE_CANT", "Cant"},
                              {"DVDE_UNIDAD", "Unidad"},      {"DVDE_FACTOR", "Factor"},    {"DVDE_LOTE", "Lote"},
                              {"DVDE_PRUNIT", "Vr.Unitario"}, {"DVDE_DTOPORC", "Dto%"},     {"PRNETO", "Pr. Neto"},
                              {"DVDE_DTO1", "Dto1"},          {"DVDE_DTO2", "Dto2"},        {"DVDE_DTO3", "Dto3"},
                              {"DVDE_IVAMONTO", "IVA"},       {"DVDE_CONSUMO", "Consumo"},  {"DVDE_TOTAL", "Total"},
                              {"MOTIVO", "Motivo"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // These fields are hidden but must stay in the query: the detail panels show BODE_NOM,
    // DVDE_REFERENCIA and DVDE_OBS, and the subtotal adds up DVDE_INACM.
    for (const char *oculto : {"DEVT_ID", "DVDE_ITEM", "ARTI_COD", "DVDE_DESC", "DVDE_REFERENCIA", "DVDE_IVAPORC", "DVDE_DTOMONTO",
                               "DVDE_INACM", "DVDE_OBS", "DVDE_ANULADO", "DVDE_TRANSMIT", "BODE_NOM"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    auto visible = [this](const char *campo, bool si) { CDetalle->setFieldVisible(QString::fromLatin1(campo), si); };
    visible("DVDE_LOTE", lote_);
    visible("DVDE_FACTOR", factor_);
    visible("DVDE_DTOPORC", descuento_item_);
    // This setting says "hide" where the others say "show", hence the negation.
    visible("DVDE_CONSUMO", !ocultar_consumo_);
    for (const char *c : {"DVDE_DTO1", "DVDE_DTO2", "DVDE_DTO3"})
        visible(c, descuentos_adicionales_);
}

void Tfconsdevolucion::configure_rejilla()
{
    // PRNETO gets the same two-decimal format as the amounts, although the query works it out to
    // four decimals. DVDE_CONSUMO is formatted even while its column is hidden.
    for (const char *c : {"DVDE_CANT", "DVDE_PRUNIT", "PRNETO", "DVDE_IVAMONTO", "DVDE_CONSUMO", "DVDE_TOTAL"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormatoDevolucion);
    DgDetalle->setStretchColumn(QStringLiteral("DVDE_CODBAR"));
}

// === the return shown ============================================================================

void Tfconsdevolucion::muestre_encabezado_propio()
{
    TConsultaVenta::muestre_encabezado_propio();
    // Trimming matters for the flags as well as for display: a value padded with blanks would not
    // equal "S" in the comparisons below.
    auto t = [this](const char *c) { return CEncabezado->text(QString::fromLatin1(c)).trimmed(); };
    auto v = [this](const char *c) { return CEncabezado->value(QString::fromLatin1(c)); };
    EdNit->setText(t("TERC_NIT"));
    EdSucursal->setText(t("DEVT_SUCURSAL"));
    // The header row holds only codes for the seller, the point of sale and the reason, so each
    // name is looked up in its own table. The branch, invoice and delivery note are shown as the
    // return stores them.
    EdVendedor->setText(nombre_de(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"), v("VEND_COD")));
    EdPuntoVenta->setText(nombre_de(QStringLiteral("select PTVT_NOM from PUNTO_VENTA where PTVT_ID = ?"), v("PTVT_ID")));
    EdFactura->setText(t("DEVT_FACTURA"));
    EdRemision->setText(t("DEVT_REMISION"));
    EdMotivo->setText(nombre_de(QStringLiteral("select MODV_NOM from MOTIVO_DEVOLUCION where MODV_ID = ?"), v("DEVT_MOTIVO")));
    // A box is ticked only when the flag is exactly "S"; an empty value or any other text leaves
    // it clear.
    ChImpuestos->setChecked(t("DEVT_IVAINC") == QLatin1String("S"));
    ChAplicacion->setChecked(t("DEVT_APLICA") == QLatin1String("S"));
    ChEgreso->setChecked(t("DEVT_EGRESO") == QLatin1String("S"));
    ChBonoPago->setChecked(t("DEVT_BONOPAGO") == QLatin1String("S"));
    // setText leaves the cursor at the end, which would show the tail of a name longer than its
    // box; position 0 brings its beginning into view.
    for (QLineEdit *e : {EdVendedor, EdPuntoVenta, EdMotivo})
        e->setCursorPosition(0);
    // The subtotal, consumption tax and net amount are kept in members, so they are worked out
    // again here or they would still be those of the return shown before.
    calcule_totales();
}

// The totals, in fixed-point currency: the goods' subtotal is what the return stores less its extra
// value, VAT and additional value plus its discount (and less the national consumption tax of its lines,
// for a company responsible for it); the net amount is the total less the withholdings the customer made
// (the CREE's only while it withheld it, TConsultaVenta::cree_retenido).
void Tfconsdevolucion::calcule_totales()
{
    // A missing amount counts as zero, so one empty field does not spoil the sums.
    auto c = [this](const char *campo) { return db::toDecimalOrZero(CEncabezado->value(QString::fromLatin1(campo))); };
    auto porc = [](const db::Decimal &p) { return monto(p) + u'%'; };
    const db::Decimal total = c("DEVT_TOTAL");
    // Undoes the way the total was built. Goods of 1000 less a discount of 100, plus VAT of 171,
    // additional 20 and extra 9, make a total of 1100; going back, 1100 - 9 - 171 - 20 + 100 gives
    // 1000.
    subtotal_ = total - c("DEVT_EXTRA") - c("DEVT_IVAMONTO") - c("DEVT_ADICIONAL") + c("DEVT_DTOMONTO");
    // Set to zero before the test, so a company not responsible for the tax shows zero and not a
    // figure from an earlier return.
    consumo_nal_ = db::Decimal(0);
    if (consumo_nal_resp_) {
        // Comes from the lines, not the header, so they must be loaded by now. With 50 of tax in
        // them, a subtotal of 1000 becomes 950.
        consumo_nal_ = suma(QStringLiteral("DVDE_INACM"));
        subtotal_ = subtotal_ - consumo_nal_;
    }
    // With a total of 1100 and withholdings of 25, 30 and 5, the net is 1040. A CREE amount of 4
    // lowers it to 1036, but only when cree_retenido says so.
    neto_ = total - c("DEVT_RTFTEMONTO") - c("DEVT_RTIVAMONTO") - c("DEVT_RTICAMONTO");
    if (cree_retenido())
        neto_ = neto_ - c("DEVT_RTCREEM");

    LbSubtotal->setText(monto(subtotal_));
    LbConsumoNal->setText(monto(consumo_nal_));
    LbDescuentoPorc->setText(porc(c("DEVT_DTOPOR")));
    LbDescuento->setText(monto(c("DEVT_DTOMONTO")));
    LbAdicional->setText(monto(c("DEVT_ADICIONAL")));
    LbIva->setText(monto(c("DEVT_IVAMONTO")));
    LbExtra->setText(monto(c("DEVT_EXTRA")));
    LbTotal->setText(monto(total));
    LbRetFuentePorc->setText(porc(c("DEVT_RTFTEPORC")));
    LbRetFuente->setText(monto(c("DEVT_RTFTEMONTO")));
    LbRetIvaPorc->setText(porc(c("DEVT_RTIVAPORC")));
    LbRetIva->setText(monto(c("DEVT_RTIVAMONTO")));
    LbRetIcaPorc->setText(porc(c("DEVT_RTICAPORC")));
    LbRetIca->setText(monto(c("DEVT_RTICAMONTO")));
    LbRetCreePorc->setText(porc(c("DEVT_RTCREE")));
    // Shown as stored, whether or not cree_retenido let the amount count towards the net.
    LbRetCree->setText(monto(c("DEVT_RTCREEM")));
    LbNeto->setText(monto(neto_));
    // For display only: this amount enters neither subtotal_ nor neto_.
    LbDecreto->setText(monto(c("DEVT_DEC2799")));
}

// The shared pie_lineas writes the footer; the return only tells it which line column holds the
// consumption tax.
QString Tfconsdevolucion::texto_pie() const { return pie_lineas("DVDE_CONSUMO"); }
