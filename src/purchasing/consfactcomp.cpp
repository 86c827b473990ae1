/*
 * Describes the purchase invoice as document type 21 and shows one with its lines, totals, terms
 * and the item's earlier cost. The definition gives the base class the tables, columns and the
 * functions that reach the purchasing module; the constructor has the base build the common screen
 * and then adds the boxes only an invoice has. Showing a header fills those boxes, and each change
 * of line recomputes "Ult.Costo:", with the last answer remembered to spare the database. Shift+F8
 * leads from the current line to the item's prices, after an access check.
 */
#include "purchasing/consfactcomp.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "purchasing/dmcmp.h"
#include "purchasing/ranuras_compras.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <exception>

namespace facturas_compra {

namespace {

// Fills the whole definition by hand, without a common base, so each column name has to match the
// invoice tables exactly.
documentos::Definicion defina()
{
    documentos::Definicion d;
    d.tipo = 21;
    d.solo_consulta = true;
    d.clase_consulta = QStringLiteral("Tfconsfactcomp");
    d.clase_impresion = QStringLiteral("Tfimprfacturac");
    d.tabla = QStringLiteral("FACTURAS_COMPRA");
    // The detail table's name is also written inside the BODE_NOM subquery below, so the two must
    // change together.
    d.tabla_detalle = QStringLiteral("FACTURAS_COMPRAS_DETALLE");
    d.conjunto = QStringLiteral("CFactura");
    d.conjunto_detalle = QStringLiteral("CDetalle");
    d.proveedor = QStringLiteral("TFactcomp");
    d.proveedor_detalle = QStringLiteral("TFactcompDetalle");
    d.cab.id = QStringLiteral("FACO_ID");
    d.cab.numero = QStringLiteral("FACO_NUMERO");
    d.cab.fecha = QStringLiteral("FACO_FECHA");
    d.cab.usuario = QStringLiteral("FACO_USUARIO");
    d.cab.anulado = QStringLiteral("FACO_ANULADO");
    d.cab.transmitido = QStringLiteral("FACO_TRANSMIT");
    d.cab.bodega = QStringLiteral("BODE_COD");
    d.cab.observaciones = QStringLiteral("FACO_OBS");
    d.det.item = QStringLiteral("FCDE_ITEM");
    d.det.articulo = QStringLiteral("ARTI_COD");
    // FCDE_CODBAR is the code the grid shows, while ARTI_COD is the one used to look up the item's
    // cost and prices.
    d.det.codigo = QStringLiteral("FCDE_CODBAR");
    d.det.bodega = QStringLiteral("BODE_COD");
    d.det.cantidad = QStringLiteral("FCDE_CANT");
    d.det.anulado = QStringLiteral("FCDE_ANULADO");
    d.det.transmitido = QStringLiteral("FCDE_TRANSMIT");
    d.det.factor = QStringLiteral("FCDE_FACTOR");
    d.det.lote = QStringLiteral("FCDE_LOTE");
    d.det.unidad = QStringLiteral("FCDE_UNIDAD");
    d.det.iva_porc = QStringLiteral("FCDE_IVAPORC");
    d.det.iva_monto = QStringLiteral("FCDE_IVAMONTO");
    d.det.total = QStringLiteral("FCDE_TOTAL");
    // The grid's columns in the order shown, then those the line panel and the copy read.
    d.columnas_detalle = {
        QStringLiteral("FCDE_CODBAR"),  QStringLiteral("BODE_COD"),      QStringLiteral("FCDE_CANT"),     QStringLiteral("FCDE_UNIDAD"),
        QStringLiteral("FCDE_LOTE"),    QStringLiteral("LOTE_VENCE"),    QStringLiteral("FCDE_PRUNIT"),   QStringLiteral("FCDE_DTOPORC"),
        QStringLiteral("FCDE_IVAPORC"), QStringLiteral("FCDE_IVAMONTO"), QStringLiteral("FCDE_CONSUMO"),  QStringLiteral("FCDE_TOTAL"),
        QStringLiteral("FACO_ID"),      QStringLiteral("FCDE_ITEM"),     QStringLiteral("ARTI_COD"),      QStringLiteral("FCDE_FACTOR"),
        QStringLiteral("FCDE_DTOMONTO"), QStringLiteral("FCDE_DESC"),    QStringLiteral("FCDE_OBS"),      QStringLiteral("FCDE_REFERENCIA"),
        QStringLiteral("FCDE_CODPROV"), QStringLiteral("FCDE_ANULADO"),  QStringLiteral("FCDE_TRANSMIT"),
        QStringLiteral("(select BODE_NOM from BODEGA B where B.BODE_COD = FACTURAS_COMPRAS_DETALLE.BODE_COD) BODE_NOM")};
    // FCDE_CANT is left out because a quantity is no amount; configure_rejilla formats it instead.
    d.montos_dos_decimales = {QStringLiteral("FCDE_PRUNIT"), QStringLiteral("FCDE_IVAMONTO"), QStringLiteral("FCDE_CONSUMO"),
                              QStringLiteral("FCDE_TOTAL")};
    // Posted later from the consultation, with the purchase interface of its prefix, through the
    // purchasing data module.
    d.contable = {21, "CONTABIL_FACTCOMP", true, nullptr};
    d.interfaz = ModuloInterfaz::Compras;
    d.contabilizacion_posterior = true;
    // Copied into the stock company as an entry ("Replicar Inv.", purchasing/replica_compras).
    d.replica = u'C';
    d.modulo_configuracion = QStringLiteral("COMPRAS");
    d.acceso.modulo = QStringLiteral("COMPRAS");
    // An access option of the COMPRAS module that only happens to equal the document type; the
    // purchase return has type 24 and option 41.
    d.acceso.consultar = 21;
    d.vocabulario.titulo = QStringLiteral("Consulta factura de compra");
    d.vocabulario.titulo_consulta = QStringLiteral("Consulta factura de compra");
    d.vocabulario.no_encontrado = QStringLiteral("No se encontró la factura indicada.");
    d.vocabulario.exportacion_consulta = QStringLiteral("compra");
    d.vocabulario.sustantivo = QStringLiteral("factura");
    d.vocabulario.etiqueta_descripcion = QStringLiteral("Artículo:");
    d.vocabulario.etiqueta_observaciones = QStringLiteral("Observaciones :");
    // Gives back the slot itself by reference, so it can be read and then emptied through the same
    // call.
    d.ranura = []() -> QString & { return compras::ranura(21); };
    d.ranura_impresion = []() -> QString & { return compras::ranura_impresion(21); };
    // Yields 0 when the purchasing module does not exist; the pointer is tested at each call, not
    // once when the definition is built.
    d.abra_interfaz = [](const QString &prefijo, bool elegir) { return fdmcmp ? fdmcmp->abre_interfaz(21, prefijo, elegir) : 0; };
    // Same guard as above: without the purchasing module nothing is posted and the result is 0.
    d.contabilice = [](int id, int interfaz, const QDate &fecha) { return fdmcmp ? fdmcmp->contabilice_facturac(id, interfaz, fecha) : 0; };
    return d;
}

}  // namespace

// The 21 must equal d.tipo; the builder is handed over as a function for the registry to call.
const documentos::Definicion &definicion() { return documentos::definicion_registrada(21, defina); }

}  // namespace facturas_compra

