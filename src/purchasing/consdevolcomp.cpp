/*
 * Describes the purchase return as document type 24 and shows one with its lines, totals and the
 * invoice it came from. The definition gives the base class the tables, column names, access
 * option and the functions that reach the purchasing module. The constructor first has the base
 * build the common screen, then adds the line panel's labels and the invoice boxes, and finishes
 * with termine_creacion. When a header is shown, the supplier's number is fetched from the invoice
 * table by a separate query, because the return itself holds only the invoice's id.
 */
#include "purchasing/consdevolcomp.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "purchasing/dmcmp.h"
#include "purchasing/ranuras_compras.h"
#include "shell/dm.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <exception>

namespace devoluciones_compra {

namespace {

// Fills a fresh definition field by field; nothing is inherited from a common one, so every name a
// purchase return needs is set here.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 24;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsdevolcomp");
    d.clase_impresion = QStringLiteral("Tfimprdevolucionc");
    d.tabla = QStringLiteral("DEVOLUCIONES_COMPRAS");
    d.tabla_detalle = QStringLiteral("DEVOLUCIONES_COMPRAS_DET");
    d.conjunto = QStringLiteral("CFactura");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TDevolcomp");
    d.proveedor_detalle = QStringLiteral("Tdevolcompdetalle");
    d.cab.id = QStringLiteral("DVCO_ID");
    d.cab.numero = QStringLiteral("DVCO_NUMERO");
    d.cab.fecha = QStringLiteral("DVCO_FECHA");
    d.cab.usuario = QStringLiteral("DVCO_USUARIO");
    d.cab.anulado = QStringLiteral("DVCO_ANULADO");
    d.cab.transmitido = QStringLiteral("DVCO_TRANSMIT");
    // Header and lines both have a BODE_COD, each in its own table; det.bodega below is the one of
    // the line.
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.observaciones = QStringLiteral("DVCO_OBS");
    d.det.item = QStringLiteral("DVCD_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    // The line keeps two codes: ARTI_COD identifies the item and is hidden in the grid, while
    // DVCD_CODBAR is the one shown under "Artículo".
    d.det.codigo = QStringLiteral("DVCD_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("DVCD_CANT");
    d.det.anulado = QStringLiteral("DVCD_ANULADO");
    d.det.transmitido = QStringLiteral("DVCD_TRANSMIT");
    d.det.factor = QStringLiteral("DVCD_FACTOR");
    d.det.lote = QStringLiteral("DVCD_LOTE");
    d.det.unidad = QStringLiteral("DVCD_UNIDAD");
    d.det.iva_porc = QStringLiteral("DVCD_IVAPORC");
    d.det.iva_monto = QStringLiteral("DVCD_IVAMONTO");
    d.det.total = QStringLiteral("DVCD_TOTAL");
    // The grid has no warehouse or expiry column: the line's warehouse is in the line panel.
    d.columnas_detalle = {
        QStringLiteral("DVCD_CODBAR"),   QStringLiteral("DVCD_CANT"),   QStringLiteral("DVCD_UNIDAD"),  QStringLiteral("DVCD_LOTE"),
        QStringLiteral("DVCD_PRUNIT"),   QStringLiteral("DVCD_DTOPORC"), QStringLiteral("DVCD_IVAMONTO"), QStringLiteral("DVCD_CONSUMO"),
        QStringLiteral("DVCD_TOTAL"),    QStringLiteral("DVCO_ID"),     QStringLiteral("DVCD_ITEM"),    QStringLiteral("ARTI_COD"),
        QStringLiteral("BODE_COD"),      QStringLiteral("DVCD_FACTOR"), QStringLiteral("DVCD_DTOMONTO"), QStringLiteral("DVCD_IVAPORC"),
        QStringLiteral("DVCD_DESC"),     QStringLiteral("DVCD_OBS"),    QStringLiteral("DVCD_ANULADO"), QStringLiteral("DVCD_TRANSMIT"),
        QStringLiteral("(select BODE_NOM from BODEGA B where B.BODE_COD = DEVOLUCIONES_COMPRAS_DET.BODE_COD) BODE_NOM")};
    // Quantities are not amounts, so DVCD_CANT is absent here and gets its format in
    // configure_rejilla.
    d.montos_dos_decimales = {QStringLiteral("DVCD_PRUNIT"), QStringLiteral("DVCD_IVAMONTO"), QStringLiteral("DVCD_CONSUMO"),
                              QStringLiteral("DVCD_TOTAL")};
    d.contable = {24, "CONTABIL_DEVOLCOMP", true, nullptr};
    d.interfaz = ModuloInterfaz::Compras;
    d.contabilizacion_posterior = true;
    // Copied into the stock company as an exit.
    d.replica = u'V';
    d.modulo_configuracion = QStringLiteral("COMPRAS");
    d.acceso.modulo = QStringLiteral("COMPRAS");
    // Option 41 of the COMPRAS module; it is numbered apart from document type 24.
    d.acceso.consultar = 41;
    d.vocabulario.titulo = QStringLiteral("Consulta devolución en compra");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta devolución en compra");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la devolución indicada.");
    d.vocabulario.exportacion_consulta = QStringLiteral("devcompra");
    d.vocabulario.sustantivo = QStringLiteral("devolución");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Artículo:");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observaciones :");
    // Returns a reference, so a caller can both read the slot and change it in place; the printing
    // slot below is a separate one for the same type.
    d.ranura = []() -> QString & { return compras::ranura(24); };
    d.ranura_impresion = []() -> QString & { return compras::ranura_impresion(24); };
    // A missing purchasing module gives 0 instead of a call through a null pointer. The test runs
    // at each call, so the module may be created after the definition.
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmcmp ? fdmcmp->abre_interfaz(24, prefijo, elegir) : 0; };
    // Follows the same rule as abra_interfaz: 0 when the purchasing module is absent, otherwise
    // whatever the posting method returns.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcmp ? fdmcmp->contabilice_devolucionc(id, interfaz, fecha) : 0; };
    return d;
}

}  // namespace

