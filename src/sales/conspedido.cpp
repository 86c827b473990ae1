/*
 * Shows one customer order and, while it is not approved, lets its quantities, line descriptions
 * and header boxes be typed and saved. The constructor builds the boxes, and `estado_aprobacion`
 * then decides between typing and reading only and has `anote_lineas` keep a copy of the lines as
 * read. Header boxes pass through `tome_caja` into the header row, and `grabe_pedido` compares the
 * lines with that copy to send the differences in one transaction. The item change has its own
 * panel and its own transaction. Seen in its own currency, the order is worked out again line by
 * line, then its totals, and closed to typing.
 */
#include "sales/conspedido.h"

#include "documents/definicion.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/db/retry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "sales/dmfact.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <optional>

namespace pedidos_venta {

namespace {

// Handed to the registry as a function by `definicion()`, under the same 34 that `tipo` carries
// here, so the two numbers must change together.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 34;
    // Set even though the screen can write: an open order is saved by this class's own stored
    // procedure calls, in `grabe_pedido` and `cambie_articulo`.
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconspedido");
    d.clase_impresion = QStringLiteral("Tfimprpedido");
    d.tabla = QStringLiteral("PEDIDOS");
    d.tabla_detalle = QStringLiteral("PEDIDOS_DETALLE");
    d.conjunto = QStringLiteral("CPedido");
    d.conjunto_detalle = QStringLiteral("CPedidoDet");
    d.proveedor = QStringLiteral("TPedido");
    d.proveedor_detalle = QStringLiteral("TPedidoDet");
    d.cab.id = QStringLiteral("PEDI_ID");
    d.cab.numero = QStringLiteral("PEDI_NUMERO");
    d.cab.fecha = QStringLiteral("PEDI_FECHA");
    d.cab.usuario = QStringLiteral("PEDI_USUARIO");
    d.cab.anulado = QStringLiteral("PEDI_ANULADO");
    d.cab.transmitido = QStringLiteral("PEDI_TRANSMIT");
    d.cab.referencia = QStringLiteral("PEDI_REFERENCIA");
    d.cab.tercero = QStringLiteral("PEDI_NOMCLI");
    d.cab.nit = QStringLiteral("TERC_NIT");
    d.cab.observaciones = QStringLiteral("PEDI_OBS");
    // Open to its consultation until the billing module approves it.
    d.cab.abierto = QStringLiteral("PEDI_APROBADO");
    // `aprobado()` tests the same letter. An order whose mark is empty counts as approved, because
    // "N" alone opens it.
    d.cab.valor_abierto = QStringLiteral("N");
    d.det.item = QStringLiteral("PEDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    // The grid shows this column, while the lookups, the item change and the test for a line
    // without an item go by ARTI_COD.
    d.det.codigo = QStringLiteral("PEDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("PEDE_CANT");
    d.det.anulado = QStringLiteral("PEDE_ANULADO");
    d.det.transmitido = QStringLiteral("PEDE_TRANSMIT");
    d.det.factor = QStringLiteral("PEDE_FACTOR");
    d.det.unidad = QStringLiteral("PEDE_UNIDAD");
    d.det.iva_porc = QStringLiteral("PEDE_IVAPORC");
    d.det.iva_monto = QStringLiteral("PEDE_IVAMONTO");
    d.det.total = QStringLiteral("PEDE_TOTAL");
    // The grid's columns in the order shown; the net price is the price less the line's discount
    // percentage, worked out here and never stored.
    d.columnas_detalle = {
        QStringLiteral("PEDE_CODBAR"), QStringLiteral("BODE_COD"), QStringLiteral("PEDE_CANT"), QStringLiteral("PEDE_UNIDAD"),
        QStringLiteral("PEDE_FACTOR"),
        QStringLiteral("(select LIPR_NOM from LISTA_PRECIOS L where L.LIPR_COD = PEDIDOS_DETALLE.LIPR_COD) LISTA"),
        QStringLiteral("PEDE_PRUNIT"), QStringLiteral("PEDE_DTOPORC"),
        QStringLiteral("cast(PEDE_PRUNIT * (100 - coalesce(PEDE_DTOPORC, 0)) / 100 as numeric(18,4)) PRNETO"),
        QStringLiteral("PEDE_IVAPORC"), QStringLiteral("PEDE_IVAMONTO"), QStringLiteral("PEDE_CONSUMO"), QStringLiteral("PEDE_TOTAL"),
        QStringLiteral("PEDE_DTO1"), QStringLiteral("PEDE_DTO2"), QStringLiteral("PEDE_DTO3"), QStringLiteral("PEDI_ID"),
        QStringLiteral("PEDE_ITEM"), QStringLiteral("ARTI_COD"), QStringLiteral("PEDE_DESC"), QStringLiteral("PEDE_DTOMONTO"),
        QStringLiteral("PEDE_DTOM1"), QStringLiteral("PEDE_DTOM2"), QStringLiteral("PEDE_DTOM3"), QStringLiteral("PEDE_REFERENCIA"),
        QStringLiteral("PEDE_OBS"), QStringLiteral("PEDE_ANULADO"), QStringLiteral("PEDE_TRANSMIT")};
    // PRNETO exists only as the alias of the expression in the column list: a price of 200 with 15
    // percent off gives 170.0000, and a null discount counts as zero. A new alias there must be
    // followed here, in the titles, in the grid formats and in `convierta_linea`.
    d.montos_dos_decimales = {QStringLiteral("PEDE_PRUNIT"), QStringLiteral("PEDE_IVAMONTO"), QStringLiteral("PEDE_CONSUMO"),
                              QStringLiteral("PEDE_TOTAL"), QStringLiteral("PRNETO")};
    // Kept in a currency of its own: in it, each line is worked out again from its converted price and
    // the totals from the lines (Tfconspedido::convierta_linea, calcule_totales), nothing is divided as is.
    d.moneda.moneda = QStringLiteral("PEDI_MONEDA");
    d.moneda.trm = QStringLiteral("PEDI_TRM");
    d.acceso.modulo = QStringLiteral("FACTURACION");
    // `grabe_pedido` asks this same number again before it writes, so consulting and saving an
    // order hang on one right.
    d.acceso.consultar = 61;
    d.vocabulario.titulo = QStringLiteral("Consulta de pedidos de clientes");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de pedidos de clientes");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró el pedido a consultar");
    d.vocabulario.sin_lineas = QStringLiteral("Debe incluir al menos un item en el pedido.");
    d.vocabulario.exportacion_consulta = QStringLiteral("pedido");
    d.vocabulario.sustantivo = QStringLiteral("pedido");
    // Both slots return a reference to the data module's own string, looked up when the slot is
    // called. `fdmfact` must therefore exist by that moment, though not yet when the definition is
    // built.
    d.ranura = []() -> QString & { return fdmfact->id_pedido; };
    d.ranura_impresion = []() -> QString & { return fdmfact->id_pedido_impresion; };
    return d;
}

}  // namespace

const documentos::Definicion &definicion() { return documentos::definicion_registrada(34, defina); }

// Calls `definicion()` for the registration alone and drops the reference it returns.
void registre_documento_pedido() { definicion(); }

}  // namespace pedidos_venta

namespace {

const QString kFormatoPedido = QStringLiteral("#,###.00");
const QString kPedidoSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// An empty field enters the sums and comparisons below as zero, so an empty quantity and a
// quantity of 0 count as the same.
db::Decimal decimal_de(const QVariant &v) { return db::toDecimalOrZero(v); }

}  // namespace

// === creation ====================================================================================