namespace {

const QString kFormatoFactura = QStringLiteral("#,###.00");

// Matched by position, so the order is binding. Some names differ from the return's beyond the
// prefix, such as FACO_RTIVAPOR against DVCO_RTIVAPORC, and cannot be derived from one another.
const TConsultaCompra::ColumnasCompra kColumnasFactura{
    "FACO_NEGOCIO", "FACO_IMPTOS", "FACO_SIMPLIFICADO", "FACO_DTOPORC", "FACO_DTOMONTO", "FACO_ADICIONAL", "FACO_IVAMONTO",
    "FACO_EXTRA", "FACO_TOTAL", "FACO_RTFTEPORC", "FACO_RTFTEMONTO", "FACO_RTIVAPOR", "FACO_RTIVAMONTO", "FACO_RTICAPOR",
    "FACO_RTICAMONTO", "FACO_RTCREE", "FACO_RTCREEM", "FACO_FOMENTO", "FACO_DEGUELLO", "Imp deguello:", "FCDE_CONSUMO",
    "FCDE_LOTE", "LOTE_VENCE", false, "FCDE_DESC", false, false};

}  // namespace

Tfconsfactcomp::Tfconsfactcomp(QWidget *parent) : TConsultaCompra(facturas_compra::definicion(), kColumnasFactura, parent)
{
    // Each entry holds an object name, a caption and a detail column. The columns named here must
    // be in the definition's list even when the grid hides them.
    const QList<QLabel *> panel = cree_compra({{"LbDetBodega", "Bodega: ", "BODE_NOM"},
                                               {"LbDetReferencia", "Referencia: ", "FCDE_REFERENCIA"},
                                               {"LbDetObs", "Observaciones: ", "FCDE_OBS"},
                                               {"LbDetLote", "Lote: ", "FCDE_LOTE"},
                                               {"LbDetVence", "F. vence ", "LOTE_VENCE"},
                                               {"LbDetCodProv", "Cód.Prov: ", "FCDE_CODPROV"}});
    // The indexes follow the order of the list above, from 0 for the warehouse to 5 for the
    // supplier's code, so an entry added or moved there has to be mirrored here.
    LbDetBodega = panel.at(0);
    LbDetReferencia = panel.at(1);
    LbDetObs = panel.at(2);
    LbDetLote = panel.at(3);
    LbDetVence = panel.at(4);
    LbDetCodProv = panel.at(5);

    EdCotizacion = caja_compra("EdCotizacion", 1, 0, QStringLiteral("Cotización:"));
    EdOrden = caja_lectura(this, QStringLiteral("EdOrden"));
    EdRemision = caja_lectura(this, QStringLiteral("EdRemision"));
    // Order and remission share a header cell, as do the due date, document date and supplier's
    // number further down; only the first of each group takes its caption from par_encabezado.
    par_encabezado(2, 0, QStringLiteral("Orden:"), en_fila({EdOrden, etiqueta(QStringLiteral("Remisión:")), EdRemision}));
    EdVence = caja_fecha(this, QStringLiteral("EdVence"));
    EdFechaDoc = caja_fecha(this, QStringLiteral("EdFechaDoc"));
    EdNumProv = caja_lectura(this, QStringLiteral("EdNumProv"));
    // Makes room for ten digits in the box's own font plus 12 pixels of margin, so the width
    // follows the font instead of being fixed.
    EdNumProv->setMinimumWidth(EdNumProv->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    par_encabezado(2, 2, QStringLiteral("Vence:"),
                   en_fila({EdVence, etiqueta(QStringLiteral("Fecha doc:")), EdFechaDoc, etiqueta(QStringLiteral("No. prov.:")), EdNumProv}));
    ChDecreto = new QCheckBox(QStringLiteral("Decreto 1818"), this);
    ChDecreto->setObjectName(QStringLiteral("ChDecreto"));
    // Disabled because it only displays a stored mark; the program can still set it, which
    // muestre_encabezado_propio does.
    ChDecreto->setEnabled(false);
    EdTrm = caja_lectura(this, QStringLiteral("EdTrm"));
    par_encabezado(4, 0, QStringLiteral("T.R.M.:"), en_fila({EdTrm, ChDecreto}));
    EdCondEntrega = caja_compra("EdCondEntrega", 4, 2, QStringLiteral("Cond. Entrega:"));
    EdTerminos = caja_compra("EdTerminos", 5, 0, QStringLiteral("Términos pago:"));
    EdDtoFecha = caja_fecha(this, QStringLiteral("EdDtoFecha"));
    EdDtoFinanciero = caja_lectura(this, QStringLiteral("EdDtoFinanciero"));
    par_encabezado(5, 2, QStringLiteral("Si paga antes de:"), en_fila({EdDtoFecha, etiqueta(QStringLiteral("descuente:")), EdDtoFinanciero}));

    // The current line item's cost before the invoice, beside the totals.
    EdUltCosto = caja_lectura(this, QStringLiteral("EdUltCosto"));
    // Keeps the box out of the Tab order and stops a click from taking the focus away from the
    // lines.
    EdUltCosto->setFocusPolicy(Qt::NoFocus);
    // Row 1, column 4 of the totals' grid; a change in the base class's layout of the totals may
    // need another cell here.
    rejilla_totales()->addWidget(en_fila({etiqueta(QStringLiteral("Ult.Costo:")), EdUltCosto}, 1), 1, 4);
    // Comes last, once every box exists, since the header and line methods write into them.
    termine_creacion();
}

Tfconsfactcomp::~Tfconsfactcomp() = default;

void Tfconsfactcomp::configure_campos()
{
    // The base's settings come first, so the titles and visibility set below have the last word.
    TConsultaCompra::configure_campos();
    struct Titulo {
        const char *campo, *titulo;
    };
    // These twelve titles and the twelve hidden fields below cover the twenty-four columns of the
    // definition. Unlike the return, the invoice shows the line's warehouse code in the grid.
    const Titulo titulos[] = {{"FCDE_CODBAR", "Artículo"},   {"BODE_COD", "Bodega"},  {"FCDE_CANT", "Cantidad"},
                              {"FCDE_UNIDAD", "Unidad"},     {"FCDE_LOTE", "Lote"},   {"LOTE_VENCE", "Vence"},
                              {"FCDE_PRUNIT", "Costo Unit."}, {"FCDE_DTOPORC", "Dto%"}, {"FCDE_IVAPORC", "Iva%"},
                              {"FCDE_IVAMONTO", "IVA"},      {"FCDE_CONSUMO", "Consumo"}, {"FCDE_TOTAL", "Total"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    // Hidden fields stay in the dataset: the line panel, the cost lookup and the price shortcut
    // still read them.
    for (const char *oculto : {"FACO_ID", "FCDE_ITEM", "ARTI_COD", "FCDE_FACTOR", "FCDE_DTOMONTO", "FCDE_DESC", "FCDE_OBS",
                               "FCDE_REFERENCIA", "FCDE_CODPROV", "FCDE_ANULADO", "FCDE_TRANSMIT", "BODE_NOM"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void Tfconsfactcomp::configure_rejilla()
{
    // Quantity and unit cost share one format; the remaining amounts rely on montos_dos_decimales.
    for (const char *c : {"FCDE_CANT", "FCDE_PRUNIT"})
        DgDetalle->setNumberFormat(QString::fromLatin1(c), kFormatoFactura);
    DgDetalle->setStretchColumn(QStringLiteral("FCDE_CODBAR"));
}

void Tfconsfactcomp::muestre_encabezado_propio()
{
    // The common header is shown first, then the boxes that belong to the invoice alone.
    TConsultaCompra::muestre_encabezado_propio();
    EdCotizacion->setText(texto_cabeza("FACO_COTIZACI"));
    EdOrden->setText(texto_cabeza("FACO_ORDEN"));
    EdRemision->setText(texto_cabeza("FACO_REMISION"));
    EdVence->setText(texto_cabeza("FACO_VENCE"));
    EdFechaDoc->setText(texto_cabeza("FACO_FECFAC"));
    EdNumProv->setText(texto_cabeza("FACO_NUMPROV"));
    // Only an exact "S" ticks the box; an empty or any other value leaves it clear.
    ChDecreto->setChecked(texto_cabeza("FACO_DEC1818") == QLatin1String("S"));
    EdTrm->setText(monto(monto_cabeza("FACO_TRM")));
    // The delivery conditions (the suite keeps the delivery terms' names in a module of its own).
    EdCondEntrega->setText(texto_cabeza("FACO_CONDENTREGA"));
    EdTerminos->setText(texto_cabeza("FACO_TERMPAGO"));
    EdDtoFecha->setText(texto_cabeza("FACO_DTOFFECHA"));
    // Percentage and amount of the early payment discount go together into one box.
    EdDtoFinanciero->setText(porcentaje_y_monto(monto_cabeza("FACO_DTOFPOR"), monto_cabeza("FACO_DTOFMONTO")));
    // Setting a text leaves the cursor at its end, so a long one would show its tail; going back
    // to 0 shows the beginning.
    for (QLineEdit *e : {EdCotizacion, EdOrden, EdRemision, EdCondEntrega, EdTerminos})
        e->setCursorPosition(0);
}

// "Ult.Costo:": the item's average cost as it stood at the end of the day before the invoice, per base
// unit, whatever the invoice itself did to it.
void Tfconsfactcomp::linea_actual_propia()
{
    TConsultaCompra::linea_actual_propia();
    // The box is created near the end of the constructor, so a call that comes before that has
    // nowhere to write.
    if (!EdUltCosto)
        return;
    // With no lines or no current row the item and unit stay empty, which later skips the query
    // and shows a zero cost.
    const bool hay = CDetalle->isActive() && CDetalle->currentRow() >= 0;
    const QString articulo = hay ? CDetalle->text(QStringLiteral("ARTI_COD")).trimmed() : QString();
    const QDate fecha = CEncabezado->isActive() ? CEncabezado->value(QStringLiteral("FACO_FECHA")).toDate() : QDate();
    const QString unidad = hay ? CDetalle->text(QStringLiteral("FCDE_UNIDAD")).trimmed() : QString();
    // Joins item, invoice date and unit into one key. The separator is a control character not
    // expected in codes, so item "A1" with unit "2" cannot be confused with other pairs that would
    // read the same when run together.
    const QString de = articulo + u'\x1f' + fecha.toString(Qt::ISODate) + u'\x1f' + unidad;
    // Moving between lines with the same item and unit reuses the text already computed, without a
    // query. An empty costo_de_ means there is nothing valid to reuse.
    if (de == costo_de_ && !costo_de_.isEmpty()) {
        EdUltCosto->setText(costo_mostrado_);
        return;
    }
    db::Decimal costo(0);
    bool leido = false;
    // All three parts must be present before asking, although the query itself takes only the item
    // and the date.
    if (!articulo.isEmpty() && fecha.isValid() && !unidad.isEmpty()) {
        try {
            // The date asked for is one day earlier: an invoice of the 10th reads the cost of the
            // 9th, so its own entry does not alter the figure.
            costo = db::toDecimalOrZero(
                fdm->Velquor.selectValue(QStringLiteral("select COSTO from COSTO_PROMEDIO(?, ?)"), {articulo, fecha.addDays(-1)}));
            // Reached only when the query did not throw, which separates a real cost of zero from
            // a failed reading.
            leido = true;
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    costo_mostrado_ = monto(costo);
    // After a failure or an incomplete line the key is emptied, so the next call tries again
    // instead of repeating the zero shown now.
    costo_de_ = leido ? de : QString();
    EdUltCosto->setText(costo_mostrado_);
}

bool Tfconsfactcomp::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // The modifiers must be exactly Shift; F8 with Ctrl and Shift together goes on to the base
    // class like any other key.
    if (key == Qt::Key_F8 && modificadores == Qt::ShiftModifier) {
        precios_linea();
        return true;
    }
    return TConsultaCompra::atajo_propio(key, modificadores);
}

void Tfconsfactcomp::precios_linea()
{
    // With no invoice open or no current line there is no item to ask about, so the shortcut does
    // nothing and says nothing.
    if (!abierta() || CDetalle->currentRow() < 0)
        return;
    const QString articulo = CDetalle->text(QStringLiteral("ARTI_COD")).trimmed();
    if (articulo.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar antes el artículo."));
        return;
    }
    // Either ground is enough: option 3 of COMPRAS, or the setting that lets users without access
    // in for reading only. The setting is consulted only when the access check fails, and the
    // refusal appears when both do.
    if (!fdm->valide_acceso(QStringLiteral("COMPRAS"), 3) &&
        !configurado("FACTURACION", "ARTICULOS", "PERMITIR ENTRAR A LA OPCION DE PRECIOS EN MODO DE SOLO LECTURA A USUARIOS SIN ACCESO")) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. Contacte al administrador del sistema."));
        return;
    }
    // The item is left in the shared data module before the price screen is opened, so it is
    // already there when that screen is created.
    fdm->articulo_ficha = articulo;
    abra(QStringLiteral("Tfpreciosart"));
}
