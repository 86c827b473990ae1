/*
 * Loads one purchase or supplier account document into the shared layout printer and registers the
 * keywords a layout may use for its kind. The constructor sets the window, the page-breaking rules
 * and the vocabulary; lea_documento then takes the id from a hand-off field and gives impresor the
 * rows. Computed keywords get their values later, when impresor calls their functions, from the
 * loaded columns or from bound queries run through consulta. Kinds are bits, so one table serves
 * them all through masks, and de_cxpagar() separates the supplier account's documents from the
 * purchases.
 */
#include "purchasing/impresioncompra.h"

#include "platform/db/numberformat.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QLabel>
#include <QList>
#include <QPushButton>

#include <exception>
#include <utility>

// Named apart: the area's sources are compiled together.
namespace impresioncompra_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

constexpr unsigned F = TImpresionCompra::Factura;
constexpr unsigned R = TImpresionCompra::Remision;
constexpr unsigned D = TImpresionCompra::Devolucion;
constexpr unsigned O = TImpresionCompra::Orden;
constexpr unsigned kTodas = F | R | D;
// The order stands outside kTodas, so a keyword meant for orders too needs kCompras: LOTE carries
// kTodas and is therefore not registered for an order.
constexpr unsigned kCompras = kTodas | O;
// The supplier account's documents: debit note, credit note, application, advance.
constexpr unsigned ND = TImpresionCompra::NotaDebito;
constexpr unsigned NC = TImpresionCompra::NotaCredito;
constexpr unsigned AP = TImpresionCompra::Aplicacion;
constexpr unsigned AN = TImpresionCompra::Anticipo;
constexpr unsigned kNotas = ND | NC;
// The application is left out because its amounts belong to its lines: MONTO is a page keyword for
// these three kinds, while the application has ABONO on each applied document.
constexpr unsigned kSencillos = ND | NC | AN;
constexpr unsigned kCxp = TImpresionCompra::kCxpagar;

// A keyword that prints a column of the document's rows as it stands, and the kinds whose rows
// carry that column.
struct ColumnaCompra {
    const char *clave;
    Bloque bloque;
    Clase clase;
    const char *columna;
    // Tested with c.clases & clase_, so one shared bit registers the keyword. A clave may stand in
    // two entries with different columns as long as their masks share no kind: DIAS VENCE reads
    // DIASVENCE for F | O and VENCE for ND.
    unsigned clases;
};

