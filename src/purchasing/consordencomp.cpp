/*
 * Describes the purchase order, type 23, to the document family and shows one on a read-only
 * screen that can also approve it. The constructor hands the description and a table of column
 * names to TConsultaCompra, then adds its own boxes and buttons between cree_compra and
 * termine_creacion. Keys and buttons meet in the same two methods, apruebe and imprima_orden, so
 * neither way skips a check. Both judge the order by the header record the screen holds, and only
 * the approval goes on to the database, through fdmcmp. Column names are plain texts repeated in
 * the description, the column table and the overrides, so renaming one means changing each of
 * them.
 */
#include "purchasing/consordencomp.h"

#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "purchasing/dmcmp.h"
#include "purchasing/ranuras_compras.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <optional>
#include <stdexcept>

namespace ordenes_compra {

namespace {

// Builds the description by value; definicion hands this function to the registry instead of
// calling it. Members left unset keep their defaults, which is how an order goes without the
// posting callbacks that a remission sets.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 23;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsordencomp");
    d.clase_impresion = QStringLiteral("Tfimprorden");
    d.tabla = QStringLiteral("ORDENES_COMPRA");
    d.tabla_detalle = QStringLiteral("ORDENES_COMPRA_DETALLE");
    d.conjunto = QStringLiteral("CFactura");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TOrdencomp");
    d.proveedor_detalle = QStringLiteral("TOrcdetalle");
    // The cab names are columns of the header table and the det names columns of the line table.
    // BODE_COD appears under both because each table has its own warehouse column, and a line's
    // warehouse can differ from the header's.
    d.cab.id = QStringLiteral("ORDC_ID");
    d.cab.numero = QStringLiteral("ORDC_NUMERO");
    d.cab.fecha = QStringLiteral("ORDC_FECHA");
    d.cab.usuario = QStringLiteral("ORDC_USUARIO");
    d.cab.anulado = QStringLiteral("ORDC_ANULADO");
    d.cab.transmitido = QStringLiteral("ORDC_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.observaciones = QStringLiteral("ORDC_OBS");
    d.det.item = QStringLiteral("OCDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("OCDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("OCDE_CANT");
    d.det.anulado = QStringLiteral("OCDE_ANULADO");
    d.det.transmitido = QStringLiteral("OCDE_TRANSMIT");
    d.det.factor = QStringLiteral("OCDE_FACTOR");
    d.det.unidad = QStringLiteral("OCDE_UNIDAD");
    d.det.iva_porc = QStringLiteral("OCDE_IVAPORC");
    d.det.iva_monto = QStringLiteral("OCDE_IVAMONTO");
    d.det.total = QStringLiteral("OCDE_TOTAL");
    // The grid's columns in the order shown, then those the line panel reads.
    d.columnas_detalle = {
        QStringLiteral("OCDE_CODBAR"),   QStringLiteral("BODE_COD"),     QStringLiteral("OCDE_CANT"),    QStringLiteral("OCDE_UNIDAD"),
        QStringLiteral("OCDE_PRUNIT"),   QStringLiteral("OCDE_DTOPORC"), QStringLiteral("OCDE_IVAPORC"), QStringLiteral("OCDE_IVAMONTO"),
        QStringLiteral("OCDE_CONSUMO"),  QStringLiteral("OCDE_TOTAL"),   QStringLiteral("ORDC_ID"),      QStringLiteral("OCDE_ITEM"),
        QStringLiteral("ARTI_COD"),      QStringLiteral("OCDE_FACTOR"),  QStringLiteral("OCDE_DTOMONTO"), QStringLiteral("OCDE_DESC"),
        QStringLiteral("OCDE_OBS"),      QStringLiteral("OCDE_CODPROV"), QStringLiteral("OCDE_FACTURADO"), QStringLiteral("OCDE_REMISIONADO"),
        QStringLiteral("OCDE_ORDENADO"), QStringLiteral("OCDE_ANULADO"), QStringLiteral("OCDE_TRANSMIT"),
        QStringLiteral("(select BODE_NOM from BODEGA B where B.BODE_COD = ORDENES_COMPRA_DETALLE.BODE_COD) BODE_NOM")};
    // These names have to match entries of columnas_detalle above. That list ends with a subquery
    // whose alias, BODE_NOM, is the name the line panel and configure_campos use for the
    // warehouse's name.
    d.montos_dos_decimales = {QStringLiteral("OCDE_PRUNIT"), QStringLiteral("OCDE_IVAMONTO"), QStringLiteral("OCDE_CONSUMO"),
                              QStringLiteral("OCDE_TOTAL")};
    // Neither posted nor copied into the stock company.
    d.modulo_configuracion = QStringLiteral("COMPRAS");
    d.acceso.modulo = QStringLiteral("COMPRAS");
    // Consulting has its own number, apart from the 63 that apruebe checks, so a user may be able
    // to open an order without being able to approve it.
    d.acceso.consultar = 61;
    d.vocabulario.titulo = QStringLiteral("Consulta órdenes de compra");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta órdenes de compra");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la órden de compra indicada.");
    d.vocabulario.exportacion_consulta = QStringLiteral("ordcompra");
    d.vocabulario.sustantivo = QStringLiteral("orden de compra");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Artículo:");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observaciones :");
    // The explicit return type matters: without it the lambda would return a copy of the string,
    // and clearing that copy would leave the slot itself filled.
    d.ranura = []() -> QString & { return compras::ranura(23); };
    d.ranura_impresion = []() -> QString & { return compras::ranura_impresion(23); };
    return d;
}

}  // namespace

