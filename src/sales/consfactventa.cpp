/*
 * Describes the sales invoice to the document family as kind 31 and shows one invoice with its
 * lines, totals and cash payments. defina gathers the table, field, search and posting data, and
 * definicion hands them to the TConsultaVenta constructor. The screen's constructor builds the
 * header and totals before termine_creacion, because lea_configuracion hides and renames those
 * widgets while it stores the company's settings as flags. configure_campos turns the flags into
 * visible columns. When an invoice is shown, muestre_encabezado_propio fills the boxes, adjusts
 * the columns to the point of sale and has calcule_totales work out the figures, while
 * linea_actual follows the current line.
 */
#include "sales/consfactventa.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

namespace facturas_venta {

namespace {

// Builds the description by value and touches no database. The names under d.cab are columns of
// FACTURAS and those under d.det columns of FACTURAS_DETALLE; BODE_COD appears in both, so a query
// that joins the two tables has to qualify it.
documentos::Definicion defina()
{
    documentos::Definicion d;
    // The same 31 is repeated in d.contable, in the abra_interfaz lambda and in definicion(); the
    // four must change together, or the registry and the posting would speak of different kinds.
    d.tipo = 31;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsfactventa");
    d.clase_impresion = QStringLiteral("Tfimprfactura");
    d.tabla = QStringLiteral("FACTURAS");
    d.tabla_detalle = QStringLiteral("FACTURAS_DETALLE");
    d.conjunto = QStringLiteral("CFacturas");
    d.conjunto_detalle = QStringLiteral("CFacturasDet");
    d.proveedor = QStringLiteral("TFacturas");
    d.proveedor_detalle = QStringLiteral("TFacturasDet");
    d.cab.id = QStringLiteral("FACT_ID");
    d.cab.numero = QStringLiteral("FACT_NUMERO");
    d.cab.fecha = QStringLiteral("FACT_FECHA");
    d.cab.usuario = QStringLiteral("FACT_USUARIO");
    d.cab.anulado = QStringLiteral("FACT_ANULADO");
    d.cab.transmitido = QStringLiteral("FACT_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.referencia = QStringLiteral("FACT_REFERENCIA");
    d.cab.tercero = QStringLiteral("FACT_NOMCLIENTE");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("FACT_OBS");
    d.det.item = QStringLiteral("FADE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("FADE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("FADE_CANT");
    d.det.anulado = QStringLiteral("FADE_ANULADO");
    d.det.transmitido = QStringLiteral("FADE_TRANSMIT");
    d.det.factor = QStringLiteral("FADE_FACTOR");
    d.det.lote = QStringLiteral("FADE_LOTE");
    d.det.unidad = QStringLiteral("FADE_UNIDAD");
    d.det.iva_porc = QStringLiteral("FADE_IVAPORC");
    d.det.iva_monto = QStringLiteral("FADE_IVAMONTO");
    d.det.total = QStringLiteral("FADE_TOTAL");
    // The grid's columns in the order shown. A text line (reference ".t") shows no VAT and no total;
    // the net price of a line is worked out here, never stored, and a line without quantity has none.
    d.columnas_detalle = {
        QStringLiteral("FADE_CODBAR"), QStringLiteral("FADE_DESC"), QStringLiteral("BODE_COD"), QStringLiteral("FADE_CANT"),
        QStringLiteral("FADE_UNIDAD"), QStringLiteral("FADE_CAJAS"), QStringLiteral("FADE_FACTOR"), QStringLiteral("FADE_LOTE"),
        QStringLiteral("(select LIPR_NOM from LISTA_PRECIOS L where L.LIPR_COD = FACTURAS_DETALLE.LIPR_COD) LISTA"),
        QStringLiteral("FADE_PRUNIT"), QStringLiteral("FADE_DTOPORC"),
        QStringLiteral("cast(iif(FADE_CANT <> 0, FADE_PRUNIT - coalesce(FADE_DTOMONTO, 0) - (coalesce(FADE_DTOM1, 0) + "
                       "coalesce(FADE_DTOM2, 0) + coalesce(FADE_DTOM3, 0)) / FADE_CANT, null) as numeric(15,2)) PRNETO"),
        QStringLiteral("FADE_BASE"), QStringLiteral("FADE_PORCBASE"),
        QStringLiteral("iif(FADE_REFERENCIA = '.t', 0, FADE_IVAMONTO) FADE_IVAMONTO"), QStringLiteral("FADE_CONSUMO"),
        QStringLiteral("iif(FADE_REFERENCIA = '.t', 0, FADE_TOTAL) FADE_TOTAL"), QStringLiteral("FADE_DTO1"),
        QStringLiteral("FADE_DTO2"), QStringLiteral("FADE_DTO3"), QStringLiteral("FACT_ID"), QStringLiteral("FADE_ITEM"),
        QStringLiteral("ARTI_COD"), QStringLiteral("FADE_IVAPORC"), QStringLiteral("FADE_DTOMONTO"), QStringLiteral("FADE_DTOM1"),
        QStringLiteral("FADE_DTOM2"), QStringLiteral("FADE_DTOM3"), QStringLiteral("FADE_INALCM"), QStringLiteral("FADE_REFERENCIA"),
        QStringLiteral("FADE_OBS"), QStringLiteral("FADE_ANULADO"), QStringLiteral("FADE_TRANSMIT"),
        QStringLiteral("(select BODE_NOM from BODEGA B where B.BODE_COD = FACTURAS_DETALLE.BODE_COD) BODE_NOM")};
    // PRNETO is the computed column from the list above. FADE_DTOMONTO is taken off per unit,
    // while FADE_DTOM1 to FADE_DTOM3 are amounts for the whole line and are spread over the
    // quantity first. With price 1000, FADE_DTOMONTO 100, FADE_DTOM1 30 and quantity 10, the net
    // price is 1000 - 100 - 30/10 = 897.00. A null discount counts as zero.
    d.montos_dos_decimales = {QStringLiteral("FADE_PRUNIT"), QStringLiteral("FADE_IVAMONTO"), QStringLiteral("FADE_CONSUMO"),
                              QStringLiteral("FADE_TOTAL"), QStringLiteral("FADE_BASE"), QStringLiteral("PRNETO")};
    // The payments are the first entry, and the screen fetches them by position with
    // filas_consulta(0). A new set of rows belongs after this one, or the payments grid would show
    // the wrong table.
    d.filas_consulta = {{QStringLiteral("CPagos"), QStringLiteral("FACTURAS_CONTADO_PAGO"), QStringLiteral("FCNT_ID"),
                         QStringLiteral("FCPA_ITEM")}};
    d.moneda.moneda = QStringLiteral("FACT_MONEDA");
    d.moneda.trm = QStringLiteral("FACT_TRM");
    d.moneda.montos = {QStringLiteral("FACT_DTOMONTO"), QStringLiteral("FACT_ADICIONAL"), QStringLiteral("FACT_IVAMONTO"),
                       QStringLiteral("FACT_EXTRA"), QStringLiteral("FACT_TOTAL")};
    // PRNETO is listed with the stored amounts because it derives from FADE_PRUNIT and
    // FADE_DTOMONTO: price and net price stand side by side in the grid and have to be in the same
    // currency.
    d.moneda.montos_detalle = {QStringLiteral("FADE_PRUNIT"), QStringLiteral("FADE_DTOMONTO"), QStringLiteral("FADE_IVAMONTO"),
                               QStringLiteral("FADE_CONSUMO"), QStringLiteral("FADE_TOTAL"), QStringLiteral("PRNETO")};
    // Posted later from the consultation: the sales interface of its prefix, and the billing module's
    // wrapper, which keeps the cash-sale rule.
    d.contable = {31, "CONTABIL_FACTURA", true, nullptr};
    d.interfaz = ModuloInterfaz::Ventas;
    d.contabilizacion_posterior = true;
    // Its stock movement is copied into the stock company as an exit ("Replicar Inv.", sales/replica_ventas).
    d.replica = u'F';
    d.acceso.modulo = QStringLiteral("FACTURACION");
    d.acceso.consultar = 21;
    // Its search (Tfbuscfactura): annulled through its procedure under FACTURACION 22, with a motive when
    // the company asks why; the list shows the customer's contact and branch (district, zone), read for
    // the rows handed over only.
    d.clase_busqueda = QStringLiteral("Tfbuscfactura");
    d.proveedor_busqueda = QStringLiteral("QBuscfact");
    d.acceso.anular = 22;
    d.motivos_anulacion = true;
    d.opciones_busqueda = {{QStringLiteral("&Número"), QStringLiteral("FACT_NUMERO")},
                           {QStringLiteral("&Fecha"), QStringLiteral("FACT_FECHA")},
                           {QStringLiteral("&Tercero"), QStringLiteral("FACT_NOMCLIENTE")},
                           {QStringLiteral("&Vendedor"), QStringLiteral("VEND_COD")},
                           {QStringLiteral("&Proyecto"), QStringLiteral("FACT_NEGOCIO")},
                           {QStringLiteral("&Referencia"), QStringLiteral("FACT_DETCLINOM")}};
    d.opcion_busqueda_inicial = 2;
    {
        using Clase = documentos::ColumnaBusqueda::Clase;
        // The entries with a subquery read their value through the alias e, which must be the
        // invoice's row in the enclosing query. Each is a scalar subquery, so its condition has to
        // single out one row: the NIT for the customer, the NIT plus the branch code for the
        // branch. An invoice whose branch is not found gets null there and still appears in the
        // list.
        d.columnas_busqueda = {
            {QStringLiteral("FACT_NEGOCIO"), QStringLiteral("Proyecto"), Clase::Texto, 8},
            {QStringLiteral("TERC_CONTACTO"), QStringLiteral("Contacto/R.Social"), Clase::Texto, 60, QStringLiteral("S"), QString(), QString(),
             QStringLiteral("(select t.TERC_CONTACTO from TERCEROS t where t.TERC_NIT = e.TERC_NIT)")},
            {QStringLiteral("VEND_COD"), QStringLiteral("Vend."), Clase::Numero},
            {QStringLiteral("ZONA_ID"), QStringLiteral("Dist."), Clase::Texto, 3, QStringLiteral("S"), QString(), QString(),
             QStringLiteral("(select c.ZONA_ID from CLIENTE_SUCURSALES c where c.TERC_NIT = e.TERC_NIT and c.CLCU_COD = e.FACT_SUCURSAL)")},
            {QStringLiteral("SUBZ_COD"), QStringLiteral("Zona"), Clase::Texto, 3, QStringLiteral("S"), QString(), QString(),
             QStringLiteral("(select c.SUBZ_COD from CLIENTE_SUCURSALES c where c.TERC_NIT = e.TERC_NIT and c.CLCU_COD = e.FACT_SUCURSAL)")},
            {QStringLiteral("FACT_DETCLINOM"), QStringLiteral("Referencia"), Clase::Texto, 60},
            {QStringLiteral("FACT_IVAMONTO"), QStringLiteral("IVA"), Clase::Decimal, 0, QStringLiteral("S"), QString(), QStringLiteral("#,###.00")},
            {QStringLiteral("FACT_TOTAL"), QStringLiteral("Total"), Clase::Decimal, 0, QStringLiteral("S"), QString(), QStringLiteral("#,###.00")}};
    }
    // The grid's order; the reference (the customer's detail), the warehouse and the invoice's own
    // reference are read and not shown.
    d.orden_busqueda = {QStringLiteral("PREF_PRE"),        QStringLiteral("FACT_NUMERO"),   QStringLiteral("FACT_NEGOCIO"),
                        QStringLiteral("FACT_FECHA"),      QStringLiteral("FACT_NOMCLIENTE"), QStringLiteral("TERC_CONTACTO"),
                        QStringLiteral("VEND_COD"),        QStringLiteral("ZONA_ID"),       QStringLiteral("SUBZ_COD"),
                        QStringLiteral("FACT_IVAMONTO"),   QStringLiteral("FACT_TOTAL"),    QStringLiteral("FACT_ANULADO")};
    d.vocabulario.titulo_busqueda = QStringLiteral("Búsqueda de facturas de venta");
    d.vocabulario.exportacion_busqueda = QStringLiteral("Facturas");
    d.vocabulario.pregunta_anular = QStringLiteral("Esta seguro de anular la FACTURA ");
    d.vocabulario.pregunta_borrar = QStringLiteral("Esta seguro de eliminar completamente la FACTURA ");
    d.vocabulario.titulo = QStringLiteral("Consulta de factura de venta");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de factura de venta");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la factura a consultar");
    d.vocabulario.exportacion_consulta = QStringLiteral("factura");
    d.vocabulario.sustantivo = QStringLiteral("factura");
    // The slot is handed out as a reference, so whoever calls it can read the id and also
    // overwrite it in the billing module. The lambda captures nothing and looks at fdmfact at the
    // time of the call, so the definition can be built before that module exists, but the slot
    // can't be used before then.
    d.ranura = []() -> QString & { return fdmfact->id_factura; };
    // Printing has a slot of its own, so an id left for the printed form does not replace the one
    // waiting for the consultation.
    d.ranura_impresion = []() -> QString & { return fdmfact->id_factura_impresion; };
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmfact->abre_interfaz(31, prefijo, elegir); };
    // Goes through the billing module's wrapper and returns its result unchanged; a direct call to
    // the accounting procedure would skip the cash-sale rule.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmfact->contabilice_factura(id, interfaz, fecha); };
    return d;
}

}  // namespace

// Passes defina as a function and not its result, so the registry decides when to build the
// description. The reference returned is the registry's copy, the one the screen's constructor
// receives.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(31, defina); }

// Calls definicion() only for its side effect of registering the kind; the reference is dropped on
// purpose.
void registre_documento_factura() { definicion(); }

}  // namespace facturas_venta

