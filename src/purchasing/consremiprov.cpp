/*
 * Describes the supplier's remission, type 22, to the document family and shows one on a read-only
 * screen. The description also carries what posting needs: two callbacks that pass the work to
 * fdmcmp. The screen class adds no keys or actions of its own. Its constructor gives the
 * description and column table to TConsultaCompra and adds boxes before calling termine_creacion,
 * while the overrides title the line columns, format the grid and copy header values into the
 * boxes.
 */
#include "purchasing/consremiprov.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "purchasing/dmcmp.h"
#include "purchasing/ranuras_compras.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace remisiones_proveedor {

namespace {

// Fills the description that definicion registers. The names in cab and det tell shared code which
// column plays which part, so that code needs no knowledge of the REPR_ and RPVD_ prefixes.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 22;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsremiprov");
    d.clase_impresion = QStringLiteral("Tfimprremisionc");
    d.tabla = QStringLiteral("REMISION_PROVEEDOR");
    d.tabla_detalle = QStringLiteral("REMISION_PROVEEDOR_DET");
    d.conjunto = QStringLiteral("CFactura");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TRemiprov");
    d.proveedor_detalle = QStringLiteral("TRemiprovdetalle");
    d.cab.id = QStringLiteral("REPR_ID");
    d.cab.numero = QStringLiteral("REPR_NUMERO");
    d.cab.fecha = QStringLiteral("REPR_FECHA");
    d.cab.usuario = QStringLiteral("REPR_USUARIO");
    d.cab.anulado = QStringLiteral("REPR_ANULADO");
    d.cab.transmitido = QStringLiteral("REPR_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.observaciones = QStringLiteral("REPR_OBS");
    d.det.item = QStringLiteral("RPVD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    d.det.codigo = QStringLiteral("RPVD_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("RPVD_CANT");
    d.det.anulado = QStringLiteral("RPVD_ANULADO");
    d.det.transmitido = QStringLiteral("RPVD_TRANSMIT");
    d.det.factor = QStringLiteral("RPVD_FACTOR");
    // A remission's lines carry a lot, so this role is filled; the lot and LOTE_VENCE also appear
    // among the columns below and in kColumnasRemision.
    d.det.lote = QStringLiteral("RPVD_LOTE");
    d.det.unidad = QStringLiteral("RPVD_UNIDAD");
    d.det.iva_porc = QStringLiteral("RPVD_IVAPORC");
    d.det.iva_monto = QStringLiteral("RPVD_IVAMONTO");
    d.det.total = QStringLiteral("RPVD_TOTAL");
    d.columnas_detalle = {
        QStringLiteral("RPVD_CODBAR"),   QStringLiteral("BODE_COD"),     QStringLiteral("RPVD_CANT"),    QStringLiteral("RPVD_UNIDAD"),
        QStringLiteral("RPVD_LOTE"),     QStringLiteral("LOTE_VENCE"),   QStringLiteral("RPVD_PRUNIT"),  QStringLiteral("RPVD_DTOPORC"),
        QStringLiteral("RPVD_IVAMONTO"), QStringLiteral("RPVD_CONSUMO"), QStringLiteral("RPVD_TOTAL"),   QStringLiteral("REPR_ID"),
        QStringLiteral("RPVD_ITEM"),     QStringLiteral("ARTI_COD"),     QStringLiteral("RPVD_FACTOR"),  QStringLiteral("RPVD_DTOMONTO"),
        QStringLiteral("RPVD_IVAPORC"),  QStringLiteral("RPVD_DESC"),    QStringLiteral("RPVD_OBS"),     QStringLiteral("RPVD_CODPROV"),
        QStringLiteral("RPVD_ANULADO"),  QStringLiteral("RPVD_TRANSMIT"),
        QStringLiteral("(select BODE_NOM from BODEGA B where B.BODE_COD = REMISION_PROVEEDOR_DET.BODE_COD) BODE_NOM")};
    // Each name here must also be in columnas_detalle. RPVD_CANT is left out because it is a
    // quantity, not an amount; configure_rejilla gives it its format.
    d.montos_dos_decimales = {QStringLiteral("RPVD_PRUNIT"), QStringLiteral("RPVD_IVAMONTO"), QStringLiteral("RPVD_CONSUMO"),
                              QStringLiteral("RPVD_TOTAL")};
    d.contable = {22, "CONTABIL_REMIPROV", true, nullptr};
    d.interfaz = ModuloInterfaz::Compras;
    d.contabilizacion_posterior = true;
    // F2 prints the remission and closes its consultation.
    d.consulta_cierra_tras_imprimir = true;
    d.replica = u'P';
    d.modulo_configuracion = QStringLiteral("COMPRAS");
    d.acceso.modulo = QStringLiteral("COMPRAS");
    d.acceso.consultar = 31;
    d.vocabulario.titulo = QStringLiteral("Consulta de remisión proveedor");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta de remisión proveedor");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la remisión indicada.");
    d.vocabulario.exportacion_consulta = QStringLiteral("remiprov");
    d.vocabulario.sustantivo = QStringLiteral("remisión");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Artículo:");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observaciones :");
    // Both slots are returned by reference, so whoever takes the id through them can also clear
    // the original string.
    d.ranura = []() -> QString & { return compras::ranura(22); };
    d.ranura_impresion = []() -> QString & { return compras::ranura_impresion(22); };
    // fdmcmp is looked up at each call, not when the description is built, so the description can
    // be registered before the module exists. While there is no module the answer is 0.
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmcmp ? fdmcmp->abre_interfaz(22, prefijo, elegir) : 0; };
    // Posting follows the same pattern: id, interface and date go on unchanged, and without the
    // module nothing is posted and 0 comes back.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcmp ? fdmcmp->contabilice_remiprov(id, interfaz, fecha) : 0; };
    return d;
}

}  // namespace