// Type 24 is written here, in d.tipo and in the functions above; all of them have to agree.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(24, defina); }

}  // namespace devoluciones_compra

namespace {

const QString kFormatoDevolucion = QStringLiteral("#,###.00");

// Values are matched by position, so none may be dropped or moved. The nullptr after DVCD_LOTE
// stands where the purchase invoice names its expiry column, which the return's lines do not have.
const TConsultaCompra::ColumnasCompra kColumnasDevolucion{
    "DVCO_NEGOCIO", "DVCO_IMPTOS", "DVCO_SIMPLIFICADO", "DVCO_DTOPORC", "DVCO_DTOMONTO", "DVCO_ADICIONAL", "DVCO_IVAMONTO",
    "DVCO_EXTRA", "DVCO_TOTAL", "DVCO_RTFTEPORC", "DVCO_RTFTEMONTO", "DVCO_RTIVAPORC", "DVCO_RTIVAMONTO", "DVCO_RTICAPORC",
    "DVCO_RTICAMONTO", "DVCO_RTCREE", "DVCO_RTCREEM", "DVCO_FOMENTO", "DVCO_DEGUELLO", "Impuesto deguello:", "DVCD_CONSUMO",
    "DVCD_LOTE", nullptr, true, "DVCD_DESC", true, false};

}  // namespace