Tfconspedido::Tfconspedido(QWidget *parent)
    : TConsultaVenta(pedidos_venta::definicion(), {"PRNETO", "PEDE_REFERENCIA", "PEDI_IVAINC"}, parent)
{
    // The order of these calls matters: `cree_totales` connects the purchase order, credit days
    // and validity boxes that `cree_encabezado` creates, and the keys and the activation look at
    // the panel that `cree_cambio` builds.
    cree_encabezado();
    cree_totales();
    const QList<QLabel *> detalle =
        cree_paneles({{"LbDetReferencia", "Referencia: ", "PEDE_REFERENCIA"}, {"LbDetObs", "Observaciones: ", "PEDE_OBS"}});
    // The positions are those of the list given to `cree_paneles`: 0 is the reference, 1 the
    // observations. Reordering that list means changing these indexes too.
    LbDetReferencia = detalle.at(0);
    LbDetObs = detalle.at(1);
    cree_cambio();
    // Tied before the creation is finished, so a move of the current line during it is already
    // followed. `estado_aprobacion` calls `linea_actual` once more at the end in any case.
    connect(CDetalle, &db::ClientDataSet::currentRowChanged, this, [this] { linea_actual(); });
    // The lines come from the billing module: an open order's lines are changed or removed here, never added.
    DgDetalle->setRowsAddable(false);
    termine_creacion();
    // Comes after `termine_creacion` because it reads the lines into the comparison copy and
    // switches boxes that must all exist by now.
    estado_aprobacion();
    // The item search gives its choice back through `fdm->articulo_buscado`, which `activacion`
    // picks up when this screen becomes active again.
    siga_activacion(this, [this] { activacion(); });
}

Tfconspedido::~Tfconspedido() = default;

void Tfconspedido::cree_encabezado()
{
    // The boxes start as reading boxes. `estado_aprobacion` later opens the ones an unapproved
    // order lets the clerk type in, so a new editable box has to be added to its list too.
    QGridLayout *g = rejilla_encabezado();
    EdNit = caja_lectura(this, QStringLiteral("EdNit"));
    EdSucursal = caja_lectura(this, QStringLiteral("EdSucursal"));
    EdVendedor = caja_lectura(this, QStringLiteral("EdVendedor"));
    EdPuntoVenta = caja_lectura(this, QStringLiteral("EdPuntoVenta"));
    EdCotizacion = caja_lectura(this, QStringLiteral("EdCotizacion"));
    EdOrdenCompra = caja_lectura(this, QStringLiteral("EdOrdenCompra"));
    EdOrdenCompra->setMaxLength(30);
    EdDiasCredito = caja_lectura(this, QStringLiteral("EdDiasCredito"));
    EdValidez = caja_lectura(this, QStringLiteral("EdValidez"));
    EdEntrega = new ui::DateBox(this);
    EdEntrega->setObjectName(QStringLiteral("EdEntrega"));
    EdEntrega->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // The minimum date stands for "no delivery date": at it the box shows its special text, a
    // blank. `muestre_encabezado_propio` sets it for an empty field, and `grabe_pedido` turns it
    // back into a null. Another minimum would still work, since both read it from the box.
    EdEntrega->setMinimumDate(QDate(1900, 1, 1));
    EdEntrega->setSpecialValueText(QStringLiteral(" "));
    cree_moneda(0);
    caja_moneda_original();
    ChImpuestos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    ChImpuestos->setObjectName(QStringLiteral("ChImpuestos"));
    // Disabled because it only mirrors PEDI_IVAINC; the conversion reads the field, not this box.
    ChImpuestos->setEnabled(false);
    EdTerminosPago = caja_lectura(this, QStringLiteral("EdTerminosPago"));
    EdTerminosEntrega = caja_lectura(this, QStringLiteral("EdTerminosEntrega"));
    EdTipoEntrega = caja_lectura(this, QStringLiteral("EdTipoEntrega"));
    EdNegocio = caja_lectura(this, QStringLiteral("EdNegocio"));
    EdDespacho = caja_lectura(this, QStringLiteral("EdDespacho"));

    // Three pairs of label and box a row, so that the order fits a small screen.
    par_encabezado(3, 0, QStringLiteral("NIT:"), EdNit);
    par_encabezado(3, 2, QStringLiteral("Sucursal:"), EdSucursal);
    par_encabezado(3, 4, QStringLiteral("Vendedor:"), EdVendedor);
    par_encabezado(4, 0, QStringLiteral("Punto de venta:"), EdPuntoVenta);
    par_encabezado(4, 2, QStringLiteral("Cotización:"), EdCotizacion);
    par_encabezado(4, 4, QStringLiteral("Orden de compra:"), EdOrdenCompra);
    par_encabezado(5, 0, QStringLiteral("Días crédito:"), en_fila({EdDiasCredito, etiqueta(QStringLiteral("Validez:")), EdValidez}));
    par_encabezado(5, 2, QStringLiteral("Entrega:"), EdEntrega);
    g->addWidget(LbMoneda, 5, 4);
    g->addWidget(FiMoneda, 5, 5);
    par_encabezado(6, 0, QStringLiteral("Términos de pago:"), EdTerminosPago);
    par_encabezado(6, 2, QStringLiteral("Términos de entrega:"), EdTerminosEntrega);
    par_encabezado(6, 4, QStringLiteral("Tipo de entrega:"), EdTipoEntrega);
    par_encabezado(7, 0, QStringLiteral("Despachar a"), EdDespacho);
    // Label and box share one widget so that the configuration can show or hide the pair with a
    // single call.
    FiNegocio = en_fila({etiqueta(QStringLiteral("Negocio:")), EdNegocio}, 1);
    g->addWidget(FiNegocio, 7, 2, 1, 2);
    g->addWidget(ChImpuestos, 0, 5);

    // "Centro costos:", shown when the reference is entered where the company asks it.
    PnCentro = new QFrame(this);
    PnCentro->setObjectName(QStringLiteral("PnCentro"));
    auto *lc = new QHBoxLayout(PnCentro);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Centro costos:"), PnCentro));
    // The order of these names is part of the contract: `muestre_encabezado_propio` finds the
    // three boxes as children of the panel, in the order created, and fills them with project,
    // centre and subcentre by position.
    for (const char *nombre : {"EdProyecto", "EdCentro", "EdSubcentro"})
        lc->addWidget(caja_lectura(PnCentro, QString::fromLatin1(nombre)));
    PnCentro->hide();
    g->addWidget(PnCentro, 7, 4, 1, 2);
    EdReferencia->setMaxLength(60);
    // Sends the box's events to `eventFilter`, which shows the cost centre panel when the focus
    // enters.
    EdReferencia->installEventFilter(this);

    // "Ref:": the current line's bar code, and its short description, under the lines.
    EdBarras = caja_lectura(this, QStringLiteral("EdBarras"));
    EdBarras->setFocusPolicy(Qt::NoFocus);
    EdDescCorta = caja_lectura(this, QStringLiteral("EdDescCorta"));
    EdDescCorta->setFocusPolicy(Qt::NoFocus);
    EdDescCorta->hide();
    auto *actual = new QHBoxLayout;
    actual->addWidget(etiqueta(QStringLiteral("Ref:")));
    actual->addWidget(EdBarras, 1);
    actual->addWidget(EdDescCorta, 2);
    // A view of the order in its currency, not a value of the order: out of the header's boxes.
    actual->addWidget(ChMonedaOriginal);
    // Inserted just before the last item of the main layout: with four items the row takes index 3
    // and the last one moves to 4. The totals and the item change panel are inserted the same way
    // afterwards, so they stack below this row in the order the constructor calls their methods.
    capa_principal()->insertLayout(capa_principal()->count() - 1, actual);

    // The line description: typed on an open order, written with it.
    connect(EdDescripcion, &QLineEdit::editingFinished, this, [this] {
        // The signal also comes from merely leaving the box or pressing Enter, so an order closed
        // to typing, an empty grid and a read only box are all turned away first.
        if (!editable() || CDetalle->currentRow() < 0 || EdDescripcion->isReadOnly())
            return;
        // Compared before writing, so that passing through the box without typing does not put the
        // line into edit.
        if (CDetalle->text(QStringLiteral("PEDE_DESC")) != EdDescripcion->text()) {
            CDetalle->setValue(QStringLiteral("PEDE_DESC"), EdDescripcion->text());
            // Posted at once, so the description is in the rows when `grabe_pedido` compares them.
            CDetalle->post();
        }
    });
}