// The 22 is repeated in d.tipo, in the slots, in d.contable and in the abre_interfaz call; all of
// them have to agree.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(22, defina); }

}  // namespace remisiones_proveedor

namespace {

const QString kFormatoRemision = QStringLiteral("#,###.00");

// No withholdings, levy or slaughter tax on a remission.
const TConsultaCompra::ColumnasCompra kColumnasRemision{
    "REPR_NEGOCIO", "REPR_IMPTOS", "REPR_SIMPLIFICADO", "REPR_DTOPORC", "REPR_DTOMONTO", "REPR_ADICIONAL", "REPR_IVAMONTO",
    "REPR_EXTRA", "REPR_TOTAL", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "RPVD_CONSUMO", "RPVD_LOTE", "LOTE_VENCE", false, "RPVD_DESC", true, false};

}  // namespace

// kColumnasRemision is read by position. Its run of nullptr entries holds the places of the
// withholdings and levies, so that RPVD_CONSUMO and the lot columns after it land in their own
// members; dropping one would shift the rest.
Tfconsremiprov::Tfconsremiprov(QWidget *parent) : TConsultaCompra(remisiones_proveedor::definicion(), kColumnasRemision, parent)
{
    // Entry order fixes the indexes used just below: the third entry, the lot, is at(2). BODE_NOM
    // is the alias of the subquery that ends columnas_detalle.
    const QList<QLabel *> panel = cree_compra({{"LbDetBodega", "Bodega: ", "BODE_NOM"},
                                               {"LbDetObs", "Observaciones: ", "RPVD_OBS"},
                                               {"LbDetLote", "Lote: ", "RPVD_LOTE"}});
    LbDetBodega = panel.at(0);
    LbDetObs = panel.at(1);
    LbDetLote = panel.at(2);
    // Made without a place of its own, because it shares one caption cell with the order number;
    // par_encabezado places the finished row.
    EdCotizacion = caja_lectura(this, QStringLiteral("EdCotizacion"));
    EdOrden = caja_lectura(this, QStringLiteral("EdOrden"));
    par_encabezado(1, 0, QStringLiteral("Cotización:"), en_fila({EdCotizacion, etiqueta(QStringLiteral("Orden:")), EdOrden}));
    EdNumProv = caja_compra("EdNumProv", 2, 0, QStringLiteral("Nro. proveedor:"));
    EdFactura = caja_compra("EdFactura", 2, 2, QStringLiteral("Factura:"));
    ChAprobada = new QCheckBox(QStringLiteral("Aprobada"), this);
    ChAprobada->setObjectName(QStringLiteral("ChAprobada"));
    ChActualizaCostos = new QCheckBox(QStringLiteral("Actualizar costos por proveedor"), this);
    ChActualizaCostos->setObjectName(QStringLiteral("ChActualizaCostos"));
    // Both boxes only mirror marks stored with the remission, so the user cannot change them,
    // while the code still can.
    for (QCheckBox *c : {ChAprobada, ChActualizaCostos})
        c->setEnabled(false);
    // Neither box has a separate caption, so the pair takes both the caption and the field column:
    // row 4, from column 2, two columns wide.
    rejilla_encabezado()->addWidget(en_fila({ChAprobada, ChActualizaCostos}), 4, 2, 1, 2);
    // Has to stay after the last box is created, since muestre_encabezado_propio uses all of them
    // without testing for null.
    termine_creacion();
}

