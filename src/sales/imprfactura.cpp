/*
 * Prints a sales invoice and the papers that may go with it: withholding certificate, raffle
 * tickets and payment voucher. The constructor takes the id, settles the rounding exponent, reads
 * the rows and registers the keywords. A print command enters through imprima; the base class then
 * calls prepare_corrida, which reads the rows again through lea_filas and calcule_campos, and
 * after the document despues_de_imprimir. The keyword functions run while drawing and read the
 * engine's current row, so the computed columns must be in place by then. A cancelled extra
 * travels back to imprima through cierre_.
 */
#include "sales/imprfactura.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "sales/certificadosorteo.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QVBoxLayout>

#include <exception>
#include <functional>

// Named apart: the area's sources are compiled together.
namespace imprfactura_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using db::Decimal;

using Columna = TImpresionVenta::ColumnaVenta;

// The keywords that print a column of the invoice's rows as it stands.
const Columna kColumnas[] = {
    // The document, its customer, seller, point of sale, warehouse and cost centre.
    {"PROYECTO", Bloque::Pagina, Clase::Texto, "NEGOCIO"},
    {"NUMERO BARRAS", Bloque::Pagina, Clase::CodigoBarras, "NUMERO"},
    {"NUMERO REFERENCIA", Bloque::Pagina, Clase::Texto, "REFERENCIA"},
    {"VENCE", Bloque::Pagina, Clase::Texto, "VENCE"},
    {"VENCE LETRAS", Bloque::Pagina, Clase::FechaLetras, "VENCE"},
    {"DIAS VENCE", Bloque::Pagina, Clase::Texto, "DIASVENCE"},
    {"CONTADO CREDITO", Bloque::Pagina, Clase::Texto, "CONTCRED"},
    {"NIT", Bloque::Pagina, Clase::Texto, "NIT"},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"CLIENTE NOMBRE", Bloque::Pagina, Clase::Texto, "NOMCLIENTE"},
    {"CLIENTE SUCURSAL", Bloque::Pagina, Clase::Texto, "SUCUR"},
    {"DV", Bloque::Pagina, Clase::Texto, "DV"},
    {"TERCERO DIRECCION", Bloque::Pagina, Clase::Texto, "DIRECCION"},
    {"TERCERO BARRIO", Bloque::Pagina, Clase::Texto, "BARRIO"},
    {"TERCERO DIRECCION ENTREGA", Bloque::Pagina, Clase::Texto, "DIRECENT"},
    {"TERCERO BARRIO ENTREGA", Bloque::Pagina, Clase::Texto, "BARRIOENT"},
    {"TERCERO CIUDAD", Bloque::Pagina, Clase::Texto, "CIUDAD"},
    {"TERCERO TELEFONO", Bloque::Pagina, Clase::Texto, "TELEFONO"},
    {"TERCERO CONTACTO", Bloque::Pagina, Clase::Texto, "CONTACTO"},
    {"TERCERO FAX", Bloque::Pagina, Clase::Texto, "FAX"},
    {"TERCERO CELULAR", Bloque::Pagina, Clase::Texto, "CEL"},
    {"CLIENTE CODIGO", Bloque::Pagina, Clase::Texto, "CODIGOCL"},
    {"ZONA CODIGO", Bloque::Pagina, Clase::Texto, "ZONACOD"},
    {"ZONA NOMBRE", Bloque::Pagina, Clase::Texto, "ZONANOM"},
    {"SUBZONA CODIGO", Bloque::Pagina, Clase::Texto, "SZONACOD"},
    {"SUBZONA NOMBRE", Bloque::Pagina, Clase::Texto, "SZONANOM"},
    {"VENDEDOR", Bloque::Pagina, Clase::Texto, "VENDEDOR"},
    {"NOMBRE VENDEDOR", Bloque::Pagina, Clase::Texto, "NOMVENDEDOR"},
    {"PROYECTO COSTO", Bloque::Pagina, Clase::Texto, "CODPROY"},
    {"CENTRO COSTO", Bloque::Pagina, Clase::Texto, "CODCENTRO"},
    {"SUBCENTRO COSTO", Bloque::Pagina, Clase::Texto, "CODSUBC"},
    {"PROYECTO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMPROY"},
    {"CENTRO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMCENTRO"},
    {"SUBCENTRO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMSUBC"},
    {"PUNTO DE VENTA", Bloque::Pagina, Clase::Texto, "PUNTOVTA"},
    {"NOMBRE PUNTO VENTA", Bloque::Pagina, Clase::Texto, "NOMPUNTOVTA"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"NOMBRE BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"REFERENCIA CLIENTE", Bloque::Pagina, Clase::Texto, "PACIENTE"},
    {"REFERENCIA NOMBRE", Bloque::Pagina, Clase::Texto, "NOMPACIENTE"},
    {"FECHA ENTREGA", Bloque::Pagina, Clase::Texto, "ENTREGA"},
    {"FECHA ENTREGA LETRAS", Bloque::Pagina, Clase::FechaLetras, "ENTREGA"},
    {"DESPACHAR A", Bloque::Pagina, Clase::Texto, "DESPACHO"},
    {"TRANSPORTADOR", Bloque::Pagina, Clase::Texto, "TRANSPORTADOR"},
    {"HUESPEDES", Bloque::Pagina, Clase::Texto, "HUESPEDES"},
    {"FECHA LLEGADA", Bloque::Pagina, Clase::Texto, "FECINI"},
    {"FECHA LLEGADA LETRAS", Bloque::Pagina, Clase::FechaLetras, "FECINI"},
    {"FECHA SALIDA", Bloque::Pagina, Clase::Texto, "FECFIN"},
    {"FECHA SALIDA LETRAS", Bloque::Pagina, Clase::FechaLetras, "FECFIN"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    {"COTIZACION", Bloque::Pagina, Clase::Texto, "COTIZACION"},
    {"PEDIDO", Bloque::Pagina, Clase::Texto, "PEDIDO"},
    {"REMISION", Bloque::Pagina, Clase::Texto, "REMISION"},
    // The seller's commission prints as it stands, zero included.
    {"COMISION_PORCENTAJE", Bloque::Pagina, Clase::Texto, "COMIPORC"},
    {"COMISION_MONTO", Bloque::Pagina, Clase::Texto, "COMIMONTO"},
    {"MONEDA", Bloque::Pagina, Clase::Texto, "MONEDA"},
    {"TIPO ENTREGA", Bloque::Pagina, Clase::Texto, "TIPOENTREGA"},
    {"TERMINOS PAGO", Bloque::Pagina, Clase::Texto, "TERMINOSPAGO"},
    {"HORA REGISTRO", Bloque::Pagina, Clase::Texto, "HORA"},
    {"DESCUENTO FINANCIERO FECHA", Bloque::Pagina, Clase::Texto, "FECHADTO"},
    {"FORMA PAGO 1", Bloque::Pagina, Clase::Texto, "FORMAPAGO1"},
    {"FORMA PAGO 2", Bloque::Pagina, Clase::Texto, "FORMAPAGO2"},
    {"FORMA PAGO 3", Bloque::Pagina, Clase::Texto, "FORMAPAGO3"},
    {"FORMA PAGO 4", Bloque::Pagina, Clase::Texto, "FORMAPAGO4"},
    {"FORMA PAGO 5", Bloque::Pagina, Clase::Texto, "FORMAPAGO5"},
    {"FORMA PAGO 6", Bloque::Pagina, Clase::Texto, "FORMAPAGO6"},
    // Every header and totals amount in the currency format.
    {"SUBTOTAL", Bloque::Pagina, Clase::Moneda, "SUBTOTAL"},
    {"INGRESOS DE TERCEROS", Bloque::Pagina, Clase::Moneda, "INGTERCEROS"},
    {"INGRESOS PROPIOS", Bloque::Pagina, Clase::Moneda, "INGPROPIOS"},
    {"SUBTOTAL SIN IMPTOS", Bloque::Pagina, Clase::Moneda, "TOTALSINCONS"},
    {"SUBTOTAL NETO", Bloque::Pagina, Clase::Moneda, "SUBTOTALNETO"},
    {"DESCUENTO PIE MONTO", Bloque::Pagina, Clase::Moneda, "DTOMONTO"},
    {"VALOR ADICIONAL", Bloque::Pagina, Clase::Moneda, "ADICIONAL"},
    {"IVA TOTAL", Bloque::Pagina, Clase::Moneda, "IVAMONTO"},
    {"DECRETO 2799", Bloque::Pagina, Clase::Moneda, "DEC2799"},
    {"RETEFUENTE MONTO", Bloque::Pagina, Clase::Moneda, "RTEFTEMONTO"},
    {"RETENCION IVA MONTO", Bloque::Pagina, Clase::Moneda, "RTEIVAMONTO"},
    {"RETENCION ICA MONTO", Bloque::Pagina, Clase::Moneda, "RTEICAMONTO"},
    {"RETENCION CREE MONTO", Bloque::Pagina, Clase::Moneda, "RTECREEM"},
    {"VALOR EXTRA", Bloque::Pagina, Clase::Moneda, "EXTRA"},
    {"ANTICIPO", Bloque::Pagina, Clase::Moneda, "ANTICIPO"},
    {"SALDO", Bloque::Pagina, Clase::Moneda, "SALDO"},
    {"DESCUENTO FINANCIERO MONTO", Bloque::Pagina, Clase::Moneda, "DTOFMONTO"},
    {"TOTAL FACTURA", Bloque::Pagina, Clase::Moneda, "TOTALFAC"},
    {"TOTAL A PAGAR", Bloque::Pagina, Clase::Moneda, "TOTALPAGAR"},
    {"TOTAL NETO", Bloque::Pagina, Clase::Moneda, "TOTALNETO"},
    {"TOTAL CONSUMO", Bloque::Pagina, Clase::Moneda, "TOTCONSUMO"},
    {"BASE INALC", Bloque::Pagina, Clase::Moneda, "BASEINALC"},
    {"TOTAL INALC", Bloque::Pagina, Clase::Moneda, "TOTINALC"},
    {"TOTAL AHORRO", Bloque::Pagina, Clase::Moneda, "TOTAHORRO"},
    {"AHORRO DECRETO1818", Bloque::Pagina, Clase::Moneda, "IVADEC1818"},
    {"TOTAL BASE", Bloque::Pagina, Clase::Moneda, "TOTBASE"},
    {"SUMA DESCUENTOS ITEM", Bloque::Pagina, Clase::Moneda, "SUMDTOIT"},
    {"TOTAL DESCUENTOS ITEM", Bloque::Pagina, Clase::Moneda, "TOTALDTOIT"},
    {"SUBTOTAL SIN DESCUENTOS ITEM", Bloque::Pagina, Clase::Moneda, "SUBTOTALSINDTOIT"},
    {"SUMA EXENTOS", Bloque::Pagina, Clase::Moneda, "SUMAEX"},
    {"SUMA TARIFA 1", Bloque::Pagina, Clase::Moneda, "SUMA1"},
    {"SUMA TARIFA 2", Bloque::Pagina, Clase::Moneda, "SUMA2"},
    {"SUMA TARIFA 3", Bloque::Pagina, Clase::Moneda, "SUMA3"},
    {"SUMA TARIFA 4", Bloque::Pagina, Clase::Moneda, "SUMA4"},
    {"SUMA TARIFA 5", Bloque::Pagina, Clase::Moneda, "SUMA5"},
    {"SUMA DESCUENTO 1", Bloque::Pagina, Clase::Moneda, "DTOIT1M"},
    {"SUMA DESCUENTO 2", Bloque::Pagina, Clase::Moneda, "DTOIT2M"},
    {"SUMA DESCUENTO 3", Bloque::Pagina, Clase::Moneda, "DTOIT3M"},
    {"SUMA GRAVADOS", Bloque::Pagina, Clase::Moneda, "SUMAGR"},
    {"IVA TARIFA 1", Bloque::Pagina, Clase::Moneda, "IVA1"},
    {"IVA TARIFA 2", Bloque::Pagina, Clase::Moneda, "IVA2"},
    {"IVA TARIFA 3", Bloque::Pagina, Clase::Moneda, "IVA3"},
    {"IVA TARIFA 4", Bloque::Pagina, Clase::Moneda, "IVA4"},
    {"IVA TARIFA 5", Bloque::Pagina, Clase::Moneda, "IVA5"},
    {"RECIBIDO", Bloque::Pagina, Clase::Moneda, "RECIBIDO"},
    {"CAMBIO", Bloque::Pagina, Clase::Moneda, "CAMBIO"},
    {"SALDO FACTURA", Bloque::Pagina, Clase::Moneda, "SALDOF"},
    {"ABONOS FACTURA", Bloque::Pagina, Clase::Moneda, "ABONOS"},
    {"TRM", Bloque::Pagina, Clase::Moneda, "TRM"},
    {"MONTO PAGO 1", Bloque::Pagina, Clase::Moneda, "MONTOPAGO1"},
    {"MONTO PAGO 2", Bloque::Pagina, Clase::Moneda, "MONTOPAGO2"},
    {"MONTO PAGO 3", Bloque::Pagina, Clase::Moneda, "MONTOPAGO3"},
    {"MONTO PAGO 4", Bloque::Pagina, Clase::Moneda, "MONTOPAGO4"},
    {"MONTO PAGO 5", Bloque::Pagina, Clase::Moneda, "MONTOPAGO5"},
    {"MONTO PAGO 6", Bloque::Pagina, Clase::Moneda, "MONTOPAGO6"},
    // Percentages, weights and counts in the plain number format.
    {"DESCUENTO PIE PORCENTAJE", Bloque::Pagina, Clase::Numero, "DTOPORC"},
    {"RETEFUENTE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEFTEPORC"},
    {"RETENCION IVA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEIVAPORC"},
    {"RETENCION ICA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEICAPORC"},
    {"RETENCION CREE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTECREE"},
    {"DESCUENTO FINANCIERO PORC.", Bloque::Pagina, Clase::Numero, "DTOFPORC"},
    {"PESO FACTURA", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    {"SUMA CANTIDADES", Bloque::Pagina, Clase::Numero, "SUMCANT"},
    {"SUMA CAJAS", Bloque::Pagina, Clase::Numero, "TOTCAJAS"},
    {"SUMA PRINCIPALES", Bloque::Pagina, Clase::Numero, "SUMPRINC"},
    {"SUMA ALTERNATIVAS", Bloque::Pagina, Clase::Numero, "SUMALTER"},
    {"PUNTOS CLIENTE", Bloque::Pagina, Clase::Numero, "PUNTOS"},
    {"PUNTOS ACUMULADOS", Bloque::Pagina, Clase::Numero, "PUNTOSACUM"},
    {"PUNTOS POR VENCER", Bloque::Pagina, Clase::Numero, "PUNTOSVENC"},
    // Amounts in words.
    {"TOTAL FACTURA LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALFAC"},
    {"TOTAL A PAGAR LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALPAGAR"},
    {"TOTAL NETO LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALNETO"},
    // The invoice's lines.
    {"ARTICULO CODIGO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"ARTICULO DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"ARTICULO DESCRIPCION CORTA", Bloque::Fila, Clase::Texto, "DESCORTA"},
    {"NUMERO ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO CODIGO BARRAS", Bloque::Fila, Clase::CodigoBarras, "CODBAR"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"LOTE VENCE", Bloque::Fila, Clase::Texto, "VLOTE"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"LISTA PRECIOS", Bloque::Fila, Clase::Texto, "LISTAPR"},
    {"REFERENCIA ITEM", Bloque::Fila, Clase::Texto, "REFITEM"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"ARTICULO FAMILIA", Bloque::Fila, Clase::Texto, "FAMILIA"},
    {"ARTICULO GRUPO", Bloque::Fila, Clase::Texto, "GRUPO"},
    {"ARTICULO SUBGRUPO", Bloque::Fila, Clase::Texto, "SUBGRUPO"},
    {"ARTICULO MARCA", Bloque::Fila, Clase::Texto, "MARCA"},
    {"ARTICULO SUBMARCA", Bloque::Fila, Clase::Texto, "SUBMARCA"},
    {"FAMILIA NOMBRE", Bloque::Fila, Clase::Texto, "NOMFAMI"},
    {"GRUPO NOMBRE", Bloque::Fila, Clase::Texto, "NOMGRUPO"},
    {"SUBGRUPO NOMBRE", Bloque::Fila, Clase::Texto, "NOMSUBG"},
    {"MARCA NOMBRE", Bloque::Fila, Clase::Texto, "NOMMARCA"},
    {"SUBMARCA NOMBRE", Bloque::Fila, Clase::Texto, "NOMSUBM"},
    {"ARTICULO PESO", Bloque::Fila, Clase::Texto, "PESO"},
    {"ARTICULO ANCHO", Bloque::Fila, Clase::Texto, "ANCHO"},
    {"ARTICULO ALTO", Bloque::Fila, Clase::Texto, "ALTO"},
    {"ARTICULO LARGO", Bloque::Fila, Clase::Texto, "LARGO"},
    {"OBSERVACIONES ITEM", Bloque::Fila, Clase::Nota, "OBSITEM"},
    // Every number of a line in the plain number format.
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"CANTIDAD CAJAS", Bloque::Fila, Clase::Numero, "ALTERNATIVAS"},
    {"CANTIDAD UNIDADES", Bloque::Fila, Clase::Numero, "PRINCIPALES"},
    {"CAJAS", Bloque::Fila, Clase::Numero, "CAJAS"},
    {"PRECIO UNITARIO", Bloque::Fila, Clase::Numero, "PRUNIT"},
    {"DESCUENTO ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOITPORC"},
    {"DESCUENTO ITEM MONTO", Bloque::Fila, Clase::Numero, "DTOITMONTO"},
    {"DESCUENTO ITEM TOTAL", Bloque::Fila, Clase::Numero, "DTOITTOT"},
    {"DESCUENTO 1 PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOIT1"},
    {"DESCUENTO 2 PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOIT2"},
    {"DESCUENTO 3 PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOIT3"},
    {"PRECIO NETO", Bloque::Fila, Clase::Numero, "PRNETO"},
    {"PRECIO NETO SIN IVA", Bloque::Fila, Clase::Numero, "PRNETOSINIVA"},
    {"PRECIO NETO MAS IVA", Bloque::Fila, Clase::Numero, "NETOMASIVA"},
    {"BASE ITEM", Bloque::Fila, Clase::Numero, "BASE"},
    {"PORCENTAJE ITEM", Bloque::Fila, Clase::Numero, "PORCBASE"},
    {"IVA ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA ITEM MONTO", Bloque::Fila, Clase::Numero, "IVAITMONTO"},
    {"IMPOCONSUMO UNITARIO", Bloque::Fila, Clase::Numero, "CONSUMOUNIT"},
    {"IMPUESTO NACIONAL CONSUMO", Bloque::Fila, Clase::Numero, "INALC"},
    {"IMPOCONSUMO ITEM", Bloque::Fila, Clase::Numero, "CONSUMO"},
    {"AHORRO ITEM", Bloque::Fila, Clase::Numero, "AHORRO"},
    {"SUBTOTAL ITEM", Bloque::Fila, Clase::Numero, "SUBTOTIT"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Numero, "TOTAL"},
};

// First argument of the configuracion calls in this file; the second is DOCUMENTOS or FACTURAS, so
// a new setting needs the right one of the two.
const QString kFacturacionFactura = QStringLiteral("FACTURACION");


// An empty figure becomes a null QVariant, not a zero, so a total no row contributed to stays
// distinct from one that adds up to zero.
QVariant valor(const std::optional<Decimal> &d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

// A look-up's answer as text, trimmed; empty for nothing.
QString texto(const QVariant &v)
{
    // Null, invalid and blank answers all end as the same empty string, so callers need only test
    // isEmpty().
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

}  // namespace imprfactura_cpp

using namespace imprfactura_cpp;

// The order matters: the id before any query, the rows before the withholding is looked at, and
// the refusal before the tickets are read, because lea_boletas is told whether the invoice was
// refused. With id 0 the window is still built, with its keywords but without rows or extras.
Tfimprfactura::Tfimprfactura(QWidget *parent)
    : TImpresionVenta(31, QStringLiteral("Imprimir factura"),
                      QStringLiteral("Prepare la impresora y presione Imprimir para generar la factura"), parent)
{
    setObjectName(QStringLiteral("Tfimprfactura"));
    asunto_correo = QStringLiteral("-FACTURA DE VENTA No ");
    cuerpo_correo = QStringLiteral("Adjunto factura de venta expedida a su nombre.");
    categoria_segunda_impresora = QStringLiteral("FACTURAS");
    // The same 31 is given to the base constructor above and to nombre_copia in vocabulario; the
    // copy count and the copy's name must speak of the same document type.
    tipo_copias = 31;

    // The three boxes start hidden: the foreign currency shows for an invoice in another currency.
    auto *capa = qobject_cast<QVBoxLayout *>(layout());
    // Builds a hidden box. Being hidden also means "not offered": prepare_corrida and
    // despues_de_imprimir test isHidden() before the tick, so a box that was never shown has no
    // effect.
    const auto casilla = [&](const char *nombre, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->hide();
        // Inserting before the last item keeps that item at the bottom and the boxes in the order
        // of the calls: with 3 items the first box goes to index 2, the next to index 3, just
        // after it.
        if (capa)
            capa->insertWidget(capa->count() - 1, c);
        return c;
    };
    ChCertificado = casilla("ChCertificado", QStringLiteral("Imprimir adicionalmente certificado de retención en la fuente"));
    ChSorteo = casilla("ChSorteo", QStringLiteral("Imprimir boletas de sorteo si hay derecho"));
    ChMoneda = casilla("ChMoneda", QStringLiteral("Imprimir factura en moneda extranjera"));

    // tome_id takes a reference it clears, so without fdmfact it needs a real, empty variable to
    // work on.
    QString ninguno;
    tome_id(fdmfact ? fdmfact->id_factura_impresion : ninguno);
    // The rounding of the successive item discounts: a whole exponent of ten (empty: units).
    valor_exponente_ = fdm ? fdm->configuracion(kFacturacionFactura, QStringLiteral("DOCUMENTOS"),
                                                QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN TOTALES"))
                                 .trimmed()
                           : QString();
    // Stays true for an empty setting, which means exponent 0. Text such as "abc" or "2.5" makes
    // toInt set it to false, and exponente_ is then left empty.
    bool entero = true;
    const int exponente = valor_exponente_.isEmpty() ? 0 : valor_exponente_.toInt(&entero);
    // Only whole exponents from -4 to 12 are taken: "2" rounds to hundreds, "-2" to two decimals.
    // With "15" exponente_ stays empty, the successive discounts are not worked out and imprima
    // declines to print.
    if (entero && exponente >= -4 && exponente <= 12)
        exponente_ = exponente;

    const int id_factura = id();
    if (fdm && id_factura != 0) {
        try {
            // Read apart from the invoice's rows because these flags decide what the window offers
            // before anything prints.
            const db::Row f = fdm->Velquor.selectOne(
                QStringLiteral("select FACT_ANULADO, FACT_TRM, FACT_TRANSMIT, PREF_PRE || FACT_NUMERO from FACTURAS where FACT_ID = ?"),
                {id_factura});
            if (!f.isEmpty()) {
                // Set once here and not read again by later print commands, unlike the rows.
                impresor->anulado = f.text(0) == QLatin1String("S");
                // Pesos have the rate 1; any other rate, none included, offers the invoice's currency.
                const auto trm = db::toDecimal(f.value(1));
                // A rate of 1 keeps the box hidden; 4000 shows it, and so does a null rate.
                ChMoneda->setVisible(!trm || *trm != Decimal(1));
                // The refusal does not stop the constructor: the rows and keywords are still
                // loaded, and rehusada() is asked again further down and in imprima.
                if (f.text(2) == QLatin1String("S"))
                    rehuse(QStringLiteral("La factura ") + f.text(3) +
                           QStringLiteral(" no se ha terminado de cerrar en el POS. No podrá imprimirla hasta que se cierre correctamente."));
            }
        } catch (const std::exception &e) {
            // A failed read is reported and the window goes on with its defaults: no annulled
            // stamp from here, the currency box hidden and no refusal.
            fdm->ENoManejada(e);
        }
        impresor->imprime_postings = true;
        impresor->cargue_contabilizacion();
    }
    // This first reading is in the local currency, since no box can be ticked yet. It also gives
    // RTEFTEMONTO its value for the certificate's test below.
    lea_filas(false);
    vocabulario();

    // The certificate when the company prints one for an invoice with a withholding at source; the
    // tickets when it gives them for purchases. Each box shows ticked when its document is wanted.
    adicionales = new TCertificadoSorteo(impresor, this);
    // Without an id there is no invoice to read extras for, so both boxes stay hidden and
    // despues_de_imprimir passes over them.
    if (fdm && id_factura != 0) {
        const auto si = [](const char *propiedad) {
            return fdm->configuracion(kFacturacionFactura, QStringLiteral("FACTURAS"), QString::fromLatin1(propiedad)) ==
                   QLatin1String("SI");
        };
        // Taken from the rows just loaded. A null or zero withholding leaves the certificate's box
        // hidden even when the company's setting is "SI".
        const auto retencion = db::toDecimal(impresor->columna(QStringLiteral("RTEFTEMONTO")));
        if (si("IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE") &&
            retencion && !retencion->isZero()) {
            ChCertificado->setChecked(true);
            ChCertificado->show();
            // Read at once, while the window is built; the print command later only asks for it to
            // be printed.
            adicionales->lea_certificado(id_factura);
        }
        if (si("GENERAR BOLETAS DE SORTEO POR COMPRAS")) {
            ChSorteo->setChecked(true);
            ChSorteo->show();
            // An invoice the point of sale has not closed gets no tickets yet.
            adicionales->lea_boletas(id_factura, !rehusada());
        }
    }
    // Kept last, as in the other screens of the family, when the boxes have their final
    // visibility.
    finishCreation();
}

// Replaces the engine's rows with a fresh reading in the chosen currency. It runs from the
// constructor and again before each job, so whatever depends on the rows must be renewed here;
// with id 0 nothing is touched.
void Tfimprfactura::lea_filas(bool extranjera)
{
    if (id() == 0)
        return;
    // The second parameter is the currency switch, "S" for the foreign one. The amounts come
    // already expressed in it; no conversion is done here.
    impresor->cargue_documento(QStringLiteral("select * from IMPR_FACTURA(?, ?)"),
                               {id(), extranjera ? QStringLiteral("S") : QStringLiteral("N")});
    // Prefix and number are trimmed before joining, so "FV " and "1234" give "FV1234".
    const QString numero = impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                           impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
    impresor->titulo = QStringLiteral("Factura de venta No. ") + numero;
    impresor->titulo_archivo = QStringLiteral("Factura de venta No ");
    // Must follow the load: the new rows bring none of the columns worked out here, and the
    // layout's keywords name several of them.
    calcule_campos();
}

// Rounds to a power of ten, halves to the even neighbour. With exponent 2, 12350 becomes 123.5,
// then 124, then 12400, while 12250 becomes 122.5, then 122, then 12200.
Decimal Tfimprfactura::redondee_potencia(const Decimal &v, int exponente)
{
    // Zero or a negative exponent counts decimals: 0 rounds to units, -2 to two places. More than
    // four places are never asked for, so -6 would act as -4.
    if (exponente <= 0)
        return v.roundTo(qMin(-exponente, 4), db::Rounding::HalfEven);
    Decimal potencia(1);
    // Built by repeated multiplication to stay in exact decimals; exponent 3 gives 1000.
    for (int i = 0; i < exponente; ++i)
        potencia = potencia * Decimal(10);
    return v.divide(potencia, db::Rounding::HalfEven).roundTo(0, db::Rounding::HalfEven) * potencia;
}

// Each discount applies to what the ones before it left, and each is rounded before it is taken
// off, so the printed figures add up. Price 1000, quantity 2, line discount 10 and successive 10,
// 5 and 2 with exponent 0: base 1800, then 180, then 5% of 1620 = 81, then 2% of 1539 = 30.78,
// rounded to 31.
Tfimprfactura::Descuentos Tfimprfactura::descuentos_sucesivos(const Decimal &precio, const Decimal &cantidad,
                                                              const Decimal &porcentaje, const Decimal &d1,
                                                              const Decimal &d2, const Decimal &d3, int exponente)
{
    const Decimal cien(100);
    // The line's own percentage comes off first, so the three successive discounts start from the
    // already reduced amount.
    const Decimal base = precio * cantidad * (Decimal(1) - porcentaje / cien);
    Descuentos r;
    r.d1 = redondee_potencia(base * d1 / cien, exponente);
    // Uses the rounded r.d1, not the exact one. With exponent 1 the example's second discount is
    // 81 rounded to 80, and the third then starts from 1540.
    r.d2 = redondee_potencia((base - r.d1) * d2 / cien, exponente);
    r.d3 = redondee_potencia((base - r.d1 - r.d2) * d3 / cien, exponente);
    return r;
}

// Works in two passes: the first adds up the whole document, the second writes the results into
// the rows. One pass would not do, because the document's totals are stored on each row, the first
// included, and must be complete before any row is written.
void Tfimprfactura::calcule_campos()
{
    const auto si = [](const char *categoria, const char *propiedad) {
        return fdm && fdm->configuracion(kFacturacionFactura, QString::fromLatin1(categoria), QString::fromLatin1(propiedad)) ==
                          QLatin1String("SI");
    };
    // The rows taken out of the engine while their fields are worked out: each row is changed in place,
    // never copied.
    QList<TImpresorFormato::Fila> filas = impresor->filas();
    // From here to the last ponga_filas the engine holds no rows, so figures must be read from the
    // local list; impresor->columna would not find them.
    impresor->ponga_filas({});
    // The method runs again before each job; without clearing the four totals, a second copy would
    // print them doubled.
    SumDtoit_.reset();
    SumCant_.reset();
    SumAlter_.reset();
    SumPrinc_.reset();
    // A null figure adds nothing and does not start the sum, so a column empty in all rows gives
    // an empty total instead of zero.
    const auto sume = [](std::optional<Decimal> &suma, const std::optional<Decimal> &v) {
        if (v)
            suma = suma.value_or(Decimal(0)) + *v;
    };
    for (const TImpresorFormato::Fila &f : filas) {
        const auto cant = numero(f, "CANT");
        // The discount is per unit, so it is multiplied by the quantity: 50 on 3 units adds 150.
        // When only one of the two is present the line adds nothing, but the total then exists as
        // zero.
        if (const auto dto = numero(f, "DTOITMONTO"); dto && cant)
            SumDtoit_ = SumDtoit_.value_or(Decimal(0)) + *dto * *cant;
        else if (dto || cant)
            SumDtoit_ = SumDtoit_.value_or(Decimal(0));
        sume(SumCant_, cant);
        sume(SumAlter_, numero(f, "ALTERNATIVAS"));
        sume(SumPrinc_, numero(f, "PRINCIPALES"));
    }
    // Without rows the setting is not even asked for. Inside this method the name means this flag
    // and hides the member that handles the certificate and tickets.
    const bool adicionales = !filas.isEmpty() && si("FACTURAS", "COLUMNAS DE DESCUENTO POR ITEM ADICIONALES");
    const bool pie_igual = !filas.isEmpty() && si("FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM");
    for (TImpresorFormato::Fila &f : filas) {
        const auto cant = numero(f, "CANT");
        // Guards the two divisions below against a missing or zero quantity.
        const bool con_cantidad = cant && !cant->isZero();
        const Decimal consumo = cero_si_vacio(f, "CONSUMO");
        const Decimal prneto = cero_si_vacio(f, "PRNETO");
        // The line's consumption tax per unit: 300 over 4 units gives 75. Without a quantity the
        // whole amount stands.
        f.insert(QStringLiteral("CONSUMOUNIT"), QVariant::fromValue(con_cantidad ? consumo / *cant : consumo));
        // The same rule as calcule_netomasiva in the base: a tax of 1900 on 10 units with a net
        // price of 1000 gives 190 + 1000 = 1190. It is done here to spare another pass over the
        // rows.
        f.insert(QStringLiteral("NETOMASIVA"),
                 QVariant::fromValue(con_cantidad ? cero_si_vacio(f, "IVAITMONTO") / *cant + prneto : prneto));
        const Decimal subtotal = cero_si_vacio(f, "SUBTOTAL");
        f.insert(QStringLiteral("TOTALSINCONS"), QVariant::fromValue(subtotal - cero_si_vacio(f, "TOTCONSUMO")));
        // Unlike SumDtoit_, these three are read from the row itself and not added over the lines:
        // they are document amounts.
        const Decimal dtoit_m = cero_si_vacio(f, "DTOIT1M") + cero_si_vacio(f, "DTOIT2M") + cero_si_vacio(f, "DTOIT3M");
        // Subtotal 100000, foot discount 5000 and additional 2000 give 97000. With the additional
        // discount columns on, item discounts of 3000 and 1000 bring it down to 93000.
        Decimal neto = subtotal - cero_si_vacio(f, "DTOMONTO") + cero_si_vacio(f, "ADICIONAL");
        if (adicionales)
            neto = neto - SumDtoit_.value_or(Decimal(0)) - dtoit_m;
        f.insert(QStringLiteral("SUBTOTALNETO"), QVariant::fromValue(neto));
        // The discounts are added back to the subtotal only when both settings are off: 97000 +
        // 3000 = 100000. With either one on the subtotal is shown as it is, and without any
        // discount sum the column is not written.
        if (SumDtoit_)
            f.insert(QStringLiteral("SUBTOTALSINDTOIT"),
                     QVariant::fromValue(!pie_igual && !adicionales ? subtotal + *SumDtoit_ : subtotal));
        f.insert(QStringLiteral("SUMDTOIT"), valor(SumDtoit_));
        // Unlike SUMDTOIT, this one is written even when no line had a discount or quantity, with
        // zero standing for the missing sum.
        f.insert(QStringLiteral("TOTALDTOIT"), QVariant::fromValue(SumDtoit_.value_or(Decimal(0)) + dtoit_m));
        f.insert(QStringLiteral("SUMCANT"), valor(SumCant_));
        f.insert(QStringLiteral("SUMALTER"), valor(SumAlter_));
        f.insert(QStringLiteral("SUMPRINC"), valor(SumPrinc_));
        // Total less advance, a missing advance counting as zero. Without a total the row keeps
        // whatever SALDO it came with.
        if (const auto total = numero(f, "TOTALFAC"))
            f.insert(QStringLiteral("SALDO"), QVariant::fromValue(*total - cero_si_vacio(f, "ANTICIPO")));
        // The three successive discounts and the line's whole discount (no rounding without a valid exponent).
        if (exponente_ && cant) {
            // A zero quantity gets here too and simply yields zero discounts. Missing percentages
            // count as zero, so a line with only the first discount has zero for the other two.
            const Descuentos d = descuentos_sucesivos(cero_si_vacio(f, "PRUNIT"), *cant, cero_si_vacio(f, "DTOITPORC"),
                                                      cero_si_vacio(f, "DTOIT1"), cero_si_vacio(f, "DTOIT2"),
                                                      cero_si_vacio(f, "DTOIT3"), *exponente_);
            f.insert(QStringLiteral("D1"), QVariant::fromValue(d.d1));
            f.insert(QStringLiteral("D2"), QVariant::fromValue(d.d2));
            f.insert(QStringLiteral("D3"), QVariant::fromValue(d.d3));
            // The per-unit discount times the quantity plus the three successive ones: 100 x 2 +
            // 180 + 81 + 31 = 492.
            f.insert(QStringLiteral("DTOITTOT"),
                     QVariant::fromValue(cero_si_vacio(f, "DTOITMONTO") * *cant + d.d1 + d.d2 + d.d3));
        }
    }
    // Gives the rows back to the engine; the method must not return earlier, or the invoice would
    // print without them.
    impresor->ponga_filas(std::move(filas));
}

// Registers the keywords once, from the constructor. The functions are kept and called at drawing
// time, so rows read again for a later job or in another currency need no new registration.
void Tfimprfactura::vocabulario()
{
    agregue_columnas(kColumnas);
    // What every sales print looks up, and the invoice's count of lines.
    agregue_consultas_venta();
    // The lines' item look-ups come with the rows: IMPR_FACTURA reads them in its one pass (the same
    // values the shared look-ups find, trimmed; nothing for an empty one).
    const auto del_renglon = [this](const char *c) -> QVariant {
        // A blank value turns into null, so a layout item sees nothing instead of an empty text.
        const QString t = impresor->columna(QString::fromLatin1(c)).toString().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    // The column name is captured as a bare pointer and used long after this call, so pass only
    // string literals.
    const auto linea = [this, del_renglon](const char *clave, Clase clase, const char *c) {
        impresor->agregue(QString::fromLatin1(clave), Bloque::Fila, clase, [del_renglon, c] { return del_renglon(c); });
    };
    // These three and "ARTICULO DESC. ADICIONAL" carry names agregue_consultas_venta also offers;
    // they are registered after that call, so keep the order.
    linea("ARTICULO DESCRIPCION ESTANDAR", Clase::Texto, "DESESTANDAR");
    linea("ARTICULO CODIGO PROVEEDOR", Clase::Texto, "CODPROV");
    linea("ARTICULO BARRAS", Clase::CodigoBarras, "BARRAS");
    // The short description on the line and the item's observations under it.
    impresor->agregue(QStringLiteral("ARTICULO DESC. ADICIONAL"), Bloque::Fila, Clase::Nota, [del_renglon]() -> QVariant {
        const QString corta = del_renglon("DESCORTA").toString();
        const QString obs = del_renglon("OBSARTI").toString();
        if (obs.isEmpty())
            return corta.isEmpty() ? QVariant() : QVariant(corta);
        // Without a short description the text still begins with the line break, which leaves the
        // observations on the line below.
        return corta + u'\n' + obs;
    });
    agregue_numero_items(QStringLiteral("select count(FADE_ITEM) from FACTURAS_DETALLE where FACT_ID = ?"));
    const auto pagina = [this](const char *clave, Clase clase, std::function<QVariant()> f) {
        impresor->agregue(QString::fromLatin1(clave), Bloque::Pagina, clase, std::move(f));
    };
    // The functions below capture this helper by value, because it ends with the method while they
    // live on; by reference they would be left pointing at nothing.
    const auto columna = [this](const char *c) { return impresor->columna(QString::fromLatin1(c)); };

    pagina("MES LETRAS", Clase::Texto, [this]() -> QVariant {
        const QVariant f = impresor->columna(QStringLiteral("FECHA"));
        // The month's name follows the program's default locale, for example "marzo" in Spanish. A
        // missing or unreadable date prints nothing.
        return f.toDate().isValid() ? QVariant(QLocale().toString(f.toDate(), QStringLiteral("MMMM"))) : QVariant();
    });
    pagina("CONTADO/CREDITO", Clase::Texto, [columna]() -> QVariant {
        const auto saldo = db::toDecimal(columna("SALDOF"));
        const auto total = db::toDecimal(columna("TOTALFAC"));
        // Any payment makes it cash: total 100000 with balance 40000 gives CONTADO, while balance
        // 100000 gives CREDITO. A missing figure also gives CREDITO. The similar keyword "CONTADO
        // CREDITO" does not use this rule; it prints the column CONTCRED.
        return saldo && total && *saldo < *total ? QStringLiteral("CONTADO") : QStringLiteral("CREDITO");
    });
    pagina("TERCERO CONDICIONES", Clase::Texto,
           [this] { return tercero("select CLIE_INSTRUCCIONES from CLIENTES where TERC_NIT = ?"); });
    pagina("CLIENTE OBSERVACIONES", Clase::Texto, [this] { return tercero("select TERC_OBS from TERCEROS where TERC_NIT = ?"); });
    pagina("VENDEDOR DIRECCION", Clase::Texto,
           [this] { return consulta_por("VENDEDOR", "select VEND_DIRECCION from VENDEDORES where VEND_COD = ?"); });
    // The customer's purchase order, written on the order the invoice fills.
    pagina("ORDEN CLIENTE", Clase::Texto, [this, columna]() -> QVariant {
        const QString pedido = columna("PEDIDO").toString().trimmed();
        if (pedido.isEmpty())
            return {};
        // Only the last six characters are the order's number: "PD001234" looks for "001234", and
        // a shorter value is used whole. The NIT keeps the search to this customer's orders.
        const QString t = texto(consulta(QStringLiteral("select PEDI_ORDENC from PEDIDOS where PEDI_NUMERO = ? and TERC_NIT = ?"),
                                         {pedido.right(6), columna("NIT").toString()}));
        return t.isEmpty() ? QVariant() : QVariant(t);
    });
    pagina("NUMERO AUTORIZACION", Clase::Texto, [this, columna]() -> QVariant {
        // In SQL, joining a null makes the whole text null, hence the coalesce on the date and the
        // two limits. Number and prefix need none, since the where clause has already matched them
        // to a value.
        const QString t = texto(consulta(
            QStringLiteral("select AUTO_NUMERO || ' de ' || coalesce(cast(AUTO_FECHA as varchar(10)), '') || ' del ' || PREF_PRE || "
                           "coalesce(AUTO_INICIAL, '') || ' al ' || PREF_PRE || coalesce(AUTO_FINAL, '') from AUTORIZACIONES "
                           "where PREF_PRE = ? and AUTO_NUMERO = ?"),
            {columna("PREF").toString(), columna("AUTORIZACION").toString()}));
        return t.isEmpty() ? QVariant() : QVariant(t);
    });
    // The copy's name is the job's: asked once, whatever the pages (the count moves on after the job).
    pagina("NOMBRE COPIA", Clase::Texto, [this]() -> QVariant {
        // Tests whether the name was asked, not whether it has text, so an empty answer is also
        // kept and not asked for on each page.
        if (!nombre_copia_) {
            QString nombre;
            if (fdmfact && id() != 0)
                fdmfact->nombre_copia(31, id(), nombre);
            nombre_copia_ = nombre;
        }
        return *nombre_copia_;
    });
}

// The base calls this before each job, the second printer's copy included, so each copy prints
// fresh figures and its own copy name.
void Tfimprfactura::prepare_corrida()
{
    // The rows again, in the invoice's currency when its box is ticked; the layout: "0000" after F10,
    // "EXTR" for the foreign currency, else the invoice's prefix.
    const bool extranjera = !ChMoneda->isHidden() && ChMoneda->isChecked();
    // Forgets the previous job's name, so the next use of the keyword asks fdmfact again.
    nombre_copia_.reset();
    lea_filas(extranjera);
    // Written in both cases: leaving "EXTR" from an earlier job would print a local-currency
    // invoice on the foreign layout.
    impresor->prefijo_formato = extranjera ? QStringLiteral("EXTR") : QString();
}

// Wraps the base's print command with this screen's own checks, and closes the window when an
// extra was cancelled.
void Tfimprfactura::imprima(bool general)
{
    if (rehusada())
        return;
    if (!exponente_) {
        // Half-prepared figures are never printed: the company's rounding must be a whole exponent.
        ui::dialogs().information(QStringLiteral("La configuración \"REDONDEO AL MULTIPLO DE DIEZ EN TOTALES\" debe ser un número entero: ") +
                                  valor_exponente_);
        return;
    }
    // Cleared before the base runs, because despues_de_imprimir sets it within that call; a
    // cancellation from an earlier command must not close the screen now.
    cierre_ = false;
    // Drops the certificate of the previous command, so adjuntos_correo cannot attach an old file
    // to this one's e-mail.
    adicionales->olvide_certificado();
    TImpresionVenta::imprima(general);
    // The base may have left the window open to wait for copies, or closed it already; the
    // visibility test avoids closing it twice. In e-mail mode cierre() waits until the e-mail is
    // done.
    if (cierre_ && isVisible())
        cierre();
}

// An empty path means this command produced no certificate file, and the e-mail then carries the
// invoice alone.
QStringList Tfimprfactura::adjuntos_correo() const
{
    // The certificate's own PDF goes beside the invoice's.
    const QString certificado = adicionales->archivo_certificado();
    return certificado.isEmpty() ? QStringList() : QStringList{certificado};
}

// Runs once per print command, after the invoice's jobs and only when its layout was found. A
// cancelled extra ends the chain: nothing after it is printed.
void Tfimprfactura::despues_de_imprimir()
{
    // The certificate first, then the tickets; their print options cancelled on a machine without
    // printers close the screen.
    using Resultado = TCertificadoSorteo::Resultado;
    // The order of the conditions matters: the certificate is printed by the last one, so a hidden
    // or unticked box never starts it.
    if (!ChCertificado->isHidden() && ChCertificado->isChecked() &&
        adicionales->imprima_certificado() == Resultado::Cancelado) {
        cierre_ = true;
        return;
    }
    if (!ChSorteo->isHidden() && ChSorteo->isChecked() && adicionales->imprima_boletas() == Resultado::Cancelado) {
        cierre_ = true;
        return;
    }
    // The payment voucher the invoice generated, when its print is part of the program.
    if (!fdm || !fdmfact || id() == 0)
        return;
    // The voucher is found by the invoice that generated it; the first row's id is the one used.
    const QString bono = texto(consulta(QStringLiteral("select BOPA_ID from BONOS_PAGO where BOPA_FACTURA = ?"), {id()}));
    // An empty answer or "0" means there is no voucher. The registry is asked first so that a
    // program without that screen ends here quietly.
    if (bono.isEmpty() || bono == QLatin1String("0") || !RegistroPantallas::instancia().existe(QStringLiteral("Tfimprbonopago")))
        return;
    // The slot must be filled before the screen is created, since the print screens take their
    // document's id from it.
    fdmfact->id_bono_impresion = bono;
    // The cast gives null when the registered screen is not a dialog, and then nothing is shown.
    if (auto *d = qobject_cast<QDialog *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprbonopago"), this))) {
        d->exec();
        // Deleted by hand although this window is its parent; otherwise each further copy would
        // leave one more finished dialog alive until the screen itself goes.
        delete d;
    }
}