// The 23 here, in d.tipo and in both slot lambdas means the same kind of document, so the four
// have to change together.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(23, defina); }

}  // namespace ordenes_compra

namespace consordencomp_cpp {

const QString kFormatoOrden = QStringLiteral("#,###.00");
const char *const kMaximo = "MONTO MAXIMO DE ORDEN DE COMPRA APROBADA POR JEFE DE COMPRAS";

// The withholdings are shown; "Neto a pagar:" stays empty. No levy, slaughter tax or lots on an order.
const TConsultaCompra::ColumnasCompra kColumnasOrden{
    "ORDC_NEGOCIO", "ORDC_IMPTOS", "ORDC_SIMPLIFICADO", "ORDC_DTOPORC", "ORDC_DTOMONTO", "ORDC_ADICIONAL", "ORDC_IVAMONTO",
    "ORDC_EXTRA", "ORDC_TOTAL", "ORDC_RTFTEPORC", "ORDC_RTFTEMONTO", "ORDC_RTIVAPORC", "ORDC_RTIVAMONTO", "ORDC_RTICAPORC",
    "ORDC_RTICAMONTO", "ORDC_RTCREE", "ORDC_RTCREEM", nullptr, nullptr, nullptr, "OCDE_CONSUMO", nullptr, nullptr, false,
    "OCDE_DESC", true, true};

// The configured maximum as an amount: digits with "." as the point, group commas allowed. nullopt
// (and the conversion error reported) for anything else, an empty value included.
std::optional<db::Decimal> maximo_configurado()
{
    // Surrounding blanks go first, then every comma wherever it stands: " 5,000,000.50 " becomes
    // "5000000.50". A comma is therefore never a decimal point, and "1,50" reads as 150.
    const QString texto = fdm->configuracion(QStringLiteral("COMPRAS"), QStringLiteral("ORDENES"), QString::fromUtf8(kMaximo)).trimmed();
    QString limpio = texto;
    limpio.remove(u',');
    const std::optional<db::Decimal> maximo = db::Decimal::parse(limpio);
    // The message quotes the text with its commas, as configured, so the user can recognise the
    // value. The exception is only built and handed over, not thrown, so the caller goes on and
    // sees nullopt.
    if (!maximo)
        fdm->ENoManejada(std::runtime_error(("'" + texto + "' no es un monto válido").toStdString()));
    return maximo;
}

}  // namespace consordencomp_cpp