void Tfconspedido::cree_totales()
{
    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("PnTotales"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(marco);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    // The title takes column `c` and the figure `c + 1`. Columns are therefore given as 0, 2, 4 or
    // 6, which makes the eight columns that the discount row spans and leaves the figures in the
    // odd ones.
    auto cifra = [&](int f, int c, const char *nombre, const QString &titulo) {
        g->addWidget(new QLabel(titulo, marco), f, c);
        QLabel *l = TConsultaVenta::cifra(marco, nombre);
        g->addWidget(l, f, c + 1);
        return l;
    };
    // The lambda keeps `campo` as a bare pointer for as long as the box lives, so it must be a
    // string literal or something that lasts as long.
    auto caja = [&](int f, int c, const char *nombre, const QString &titulo, const char *campo) {
        g->addWidget(new QLabel(titulo, marco), f, c);
        QLineEdit *e = caja_lectura(marco, QString::fromLatin1(nombre));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
        g->addWidget(e, f, c + 1);
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] { tome_caja(e, campo, true); });
        return e;
    };
    // Four pairs a row, so that no figure is cut at the screen's width: the amounts, the taxes and
    // totals, the withholdings (percentage and amount).
    LbSubtotal = cifra(0, 0, "LbSubtotal", QStringLiteral("Subtotal:"));
    EdDescuentoPorc = caja(0, 2, "EdDescuentoPorc", QStringLiteral("Dto.%:"), "PEDI_DTOPOR");
    EdDescuento = caja(0, 4, "EdDescuento", QStringLiteral("Descuento:"), "PEDI_DTOMONTO");
    EdAdicional = caja(0, 6, "EdAdicional", QStringLiteral("Adicional:"), "PEDI_ADICIONAL");
    LbIva = cifra(1, 0, "LbIva", QStringLiteral("I.V.A.:"));
    EdExtra = caja(1, 2, "EdExtra", QStringLiteral("Extra:"), "PEDI_EXTRA");
    LbTotal = cifra(1, 4, "LbTotal", QStringLiteral("Total:"));
    LbNeto = cifra(1, 6, "LbNeto", QStringLiteral("Neto:"));
    LbRetFuente = cifra(2, 0, "LbRetFuente", QStringLiteral("Ret. fuente:"));
    LbRetIva = cifra(2, 2, "LbRetIva", QStringLiteral("Ret. IVA:"));
    LbRetIca = cifra(2, 4, "LbRetIca", QStringLiteral("Ret. ICA:"));
    LbRetCree = cifra(2, 6, "LbRetCree", QStringLiteral("Ret. CREE:"));
    // The three additional discounts share one widget, which the configuration shows or hides
    // whole.
    FiDescuentos = new QWidget(marco);
    auto *ld = new QHBoxLayout(FiDescuentos);
    ld->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        ld->addWidget(new QLabel(QStringLiteral("Dto%1:").arg(i + 1), FiDescuentos));
        LbDescuentos[i] = new QLabel(FiDescuentos);
        LbDescuentos[i]->setObjectName(QStringLiteral("LbDescuento%1").arg(i + 1));
        ld->addWidget(LbDescuentos[i]);
    }
    g->addWidget(FiDescuentos, 3, 0, 1, 8);
    // The odd columns hold the figures, so the spare width goes to them and not to the titles.
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);
    capa_principal()->insertWidget(capa_principal()->count() - 1, marco);
    // The validity and credit days are typed in the header as whole numbers.
    connect(EdOrdenCompra, &QLineEdit::editingFinished, this, [this] { tome_caja(EdOrdenCompra, "PEDI_ORDENC", false); });
    // The last argument asks `tome_caja` for its whole number branch, in which an emptied box
    // stores 0.
    connect(EdDiasCredito, &QLineEdit::editingFinished, this, [this] { tome_caja(EdDiasCredito, "PEDI_DIASCR", false, true); });
    connect(EdValidez, &QLineEdit::editingFinished, this, [this] { tome_caja(EdValidez, "PEDI_VALIDEZ", false, true); });

    // The buttons: "F2: Grabar" in place of "F2: Imprimir" on an open order, "F9:Camb.artículo" by a click.
    BtGrabarPedido = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabarPedido->setObjectName(QStringLiteral("BtGrabar"));
    // Without focus of its own the button leaves it in the box being typed, so a click does not
    // end that box's editing. `grabe_pedido` makes up for it by emitting the signal itself.
    BtGrabarPedido->setFocusPolicy(Qt::NoFocus);
    BtGrabarPedido->hide();
    connect(BtGrabarPedido, &QPushButton::clicked, this, [this] { grabe_pedido(); });
    BtCambioArticulo = new QPushButton(QStringLiteral("F9:Camb.artículo"), this);
    BtCambioArticulo->setObjectName(QStringLiteral("BtCambioArticulo"));
    BtCambioArticulo->setFocusPolicy(Qt::NoFocus);
    connect(BtCambioArticulo, &QPushButton::clicked, this, [this] { muestre_cambio(); });
    fila_botones()->insertWidget(0, BtGrabarPedido);
    fila_botones()->addWidget(BtCambioArticulo);
    BtNotas->setText(QStringLiteral("F12:Notas"));
    BtSalir->setText(QStringLiteral("Esc:Salir"));
    // The print asks its own right (FACTURACION 63) from the button as from the key.
    disconnect(BtImprimir, &QPushButton::clicked, nullptr, nullptr);
    // The disconnect above drops whatever was already tied to the click. Otherwise an earlier
    // handler would run beside this one, without passing through the access check.
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima_pedido(true); });
}