namespace {

// One mask for the amounts of the line grid and of the payments grid, so that both show two
// decimals alike. The search columns above write the same mask out themselves.
const QString kFormato = QStringLiteral("#,###.00");

}  // namespace

// === creation ====================================================================================

Tfconsfactventa::Tfconsfactventa(QWidget *parent)
    : TConsultaVenta(facturas_venta::definicion(), {"PRNETO", "FADE_REFERENCIA", "FACT_IVAINC"}, parent)
{
    // An invoice's number takes eight characters.
    EdNumero->setMaxLength(8);
    // The order of these two calls is also the order on screen: each inserts its row just before
    // the last item of the main layout, so the totals end up under the current line's boxes.
    cree_encabezado();
    cree_totales();
    const QList<QLabel *> detalle = cree_paneles({{"LbDetBodega", "Bodega: ", "BODE_NOM"},
                                                  {"LbDetReferencia", "Referencia: ", "FADE_REFERENCIA"},
                                                  {"LbDetLote", "Lote: ", "FADE_LOTE"},
                                                  {"LbDetObs", "Observaciones: ", "FADE_OBS"}});
    // The labels come back in the order of the list above, and they are picked by position. An
    // entry added in the middle shifts the ones after it, so list and indexes must be edited
    // together.
    LbDetBodega = detalle.at(0);
    LbDetReferencia = detalle.at(1);
    LbDetLote = detalle.at(2);
    LbDetObs = detalle.at(3);
    // The current line's bar code and short description, after the base's own box of the line.
    connect(CDetalle, &db::ClientDataSet::currentRowChanged, this, [this] { linea_actual(); });
    // Comes after the header, the totals and the detail labels are built: the overrides of this
    // class dereference those widgets without testing them for null.
    termine_creacion();
    // Applies the point of sale's columns once more at the end of creation; if the lines are not
    // open yet it returns at once, and the later calls do the work.
    columnas_por_punto_venta();
    // "Replicar Fac.": the invoice to the replica companies of its prefix and point of sale.
    habilite_replica_factura();
}