// The column table passed to the base is positional: a nullptr holds the place of an amount an
// order lacks and keeps the later names aligned.
Tfconsordencomp::Tfconsordencomp(QWidget *parent) : TConsultaCompra(ordenes_compra::definicion(), consordencomp_cpp::kColumnasOrden, parent)
{
    // The labels come back in the order of these entries, and the at() calls below rely on it:
    // moving an entry means moving its index too. The third text of each entry is a column that
    // columnas_detalle must bring.
    const QList<QLabel *> panel = cree_compra({{"LbDetBodega", "Bodega: ", "BODE_NOM"},
                                               {"LbDetObs", "Observaciones: ", "OCDE_OBS"},
                                               {"LbDetCodProv", "Cod.Prov: ", "OCDE_CODPROV"}});
    LbDetBodega = panel.at(0);
    LbDetObs = panel.at(1);
    LbDetCodProv = panel.at(2);
    // "F5:Continuar" takes the user back to the lines; it never takes the focus (the panel hides itself
    // when the focus leaves it).
    BtContinuar = new QPushButton(QStringLiteral("F5:Continuar"), PnDetalleLinea);
    BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
    BtContinuar->setFocusPolicy(Qt::NoFocus);
    PnDetalleLinea->layout()->addWidget(BtContinuar);
    connect(BtContinuar, &QPushButton::clicked, this, [this] { oculte_detalle(); });

    EdCotizacion = caja_compra("EdCotizacion", 1, 0, QStringLiteral("Cotización:"));
    // caja_lectura only makes the box and par_encabezado places it, which lets two boxes share one
    // caption; caja_compra does both steps for a box that stands alone.
    EdDiasPago = caja_lectura(this, QStringLiteral("EdDiasPago"));
    EdFecPago = caja_lectura(this, QStringLiteral("EdFecPago"));
    par_encabezado(2, 0, QStringLiteral("Pago:"), en_fila({EdDiasPago, EdFecPago}, 1));
    EdDiasLlega = caja_lectura(this, QStringLiteral("EdDiasLlega"));
    EdFecLlega = caja_lectura(this, QStringLiteral("EdFecLlega"));
    par_encabezado(2, 2, QStringLiteral("Llega en dias:"), en_fila({EdDiasLlega, EdFecLlega}, 1));
    // Each of these holds a number of days and shares its row with a date, so the cap of 60 pixels
    // leaves the remaining width to the date.
    for (QLineEdit *e : {EdDiasPago, EdDiasLlega})
        e->setMaximumWidth(60);
    EdValidez = caja_compra("EdValidez", 4, 0, QStringLiteral("Validez:"));
    EdCondEntrega = caja_compra("EdCondEntrega", 4, 2, QStringLiteral("Cond. Entrega:"));
    EdTerminos = caja_compra("EdTerminos", 5, 0, QStringLiteral("Términos pago:"));
    EdDtoFecha = caja_lectura(this, QStringLiteral("EdDtoFecha"));
    EdDtoFinanciero = caja_lectura(this, QStringLiteral("EdDtoFinanciero"));
    par_encabezado(5, 2, QStringLiteral("Si paga antes de:"), en_fila({EdDtoFecha, etiqueta(QStringLiteral("descuente:")), EdDtoFinanciero}));
    ChActualizaCostos = new QCheckBox(QStringLiteral("Actualizar costos por proveedor"), this);
    ChActualizaCostos->setObjectName(QStringLiteral("ChActualizaCostos"));
    // Disabled for the user only; setChecked still works on it when the header is shown.
    ChActualizaCostos->setEnabled(false);
    rejilla_encabezado()->addWidget(ChActualizaCostos, 6, 0, 1, 2);

    // F4 approves; F2 prints only what may be printed, whether pressed or clicked.
    BtAprobar = new QPushButton(QStringLiteral("F4:Aprobar"), this);
    BtAprobar->setObjectName(QStringLiteral("BtAprobar"));
    BtAprobar->setFocusPolicy(Qt::NoFocus);
    // Inserting at the print button's own index puts the approval just before it. If the button
    // were not in the row, indexOf would give -1 and the new button would go to the end.
    fila_botones()->insertWidget(fila_botones()->indexOf(BtImprimir), BtAprobar);
    connect(BtAprobar, &QPushButton::clicked, this, [this] { apruebe(); });
    BtImprimir->setText(QStringLiteral("F2:Imprimir"));
    // Drops every connection from this click to the screen, so it has to come before the connect
    // below, which it would otherwise remove as well. A handler left in place would run beside
    // imprima_orden and could print without its approval check.
    disconnect(BtImprimir, &QPushButton::clicked, this, nullptr);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima_orden(); });
    // Comes last, when every widget muestre_encabezado_propio writes to exists; until the lines
    // above run, those pointers are null.
    termine_creacion();
}