Tfconsdevolcomp::Tfconsdevolcomp(QWidget *parent) : TConsultaCompra(devoluciones_compra::definicion(), kColumnasDevolucion, parent)
{
    // Each entry gives a label's object name, its caption and the line column it shows. BODE_NOM,
    // DVCD_OBS and DVCD_LOTE must therefore be among the definition's detail columns.
    const QList<QLabel *> panel = cree_compra({{"LbDetBodega", "Bodega: ", "BODE_NOM"},
                                               {"LbDetObs", "Observaciones: ", "DVCD_OBS"},
                                               {"LbDetLote", "Lote: ", "DVCD_LOTE"}});
    // The labels are taken by their position in the list above; a new entry in the middle shifts
    // the indexes after it.
    LbDetBodega = panel.at(0);
    LbDetObs = panel.at(1);
    LbDetLote = panel.at(2);
    EdFactura = caja_lectura(this, QStringLiteral("EdFactura"));
    EdNumProv = caja_lectura(this, QStringLiteral("EdNumProv"));
    // Both boxes share one header cell, with the "N.Prov:" label between them.
    par_encabezado(1, 0, QStringLiteral("Factura:"), en_fila({EdFactura, etiqueta(QStringLiteral("N.Prov:")), EdNumProv}));
    termine_creacion();
}

Tfconsdevolcomp::~Tfconsdevolcomp() = default;

void Tfconsdevolcomp::configure_campos()
{
    // The base applies its own field settings first, and the titles and hidden columns below are
    // laid over them.
    TConsultaCompra::configure_campos();
    struct Titulo {
        const char *campo, *titulo;
    };
    // Nine titles and twelve hidden fields make up the twenty-one columns of the definition.
    // BODE_NOM is hidden here although the line panel shows it: hiding a field only takes it out
    // of the grid.
    const Titulo titulos[] = {{"DVCD_CODBAR", "Artículo"},    {"DVCD_CANT", "Cantidad"},  {"DVCD_UNIDAD", "Unidad"},
                              {"DVCD_LOTE", "Lote"},          {"DVCD_PRUNIT", "Costo Unit."}, {"DVCD_DTOPORC", "Dto%"},
                              {"DVCD_IVAMONTO", "I.V.A."},    {"DVCD_CONSUMO", "Consumo"}, {"DVCD_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"DVCO_ID", "DVCD_ITEM", "ARTI_COD", "BODE_COD", "DVCD_FACTOR", "DVCD_DTOMONTO", "DVCD_IVAPORC",
                               "DVCD_DESC", "DVCD_OBS", "DVCD_ANULADO", "DVCD_TRANSMIT", "BODE_NOM"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

// The lines' warehouse is read in the line panel only, whatever the settings say.
bool Tfconsdevolcomp::bodega_en_lineas() const { return false; }

void Tfconsdevolcomp::configure_rejilla()
{
    for (const char *c : {"DVCD_CANT", "DVCD_PRUNIT"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormatoDevolucion);
    // The item code takes the width left over by the other columns.
    DgDetalle->setStretchColumn(QStringLiteral("DVCD_CODBAR"));
}

void Tfconsdevolcomp::muestre_encabezado_propio()
{
    TConsultaCompra::muestre_encabezado_propio();
    EdFactura->setText(texto_cabeza("DVCO_FACTURA"));
    // The supplier's own number of the invoice returned against (none for a return against a remission).
    QString numprov;
    // DVCO_FACTID is the internal id of the invoice, not the number the user sees; that one is
    // DVCO_FACTURA.
    const QVariant factura = CEncabezado->value(QStringLiteral("DVCO_FACTID"));
    // Null, zero and negative ids all mean there is no invoice to look up: an id of 0 skips the
    // query and leaves the box empty, while 815 looks for the invoice whose FACO_ID is 815.
    if (!factura.isNull() && factura.toLongLong() > 0) {
        try {
            numprov = fdm->Velquor.selectValue(QStringLiteral("select FACO_NUMPROV from FACTURAS_COMPRA where FACO_ID = ?"), {factura})
                          .toString()
                          .trimmed();
        } catch (const std::exception &e) {
            // A failed lookup is reported and swallowed here, so the rest of the return is still
            // shown, with an empty supplier's number.
            fdm->ENoManejada(e);
        }
    }
    // Runs on every path, so a number from an earlier header is never left in the box.
    EdNumProv->setText(numprov);
}