Tfconsfactventa::~Tfconsfactventa() = default;

// Creates the boxes first and places them afterwards, so that several can share one cell through
// en_fila. The second number given to en_fila or par_encabezado is a position, so moving a box
// means checking that its row and column are still free.
void Tfconsfactventa::cree_encabezado()
{
    QGridLayout *g = rejilla_encabezado();
    EdVence = caja_fecha(this, QStringLiteral("EdVence"));
    EdNit = caja_lectura(this, QStringLiteral("EdNit"));
    EdSucursal = caja_lectura(this, QStringLiteral("EdSucursal"));
    EdVendedor = caja_lectura(this, QStringLiteral("EdVendedor"));
    EdPuntoVenta = caja_lectura(this, QStringLiteral("EdPuntoVenta"));
    EdCotizacion = caja_lectura(this, QStringLiteral("EdCotizacion"));
    EdPedido = caja_lectura(this, QStringLiteral("EdPedido"));
    EdRemision = caja_lectura(this, QStringLiteral("EdRemision"));
    cree_moneda();
    EdNegocio = caja_lectura(this, QStringLiteral("EdNegocio"));
    EdDespacho = caja_lectura(this, QStringLiteral("EdDespacho"));
    EdTransportador = caja_lectura(this, QStringLiteral("EdTransportador"));
    EdTipoEntrega = caja_lectura(this, QStringLiteral("EdTipoEntrega"));
    EdReferenciaFactura = caja_lectura(this, QStringLiteral("EdReferenciaFactura"));
    // Starts hidden, though it already has its place beside the NIT; eventFilter shows it.
    EdReferenciaFactura->hide();
    ChImpuestos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    ChImpuestos->setObjectName(QStringLiteral("ChImpuestos"));
    // Disabled so the user can't change it: the box only mirrors FACT_IVAINC. setChecked still
    // works on a disabled box.
    ChImpuestos->setEnabled(false);
    // The concept's place (an invoice has none): its due date.
    par_encabezado(1, 0, QStringLiteral("Vence:"), EdVence);
    par_encabezado(3, 0, QStringLiteral("NIT:"), en_fila({EdNit, EdReferenciaFactura}, 1));
    par_encabezado(3, 2, QStringLiteral("Sucursal:"), EdSucursal);
    par_encabezado(4, 0, QStringLiteral("Vendedor:"), EdVendedor);
    par_encabezado(4, 2, QStringLiteral("Punto de venta:"), EdPuntoVenta);
    par_encabezado(5, 0, QStringLiteral("Cotización:"), EdCotizacion);
    par_encabezado(5, 2, QStringLiteral("Pedido:"), en_fila({EdPedido, etiqueta(QStringLiteral("Remisión:")), EdRemision}));
    g->addWidget(LbMoneda, 6, 0);
    g->addWidget(FiMoneda, 6, 1);
    auto *lbNegocio = etiqueta(QStringLiteral("Negocio:"));
    // lea_configuracion reaches this caption with findChild on FiNegocio, which yields the first
    // label in the row. Another label placed before it would be hidden in its stead. The row
    // itself is never hidden here, because ChImpuestos shares it and must stay visible when the
    // company does not work by project.
    FiNegocio = en_fila({lbNegocio, EdNegocio, ChImpuestos}, 1);
    g->addWidget(FiNegocio, 6, 2, 1, 2);
    par_encabezado(7, 0, QStringLiteral("Despacho:"), EdDespacho);
    par_encabezado(7, 2, QStringLiteral("Transportador:"), en_fila({EdTransportador, etiqueta(QStringLiteral("Tipo entrega:")), EdTipoEntrega}, 0));
    // "Referencia factura" shows when the NIT box gets the focus and the invoice names another client.
    EdNit->installEventFilter(this);

    // The current line's bar code and short description, under the lines.
    EdBarras = caja_lectura(this, QStringLiteral("EdBarras"));
    // This box and the next only repeat data of the current line, so they are kept out of the tab
    // order and the keyboard goes on to the lines.
    EdBarras->setFocusPolicy(Qt::NoFocus);
    EdDescCorta = caja_lectura(this, QStringLiteral("EdDescCorta"));
    EdDescCorta->setFocusPolicy(Qt::NoFocus);
    caja_moneda_original();
    auto *actual = new QHBoxLayout;
    actual->addWidget(etiqueta(QStringLiteral("Código:")));
    actual->addWidget(EdBarras);
    actual->addWidget(EdDescCorta, 1);
    actual->addWidget(ChMonedaOriginal);
    // Inserted before the last item of the main layout, not appended. If the layout ends in X,
    // this call gives actual, X and the one in cree_totales then gives actual, abajo, X.
    capa_principal()->insertLayout(capa_principal()->count() - 1, actual);
}