// The purchase vocabulary. Amounts print in the currency format, percentages and quantities as plain
// numbers, measures and dates as text.
const ColumnaCompra kColumnas[] = {
    // The document and its supplier.
    {"PROYECTO", Bloque::Pagina, Clase::Texto, "NEGOCIO", kCompras},
    {"VENCE", Bloque::Pagina, Clase::Texto, "VENCE", F | O},
    {"VENCE LETRAS", Bloque::Pagina, Clase::FechaLetras, "VENCE", F},
    {"DIAS VENCE", Bloque::Pagina, Clase::Texto, "DIASVENCE", F | O},
    {"NIT", Bloque::Pagina, Clase::Texto, "NIT", kCompras | kCxp},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMTERCERO", kCompras},
    {"DV", Bloque::Pagina, Clase::Texto, "DV", kCompras},
    {"TERCERO DIRECCION", Bloque::Pagina, Clase::Texto, "DIRECCION", kCompras},
    {"TERCERO CIUDAD", Bloque::Pagina, Clase::Texto, "CIUDAD", kCompras},
    {"TERCERO TELEFONO", Bloque::Pagina, Clase::Texto, "TELEFONO", kCompras},
    {"REGIMEN", Bloque::Pagina, Clase::Texto, "SIMPLIFICADO", F},
    {"TERCERO CONTACTO", Bloque::Pagina, Clase::Texto, "CONTACTO", kCompras},
    {"TERCERO FAX", Bloque::Pagina, Clase::Texto, "FAX", kCompras},
    {"PROVEEDOR CODIGO", Bloque::Pagina, Clase::Texto, "CODIGOPR", kCompras},
    {"GRUPO PROVEEDOR CODIGO", Bloque::Pagina, Clase::Texto, "ZONACOD", kCompras},
    {"GRUPO PROVEEDOR NOMBRE", Bloque::Pagina, Clase::Texto, "ZONANOM", kCompras},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA", kCompras},
    {"NOMBRE BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA", kCompras},
    {"NUMERO PROVEEDOR", Bloque::Pagina, Clase::Texto, "NUMPROV", kTodas | ND},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS", kCompras},
    {"COTIZACION", Bloque::Pagina, Clase::Texto, "COTIZACION", F | R | O},
    {"PEDIDO", Bloque::Pagina, Clase::Texto, "PEDIDO", F | R},
    {"REMISION", Bloque::Pagina, Clase::Texto, "REMISION", F},
    {"FACTURA", Bloque::Pagina, Clase::Texto, "FACTURA", D},
    // The order's terms.
    {"DIAS LLEGA", Bloque::Pagina, Clase::Texto, "DIASLLEGA", O},
    {"DIAS PAGO", Bloque::Pagina, Clase::Texto, "DIASPAGO", O},
    {"FECHA LLEGA", Bloque::Pagina, Clase::Texto, "FECLLEGA", O},
    {"FECHA PAGO", Bloque::Pagina, Clase::Texto, "FECPAGO", O},
    {"MONEDA", Bloque::Pagina, Clase::Texto, "MONEDA", O},
    {"ENTREGA", Bloque::Pagina, Clase::Texto, "CONDENTREGA", O},
    {"TERMINOS PAGO", Bloque::Pagina, Clase::Texto, "TERMINOSPAGO", O},
    {"TERMINOS ENTREGA", Bloque::Pagina, Clase::Texto, "ENTREGA", O},
    // The totals.
    {"SUBTOTAL", Bloque::Pagina, Clase::Moneda, "SUBTOTAL", kCompras},
    {"SUBTOTAL SIN IMPTOS", Bloque::Pagina, Clase::Moneda, "SUBTSINIMP", F | D},
    {"DESCUENTO PIE PORCENTAJE", Bloque::Pagina, Clase::Numero, "DTOPORC", kCompras},
    {"DESCUENTO PIE MONTO", Bloque::Pagina, Clase::Moneda, "DTOMONTO", kCompras},
    {"VALOR ADICIONAL", Bloque::Pagina, Clase::Moneda, "ADICIONAL", kCompras},
    {"IVA TOTAL", Bloque::Pagina, Clase::Moneda, "IVAMONTO", kCompras},
    {"RETEFUENTE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEFTEPORC", F | D},
    {"RETEFUENTE MONTO", Bloque::Pagina, Clase::Moneda, "RTEFTEMONTO", F | D},
    {"RETENCION IVA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEIVAPORC", F | D},
    {"RETENCION IVA MONTO", Bloque::Pagina, Clase::Moneda, "RTEIVAMONTO", F | D},
    {"RETENCION ICA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEICAPORC", F | D},
    {"RETENCION ICA MONTO", Bloque::Pagina, Clase::Moneda, "RTEICAMONTO", F | D},
    {"RETENCION CREE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTECREE", F | D},
    {"RETENCION CREE MONTO", Bloque::Pagina, Clase::Moneda, "RTECREEM", F | D},
    {"VALOR EXTRA", Bloque::Pagina, Clase::Moneda, "EXTRA", kCompras},
    {"DEGUELLO", Bloque::Pagina, Clase::Moneda, "DEGUELLO", F | D},
    {"DESCUENTO FINANCIERO PORC.", Bloque::Pagina, Clase::Moneda, "DTOFPORC", F | O},
    {"DESCUENTO FINANCIERO MONTO", Bloque::Pagina, Clase::Moneda, "DTOFMONTO", F | O},
    {"DESCUENTO FINANCIERO FECHA", Bloque::Pagina, Clase::Texto, "FECHADTO", F | O},
    {"TOTAL FACTURA", Bloque::Pagina, Clase::Moneda, "TOTALFAC", kCompras},
    {"TOTAL A PAGAR", Bloque::Pagina, Clase::Moneda, "TOTALPAGAR", F | D},
    {"TOTAL FACTURA LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALFAC", kCompras},
    {"TOTAL A PAGAR LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALPAGAR", F | D},
    {"TOTAL CONSUMO", Bloque::Pagina, Clase::Moneda, "TOTCONSUMO", F | D},
    {"TOTAL FOMENTO", Bloque::Pagina, Clase::Moneda, "FOMENTO", F},
    {"SUMA EXENTOS", Bloque::Pagina, Clase::Moneda, "SUMAEX", kCompras},
    {"SUMA TARIFA 1", Bloque::Pagina, Clase::Moneda, "SUMA1", kCompras},
    {"SUMA TARIFA 2", Bloque::Pagina, Clase::Moneda, "SUMA2", kCompras},
    {"SUMA TARIFA 3", Bloque::Pagina, Clase::Moneda, "SUMA3", kCompras},
    {"SUMA GRAVADOS", Bloque::Pagina, Clase::Moneda, "SUMAGR", kCompras},
    {"IVA TARIFA 1", Bloque::Pagina, Clase::Moneda, "IVA1", F | D},
    {"IVA TARIFA 2", Bloque::Pagina, Clase::Moneda, "IVA2", F | D},
    {"IVA TARIFA 3", Bloque::Pagina, Clase::Moneda, "IVA3", F | D},
    // The lines.
    {"ARTICULO CODIGO", Bloque::Fila, Clase::Texto, "ARTICULO", kCompras},
    {"ARTICULO DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES", kCompras},
    {"ARTICULO COD PROVEEDOR", Bloque::Fila, Clase::Texto, "ARTIPROV", F | R | O},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT", kCompras},
    {"NUMERO ITEM", Bloque::Fila, Clase::Texto, "ITEM", kCompras},
    {"OBSERVACIONES ITEM", Bloque::Fila, Clase::Nota, "OBSITEM", kCompras},
    {"ARTICULO STAND", Bloque::Fila, Clase::Texto, "STAND", F | R},
    {"ARTICULO CODIGO BARRAS", Bloque::Fila, Clase::Texto, "CODBAR", kCompras},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE", kTodas},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD", kCompras},
    {"REFERENCIA ITEM", Bloque::Fila, Clase::Texto, "REFITEM", F},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM", kCompras},
    {"PRECIO UNITARIO", Bloque::Fila, Clase::Moneda, "PRUNIT", kCompras},
    {"DESCUENTO ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOITPORC", kCompras},
    {"DESCUENTO ITEM MONTO", Bloque::Fila, Clase::Moneda, "DTOITMONTO", kCompras},
    {"PRECIO NETO", Bloque::Fila, Clase::Moneda, "PRNETO", kCompras},
    {"IVA ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "IVAPORC", kCompras},
    {"IVA ITEM MONTO", Bloque::Fila, Clase::Moneda, "IVAITMONTO", kCompras},
    {"IMPOCONSUMO ITEM", Bloque::Fila, Clase::Moneda, "CONSUMO", kCompras},
    {"SUBTOTAL ITEM", Bloque::Fila, Clase::Moneda, "SUBTOTIT", F},
    {"SUBTOTAL ITEM CON IMPTOS", Bloque::Fila, Clase::Moneda, "SUBTOTITCON", F},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTAL", kCompras},
    {"ARTICULO FAMILIA", Bloque::Fila, Clase::Texto, "FAMILIA", kCompras},
    {"ARTICULO GRUPO", Bloque::Fila, Clase::Texto, "GRUPO", kCompras},
    {"ARTICULO SUBGRUPO", Bloque::Fila, Clase::Texto, "SUBGRUPO", kCompras},
    {"ARTICULO MARCA", Bloque::Fila, Clase::Texto, "MARCA", kCompras},
    {"ARTICULO SUBMARCA", Bloque::Fila, Clase::Texto, "SUBMARCA", kCompras},
    {"FAMILIA NOMBRE", Bloque::Fila, Clase::Texto, "NOMFAMI", kCompras},
    {"GRUPO NOMBRE", Bloque::Fila, Clase::Texto, "NOMGRUPO", kCompras},
    {"SUBGRUPO NOMBRE", Bloque::Fila, Clase::Texto, "NOMSUBG", kCompras},
    {"MARCA NOMBRE", Bloque::Fila, Clase::Texto, "NOMMARC", kCompras},
    {"SUBMARCA NOMBRE", Bloque::Fila, Clase::Texto, "NOMSUBM", kCompras},
    {"ARTICULO PESO", Bloque::Fila, Clase::Texto, "PESO", kCompras},
    {"ARTICULO ANCHO", Bloque::Fila, Clase::Texto, "ANCHO", kCompras},
    {"ARTICULO ALTO", Bloque::Fila, Clase::Texto, "ALTO", kCompras},
    {"ARTICULO LARGO", Bloque::Fila, Clase::Texto, "LARGO", kCompras},
    // The order's quantity split: the line's quantity under each of the order's warehouses.
    {"CANTIDAD BODEGA1", Bloque::Fila, Clase::Numero, "CANTB1", O},
    {"CANTIDAD BODEGA2", Bloque::Fila, Clase::Numero, "CANTB2", O},
    {"CANTIDAD BODEGA3", Bloque::Fila, Clase::Numero, "CANTB3", O},
    {"CANTIDAD BODEGA4", Bloque::Fila, Clase::Numero, "CANTB4", O},
    {"CANTIDAD BODEGA5", Bloque::Fila, Clase::Numero, "CANTB5", O},
    {"CANTIDAD BODEGA6", Bloque::Fila, Clase::Numero, "CANTB6", O},
    {"CANTIDAD BODEGA7", Bloque::Fila, Clase::Numero, "CANTB7", O},
    {"CANTIDAD BODEGA8", Bloque::Fila, Clase::Numero, "CANTB8", O},
    {"CANTIDAD BODEGA9", Bloque::Fila, Clase::Numero, "CANTB9", O},
    {"CANTIDAD BODEGA0", Bloque::Fila, Clase::Numero, "CANTB0", O},
    // The supplier account's documents: the supplier as its account shows it, the amounts of a note or
    // an advance (dates print as text, the due date itself under "DIAS VENCE").
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO", kCxp},
    {"TERC NOMBRE", Bloque::Pagina, Clase::Texto, "NOMBRE", kCxp},
    {"TERC DIRECCION", Bloque::Pagina, Clase::Texto, "DIR", kCxp},
    {"TERC CIUDAD", Bloque::Pagina, Clase::Texto, "CIU", kCxp},
    {"TERC TELEFONO", Bloque::Pagina, Clase::Texto, "TEL", kCxp},
    {"TERC CONTACTO", Bloque::Pagina, Clase::Texto, "CONTACTO", kCxp},
    {"TERC FAX", Bloque::Pagina, Clase::Texto, "FAX", kCxp},
    {"CELULAR", Bloque::Pagina, Clase::Texto, "CEL", kSencillos},
    {"EMAIL", Bloque::Pagina, Clase::Texto, "EMAIL", kSencillos},
    {"COD PROVEEDOR", Bloque::Pagina, Clase::Texto, "PROV_COD", kCxp},
    {"COD INTERNO", Bloque::Pagina, Clase::Texto, "PROV_CODIGOINT", kCxp},
    {"CARTERA", Bloque::Pagina, Clase::Texto, "PROV_CARTERA", ND | AP},
    {"CARTERA PROV", Bloque::Pagina, Clase::Texto, "PROV_CARTERA", NC | AN},
    {"OBSERVACION", Bloque::Pagina, Clase::Texto, "OBS", kCxp},
    {"DIAS VENCE", Bloque::Pagina, Clase::Texto, "VENCE", ND},
    {"APLICADO A", Bloque::Pagina, Clase::Texto, "DOCAPLICADO", ND},
    {"MONTO", Bloque::Pagina, Clase::Moneda, "MONTO", kSencillos},
    {"IVA PORC", Bloque::Pagina, Clase::Numero, "IVAPORC", kSencillos},
    {"IVA MONTO", Bloque::Pagina, Clase::Moneda, "IVAMONTO", kSencillos},
    {"RETEFUENTE PORC", Bloque::Pagina, Clase::Numero, "RTFTEPORC", kSencillos},
    {"RETEFUENTE MONTO", Bloque::Pagina, Clase::Moneda, "RTFTEMONTO", kSencillos},
    {"RETEIVA PORC", Bloque::Pagina, Clase::Numero, "RTIVAPORC", kSencillos},
    {"RETEIVA MONTO", Bloque::Pagina, Clase::Moneda, "RTIVAMONTO", kSencillos},
    {"RETEICA PORC", Bloque::Pagina, Clase::Numero, "RTICAPORC", kSencillos},
    {"RETEICA MONTO", Bloque::Pagina, Clase::Moneda, "RTICAMONTO", kSencillos},
    {"RETECREE PORC", Bloque::Pagina, Clase::Numero, "RTCREEPORC", kNotas},
    {"RETECREE MONTO", Bloque::Pagina, Clase::Moneda, "RTCREEMONTO", kNotas},
    {"DTO FECHA", Bloque::Pagina, Clase::Texto, "DTOFECHA", ND},
    {"DTO PORC", Bloque::Pagina, Clase::Numero, "DTOPORC", ND},
    {"DTO MONTO", Bloque::Pagina, Clase::Moneda, "DTOMONTO", ND},
    {"TOTAL", Bloque::Pagina, Clase::Moneda, "TOTAL", kNotas},
    {"TOTAL LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTAL", kNotas},
    {"NETO", Bloque::Pagina, Clase::Moneda, "TOTALPAGAR", kNotas},
    {"NETO LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALPAGAR", kNotas},
    // The application's applied documents.
    {"PREFDOC", Bloque::Fila, Clase::Texto, "PREFDOC", AP},
    {"NUMDOC", Bloque::Fila, Clase::Texto, "NUMDOC", AP},
    {"TIPODOC", Bloque::Fila, Clase::Texto, "TIPODOC", AP},
    {"ITEM", Bloque::Fila, Clase::Numero, "ITEM", AP},
    {"ABONO", Bloque::Fila, Clase::Moneda, "ABONO", AP},
    {"RETEFUENTE", Bloque::Fila, Clase::Moneda, "RTFTEMONTO", AP},
    {"RETEIVA", Bloque::Fila, Clase::Moneda, "RTIVAMONTO", AP},
    {"RETEICA", Bloque::Fila, Clase::Moneda, "RTICAMONTO", AP},
    {"RETENCION CREE", Bloque::Fila, Clase::Moneda, "RTCREEMONTO", AP},
    {"DOCUMENTO SALDO", Bloque::Fila, Clase::Moneda, "SALDODOC", AP},
    {"DOCUMENTO ANTERIOR", Bloque::Fila, Clase::Moneda, "ANTERDOC", AP},
    // The posting lines' auxiliary centre (the engine gives the other posting keywords).
    {"AUXILIAR CENTRO CONTABLE", Bloque::Contable, Clase::Texto, "SUBC", F | ND | NC | AP},
};