void Tfconspedido::cree_cambio()
{
    // A panel inside the screen, not a dialog. While it is visible F2 changes the item instead of
    // saving, and leaving closes the panel instead of the screen.
    PnCambio = new QFrame(this);
    PnCambio->setObjectName(QStringLiteral("PnCambio"));
    PnCambio->setFrameShape(QFrame::Box);
    PnCambio->setAutoFillBackground(true);
    auto *g = new QGridLayout(PnCambio);
    EdArticuloActual = caja_lectura(PnCambio, QStringLiteral("EdArticuloActual"));
    EdArticuloActual->setFocusPolicy(Qt::NoFocus);
    EdNuevoArticulo = new QLineEdit(PnCambio);
    EdNuevoArticulo->setObjectName(QStringLiteral("EdNuevoArticulo"));
    EdNuevoArticulo->setMaxLength(15);
    // For the double click that opens the item search, caught in `eventFilter`.
    EdNuevoArticulo->installEventFilter(this);
    LbNuevaDescripcion = new QLabel(PnCambio);
    LbNuevaDescripcion->setObjectName(QStringLiteral("LbNuevaDescripcion"));
    BtCambiar = new QPushButton(QStringLiteral("F2:Cambiar"), PnCambio);
    BtCambiar->setObjectName(QStringLiteral("BtCambiar"));
    BtCambiar->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Artículo actual:"), PnCambio), 0, 0);
    g->addWidget(EdArticuloActual, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nuevo artículo:"), PnCambio), 1, 0);
    g->addWidget(EdNuevoArticulo, 1, 1);
    g->addWidget(LbNuevaDescripcion, 1, 2);
    g->addWidget(BtCambiar, 2, 2, Qt::AlignRight);
    PnCambio->hide();
    capa_principal()->insertWidget(capa_principal()->count() - 1, PnCambio);
    connect(BtCambiar, &QPushButton::clicked, this, [this] { cambie_articulo(); });
    // Leaving the box looks the item up: an unknown code is told and emptied.
    connect(EdNuevoArticulo, &QLineEdit::editingFinished, this, [this] {
        const QString codigo = EdNuevoArticulo->text().trimmed();
        // Hiding the panel takes the focus from the box and can raise this same signal. The
        // visibility test keeps that from starting a lookup, and a message, for a panel already
        // closed.
        if (codigo.isEmpty() || !fdmArt || !PnCambio->isVisible()) {
            LbNuevaDescripcion->clear();
            return;
        }
        QString descripcion;
        // The description doubles as the answer: if it is still empty after the call, the code is
        // taken as unknown.
        fdmArt->desc_articulo(codigo, descripcion);
        if (descripcion.isEmpty()) {
            // Emptied before the message, because the dialog can take the focus from the box and
            // raise the signal again. That second pass then stops at the empty code instead of
            // telling the user twice.
            EdNuevoArticulo->clear();
            LbNuevaDescripcion->clear();
            ui::dialogs().information(QStringLiteral("No se encontró el artículo ") + codigo);
            return;
        }
        LbNuevaDescripcion->setText(descripcion);
    });
}

// === configuration ===============================================================================

void Tfconspedido::lea_configuracion()
{
    // Values are trimmed, and `si` accepts exactly "SI": an empty, lower case or any other value
    // leaves the option off.
    auto conf = [](const char *modulo, const char *categoria, const char *propiedad) {
        return fdm->configuracion(QString::fromUtf8(modulo), QString::fromUtf8(categoria), QString::fromUtf8(propiedad)).trimmed();
    };
    auto si = [&conf](const char *modulo, const char *categoria, const char *propiedad) {
        return conf(modulo, categoria, propiedad) == QLatin1String("SI");
    };
    mostrar_moneda_ = si("GENERAL", "GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA");
    descripcion_corta_ = si("FACTURACION", "ARTICULOS", "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA");
    por_negocio_ = si("FACTURACION", "DOCUMENTOS", "AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO");
    pedir_centro_ = si("FACTURACION", "DOCUMENTOS", "PREGUNTAR CENTRO DE COSTOS EN DOCUMENTOS DE VENTAS");
    bodega_item_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM");
    factor_ = si("FACTURACION", "DOCUMENTOS", "MOSTRAR COLUMNA FACTOR CANTIDAD EN DOCUMENTOS");
    descuento_item_ = si("FACTURACION", "DOCUMENTOS", "PERMITIR DESCUENTOS POR ITEM");
    descuentos_adicionales_ = si("FACTURACION", "FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES");
    ocultar_consumo_ = si("FACTURACION", "FACTURAS", "OCULTAR IMPUESTO AL CONSUMO EN ARTICULOS");
    descuento_pie_suma_ = si("FACTURACION", "PEDIDOS", "DESCUENTO PIE PEDIDO IGUAL A SUMA DE DESCUENTOS POR ITEM");
    // An empty or unreadable setting becomes 0, which rounds the totals to whole units.
    potencia_ = conf("FACTURACION", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES").toInt();
    // From here on it touches widgets made by `cree_encabezado` and `cree_totales`, so this method
    // can run only after both.
    FiMoneda->setVisible(mostrar_moneda_);
    ChMonedaOriginal->setVisible(mostrar_moneda_);
    LbMoneda->setVisible(mostrar_moneda_);
    FiNegocio->setVisible(por_negocio_);
    FiDescuentos->setVisible(descuentos_adicionales_);
    EdDescCorta->setVisible(descripcion_corta_);
}

void Tfconspedido::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"PEDE_CODBAR", "Artículo"},  {"BODE_COD", "Bod."},         {"PEDE_CANT", "Cantidad"},
                              {"PEDE_UNIDAD", "Unidad"},    {"PEDE_FACTOR", "Factor"},    {"LISTA", "Lista"},
                              {"PEDE_PRUNIT", "Pr. Unitario"}, {"PEDE_DTOPORC", "Dto.%"}, {"PRNETO", "Pr. Neto"},
                              {"PEDE_IVAPORC", "Iva%"},     {"PEDE_IVAMONTO", "I.V.A."},  {"PEDE_CONSUMO", "Consumo"},
                              {"PEDE_TOTAL", "Total"},      {"PEDE_DTO1", "Dto1"},        {"PEDE_DTO2", "Dto2"},
                              {"PEDE_DTO3", "Dto3"}};
    // Titles are read as UTF-8 because some carry accents ("Artículo"); the field names are plain
    // ASCII.
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden from the grid but needed in the data set: PEDE_ITEM identifies the line in the save,
    // PEDE_DTOMONTO and PEDE_DTOM1 to PEDE_DTOM3 feed the totals, and PEDE_DESC and PEDE_OBS fill
    // the boxes outside the grid.
    for (const char *oculto : {"PEDI_ID", "PEDE_ITEM", "ARTI_COD", "PEDE_DESC", "PEDE_DTOMONTO", "PEDE_DTOM1", "PEDE_DTOM2", "PEDE_DTOM3",
                               "PEDE_REFERENCIA", "PEDE_OBS", "PEDE_ANULADO", "PEDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    auto visible = [this](const char *campo, bool si) { CDetalle->setFieldVisible(QString::fromLatin1(campo), si); };
    // These columns depend on the options read by `lea_configuracion`, which must have run before.
    // The consumption tax option is worded as hiding, hence its negation.
    visible("PEDE_FACTOR", factor_);
    visible("PEDE_DTOPORC", descuento_item_);
    visible("PEDE_CONSUMO", !ocultar_consumo_);
    for (const char *c : {"PEDE_DTO1", "PEDE_DTO2", "PEDE_DTO3"})
        visible(c, descuentos_adicionales_);
    // An open order's clerk changes a line's quantity alone: its item goes through the item change (with
    // its audit row), its price and discounts are the billing module's.
    for (const QString &c : CDetalle->fieldNames())
        CDetalle->setFieldReadOnly(c, c != QLatin1String("PEDE_CANT"));
}

void Tfconspedido::configure_rejilla()
{
    for (const char *c : {"PEDE_CANT", "PEDE_PRUNIT", "PRNETO", "PEDE_IVAMONTO", "PEDE_CONSUMO", "PEDE_TOTAL"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormatoPedido);
    DgDetalle->setStretchColumn(QStringLiteral("PEDE_CODBAR"));
    // The warehouse column follows the billing settings (the base's follows the stock ones).
    if (CDetalle->isActive())
        CDetalle->setFieldVisible(QStringLiteral("BODE_COD"), bodega_item_);
}

// === the order shown =============================================================================

bool Tfconspedido::aprobado() const { return CEncabezado->text(QStringLiteral("PEDI_APROBADO")).trimmed() != QLatin1String("N"); }

// Runs the base's part first, then fills this screen's boxes from the header row. Where the order
// stores only a code, `nombre_de` queries the name, one query for each such box.
void Tfconspedido::muestre_encabezado_propio()
{
    TConsultaVenta::muestre_encabezado_propio();
    auto t = [this](const char *c) { return CEncabezado->text(QString::fromLatin1(c)).trimmed(); };
    auto v = [this](const char *c) { return CEncabezado->value(QString::fromLatin1(c)); };
    EdNit->setText(t("TERC_NIT"));
    EdSucursal->setText(t("PEDI_SUCURSAL"));
    EdVendedor->setText(nombre_de(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"), v("VEND_COD")));
    EdPuntoVenta->setText(nombre_de(QStringLiteral("select PTVT_NOM from PUNTO_VENTA where PTVT_ID = ?"), v("PTVT_ID")));
    EdCotizacion->setText(t("PEDI_COTIZACI"));
    EdOrdenCompra->setText(t("PEDI_ORDENC"));
    EdDiasCredito->setText(t("PEDI_DIASCR"));
    EdValidez->setText(t("PEDI_VALIDEZ"));
    const QDate entrega = v("PEDI_ENTREGA").toDate();
    // A null or invalid date goes in as the minimum, which the box shows as a blank.
    EdEntrega->setDate(entrega.isValid() ? entrega : EdEntrega->minimumDate());
    ChImpuestos->setChecked(t("PEDI_IVAINC") == QLatin1String("S"));
    EdTerminosPago->setText(nombre_de(QStringLiteral("select TEPA_NOM from TERMINOS_PAGO where TEPA_ID = ?"), v("TEPA_COD")));
    EdTerminosEntrega->setText(nombre_de(QStringLiteral("select TEEN_NOM from TERMINOS_ENTREGA where TEEN_ID = ?"), v("TEEN_COD")));
    EdTipoEntrega->setText(
        nombre_de(QStringLiteral("select TERM_NOM from TERMINOS_COMERCIO_INT where TERM_COD = ?"), v("PEDI_TIPOENTREGA")));
    // The outer trim removes the joining space when one half is empty: no PEDI_NEGOCIO and a
    // number 12 show as "12".
    EdNegocio->setText((t("PEDI_NEGOCIO") + u' ' + t("PEDI_NUMNEG")).trimmed());
    EdDespacho->setText(t("PEDI_DESPACHO"));
    // Found in order of creation, so position i of the boxes matches position i of the columns.
    // The loop also stops at the shorter of the two.
    const QList<QLineEdit *> centro = PnCentro->findChildren<QLineEdit *>();
    const char *columnas_centro[] = {"PEDI_PROY", "PEDI_CENTRO", "PEDI_SUBC"};
    for (int i = 0; i < centro.size() && i < 3; ++i)
        centro.at(i)->setText(t(columnas_centro[i]));
    // Puts the cursor at the start so that a text longer than its box shows its beginning.
    for (QLineEdit *e : {EdVendedor, EdPuntoVenta, EdDespacho, EdTerminosPago, EdTerminosEntrega})
        e->setCursorPosition(0);
    // The order is shown with its stored totals. They are worked out again only when it is
    // converted to its own currency.
    muestre_totales_leidos();
}

// The figures as the order stores them: the subtotal shown rounded, the net amount after the source,
// VAT and industry-and-commerce withholdings.
void Tfconspedido::muestre_totales_leidos()
{
    auto c = [this](const char *campo) { return decimal_de(CEncabezado->value(QString::fromLatin1(campo))); };
    // Works the subtotal back from the total by undoing each step: with a total of 1081, extra 10,
    // VAT 171, nothing additional and a discount of 100, 1081 - 10 - 171 - 0 + 100 gives 1000.
    subtotal_ = redondee(c("PEDI_TOTAL") - c("PEDI_EXTRA") - c("PEDI_IVAMONTO") - c("PEDI_ADICIONAL") + c("PEDI_DTOMONTO"), potencia_);
    neto_ = c("PEDI_TOTAL") - c("PEDI_RTFTEMONTO") - c("PEDI_RTIVAMONTO") - c("PEDI_RTICAMONTO");
    muestre_totales();
}

// Serves both the stored and the recalculated totals. Only the subtotal and the net come from
// members, which the caller must have set before; the rest is read from the header row.
void Tfconspedido::muestre_totales()
{
    auto c = [this](const char *campo) { return decimal_de(CEncabezado->value(QString::fromLatin1(campo))); };
    LbSubtotal->setText(monto(subtotal_));
    EdDescuentoPorc->setText(monto(c("PEDI_DTOPOR")));
    EdDescuento->setText(monto(c("PEDI_DTOMONTO")));
    EdAdicional->setText(monto(c("PEDI_ADICIONAL")));
    LbIva->setText(monto(c("PEDI_IVAMONTO")));
    EdExtra->setText(monto(c("PEDI_EXTRA")));
    LbTotal->setText(monto(c("PEDI_TOTAL")));
    LbRetFuente->setText(porcentaje_y_monto(c("PEDI_RTFTEPORC"), c("PEDI_RTFTEMONTO")));
    LbRetIva->setText(porcentaje_y_monto(c("PEDI_RTIVAPORC"), c("PEDI_RTIVAMONTO")));
    LbRetIca->setText(porcentaje_y_monto(c("PEDI_RTICAPORC"), c("PEDI_RTICAMONTO")));
    LbRetCree->setText(porcentaje_y_monto(c("PEDI_RTCREE"), c("PEDI_RTCREEM")));
    LbNeto->setText(monto(neto_));
    const char *dtos[] = {"PEDI_DTOIT1", "PEDI_DTOIT2", "PEDI_DTOIT3"};
    for (int i = 0; i < 3; ++i)
        LbDescuentos[i]->setText(monto(c(dtos[i])));
}

QString Tfconspedido::texto_pie() const { return pie_lineas("PEDE_CONSUMO"); }

// On every move to another line: the item's bar code (its code when it has none) in "Ref:", its short
// description beside it, and the line's description (the short one where the company bills with it).
void Tfconspedido::linea_actual()
{
    // With no current line the item code stays empty, so nothing is looked up and the bar code and
    // short description boxes are emptied.
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    const QString articulo = hay ? CDetalle->text(QStringLiteral("ARTI_COD")).trimmed() : QString();
    QString barras, corta;
    if (!articulo.isEmpty() && fdmArt) {
        fdmArt->barras_articulo(articulo, barras);
        if (descripcion_corta_)
            fdmArt->descorta_articulo(articulo, corta);
    }
    EdBarras->setText(barras.isEmpty() ? articulo : barras);
    EdDescCorta->setText(corta);
    if (hay)
        EdDescripcion->setText(descripcion_corta_ && !corta.isEmpty() ? corta : CDetalle->text(QStringLiteral("PEDE_DESC")));
}

// The state the approval mark gives: not approved ("N"), "F2: Grabar" and the boxes, the lines'
// quantities and the line description open to typing; approved (or without the mark), "F2: Imprimir"
// and everything read only.
void Tfconspedido::estado_aprobacion()
{
    // Editing is asked for first and `editable()` read afterwards, because everything below
    // follows the answer and not the request. The view in the order's own currency does not ask.
    if (abierta() && !en_moneda_original())
        habilite_edicion(true);
    const bool abierto = editable();
    BtGrabarPedido->setVisible(abierta() && abierto);
    BtImprimir->setVisible(!abierto);
    for (QLineEdit *e : {EdOrdenCompra, EdDiasCredito, EdValidez, EdDescuentoPorc, EdDescuento, EdAdicional, EdExtra, EdReferencia}) {
        // The focus policy goes with the read only state, so that Tab visits just the boxes that
        // can be typed in.
        e->setReadOnly(!abierto);
        e->setFocusPolicy(abierto ? Qt::StrongFocus : Qt::NoFocus);
    }
    EdEntrega->setReadOnly(!abierto);
    EdEntrega->setButtonSymbols(abierto ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    // Where short descriptions are in use the box may show a text that is not PEDE_DESC. It stays
    // read only even on an open order, or that short text could be stored as the line's
    // description.
    EdDescripcion->setReadOnly(!abierto || descripcion_corta_);
    EdDescripcion->setFocusPolicy(abierto ? Qt::StrongFocus : Qt::NoFocus);
    // Lines are removed (Ctrl+Supr) or changed; the navigator, which adds them, stays away.
    NvDetalle->hide();
    // Takes the lines as they stand now for the ones read. Call this method only when nothing
    // typed is waiting, as after a load or a reread; otherwise the typed quantities would match
    // the copy and `grabe_pedido` would not send them.
    anote_lineas();
    linea_actual();
}

void Tfconspedido::anote_lineas()
{
    // Keyed by PEDE_ITEM, with quantity and description, the two values the clerk can change. Rows
    // are read by number, so the current line does not move.
    leidas_.clear();
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList f = CDetalle->rowValues(i);
        leidas_.insert(f.value(CDetalle->fieldIndex(QStringLiteral("PEDE_ITEM"))).toInt(),
                       {decimal_de(f.value(CDetalle->fieldIndex(QStringLiteral("PEDE_CANT")))),
                        f.value(CDetalle->fieldIndex(QStringLiteral("PEDE_DESC"))).toString()});
    }
}

// A header box typed on an open order goes into the header's row (a number refused keeps the row's).
void Tfconspedido::tome_caja(QLineEdit *caja, const char *campo, bool numero, bool entero)
{
    const QString c = QString::fromLatin1(campo);
    // `grabe_pedido` raises the box's signal whatever its state, so the check is made here and not
    // left to the callers.
    if (!editable() || caja->isReadOnly())
        return;
    QVariant nuevo;
    // Tested before `numero`, so a box marked as whole number takes this branch whatever the other
    // flag says.
    if (entero) {
        bool ok = false;
        // An empty box means 0 and is not an error; `ok` counts only when there is text. "30" is
        // taken, while "30a" is refused and the box goes back to the row's value.
        const int v = caja->text().trimmed().isEmpty() ? 0 : caja->text().trimmed().toInt(&ok);
        if (!ok && !caja->text().trimmed().isEmpty()) {
            caja->setText(CEncabezado->text(c));
            return;
        }
        // A null field reads as 0 too, so the null test is what lets a typed 0 replace a null.
        if (CEncabezado->value(c).toInt() != v || CEncabezado->isNull(c))
            CEncabezado->setValue(c, v);
    } else if (numero) {
        const std::optional<db::Decimal> d = db::parseDisplay(caja->text().trimmed().isEmpty() ? QStringLiteral("0") : caja->text());
        if (!d) {
            caja->setText(CEncabezado->text(c));
            return;
        }
        nuevo = QVariant::fromValue(*d);
        // Compared as numbers and not as text: the same amount written with other separators or
        // decimals does not mark the header as changed.
        if (decimal_de(CEncabezado->value(c)) != *d)
            CEncabezado->setValue(c, nuevo);
    } else if (CEncabezado->text(c) != caja->text()) {
        // An emptied text is stored as null, not as an empty string.
        CEncabezado->setValue(c, caja->text().isEmpty() ? QVariant() : QVariant(caja->text()));
    }
}

// `n` is the power of ten and goes in negated as a number of decimals. With 3, 12,600 becomes
// 13,000 and the tie 12,500 goes to the even 12,000; with 0, 22.5 becomes 22.
db::Decimal Tfconspedido::redondee(const db::Decimal &x, int n) { return x.roundTo(-n, db::Rounding::HalfEven); }

// === the totals worked out on the screen ===========================================================

// The totals from the lines as they stand (after the conversion to the order's currency): the footer
// discount from its percentage, the VAT in proportion, the total, and the withholdings of a base above
// the customer's withholding base; ICA and CREE at any base. Every total is rounded to the company's
// power of ten; the rest is held at four decimals. Runs once at a time.
void Tfconspedido::calcule_totales()
{
    // The method writes and posts the header row, so a call raised by those writes would start
    // again over half-written totals. An early return added after the flag is set must clear it,
    // or no later call would calculate anything.
    if (calculando_)
        return;
    calculando_ = true;
    const auto he = db::Rounding::HalfEven;
    auto c = [this](const char *campo) { return decimal_de(CEncabezado->value(QString::fromLatin1(campo))); };
    auto ponga = [this](const char *campo, const db::Decimal &d) {
        CEncabezado->setValue(QString::fromLatin1(campo), QVariant::fromValue(d));
    };
    const int n = potencia_;
    db::Decimal total_lineas, consumo, iva_lineas, dto_items, dtos[3];
    // Adds up the rows by number, leaving the current line where it is.
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList f = CDetalle->rowValues(i);
        auto v = [&](const char *campo) { return decimal_de(f.value(CDetalle->fieldIndex(QString::fromLatin1(campo)))); };
        total_lineas += v("PEDE_TOTAL");
        iva_lineas += v("PEDE_IVAMONTO");
        consumo += v("PEDE_CONSUMO");
        // PEDE_DTOMONTO is the discount of one unit, as `convierta_linea` works it out, so it is
        // multiplied by the quantity. PEDE_DTOM1 to PEDE_DTOM3 are added as they stand.
        dto_items += v("PEDE_DTOMONTO").multiply(v("PEDE_CANT"), he);
        dtos[0] += v("PEDE_DTOM1");
        dtos[1] += v("PEDE_DTOM2");
        dtos[2] += v("PEDE_DTOM3");
    }
    // A line's total carries its VAT whether the price included it or not, so this leaves the
    // amount before VAT. The consumption tax is still inside and is taken out wherever a base is
    // needed.
    db::Decimal s = total_lineas - iva_lineas;
    const db::Decimal cero(0), cien(100);
    // Rounded for display only; the calculation goes on with the unrounded `s`.
    subtotal_ = redondee(s, n);
    // The percentage applies to the lines without their consumption tax: with `s` 1050,
    // consumption 50 and 10 percent, the discount is 100.
    db::Decimal dto = redondee(c("PEDI_DTOPOR").multiply(s - consumo, he).divide(cien, he), n);
    if (descuentos_adicionales_ && dtos[0] != cero && dtos[1] != cero && dtos[2] != cero) {
        ponga("PEDI_DTOIT1", dtos[0]);
        ponga("PEDI_DTOIT2", dtos[1]);
        ponga("PEDI_DTOIT3", dtos[2]);
    }
    if (dto > s) {
        ui::dialogs().information(QStringLiteral("Descuento mayor que el total."));
        dto = cero;
    }
    const db::Decimal adicional = c("PEDI_ADICIONAL");
    db::Decimal iva;
    // Without an amount there is no VAT to share out, and the divisions by `s` below would fail.
    if (s == cero) {
        iva = cero;
    } else if (descuento_pie_suma_) {
        // The line discounts are already out of `s`, so the VAT is scaled only by the additional
        // amount. `s` is then raised by those discounts because `b` subtracts them again: with `s`
        // 900 and discounts of 100, `s` becomes 1000, the discount 100 and `b` is 900 once more.
        iva = redondee((s + adicional).multiply(iva_lineas, he).divide(s, he), n);
        if (dto_items != cero) {
            dto = dto_items;
            s = s + dto_items;
        } else {
            dto = cero;
        }
    } else if (s - consumo == cero) {
        // The lines hold nothing but consumption tax: there is no base for VAT, and the division
        // in the last branch would be by zero.
        iva = cero;
    } else {
        // Keeps the lines' average VAT rate on the reduced base: with `s` 1050, consumption 50,
        // discount 100, nothing additional and line VAT of 190, it is 900 * 190 / 1000 = 171.
        iva = redondee((s - consumo - dto + adicional).multiply(iva_lineas, he).divide(s - consumo, he), n);
    }
    // Written to the header now because `muestre_totales` reads the figures from that row.
    ponga("PEDI_DTOMONTO", dto);
    ponga("PEDI_IVAMONTO", iva);
    const db::Decimal b = s - dto + adicional;
    // Following the same example, 1050 - 100 + 171 with no extra gives 1121. The extra amount
    // enters the total but not the base for withholdings.
    const db::Decimal total = redondee(b + iva + c("PEDI_EXTRA"), n);
    ponga("PEDI_TOTAL", total);
    // The consumption tax bears no withholding, so the base of the example is 950 - 50 = 900.
    const db::Decimal base = b - consumo;
    if (base != cero) {
        // Without the parties module the customer's base is taken as zero, so a positive base is
        // withheld from.
        const db::Decimal base_cliente = fdmter ? fdmter->base_rtfte_cli(CEncabezado->text(QStringLiteral("TERC_NIT")).trimmed()) : cero;
        // Income tax and VAT are withheld only above the customer's base, not at it.
        if (base > base_cliente) {
            // The source withholding is taken on the base and the VAT withholding on the VAT: 2.5
            // percent of 900 is 22.5, rounded to units 22, and 15 percent of 171 is 25.65, rounded
            // to 26.
            ponga("PEDI_RTFTEMONTO", redondee(c("PEDI_RTFTEPORC").multiply(base, he).divide(cien, he), n));
            ponga("PEDI_RTIVAMONTO", redondee(c("PEDI_RTIVAPORC").multiply(iva, he).divide(cien, he), n));
        } else {
            ponga("PEDI_RTFTEMONTO", cero);
            ponga("PEDI_RTIVAMONTO", cero);
        }
        // The ICA rate is per thousand.
        ponga("PEDI_RTICAMONTO", redondee(c("PEDI_RTICAPORC").multiply(base, he).divide(db::Decimal(1000), he), n));
        // A percentage again, hence the hundred here against the thousand above: a rate of 0.4 on
        // 900 is 3.6, which rounds to 4.
        ponga("PEDI_RTCREEM", redondee(c("PEDI_RTCREE").multiply(base, he).divide(cien, he), n));
        // Reads back the amounts just written, already rounded, so the net agrees with the figures
        // on the screen: 1121 less 22, 26, 9 and 4 is 1060.
        neto_ = total - c("PEDI_RTFTEMONTO") - c("PEDI_RTIVAMONTO") - c("PEDI_RTICAMONTO") - c("PEDI_RTCREEM");
    }
    // Posted before the figures are shown, with the flag still set, so that nothing the post
    // raises can start the calculation again.
    CEncabezado->post();
    muestre_totales();
    calculando_ = false;
}

// "Ver en moneda original", line by line (the base's walk, the line in edit): the price and the
// consumption tax divided by the order's rate, the discount, net price, VAT and total worked out again
// from them, four decimals, halves to the even one. Taxes are included unless the order says "N".
void Tfconspedido::convierta_linea(const db::Decimal &tasa)
{
    const auto he = db::Rounding::HalfEven;
    const db::Decimal cien(100);
    const bool incluido = CEncabezado->text(QStringLiteral("PEDI_IVAINC")).trimmed() != QLatin1String("N");
    auto v = [this](const char *campo) { return decimal_de(CDetalle->value(QString::fromLatin1(campo))); };
    auto ponga = [this](const char *campo, const db::Decimal &d) { CDetalle->setValue(QString::fromLatin1(campo), QVariant::fromValue(d)); };
    // All the values are read before the first is written below, since PEDE_PRUNIT and
    // PEDE_CONSUMO are replaced by their converted amounts. The rate must not be zero.
    const db::Decimal precio = v("PEDE_PRUNIT").divide(tasa, he);
    const db::Decimal consumo = v("PEDE_CONSUMO").divide(tasa, he);
    const db::Decimal dto = v("PEDE_DTOPORC");
    // The part of the price left after the discount: 15 percent gives 0.85. The line amount and
    // the net price both use it.
    const db::Decimal factor = (cien - dto).divide(cien, he);
    // The line after its discount: 2 units at a converted price of 25 with 15 percent off make
    // 42.5.
    const db::Decimal neto = v("PEDE_CANT").multiply(precio, he).multiply(factor, he);
    const db::Decimal porc = v("PEDE_IVAPORC");
    db::Decimal iva, total;
    if (incluido) {
        total = neto;
        // The VAT is already inside, so it is extracted and not added: from 119 at 19 percent
        // without consumption tax, 119 * 19 / 119 = 19.
        iva = (neto - consumo).multiply(porc, he).divide(cien + porc, he);
    } else {
        // The VAT comes on top: 100 at 19 percent gives 19 and a total of 119. Both branches leave
        // the VAT inside the total, which `calcule_totales` relies on.
        iva = (neto - consumo).multiply(porc, he).divide(cien, he);
        total = neto + iva;
    }
    ponga("PEDE_PRUNIT", precio);
    ponga("PEDE_CONSUMO", consumo);
    // Stored per unit, not for the whole line; `calcule_totales` multiplies it by the quantity.
    ponga("PEDE_DTOMONTO", dto.multiply(precio, he).divide(cien, he));
    ponga("PRNETO", precio.multiply(factor, he));
    ponga("PEDE_IVAMONTO", iva);
    ponga("PEDE_TOTAL", total);
}

// The header in the order's currency: its totals worked out from the converted lines, not divided.
void Tfconspedido::convierta_encabezado(const db::Decimal &) { calcule_totales(); }

// Shown in its currency, the order is a view until the screen closes: read only, "F2: Imprimir".
void Tfconspedido::moneda_convertida() { estado_aprobacion(); }

// === keys ========================================================================================

bool Tfconspedido::tecla_propia(int key)
{
    if (key == Qt::Key_F2) {
        // The panel is asked first: on an open order both the change and the save would be
        // possible, and F2 belongs to the panel while it is on screen.
        if (PnCambio->isVisible())
            cambie_articulo();
        else if (editable())
            grabe_pedido();
        else
            imprima_pedido(true);
        // Handled even when the action was refused, so F2 does not go on to the base's own
        // handling.
        return true;
    }
    // No key opens the item change or the item search here.
    if (key == Qt::Key_F9)
        return true;
    return TConsultaVenta::tecla_propia(key);
}

bool Tfconspedido::salida_propia()
{
    // The first exit only closes the panel and reports the exit as dealt with, which keeps the
    // order on screen; what was typed in the panel is not applied.
    if (PnCambio->isVisible()) {
        PnCambio->hide();
        DgDetalle->setFocus();
        return true;
    }
    return TConsultaVenta::salida_propia();
}

bool Tfconspedido::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only shows the panel and lets the event go on, so the box still receives its focus.
    if (objeto == EdReferencia && evento->type() == QEvent::FocusIn && pedir_centro_)
        PnCentro->show();
    if (objeto == EdNuevoArticulo && evento->type() == QEvent::MouseButtonDblClick) {
        // The item search; its choice comes back when this screen is active again.
        fdm->articulo_buscado = EdNuevoArticulo->text().trimmed();
        // Marks that the search was opened from this box, because the screen is also activated for
        // other reasons.
        EdNuevoArticulo->setProperty("buscando", true);
        abra(QStringLiteral("TFBuscarti"));
        return true;
    }
    return TConsultaVenta::eventFilter(objeto, evento);
}

void Tfconspedido::activacion()
{
    // Ignores an activation that did not follow a search, or one that finds the panel already
    // closed.
    if (!EdNuevoArticulo->property("buscando").toBool() || !PnCambio->isVisible())
        return;
    // Cleared before the result is looked at, so a search left without a choice does not make a
    // later activation take one.
    EdNuevoArticulo->setProperty("buscando", false);
    if (fdm->articulo_buscado.isEmpty())
        return;
    EdNuevoArticulo->setText(fdm->articulo_buscado);
    // Emptied once taken, so the same choice is not picked up a second time.
    fdm->articulo_buscado.clear();
    EdNuevoArticulo->setFocus();
    // Setting the text from code does not raise this signal; emitting it runs the lookup that
    // fills the new item's description.
    emit EdNuevoArticulo->editingFinished();
}

// The print: FACTURACION 63, from the key, the button or after a save; nothing while the order's print is
// not part of the program.
void Tfconspedido::imprima_pedido(bool con_acceso)
{
    // Returns without a message because a finished save also comes through here, and it should end
    // quietly where nothing can be printed.
    if (!abierta() || !BtImprimir->isEnabled())
        return;
    if (con_acceso && !fdm->valide_acceso(QStringLiteral("FACTURACION"), 63)) {
        ui::dialogs().information(kPedidoSinAcceso);
        return;
    }
    imprima();
}

// === the save of an open order ======================================================================

bool Tfconspedido::grabe_pedido()
{
    if (!abierta() || !editable())
        return false;
    // What is being typed goes into the rows: the box with the focus, the line being edited (dropped
    // when it has no item).
    if (QWidget *f = focusWidget())
        if (auto *e = qobject_cast<QLineEdit *>(f))
            emit e->editingFinished();
    // The steps go from the outside in: first the focused box, then the grid's cell editor, then
    // the post of the row. The comparison below reads the posted rows, so a value left in an
    // editor would be missed.
    DgDetalle->commitEditor();
    // A line that cannot be posted stops the save before anything is written, and the screen keeps
    // what was typed.
    if (CDetalle->state() != db::ClientDataSet::Browse) {
        if (CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty())
            CDetalle->cancel();
        else if (!CDetalle->post())
            return false;
    }
    if (!fdm->valide_acceso(QStringLiteral("FACTURACION"), 61))
        return false;
    // Checked after the pending line is settled, since cancelling it can change what remains.
    if (CDetalle->isEmpty()) {
        ui::dialogs().information(definicion().vocabulario.sin_lineas);
        return false;
    }
    // Only what the clerk changed: the lines removed, the quantities and descriptions typed.
    struct Linea {
        // An invalid value in `cantidad` or `descripcion` means "unchanged", and it is bound to
        // the procedure as a null.
        int item;
        QVariant cantidad, descripcion;
    };
    QList<Linea> cambiadas;
    QSet<int> presentes;
    const int fi = CDetalle->fieldIndex(QStringLiteral("PEDE_ITEM"));
    const int fc = CDetalle->fieldIndex(QStringLiteral("PEDE_CANT"));
    const int fd = CDetalle->fieldIndex(QStringLiteral("PEDE_DESC"));
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList f = CDetalle->rowValues(i);
        const int item = f.value(fi).toInt();
        presentes.insert(item);
        const auto leida = leidas_.constFind(item);
        // A line missing from the copy was not there when the order was read, so there is nothing
        // to compare it with and it is not sent.
        if (leida == leidas_.cend())
            continue;
        const db::Decimal cantidad = decimal_de(f.value(fc));
        const QString descripcion = f.value(fd).toString();
        // If the line was read with quantity 5 and now has 8, only the quantity is filled; with
        // both values as read, the line is not added to the list.
        Linea l{item, cantidad != leida->first ? QVariant::fromValue(cantidad) : QVariant(),
                descripcion != leida->second ? QVariant(descripcion) : QVariant()};
        if (l.cantidad.isValid() || l.descripcion.isValid())
            cambiadas << l;
    }
    // A removed line leaves no row behind, so it is found by its absence: items 1, 2 and 3 read
    // with only 1 and 3 present give 2.
    QList<int> quitadas;
    for (auto it = leidas_.cbegin(); it != leidas_.cend(); ++it)
        if (!presentes.contains(it.key()))
            quitadas << it.key();
    // Sorted so that the removals are sent in item order, whatever order the copy is walked in.
    std::sort(quitadas.begin(), quitadas.end());
    const qint64 id = id_documento();
    auto h = [this](const char *campo) { return CEncabezado->value(QString::fromLatin1(campo)); };
    // Empty amounts go to the procedure as 0, not as null.
    auto n = [&h](const char *campo) { return QVariant::fromValue(decimal_de(h(campo))); };
    // Undoes the convention of the blank box: the minimum date becomes an invalid date and is sent
    // as a null.
    const QDate entrega = EdEntrega->date() == EdEntrega->minimumDate() ? QDate() : EdEntrega->date();
    try {
        // The function may run more than once after a conflict. It therefore works from lists made
        // beforehand and must not change the rows or the screen.
        db::retryOnConflict(fdm->Velquor, [&](db::Transaction &tr) {
            // Removals, line changes and the header go through the same transaction, so they
            // belong to one save.
            for (int item : quitadas) {
                db::Statement s(tr, QStringLiteral("execute procedure BORRE_LINEA_PEDIDO ?, ?"));
                s.bindAll({id, item});
                s.execute();
            }
            for (const Linea &l : cambiadas) {
                db::Statement s(tr, QStringLiteral("execute procedure GRABE_LINEA_PEDIDO ?, ?, ?, ?"));
                s.bindAll({id, l.item, l.cantidad, l.descripcion});
                s.execute();
            }
            db::Statement s(tr, QStringLiteral("execute procedure GRABE_PEDIDO ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"));
            const QString orden = h("PEDI_ORDENC").toString().trimmed();
            const QString referencia = EdReferencia->text().trimmed();
            const QString obs = MmObs->toPlainText();
            // Bound by position, in the order of the procedure's parameters; validity and credit
            // days are both whole numbers, so a swap would raise no error. The reference,
            // observations and delivery date come from the widgets, the rest from the header row
            // that `tome_caja` filled.
            s.bindAll({id, orden.isEmpty() ? QVariant() : QVariant(orden), h("PEDI_VALIDEZ").toInt(),
                       h("PEDI_DIASCR").toInt(), n("PEDI_DTOPOR"), n("PEDI_DTOMONTO"),
                       n("PEDI_ADICIONAL"), n("PEDI_EXTRA"), entrega.isValid() ? QVariant(entrega) : QVariant(),
                       referencia.isEmpty() ? QVariant() : QVariant(referencia), obs.isEmpty() ? QVariant() : QVariant(obs)});
            s.execute();
        });
    } catch (const std::exception &e) {
        // Nothing on the screen has been discarded yet, so the user can correct and save again.
        fdm->ENoManejada(e);
        return false;
    }
    // Written: nothing is left to lose, the print follows for a user who may print orders, and the
    // screen closes.
    if (CDetalle->state() != db::ClientDataSet::Browse)
        CDetalle->cancel();
    // The typed header values are already written through the procedure, so the pending copies are
    // dropped; left there, they would still count as unsaved work.
    CEncabezado->cancelUpdates();
    habilite_edicion(false);
    // Printed before leaving, because `imprima_pedido` needs the order still open. The order is
    // saved by now, whether the print is allowed or not.
    imprima_pedido(true);
    // The qualified name calls the base's version directly, past any override.
    ui::ScreenBase::leave();
    return true;
}

// === the item change =============================================================================

void Tfconspedido::muestre_cambio()
{
    // The change needs a line to act on, so an empty grid ends here before the right is asked.
    if (!abierta() || CDetalle->currentRow() < 0)
        return;
    if (!fdm->valide_acceso(QStringLiteral("FACTURACION"), 62)) {
        ui::dialogs().information(kPedidoSinAcceso);
        return;
    }
    EdArticuloActual->setText(CDetalle->text(QStringLiteral("ARTI_COD")).trimmed() + QStringLiteral("  ") +
                              CDetalle->text(QStringLiteral("PEDE_DESC")).trimmed());
    EdArticuloActual->setCursorPosition(0);
    // The line number travels with the panel. `cambie_articulo` uses it instead of the current
    // row, so moving to another line while the panel is open still changes the line it names.
    EdArticuloActual->setProperty("item", CDetalle->value(QStringLiteral("PEDE_ITEM")));
    EdNuevoArticulo->clear();
    LbNuevaDescripcion->clear();
    PnCambio->show();
    EdNuevoArticulo->setFocus();
}

// "F2:Cambiar": the audit row and the line's new item in one transaction; the database checks the new
// code again there. The line shown then takes it when nothing typed is waiting to be written (else the
// lines stay as shown until the screen is opened again).
bool Tfconspedido::cambie_articulo()
{
    const QString nuevo = EdNuevoArticulo->text().trimmed();
    if (nuevo.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el nuevo código"));
        return false;
    }
    const int item = EdArticuloActual->property("item").toInt();
    const qint64 id = id_documento();
    try {
        // A transaction of its own, apart from `grabe_pedido`: once it succeeds the change stands,
        // even if the order is then left without saving.
        db::retryOnConflict(fdm->Velquor, [&](db::Transaction &tr) {
            db::Statement s(tr, QStringLiteral("execute procedure CAMBIE_ARTICULO_PEDIDO ?, ?, ?"));
            s.bindAll({id, item, nuevo});
            s.execute();
        });
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // The panel stays open with the code typed, ready for another try.
        return false;
    }
    PnCambio->hide();
    // Rereading would discard quantities or header values not yet saved, and in the converted view
    // it would bring back the amounts in the stored currency.
    if (!trabajo_sin_grabar() && !en_moneda_original()) {
        // Kept before the reread, which replaces the rows; the bounds test afterwards covers an
        // order that comes back with fewer lines.
        const int fila = CDetalle->currentRow();
        if (relea_documento()) {
            // Takes the comparison copy again from the fresh lines, so a later save compares with
            // what the database now holds.
            estado_aprobacion();
            if (fila >= 0 && fila < CDetalle->recordCount())
                CDetalle->setCurrentRow(fila);
        }
    }
    DgDetalle->setFocus();
    return true;
}