// Builds the figures empty and arranges them in a grid of three rows of pieces, plus a fourth for
// the financial discount and the three extra discounts; calcule_totales writes the texts later.
// The pieces the configuration may hide are kept in Fi members, the others are handed straight to
// the grid.
void Tfconsfactventa::cree_totales()
{
    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("PnTotales"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(marco);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    auto cifra = [this](const char *nombre) { return TConsultaVenta::cifra(this, nombre); };
    // Each figure with its caption, in a piece the configuration may hide whole.
    auto pieza = [marco](const QString &titulo, QLabel *figura, QLabel **titulo_lb = nullptr) {
        // titulo_lb is optional: it gives back the caption's label when the caller needs to change
        // it afterwards, and stays null for fixed captions.
        return TConsultaVenta::pieza(marco, titulo, figura, titulo_lb);
    };
    LbSubtotal = cifra("LbSubtotal");
    LbDescuentoPorc = cifra("LbDescuentoPorc");
    LbDescuentoPorc->setMinimumWidth(40);
    LbDescuento = cifra("LbDescuento");
    LbAdicional = cifra("LbAdicional");
    LbIva = cifra("LbIva");
    LbExtra = cifra("LbExtra");
    LbTotal = cifra("LbTotal");
    LbRetFuente = cifra("LbRetFuente");
    LbRetIva = cifra("LbRetIva");
    LbRetIca = cifra("LbRetIca");
    LbRetCree = cifra("LbRetCree");
    LbAnticipo = cifra("LbAnticipo");
    LbNeto = cifra("LbNeto");
    LbConsumoNal = cifra("LbConsumoNal");
    LbTerceros = cifra("LbTerceros");
    LbDecreto = cifra("LbDecreto");
    LbDtoFinanciero = cifra("LbDtoFinanciero");
    // Names the labels LbDescuento1 to LbDescuento3. The pointer from constData belongs to a
    // temporary that lives only until the end of the statement, so the name can't be kept as a
    // pointer for later use.
    for (int i = 0; i < 3; ++i)
        LbDescuentos[i] = cifra(QStringLiteral("LbDescuento%1").arg(i + 1).toLatin1().constData());

    // The caption is kept in LbTituloSubtotal because lea_configuracion rewrites it when the
    // income of third parties is shown apart.
    g->addWidget(pieza(QStringLiteral("Suma Mercancía:"), LbSubtotal, &LbTituloSubtotal), 0, 0);
    g->addWidget(pieza(QStringLiteral("Descuento:"), LbDescuento), 1, 0);
    // The percentage sits in its own cell beside the discount piece. It stands outside any piece,
    // so hiding the discount would mean hiding this label too.
    g->addWidget(LbDescuentoPorc, 1, 1);
    g->addWidget(pieza(QStringLiteral("Adicional:"), LbAdicional), 2, 0);
    g->addWidget(pieza(QStringLiteral("IVA:"), LbIva), 0, 2);
    g->addWidget(pieza(QStringLiteral("Extra:"), LbExtra), 1, 2);
    g->addWidget(pieza(QStringLiteral("Total:"), LbTotal), 2, 2);
    g->addWidget(pieza(QStringLiteral("Rte. Fuente:"), LbRetFuente), 0, 3);
    g->addWidget(pieza(QStringLiteral("Rte. IVA:"), LbRetIva), 1, 3);
    g->addWidget(pieza(QStringLiteral("Rte. ICA:"), LbRetIca), 2, 3);
    g->addWidget(pieza(QStringLiteral("Rte. CREE:"), LbRetCree), 0, 4);
    FiAnticipo = pieza(QStringLiteral("Anticipo cliente:"), LbAnticipo);
    g->addWidget(FiAnticipo, 1, 4);
    g->addWidget(pieza(QStringLiteral("Neto a pagar:"), LbNeto), 2, 4);
    FiConsumoNal = pieza(QStringLiteral("I. Nal al consumo:"), LbConsumoNal);
    g->addWidget(FiConsumoNal, 0, 5);
    FiTerceros = pieza(QStringLiteral("Ingreso terceros:"), LbTerceros);
    g->addWidget(FiTerceros, 1, 5);
    FiDecreto = pieza(QStringLiteral("Decreto 2799"), LbDecreto);
    g->addWidget(FiDecreto, 2, 5);
    g->addWidget(pieza(QStringLiteral("Dto. financiero:"), LbDtoFinanciero), 3, 0, 1, 2);
    // The three discounts share one container, so a single setVisible in lea_configuracion shows
    // or hides captions and figures together.
    FiDescuentos = new QWidget(marco);
    {
        auto *l = new QHBoxLayout(FiDescuentos);
        l->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            l->addWidget(new QLabel(QStringLiteral("Descuento %1:").arg(i + 1), FiDescuentos));
            l->addWidget(LbDescuentos[i]);
        }
    }
    g->addWidget(FiDescuentos, 3, 2, 1, 4);

    // The cash payments, beside the totals.
    PnPagos = new QWidget(this);
    PnPagos->setObjectName(QStringLiteral("PnPagos"));
    auto *lp = new QVBoxLayout(PnPagos);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Pagos de contado:"), PnPagos));
    auto *pagos = new ui::DataGrid(PnPagos);
    pagos->setObjectName(QStringLiteral("DgPagos"));
    pagos->setMaximumHeight(90);
    // Payments are shown for reading only: without edit triggers no key or click opens a cell
    // editor.
    pagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lp->addWidget(pagos);
    // Without a payments set the grid is left with no model, and calcule_totales hides the whole
    // panel.
    if (db::ClientDataSet *p = filas_consulta(0))
        pagos->setModel(p);
    DgPagos = pagos;
    auto *abajo = new QHBoxLayout;
    // The stretch factors share out the width 3 to 1 between totals and payments. When PnPagos is
    // hidden the layout gives its part to the totals.
    abajo->addWidget(marco, 3);
    abajo->addWidget(PnPagos, 1);
    capa_principal()->insertLayout(capa_principal()->count() - 1, abajo);
}