// Makes blank text a null value, so a look-up that found an empty column answers the same as one
// that found no row.
QVariant nulo_si_vacio(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace impresioncompra_cpp

using namespace impresioncompra_cpp;

// Null and invalid values give an empty string and the rest are trimmed, so callers need only
// isEmpty(): a column holding two spaces counts as empty.
QString TImpresionCompra::texto_de(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

// Prepares the window, the page rules and the vocabulary but loads nothing: whoever uses this
// constructor must call lea_documento afterwards, as the return's dialog and the DocumentoCxpagar
// constructor do. Registering keywords before the rows exist works because the computed ones ask
// impresor for values only when they are called.
TImpresionCompra::TImpresionCompra(int tipo, Clase_compra clase, const QString &caption, const QString &texto,
                                   QWidget *parent, QSize tamano)
    : TImpresionDocumento(tipo, caption, parent), clase_(clase)
{
    LbTexto = ponga_ventana(texto, tamano);
    // findChild answers null when no child has that name, and the setText calls below use both
    // pointers directly, so the buttons must already exist under exactly these names.
    BtImprimir = findChild<QPushButton *>(QStringLiteral("BtImprimir"));
    BtSalir = findChild<QPushButton *>(QStringLiteral("BtSalir"));
    // F2 and Enter print on the document's own layout; there is no general layout to offer.
    ofrece_general = false;
    // The supplier account's kinds set their own page rules here and return; the rules after this
    // block for rows' notes and "PASAN" reach the purchase kinds only.
    if (de_cxpagar()) {
        BtImprimir->setText(QStringLiteral("F2:Imprimir"));
        BtSalir->setText(QStringLiteral("Esc:Cancelar "));
        impresor->modulo_previsualizar = QStringLiteral("CXPAGAR");
        // The logo on the first page; the header again on every page a break begins.
        impresor->logo_aparte = true;
        // Posting rows (the notes' and the application's, lea_documento reads them): one spacing below
        // their items on the first page, from the items' own line on the next; the items marked for
        // the totals are not posting items.
        impresor->fila_contable_tras_salto = 0;
        impresor->contables_sin_totales = true;
        // Compared with == rather than masked: clase_ holds a single kind, while the masks belong
        // to the table.
        if (clase_ == Aplicacion) {
            // The applied documents from one spacing below their items, then the closing block moved
            // down by them.
            impresor->fila_inicial = 1;
        } else {
            // A note or an advance is its header: one pass that draws every item of the page.
            impresor->imprime_filas = false;
            impresor->encabezado_unico = true;
        }
        // Relies on clase_, set in the initializer list: both the mask test and the early return
        // inside depend on it.
        agregue_vocabulario();
        return;
    }
    // A row's note (the item's additional description, its observations) starts on the row's line
    // and goes on on a new page after "PASAN", left of the "TOTAL FACTURA" item (under the rows
    // where the layout has none); a page merely full of rows breaks without it.
    impresor->notas_fila_en_su_linea = true;
    impresor->anclas_pasan = {QStringLiteral("TOTAL FACTURA")};
    impresor->pasan_bajo_filas = true;
    impresor->pasan_solo_en_notas = true;
    agregue_vocabulario();
}

// Takes the id out of ranura and loads that document into impresor: the rows from procedimiento,
// the annulled flag from tabla, and the posting rows when contabilizacion is true. An id that is
// not a whole number, an empty one included, or a missing fdm ends the load early, before impresor
// is touched.
void TImpresionCompra::lea_documento(QString &ranura, const char *procedimiento, const char *tabla, const char *clave,
                                     const char *columna_anulado, bool contabilizacion, const QString &titulo)
{
    // The hand-off is consumed here, before the id is checked, so opening the dialog again without
    // a new hand-off finds no document instead of repeating the last one.
    id_documento = tome_texto(ranura);
    bool ok = false;
    const int id = id_documento.toInt(&ok);
    if (!ok || !fdm)
        return;
    impresor->id_documento = id;
    // The procedure, table and columns are the kind's own names, fixed in the code; the id is bound.
    impresor->cargue_documento(QStringLiteral("select * from %1(?)").arg(QString::fromLatin1(procedimiento)), {id});
    // Only the text "S" marks the document as annulled. No row, a null column or a failed query
    // all come back from consulta as null, whose text is empty, and count as not annulled.
    impresor->anulado = consulta(QStringLiteral("select %1 from %2 where %3 = ?")
                                     .arg(QString::fromLatin1(columna_anulado), QString::fromLatin1(tabla),
                                          QString::fromLatin1(clave)),
                                 {id})
                            .toString() == QLatin1String("S");
    // With false, as the return's dialog never passes but the advance's does, the posting rows are
    // not even queried.
    impresor->imprime_postings = contabilizacion;
    if (contabilizacion)
        impresor->cargue_contabilizacion();
    // The subtotal without the consumption tax, worked out on every row.
    QList<TImpresorFormato::Fila> filas = impresor->filas();
    // filas is a local copy, so what the loop adds reaches the printer only through ponga_filas
    // below.
    for (TImpresorFormato::Fila &f : filas) {
        // The supplier account's procedures name the prefix PREFIJO: the engine looks the layout up
        // and names the report by PREF.
        if (!f.contains(QStringLiteral("PREF")) && f.contains(QStringLiteral("PREFIJO")))
            f.insert(QStringLiteral("PREF"), f.value(QStringLiteral("PREFIJO")));
        // A row whose SUBTOTAL is not a number gets no SUBTSINIMP at all, rather than a 0, while a
        // missing TOTCONSUMO counts as 0. With SUBTOTAL 1000 and TOTCONSUMO 80 the row receives
        // 920.
        const auto subtotal = db::toDecimal(f.value(QStringLiteral("SUBTOTAL")));
        if (subtotal)
            f.insert(QStringLiteral("SUBTSINIMP"),
                     QVariant::fromValue(*subtotal - db::toDecimalOrZero(f.value(QStringLiteral("TOTCONSUMO")))));
    }
    // Must come before the title: for the supplier account's documents columna("PREF") can only
    // find the prefix once the rows with the copied PREF are stored back.
    impresor->ponga_filas(std::move(filas));
    // Prefix and number are joined with nothing between them: "Devolucion proveedor No. " with
    // PREF "A1" and NUMERO 25 gives "Devolucion proveedor No. A125".
    impresor->titulo = titulo + impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                       impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
}

// Builds a whole supplier account dialog from one constant description. The delegated constructor
// runs first and sets up the window and vocabulary, then the document is loaded, and the drawing
// title comes last because it reads PREF and NUMERO from the loaded rows. d.documento completes
// the instruction sentence, so it carries its own article, as in "el anticipo".
TImpresionCompra::TImpresionCompra(const DocumentoCxpagar &d, QWidget *parent)
    : TImpresionCompra(d.tipo, d.clase, QString::fromUtf8(d.caption),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar ") + QString::fromUtf8(d.documento),
                       parent, d.tamano)
{
    // lea_documento takes a non-const reference, so a missing module still needs a real string to
    // bind to; being empty, it ends the load at the id check.
    QString ninguno;
    // Both arms of the conditional are QString lvalues, so it yields the module's own field,
    // chosen by the member pointer d.ranura, and not a copy. Clearing it inside lea_documento
    // therefore clears the hand-off itself.
    lea_documento(fdmcxp ? fdmcxp->*d.ranura : ninguno, d.procedimiento, d.tabla, d.clave, d.columna_anulado,
                  d.contabilizacion, QString::fromUtf8(d.titulo));
    // Built after lea_documento for the same reason as its own title: the PREF copied from PREFIJO
    // does not exist before that.
    impresor->titulo_dibujo = QString::fromUtf8(d.titulo_dibujo) + impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                              impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
    impresor->opciones.setupTitle = QString::fromUtf8(d.opciones);
    impresor->opciones.previewTitle = QString::fromUtf8(d.vista);
}

// F4 leaves the dialog for the supplier account's documents. For a purchase document the same key,
// like the remaining keys for both families, goes to the base handler, whose answer is passed
// back.
bool TImpresionCompra::functionKey(int key)
{
    if (key == Qt::Key_F4 && de_cxpagar()) {
        leave();
        return true;
    }
    return TImpresionDocumento::functionKey(key);
}

// Adds the column over the loaded rows, skipping those where it holds no number. The total stays
// empty until a first number appears, which keeps "no data" apart from a true zero: 5, null and 7
// give 12, a single 0 gives 0, and only nulls give nullopt. The name is upper-cased because the
// rows are searched with upper-case column names.
std::optional<db::Decimal> TImpresionCompra::suma(const QString &columna) const
{
    std::optional<db::Decimal> total;
    for (const TImpresorFormato::Fila &f : impresor->filas())
        if (const auto d = db::toDecimal(f.value(columna.toUpper())))
            total = total.value_or(db::Decimal(0)) + *d;
    return total;
}

// Reads the price list's code from the settings. Success is judged by toInt's flag and not by the
// number, so a list coded 0 is a valid answer, while an empty setting or one such as "A1" gives
// nullopt.
std::optional<int> TImpresionCompra::lista_precio_venta()
{
    if (!fdm)
        return {};
    bool ok = false;
    const int lista = fdm->configuracion(QStringLiteral("COMPRAS"), QStringLiteral("DOCUMENTOS"),
                                         QStringLiteral("CODIGO DE LISTA DE PRECIOS A IMPRIMIR EN DOCUMENTOS"))
                          .trimmed()
                          .toInt(&ok);
    return ok ? std::optional<int>(lista) : std::nullopt;
}

// Answers the first column of the first row, with valores bound in the order of the question
// marks. A missing module, no row, a null or blank text all answer a null value. An exception is
// reported through ENoManejada and also answers null, so one failed look-up leaves its keyword
// empty instead of escaping into the printing.
QVariant TImpresionCompra::consulta(const QString &sql, const QVariantList &valores)
{
    if (!fdm)
        return {};
    try {
        // operator[] creates an empty slot the first time a text is seen. The SQL text is the key,
        // so values have to be bound: written into the text, each different value would add
        // another statement to the map.
        std::unique_ptr<db::CachedQuery> &sentencia = sentencias_[sql];
        // Built once per text and reused by later calls, which matters for keywords looked up on
        // each line. If building it throws, the slot stays empty and the next call tries again.
        if (!sentencia)
            sentencia = std::make_unique<db::CachedQuery>(fdm->Velquor, sql);
        const db::Row fila = sentencia->first(valores);
        if (fila.isEmpty())
            return {};
        const QVariant v = fila.value(0);
        // Text and byte arrays are trimmed and a blank becomes null; numbers and dates keep their
        // type, so a price is still a number when it reaches its keyword's format.
        if (v.userType() == QMetaType::QString || v.userType() == QMetaType::QByteArray)
            return nulo_si_vacio(texto_de(v));
        return v.isNull() ? QVariant() : v;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

// Looks something up by one value of the document: the trimmed content of columna is the only
// value bound, so sql must hold exactly one question mark. An empty value answers null without
// running the query.
QVariant TImpresionCompra::consulta_por(const char *columna, const char *sql)
{
    const QString valor = texto_de(impresor->columna(QString::fromLatin1(columna)));
    if (valor.isEmpty())
        return {};
    return consulta(QString::fromLatin1(sql), {valor});
}

// A column name cannot be a bound parameter, so columna is written into the SQL text and must be a
// literal from the code, as USER_TEL and USER_EMAIL are below. Only the user's code is bound; an
// empty one answers null without a query.
QVariant TImpresionCompra::dato_usuario(const char *columna, const QString &usuario)
{
    if (usuario.isEmpty())
        return {};
    return consulta(QStringLiteral("select %1 from USUARIO where USER_COD = ?").arg(QString::fromLatin1(columna)), {usuario});
}

// Finds who entered the document through the audit rows of operation 'I' with its type and id.
// When there are several, the one with the highest AUDI_ID wins; when there is none, the answer is
// empty. Only the prepared statement is kept, not the result, so each keyword that needs the user
// runs the query again.
QString TImpresionCompra::usuario_registro()
{
    return texto_de(consulta(QStringLiteral("select first 1 AUDI_USUARIO from AUDITORIA where TIDO_COD = ? and AUDI_OPER = 'I' "
                                            "and AUDI_IDDOC = ? order by AUDI_ID desc"),
                             {impresor->tipo_documento, id()}));
}

// Registers first the table's columns that belong to this kind, then the keywords that need a
// query or a sum. Those functions capture this and run when their value is asked for, so they see
// rows loaded after registration, and this dialog must still exist whenever impresor calls them.
void TImpresionCompra::agregue_vocabulario()
{
    // For an order, for example, PROYECTO with kCompras is registered and VENCE LETRAS with F is
    // passed over.
    for (const ColumnaCompra &c : kColumnas)
        if (c.clases & clase_)
            impresor->agregue_columna(QString::fromLatin1(c.clave), c.bloque, c.clase, QString::fromLatin1(c.columna));
    // The supplier account's documents print their columns and the engine's keywords, nothing more.
    if (de_cxpagar())
        return;
    // Every look-up binds its values.
    const auto tercero = [this](const char *clave, const char *sql) {
        // The function keeps sql as a bare pointer and uses it long after this call, so it must be
        // a string literal; the buffer of a temporary string would be gone by then.
        impresor->agregue(QString::fromLatin1(clave), Bloque::Pagina, Clase::Texto, [this, sql] { return consulta_por("NIT", sql); });
    };
    // The inner join gives no row for a third party without a matching country, and the keyword
    // then has no value.
    tercero("TERCERO PAIS", "select P.PAIS_NOM from PAISES P join TERCEROS T on T.PAIS_ID = P.PAIS_ID where T.TERC_NIT = ?");
    tercero("TERCERO EMAIL", "select TERC_EMAIL from TERCEROS where TERC_NIT = ?");
    tercero("CONTACTO PROVEEDOR", "select TERC_CONTACTO from TERCEROS where TERC_NIT = ?");
    if (clase_ & (Factura | Remision | Orden))
        impresor->agregue(QStringLiteral("REFERENCIA"), Bloque::Pagina, Clase::Texto, [this]() -> QVariant {
            // The sales project's cost centre; "--" when the document names none that exists.
            const QString negocio = texto_de(impresor->columna(QStringLiteral("NEGOCIO")));
            // Three parts are kept even when empty, so the positions stay readable: PRVT_PROY
            // "P1", no PRVT_CENTRO and PRVT_SUBC "3" give "P1--3".
            QStringList partes{QString(), QString(), QString()};
            if (!negocio.isEmpty() && fdm) {
                try {
                    // Queried directly because three columns are needed and consulta answers only
                    // the first one; hence the try block of its own.
                    const db::Row r = fdm->Velquor.selectOne(
                        QStringLiteral("select PRVT_PROY, PRVT_CENTRO, PRVT_SUBC from PROYECTOS_VENTAS where PRVT_NUMERO = ?"),
                        {negocio});
                    if (!r.isEmpty())
                        partes = {texto_de(r.value(0)), texto_de(r.value(1)), texto_de(r.value(2))};
                } catch (const std::exception &e) {
                    // partes is replaced only once a row has been read, so after a failure it
                    // still holds three empty strings and the keyword answers "--".
                    fdm->ENoManejada(e);
                }
            }
            return partes.join(u'-');
        });
    // The table registers TOTAL CONSUMO for F | D only, from the TOTCONSUMO column, so on an order
    // this computed version does not compete with it.
    if (clase_ & Orden) {
        // The order's sums are its printed rows': a warehouse's own when the order prints one document
        // per warehouse.
        impresor->agregue(QStringLiteral("TOTAL CONSUMO"), Bloque::Pagina, Clase::Moneda, [this]() -> QVariant {
            // Null when no row holds a number, so an order without this tax data gets no value
            // instead of 0.
            const auto s = suma(QStringLiteral("CONSUMO"));
            return s ? QVariant::fromValue(*s) : QVariant();
        });
        tercero("CONDICIONES DE ENTREGA", "select PROV_CODENTREGA from PROVEEDORES where TERC_NIT = ?");
    }
    // The return is the one purchase kind that gets neither sum. Both are worked out when asked
    // for, and an empty optional becomes a null value, not 0.
    if (clase_ & (Factura | Remision | Orden)) {
        impresor->agregue(QStringLiteral("SUMA CANTIDADES"), Bloque::Pagina, Clase::Numero, [this]() -> QVariant {
            const auto s = SumCant();
            return s ? QVariant::fromValue(*s) : QVariant();
        });
        impresor->agregue(QStringLiteral("PESO TOTAL"), Bloque::Pagina, Clase::Numero, [this]() -> QVariant {
            const auto s = SumPeso();
            return s ? QVariant::fromValue(*s) : QVariant();
        });
    }
    // The printing user's phone and e-mail, and those of the user who registered the document.
    impresor->agregue(QStringLiteral("TELEFONO USUARIO"), Bloque::Pagina, Clase::Texto,
                      [this] { return dato_usuario("USER_TEL", fdm ? fdm->usuario_actual : QString()); });
    impresor->agregue(QStringLiteral("EMAIL USUARIO"), Bloque::Pagina, Clase::Texto,
                      [this] { return dato_usuario("USER_EMAIL", fdm ? fdm->usuario_actual : QString()); });
    // The word order tells the two pairs apart: TELEFONO USUARIO belongs to the user of the
    // session, USUARIO TELEFONO to the one usuario_registro finds in the audit. The e-mail
    // keywords follow the same pattern.
    impresor->agregue(QStringLiteral("USUARIO TELEFONO"), Bloque::Pagina, Clase::Texto,
                      [this] { return dato_usuario("USER_TEL", usuario_registro()); });
    impresor->agregue(QStringLiteral("USUARIO EMAIL"), Bloque::Pagina, Clase::Texto,
                      [this] { return dato_usuario("USER_EMAIL", usuario_registro()); });
    // Who registered it, by name (the users' register); a user it does not know prints nothing.
    impresor->agregue(QStringLiteral("USUARIO REGISTRO"), Bloque::Pagina, Clase::Texto, [this]() -> QVariant {
        const QString usuario = usuario_registro();
        // The name is asked for only while ConGeneral is open; with that connection closed, or
        // with no audit row for the document, the keyword has no value.
        if (usuario.isEmpty() || !fdm || !fdm->ConGeneral.isOpen())
            return {};
        // This call does not pass through consulta, so it catches and reports its own errors;
        // otherwise an exception would escape into the printing.
        try {
            return nulo_si_vacio(fdm->valide_usuario(usuario).trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return {};
        }
    });

    // The item look-ups of a line.
    const auto articulo = [this](const char *sql) { return consulta_por("ARTICULO", sql); };
    // articulo is captured by value, which copies a small closure holding only this. Captured by
    // reference it would dangle, because it is a local of agregue_vocabulario and the keyword is
    // evaluated after that has returned.
    impresor->agregue(QStringLiteral("ARTICULO DESCRIPCION CORTA"), Bloque::Fila, Clase::Texto,
                      [articulo] { return articulo("select ARTI_DESCORTA from ARTICULO where ARTI_COD = ?"); });
    impresor->agregue(QStringLiteral("ARTICULO BARRAS"), Bloque::Fila, Clase::Texto, [this]() -> QVariant {
        const QString codigo = texto_de(impresor->columna(QStringLiteral("ARTICULO")));
        if (codigo.isEmpty())
            return {};
        // Two values are bound, the article and the unit of the line, so consulta_por, which binds
        // one, cannot serve here. Only codes with COBA_ACTIVO 'S' are considered.
        return consulta(QStringLiteral("select first 1 COBA_COD from BARRAS_ARTICULO where COBA_ACTIVO = 'S' and ARTI_COD = ? "
                                       "and COBA_UNIDAD = ?"),
                        {codigo, texto_de(impresor->columna(QStringLiteral("UNIDAD")))});
    });
    // The short description on the line, the item's remarks under it.
    impresor->agregue(QStringLiteral("ARTICULO DESC. ADICIONAL"), Bloque::Fila, Clase::Nota, [articulo]() -> QVariant {
        // Two separate queries, since consulta answers one column each time; their statements are
        // kept, so further lines only bind a new article.
        const QString corta = texto_de(articulo("select ARTI_DESCORTA from ARTICULO where ARTI_COD = ?"));
        const QString obs = texto_de(articulo("select ARTI_OBS from ARTICULO where ARTI_COD = ?"));
        // The line break is added only when there are remarks. With remarks but no short
        // description the text begins with the break, so the remarks still fall under the line.
        if (obs.isEmpty())
            return nulo_si_vacio(corta);
        return corta + u'\n' + obs;
    });
    if (clase_ & Factura)
        // The item's fixed sale price in the list the company names; no list named, no price.
        impresor->agregue(QStringLiteral("PRECIO VENTA"), Bloque::Fila, Clase::Moneda, [this]() -> QVariant {
            // The setting is read at the first price drawn: a missing one is said once, not per line.
            if (!lista_leida_) {
                // The separate flag is needed because nullopt is also a valid result: testing
                // lista_venta_ alone would read the setting again on each line whenever no list is
                // named.
                lista_venta_ = lista_precio_venta();
                lista_leida_ = true;
            }
            const auto &lista = lista_venta_;
            const QString codigo = texto_de(impresor->columna(QStringLiteral("ARTICULO")));
            // Tests whether a list is present, not its number, so list 0 is still looked up. No
            // list or no article answers null without a query.
            if (!lista || codigo.isEmpty())
                return {};
            return consulta(QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where ARTI_COD = ? and LIPR_COD = ?"),
                            {codigo, *lista});
        });
}