Tfconsordencomp::~Tfconsordencomp() = default;

// The flag starts as false, so until this has run an unapproved order is refused for printing.
void Tfconsordencomp::lea_configuracion()
{
    TConsultaCompra::lea_configuracion();
    imprime_sin_aprobar_ = configurado("COMPRAS", "ORDENES", "PERMITIR IMPRIMIR ORDENES DE COMPRA SIN CONFIRMAR");
}

void Tfconsordencomp::configure_campos()
{
    TConsultaCompra::configure_campos();
    struct Titulo {
        const char *campo, *titulo;
    };
    // Field names are plain ASCII and read as Latin-1, but the titles carry accents and must go
    // through fromUtf8, or "Artículo" would show broken letters.
    const Titulo titulos[] = {{"OCDE_CODBAR", "Artículo"},    {"BODE_COD", "Bodega"},   {"OCDE_CANT", "Cantidad"},
                              {"OCDE_UNIDAD", "Unidad"},      {"OCDE_PRUNIT", "Costo Unit."}, {"OCDE_DTOPORC", "Dto%"},
                              {"OCDE_IVAPORC", "IVA%"},       {"OCDE_IVAMONTO", "I.V.A."}, {"OCDE_CONSUMO", "Consumo"},
                              {"OCDE_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden fields stay in the data set: OCDE_OBS, OCDE_CODPROV and BODE_NOM still feed the line
    // panel. Each column of columnas_detalle is either titled above or hidden here, so a new one
    // needs a place in one of the two lists.
    for (const char *oculto : {"ORDC_ID", "OCDE_ITEM", "ARTI_COD", "OCDE_FACTOR", "OCDE_DTOMONTO", "OCDE_DESC", "OCDE_OBS", "OCDE_CODPROV",
                               "OCDE_FACTURADO", "OCDE_REMISIONADO", "OCDE_ORDENADO", "OCDE_ANULADO", "OCDE_TRANSMIT", "BODE_NOM"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfconsordencomp::configure_rejilla()
{
    // OCDE_CANT is not among montos_dos_decimales, so its format is set here; the other two are in
    // both lists.
    for (const char *c : {"OCDE_CANT", "OCDE_PRUNIT", "OCDE_IVAMONTO"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), consordencomp_cpp::kFormatoOrden);
    DgDetalle->setStretchColumn(QStringLiteral("OCDE_CODBAR"));
}

void Tfconsordencomp::muestre_encabezado_propio()
{
    TConsultaCompra::muestre_encabezado_propio();
    EdCotizacion->setText(texto_cabeza("ORDC_COTIZACION"));
    EdDiasPago->setText(texto_cabeza("ORDC_DIASPAGO"));
    EdFecPago->setText(texto_cabeza("ORDC_FECPAGO"));
    EdDiasLlega->setText(texto_cabeza("ORDC_DIASLLEGA"));
    EdFecLlega->setText(texto_cabeza("ORDC_FECLLEGA"));
    EdValidez->setText(texto_cabeza("ORDC_VALIDEZ"));
    EdCondEntrega->setText(texto_cabeza("ORDC_CONDENTREGA"));
    EdTerminos->setText(texto_cabeza("ORDC_TERMPAGO"));
    EdDtoFecha->setText(texto_cabeza("ORDC_DTOFECHA"));
    // Percentage and amount of the early payment discount share one box, so both are read before
    // the text is made.
    EdDtoFinanciero->setText(porcentaje_y_monto(monto_cabeza("ORDC_DTOFPORC"), monto_cabeza("ORDC_DTOFMONTO")));
    // Only "S" ticks the box; an empty mark or any other letter leaves it clear.
    ChActualizaCostos->setChecked(texto_cabeza("ORDC_ACTCOSPROV") == QLatin1String("S"));
    // setText leaves the cursor at the end, which would show only the tail of a long text; moving
    // it back shows the beginning.
    for (QLineEdit *e : {EdCotizacion, EdCondEntrega, EdTerminos})
        e->setCursorPosition(0);
}

// === keys ========================================================================================

void Tfconsordencomp::oculte_detalle()
{
    // F5 and the panel's button both end here. The focus is given to the grid explicitly, so the
    // arrow keys move through the lines again.
    PnDetalleLinea->hide();
    DgDetalle->setFocus();
}

// True means the key was used up here; keys this screen does not treat itself get the base's
// answer.
bool Tfconsordencomp::tecla_propia(int key)
{
    switch (key) {
    case Qt::Key_F4:
        // The result is ignored on purpose of the key: F4 counts as handled even when the approval
        // is refused or cancelled.
        apruebe();
        return true;
    case Qt::Key_F5:
        // The panel open: F5 takes the user back to the lines.
        if (PnDetalleLinea->isVisible()) {
            oculte_detalle();
            return true;
        }
        return TConsultaCompra::tecla_propia(key);
    case Qt::Key_F2:
        // With the panel open F2 is not the order's print, so the base decides what the key does.
        if (PnDetalleLinea->isVisible())
            return TConsultaCompra::tecla_propia(key);
        imprima_orden();
        return true;
    default:
        return TConsultaCompra::tecla_propia(key);
    }
}

void Tfconsordencomp::imprima_orden()
{
    if (!abierta())
        return;
    // An order marked "S" prints whatever the setting; one marked "N", or with no mark, prints
    // only when imprime_sin_aprobar_ is true. A refusal is silent.
    if (texto_cabeza("ORDC_APROBADO") != QLatin1String("S") && !imprime_sin_aprobar_)
        return;
    imprima();
}

// === the approval ================================================================================

bool Tfconsordencomp::apruebe()
{
    if (!abierta())
        return false;
    // An approved order (or one without the mark) is left alone.
    if (texto_cabeza("ORDC_APROBADO") != QLatin1String("N"))
        return false;
    // Lacking the right also closes the screen, hence the immediate return. The mark is tested
    // before this, so pressing F4 on an approved order does not close anything.
    if (!fdm->valide_acceso(QStringLiteral("COMPRAS"), 63)) {
        ui::dialogs().information(kAccesoNoPermitido);
        close();
        return false;
    }
    if (id_documento() <= 0 || anulada())
        return false;
    // An unreadable limit stops an administrator too, because this return comes before the test
    // that would let one through.
    const std::optional<db::Decimal> maximo = consordencomp_cpp::maximo_configurado();
    if (!maximo)
        return false;
    // The total must lie strictly below the limit: with 5000000, a total of 4999999.99 passes and
    // one of 5000000.00 needs an administrator.
    if (!(monto_cabeza("ORDC_TOTAL") < *maximo) && !fdm->usuario_administrador)
        return false;
    // Prefix and number are joined without a separator, so "OC" and "125" read as "OC125" in the
    // question.
    const QString documento = texto_cabeza("PREF_PRE") + texto_cabeza("ORDC_NUMERO");
    if (ui::dialogs().question(QStringLiteral("Esta seguro de aprobar la orden de compra ") + documento + u'?') != ui::Answer::Yes)
        return false;
    // The database keeps the same rule and approves once: an order another user approved or annulled
    // meanwhile stays as that user left it.
    try {
        // Without the purchasing data module the answer is false, the same as when the call itself
        // returns false.
        return fdmcmp && fdmcmp->apruebe_orden_compra(int(id_documento()));
    } catch (const std::exception &e) {
        // A database error is reported here and goes no further; the key or button that started
        // the approval carries on normally.
        fdm->ENoManejada(e);
        return false;
    }
}