// === configuration ===============================================================================

void Tfconsfactventa::lea_configuracion()
{
    // A setting is on only when its text is exactly SI; any other value, an empty one, lower case
    // or one with blanks around it included, leaves it off.
    auto si = [](const char *modulo, const char *categoria, const char *propiedad) {
        return fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)) ==
               QLatin1String("SI");
    };
    mostrar_moneda_ = si("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA");
    descripcion_corta_ = si("FACTURACION", "ARTICULOS", "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA");
    por_negocio_ = si("FACTURACION", "DOCUMENTOS", "AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO");
    decreto_ = si("FACTURACION", "FACTURAS", "DESCONTAR IVA DE PRODUCTOS DECRETO 2799");
    consumo_nal_resp_ = si("FACTURACION", "ARTICULOS", "RESPONSABLE DEL IMPUESTO NACIONAL AL CONSUMO");
    // This setting is a code, not a yes or no: empty means the company does not separate
    // third-party income. It is trimmed because a value made of blanks would otherwise count as a
    // group and change the caption and the subtotal.
    grupo_terceros_ = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"),
                                         QStringLiteral("GRUPO DE MERCANCIA PARA INGRESOS DE TERCEROS"))
                          .trimmed();
    anticipos_ = si("FACTURACION", "FACTURAS", "CRUZAR ANTICIPOS DE CLIENTES EN LA LIQUIDACION DE LA FACTURA");
    bodega_item_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM");
    cajas_ = si("FACTURACION", "DOCUMENTOS", "PREGUNTAR NUMERO DE CAJAS POR ITEM");
    factor_ = si("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA FACTOR CANTIDAD EN DOCUMENTOS");
    lote_ = si("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA DE LOTE POR ITEM");
    descuento_item_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR DESCUENTOS POR ITEM");
    descripcion_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR RENGLONES DE DESCRIPCION ADICIONALES");
    ocultar_consumo_ = si("FACTURACION", "FACTURAS", "OCULTAR IMPUESTO AL CONSUMO EN ARTICULOS");
    descuentos_adicionales_ = si("FACTURACION", "FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES");
    // Also a code, compared as text with the invoice's PTVT_ID in columnas_por_punto_venta. Empty
    // means no point of sale works with base and percentage.
    punto_base_ = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"),
                                     QStringLiteral("PUNTO DE VENTA QUE PREGUNTA BASE Y PORCENTAJE PARA EL CALCULO DEL TOTAL POR ITEM"))
                      .trimmed();

    // From here on the flags act on widgets, so cree_encabezado and cree_totales must have run.
    // The flags that concern columns are only stored here and take effect in configure_campos.
    FiMoneda->setVisible(mostrar_moneda_);
    LbMoneda->setVisible(mostrar_moneda_);
    // Only the caption and the box are hidden, one by one, because the tax check box lives in the
    // same row.
    FiNegocio->findChild<QLabel *>()->setVisible(por_negocio_);
    EdNegocio->setVisible(por_negocio_);
    FiDecreto->setVisible(decreto_);
    FiConsumoNal->setVisible(consumo_nal_resp_);
    FiTerceros->setVisible(!grupo_terceros_.isEmpty());
    // With a third-party group the subtotal has that group's sales taken out, so it is no longer
    // the sum of the goods and the caption says so.
    LbTituloSubtotal->setText(grupo_terceros_.isEmpty() ? QStringLiteral("Suma Mercancía:") : QStringLiteral("Ingresos propios:"));
    FiAnticipo->setVisible(anticipos_);
    FiDescuentos->setVisible(descuentos_adicionales_);
}