Tfconsremiprov::~Tfconsremiprov() = default;

// The base sets up its fields first, then this class adds titles and hides what the grid does not
// need.
void Tfconsremiprov::configure_campos()
{
    TConsultaCompra::configure_campos();
    struct Titulo {
        const char *campo, *titulo;
    };
    // The order of this table has no effect on the grid; each title is attached to its field by
    // name.
    const Titulo titulos[] = {{"RPVD_CODBAR", "Artículo"},    {"BODE_COD", "Bodega"},  {"RPVD_CANT", "Cantidad"},
                              {"RPVD_UNIDAD", "Unidad"},      {"RPVD_LOTE", "Lote"},   {"LOTE_VENCE", "Vence"},
                              {"RPVD_PRUNIT", "Costo Unit."}, {"RPVD_DTOPORC", "Dto%"}, {"RPVD_IVAMONTO", "I.V.A."},
                              {"RPVD_CONSUMO", "Consumo"},    {"RPVD_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hiding keeps the values readable: RPVD_OBS and BODE_NOM are hidden here yet shown in the
    // line panel. The VAT percentage is hidden too, and only its amount has a column. A column
    // added to columnas_detalle needs either a title above or an entry here.
    for (const char *oculto : {"REPR_ID", "RPVD_ITEM", "ARTI_COD", "RPVD_FACTOR", "RPVD_DTOMONTO", "RPVD_IVAPORC", "RPVD_DESC",
                               "RPVD_OBS", "RPVD_CODPROV", "RPVD_ANULADO", "RPVD_TRANSMIT", "BODE_NOM"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfconsremiprov::configure_rejilla()
{
    // RPVD_PRUNIT is also listed in montos_dos_decimales, but the quantity gets its format only
    // from this loop.
    for (const char *c : {"RPVD_CANT", "RPVD_PRUNIT"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormatoRemision);
    // The article code takes the width the other columns leave over.
    DgDetalle->setStretchColumn(QStringLiteral("RPVD_CODBAR"));
}

// Runs the base's part first, then copies this document's own header columns into the boxes the
// constructor made.
void Tfconsremiprov::muestre_encabezado_propio()
{
    TConsultaCompra::muestre_encabezado_propio();
    // The column is REPR_COTIZACI, not spelt like the order's ORDC_COTIZACION, so the name cannot
    // be derived by swapping the prefix.
    EdCotizacion->setText(texto_cabeza("REPR_COTIZACI"));
    EdOrden->setText(texto_cabeza("REPR_ORDEN"));
    EdNumProv->setText(texto_cabeza("REPR_NUMPROV"));
    EdFactura->setText(texto_cabeza("REPR_FACTURA"));
    // Only an exact "S" counts as approved; "N", a lower-case "s" or an empty mark leaves the box
    // clear. Nothing else in this class depends on the mark.
    ChAprobada->setChecked(texto_cabeza("REPR_APROBADO") == QLatin1String("S"));
    ChActualizaCostos->setChecked(texto_cabeza("REPR_ACTCOSPROV") == QLatin1String("S"));
}