// Gives the line columns their titles, hides the working columns and then applies the flags from
// lea_configuracion, which must have been read before. The rules that depend on the invoice's
// point of sale come last.
void Tfconsfactventa::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"FADE_CODBAR", "Artículo"},  {"FADE_DESC", "Descripción"}, {"BODE_COD", "Bodega"},
                              {"FADE_CANT", "Cantidad"},    {"FADE_UNIDAD", "Unidad"},    {"FADE_CAJAS", "Cajas"},
                              {"FADE_FACTOR", "Factor"},    {"FADE_LOTE", "Lote"},        {"LISTA", "Lista"},
                              {"FADE_PRUNIT", "Precio"},    {"FADE_DTOPORC", "% Dto."},   {"PRNETO", "Pr. Neto"},
                              {"FADE_BASE", "Vr. Facturado"}, {"FADE_PORCBASE", "%Pago"}, {"FADE_IVAMONTO", "IVA"},
                              {"FADE_CONSUMO", "Consumo"},  {"FADE_TOTAL", "Total"},      {"FADE_DTO1", "Dto. 1"},
                              {"FADE_DTO2", "Dto. 2"},      {"FADE_DTO3", "Dto. 3"}};
    // Field names are plain ASCII, but the titles carry accents and have to be read as UTF-8; read
    // as Latin-1 they would show garbled.
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden, not dropped: the screen still reads these fields. ARTI_COD feeds linea_actual,
    // FADE_INALCM the consumption tax in calcule_totales, and BODE_NOM, FADE_REFERENCIA and
    // FADE_OBS the line's detail panel.
    for (const char *oculto : {"FACT_ID", "FADE_ITEM", "ARTI_COD", "FADE_IVAPORC", "FADE_DTOMONTO", "FADE_DTOM1", "FADE_DTOM2",
                               "FADE_DTOM3", "FADE_INALCM", "FADE_REFERENCIA", "FADE_OBS", "FADE_ANULADO", "FADE_TRANSMIT", "BODE_NOM"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    auto visible = [this](const char *campo, bool si) { CDetalle->setFieldVisible(QString::fromLatin1(campo), si); };
    // Hides the column only; linea_actual still puts the description of the current line in its
    // own box.
    visible("FADE_DESC", descripcion_);
    visible("FADE_CAJAS", cajas_);
    visible("FADE_FACTOR", factor_);
    visible("FADE_LOTE", lote_);
    visible("FADE_DTOPORC", descuento_item_);
    visible("FADE_CONSUMO", !ocultar_consumo_);
    for (const char *c : {"FADE_DTO1", "FADE_DTO2", "FADE_DTO3"})
        visible(c, descuentos_adicionales_);
    // Has to be last, since it decides FADE_DTOPORC again: the value set above from
    // descuento_item_ holds only where the point of sale does not ask for base and percentage.
    columnas_por_punto_venta();
}

// The warehouse column follows the billing settings (the base's follows the stock ones); the point of
// sale that asks base and percentage shows the billed value and "%Pago" in place of price, discount and
// net price.
void Tfconsfactventa::columnas_por_punto_venta()
{
    // The method is called from the constructor, from configure_campos and for each invoice shown,
    // so it may run before the lines are open; there are no fields to set then.
    if (!CDetalle->isActive())
        return;
    CDetalle->setFieldVisible(QStringLiteral("BODE_COD"), bodega_item_);
    // With the setting at 3, an invoice whose PTVT_ID is 3 switches to base and percentage, while
    // 4, or a header that is not open yet, keeps the usual price columns. An empty setting is
    // ruled out first, or an invoice without a point of sale would match it.
    const bool base = CEncabezado->isActive() && !punto_base_.isEmpty() && CEncabezado->text(QStringLiteral("PTVT_ID")).trimmed() == punto_base_;
    CDetalle->setFieldVisible(QStringLiteral("FADE_PRUNIT"), !base);
    // Needs both conditions: the discount column returns for other points of sale only if the
    // company gives discounts per item.
    CDetalle->setFieldVisible(QStringLiteral("FADE_DTOPORC"), !base && descuento_item_);
    CDetalle->setFieldVisible(QStringLiteral("PRNETO"), !base);
    CDetalle->setFieldVisible(QStringLiteral("FADE_BASE"), base);
    CDetalle->setFieldVisible(QStringLiteral("FADE_PORCBASE"), base);
}

void Tfconsfactventa::configure_rejilla()
{
    // Formats are assigned by field name, so a column the configuration hides gets its format too
    // and is ready if a later invoice shows it.
    for (const char *c : {"FADE_CANT", "FADE_PRUNIT", "PRNETO", "FADE_BASE", "FADE_IVAMONTO", "FADE_CONSUMO", "FADE_TOTAL"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormato);
    DgDetalle->setStretchColumn(QStringLiteral("FADE_CODBAR"));
}

// === the invoice shown ===========================================================================

void Tfconsfactventa::muestre_encabezado_propio()
{
    // The base fills the boxes common to the sales documents first; what follows adds the
    // invoice's own.
    TConsultaVenta::muestre_encabezado_propio();
    auto t = [this](const char *c) { return CEncabezado->text(QString::fromLatin1(c)).trimmed(); };
    auto nombre = [](const QString &sql, const QVariant &clave) { return nombre_de(sql, clave); };
    const QDate vence = CEncabezado->value(QStringLiteral("FACT_VENCE")).toDate();
    // An invoice without a due date leaves the box blank.
    EdVence->setText(vence.isValid() ? vence.toString(QStringLiteral("yyyy/MM/dd")) : QString());
    EdNit->setText(t("TERC_NIT"));
    EdSucursal->setText(t("FACT_SUCURSAL"));
    // The invoice stores only the codes of seller and point of sale; their names are looked up
    // each time an invoice is shown.
    EdVendedor->setText(nombre(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"), CEncabezado->value(QStringLiteral("VEND_COD"))));
    EdPuntoVenta->setText(nombre(QStringLiteral("select PTVT_NOM from PUNTO_VENTA where PTVT_ID = ?"), CEncabezado->value(QStringLiteral("PTVT_ID"))));
    EdCotizacion->setText(t("FACT_COTIZACI"));
    EdPedido->setText(t("FACT_PEDIDO"));
    EdRemision->setText(t("FACT_REMISION"));
    EdNegocio->setText(t("FACT_NEGOCIO"));
    ChImpuestos->setChecked(t("FACT_IVAINC") == QLatin1String("S"));
    EdDespacho->setText(t("FACT_DESPACHO"));
    EdTransportador->setText(t("FACT_TRANSP"));
    EdTipoEntrega->setText(t("FACT_TIPOENTREGA"));
    // With both fields empty the box holds a single space, so its text can't tell whether there is
    // a reference. eventFilter tests FACT_DETCLINOM for that.
    EdReferenciaFactura->setText(t("FACT_DETCLI") + u' ' + t("FACT_DETCLINOM"));
    // Setting a text leaves the cursor at its end, and a long name would show only its tail;
    // moving it to the start shows the beginning.
    for (QLineEdit *e : {EdVendedor, EdPuntoVenta, EdDespacho, EdTransportador, EdReferenciaFactura})
        e->setCursorPosition(0);
    // Only now is this invoice's PTVT_ID known, and the previous invoice may have left the other
    // set of columns visible.
    columnas_por_punto_venta();
    calcule_totales();
}

// The totals, in fixed-point currency: what the invoice stores, less what the screen takes out of the
// subtotal (the national consumption tax, the income of third parties), and the net amount the
// customer pays after withholdings and advance.
void Tfconsfactventa::calcule_totales()
{
    // A null or unreadable amount counts as zero, so an invoice without, say, an advance needs no
    // special case below.
    auto c = [this](const char *campo) { return db::toDecimalOrZero(CEncabezado->value(QString::fromLatin1(campo))); };
    const db::Decimal total = c("FACT_TOTAL");
    // In the original currency the subtotal is added up from the lines. Otherwise it is worked
    // back from the stored total: with total 1100, extra 9, VAT 171, additional 20 and discount
    // 100, it is 1100 - 9 - 171 - 20 + 100 = 1000, the goods before the discount.
    if (en_moneda_original())
        subtotal_ = suma(QStringLiteral("FADE_TOTAL")) - suma(QStringLiteral("FADE_IVAMONTO"));
    else
        subtotal_ = total - c("FACT_EXTRA") - c("FACT_IVAMONTO") - c("FACT_ADICIONAL") + c("FACT_DTOMONTO");
    // Set back to zero each time, so a figure from the invoice shown before can't remain when the
    // setting is off.
    consumo_nal_ = db::Decimal(0);
    if (consumo_nal_resp_) {
        // The tax is moved out of the subtotal into its own figure; the total and the net amount
        // still include it.
        consumo_nal_ = suma(QStringLiteral("FADE_INALCM"));
        subtotal_ = subtotal_ - consumo_nal_;
    }
    terceros_ = db::Decimal(0);
    if (!grupo_terceros_.isEmpty()) {
        // The lines on screen do not carry the group of their article, so the sum is asked of the
        // database. An invoice with no line in the group gives a null sum, which becomes zero.
        try {
            terceros_ = db::toDecimalOrZero(fdm->Velquor.selectValue(
                QStringLiteral("select sum(d.FADE_TOTAL) from FACTURAS_DETALLE d join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
                               "where d.FACT_ID = ? and a.FAIN_COD = ?"),
                {id_documento(), grupo_terceros_}));
        } catch (const std::exception &e) {
            // A failed query is passed to the application's handler and terceros_ keeps its zero,
            // so nothing is taken out of the subtotal.
            fdm->ENoManejada(e);
        }
        // Third-party income leaves the subtotal only when the invoice has lines loaded; its own
        // label shows terceros_ either way.
        if (!CDetalle->isEmpty())
            subtotal_ = subtotal_ - terceros_;
    }
    // From the company's CREE self-withholding date on, the customer withholds no CREE: the net amount
    // keeps it. Before it (or with no date given) the customer withheld it.
    const bool sin_cree = !cree_retenido();
    // With total 1190, withholdings of 25, 28.50 and 9.66 and an advance of 100, the net amount is
    // 1026.84. If a CREE of 4 was withheld by the customer, the next step brings it down to
    // 1022.84.
    neto_ = total - c("FACT_RTFTEMONTO") - c("FACT_RTIVAMONTO") - c("FACT_RTICAMONTO") - c("FACT_ANTICIPO");
    if (!sin_cree)
        neto_ = neto_ - c("FACT_RTCREEM");

    LbSubtotal->setText(monto(subtotal_));
    LbDescuentoPorc->setText(monto(c("FACT_DTOPOR")) + u'%');
    LbDescuento->setText(monto(c("FACT_DTOMONTO")));
    LbAdicional->setText(monto(c("FACT_ADICIONAL")));
    LbIva->setText(monto(c("FACT_IVAMONTO")));
    LbExtra->setText(monto(c("FACT_EXTRA")));
    LbTotal->setText(monto(total));
    LbRetFuente->setText(porcentaje_y_monto(c("FACT_RTFTEPOR"), c("FACT_RTFTEMONTO")));
    LbRetIva->setText(porcentaje_y_monto(c("FACT_RTIVAPOR"), c("FACT_RTIVAMONTO")));
    LbRetIca->setText(porcentaje_y_monto(c("FACT_RTICAPOR"), c("FACT_RTICAMONTO")));
    // Shown even when the net amount does not subtract it, so the withholdings on screen may add
    // up to more than the difference between total and net.
    LbRetCree->setText(porcentaje_y_monto(c("FACT_RTCREE"), c("FACT_RTCREEM")));
    LbAnticipo->setText(monto(c("FACT_ANTICIPO")));
    LbNeto->setText(monto(neto_));
    LbConsumoNal->setText(monto(consumo_nal_));
    LbTerceros->setText(monto(terceros_));
    LbDecreto->setText(monto(c("FACT_DEC2799")));
    const QDate fdto = CEncabezado->value(QStringLiteral("FACT_DTOFFECHA")).toDate();
    // The date goes after percentage and amount only if the invoice has one; otherwise the label
    // ends at the amount.
    LbDtoFinanciero->setText(porcentaje_y_monto(c("FACT_DTOFPOR"), c("FACT_DTOFMONTO")) +
                             (fdto.isValid() ? QStringLiteral("  ") + fdto.toString(QStringLiteral("yyyy/MM/dd")) : QString()));
    const char *dtos[] = {"FACT_DTOIT1", "FACT_DTOIT2", "FACT_DTOIT3"};
    for (int i = 0; i < 3; ++i)
        LbDescuentos[i]->setText(monto(c(dtos[i])));
    // Titles, hidden keys and format are set here and not in configure_campos, because they need
    // the payments set open. Repeating them for each invoice does no harm.
    if (db::ClientDataSet *p = filas_consulta(0); p && p->isActive()) {
        const struct {
            const char *campo, *titulo;
        } titulos[] = {{"FOPA_ID", "Forma pago"}, {"FCPA_VALOR", "Valor"}, {"FCPA_DOCUMENTO", "Documento"}, {"FCPA_ENTIDAD", "Entidad"}};
        for (const auto &t : titulos)
            p->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
        for (const char *oculto : {"FCNT_ID", "FCPA_ITEM"})
            p->setFieldVisible(QString::fromLatin1(oculto), false);
        DgPagos->setNumberFormat(QStringLiteral("FCPA_VALOR"), kFormato);
    }
    // Tested outside the block above so that the panel also disappears when the set is missing,
    // closed or empty, as when an invoice without cash payments follows one that had them.
    if (PnPagos)
        PnPagos->setVisible(filas_consulta(0) && filas_consulta(0)->isActive() && !filas_consulta(0)->isEmpty());
}

// Hands pie_lineas the name the invoice lines give to the consumption column; the rest of the
// footer is composed there.
QString Tfconsfactventa::texto_pie() const { return pie_lineas("FADE_CONSUMO"); }

// Runs at each change of current row. Without a row it empties the bar code and short description,
// but leaves EdDescripcion as it was.
void Tfconsfactventa::linea_actual()
{
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    const QString articulo = hay ? CDetalle->text(QStringLiteral("ARTI_COD")).trimmed() : QString();
    QString barras, corta;
    // Without an article code or without the items module, both texts stay empty and the fallbacks
    // below apply.
    if (!articulo.isEmpty() && fdmArt) {
        fdmArt->barras_articulo(articulo, barras);
        fdmArt->descorta_articulo(articulo, corta);
    }
    // An article with no bar code shows its own code, so the box is blank only when there is no
    // article.
    EdBarras->setText(barras.isEmpty() ? articulo : barras);
    EdDescCorta->setText(corta);
    // Shows the start of a long description. The box set next prefers the short text only if the
    // company bills with it and the article has one; otherwise it takes FADE_DESC from the line.
    EdDescCorta->setCursorPosition(0);
    // The line's description: the short one where the company bills with it.
    if (hay)
        EdDescripcion->setText(descripcion_corta_ && !corta.isEmpty() ? corta : CDetalle->text(QStringLiteral("FADE_DESC")));
}

// === keys and boxes ==============================================================================

bool Tfconsfactventa::eventFilter(QObject *objeto, QEvent *evento)
{
    // The test is made when the focus arrives, against the invoice on screen at that moment, and
    // the box stays visible after the focus leaves.
    if (objeto == EdNit && evento->type() == QEvent::FocusIn && !CEncabezado->text(QStringLiteral("FACT_DETCLINOM")).trimmed().isEmpty())
        EdReferenciaFactura->show();
    // The event is passed on in every case: returning true here would swallow it, and EdNit would
    // not handle its own focus.
    return TConsultaVenta::eventFilter(objeto, evento);
}
