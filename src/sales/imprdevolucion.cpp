/*
 * Prepares a sales return for printing: it reads the rows of the document, adds the calculated
 * fields to each of them and registers the keywords a layout may use. Most keywords come from a
 * static table that maps a name to a column and a drawing class; a few run a look-up when they are
 * asked for. The constructor does the whole set-up once, and prepare_corrida repeats the reading
 * part before each print job. Each reading must be followed by the calculation, because the rows
 * handed to impresor are replaced whole.
 */
#include "sales/imprdevolucion.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

// Named apart: the area's sources are compiled together.
namespace imprdevolucion_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using db::Decimal;

using ColumnaDevolucion = TImpresionVenta::ColumnaVenta;

// The keywords that print a column of the return's rows as it stands.
const ColumnaDevolucion kColumnasDevolucion[] = {
    // The return, its customer, seller, point of sale and warehouse.
    {"PROYECTO", Bloque::Pagina, Clase::Texto, "NEGOCIO"},
    {"NUMERO BARRAS", Bloque::Pagina, Clase::CodigoBarras, "NUMERO"},
    {"NIT", Bloque::Pagina, Clase::Texto, "NIT"},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"CLIENTE SUCURSAL", Bloque::Pagina, Clase::Texto, "SUCUR"},
    {"DV", Bloque::Pagina, Clase::Texto, "DV"},
    {"TERCERO DIRECCION", Bloque::Pagina, Clase::Texto, "DIRECCION"},
    {"TERCERO CIUDAD", Bloque::Pagina, Clase::Texto, "CIUDAD"},
    {"TERCERO TELEFONO", Bloque::Pagina, Clase::Texto, "TELEFONO"},
    {"TERCERO CONTACTO", Bloque::Pagina, Clase::Texto, "CONTACTO"},
    {"TERCERO FAX", Bloque::Pagina, Clase::Texto, "FAX"},
    {"TERCERO CELULAR", Bloque::Pagina, Clase::Texto, "CEL"},
    {"CLIENTE CODIGO", Bloque::Pagina, Clase::Texto, "CODIGOCL"},
    {"ZONA CODIGO", Bloque::Pagina, Clase::Texto, "ZONACOD"},
    {"ZONA NOMBRE", Bloque::Pagina, Clase::Texto, "ZONANOM"},
    {"VENDEDOR", Bloque::Pagina, Clase::Texto, "VENDEDOR"},
    {"NOMBRE VENDEDOR", Bloque::Pagina, Clase::Texto, "NOMVENDEDOR"},
    {"PUNTO DE VENTA", Bloque::Pagina, Clase::Texto, "PUNTOVTA"},
    {"NOMBRE PUNTO VENTA", Bloque::Pagina, Clase::Texto, "NOMPUNTOVTA"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"NOMBRE BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    {"FACTURA", Bloque::Pagina, Clase::Texto, "FACTURA"},
    {"REMISION", Bloque::Pagina, Clase::Texto, "REMISION"},
    {"MOTIVO DEVOLUCION", Bloque::Pagina, Clase::Texto, "MOTIVO"},
    {"MONEDA", Bloque::Pagina, Clase::Texto, "MONEDA"},
    {"COMISION_PORCENTAJE", Bloque::Pagina, Clase::Texto, "COMIPORC"},
    {"COMISION_MONTO", Bloque::Pagina, Clase::Texto, "COMIMONTO"},
    // The totals: amounts in the currency format, percentages and the weight as plain numbers.
    {"SUBTOTAL", Bloque::Pagina, Clase::Moneda, "SUBTOTAL"},
    {"SUBTOTAL SIN IMPTOS", Bloque::Pagina, Clase::Moneda, "TOTALSINCONS"},
    {"DESCUENTO PIE PORCENTAJE", Bloque::Pagina, Clase::Numero, "DTOPORC"},
    {"DESCUENTO PIE MONTO", Bloque::Pagina, Clase::Moneda, "DTOMONTO"},
    {"VALOR ADICIONAL", Bloque::Pagina, Clase::Moneda, "ADICIONAL"},
    {"IVA TOTAL", Bloque::Pagina, Clase::Moneda, "IVAMONTO"},
    {"DECRETO 2799", Bloque::Pagina, Clase::Moneda, "DEC2799"},
    {"RETEFUENTE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEFTEPORC"},
    {"RETEFUENTE MONTO", Bloque::Pagina, Clase::Moneda, "RTEFTEMONTO"},
    {"RETENCION IVA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEIVAPORC"},
    {"RETENCION IVA MONTO", Bloque::Pagina, Clase::Moneda, "RTEIVAMONTO"},
    {"RETENCION ICA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEICAPORC"},
    {"RETENCION ICA MONTO", Bloque::Pagina, Clase::Moneda, "RTEICAMONTO"},
    {"RETENCION CREE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTECREE"},
    {"RETENCION CREE MONTO", Bloque::Pagina, Clase::Moneda, "RTECREEM"},
    {"VALOR EXTRA", Bloque::Pagina, Clase::Moneda, "EXTRA"},
    {"TOTAL FACTURA", Bloque::Pagina, Clase::Moneda, "TOTALFAC"},
    {"TOTAL A PAGAR", Bloque::Pagina, Clase::Moneda, "TOTALPAGAR"},
    {"TOTAL FACTURA LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALFAC"},
    {"TOTAL A PAGAR LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALPAGAR"},
    {"TOTAL CONSUMO", Bloque::Pagina, Clase::Moneda, "TOTCONSUMO"},
    {"TOTAL INALC", Bloque::Pagina, Clase::Moneda, "TOTINALC"},
    {"SUBTOTAL SIN DESCUENTOS ITEM", Bloque::Pagina, Clase::Moneda, "SUBTOTALSINDTOIT"},
    {"SUMA EXENTOS", Bloque::Pagina, Clase::Moneda, "SUMAEX"},
    {"SUMA TARIFA 1", Bloque::Pagina, Clase::Moneda, "SUMA1"},
    {"SUMA TARIFA 2", Bloque::Pagina, Clase::Moneda, "SUMA2"},
    {"SUMA TARIFA 3", Bloque::Pagina, Clase::Moneda, "SUMA3"},
    {"SUMA TARIFA 4", Bloque::Pagina, Clase::Moneda, "SUMA4"},
    {"SUMA TARIFA 5", Bloque::Pagina, Clase::Moneda, "SUMA5"},
    {"SUMA GRAVADOS", Bloque::Pagina, Clase::Moneda, "SUMAGR"},
    {"IVA TARIFA 1", Bloque::Pagina, Clase::Moneda, "IVA1"},
    {"IVA TARIFA 2", Bloque::Pagina, Clase::Moneda, "IVA2"},
    {"IVA TARIFA 3", Bloque::Pagina, Clase::Moneda, "IVA3"},
    {"IVA TARIFA 4", Bloque::Pagina, Clase::Moneda, "IVA4"},
    {"IVA TARIFA 5", Bloque::Pagina, Clase::Moneda, "IVA5"},
    {"PESO TOTAL", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    // The return's lines.
    {"ARTICULO CODIGO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"ARTICULO DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"NUMERO ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO CODIGO BARRAS", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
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
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"CANTIDAD CAJAS", Bloque::Fila, Clase::Numero, "ALTERNATIVAS"},
    {"CANTIDAD UNIDADES", Bloque::Fila, Clase::Numero, "PRINCIPALES"},
    {"PRECIO UNITARIO", Bloque::Fila, Clase::Moneda, "PRUNIT"},
    {"DESCUENTO ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOITPORC"},
    {"DESCUENTO ITEM MONTO", Bloque::Fila, Clase::Moneda, "DTOITMONTO"},
    {"DESCUENTO ITEM TOTAL", Bloque::Fila, Clase::Numero, "DTOITTOT"},
    {"PRECIO NETO", Bloque::Fila, Clase::Moneda, "PRNETO"},
    {"PRECIO NETO SIN IVA", Bloque::Fila, Clase::Moneda, "PRNETOSINIVA"},
    {"PRECIO NETO MAS IVA", Bloque::Fila, Clase::Moneda, "NETOMASIVA"},
    {"IVA ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA ITEM MONTO", Bloque::Fila, Clase::Moneda, "IVAITMONTO"},
    {"IMPOCONSUMO ITEM", Bloque::Fila, Clase::Moneda, "CONSUMO"},
    {"IMPUESTO NACIONAL CONSUMO", Bloque::Fila, Clase::Numero, "INALC"},
    {"SUBTOTAL ITEM", Bloque::Fila, Clase::Numero, "SUBTOTIT"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTAL"},
};


}  // namespace imprdevolucion_cpp

using namespace imprdevolucion_cpp;

// The order matters here: the id is taken first because the queries depend on it, and pie_igual_
// is read before lea_filas because calcule_campos uses it.
Tfimprdevolucion::Tfimprdevolucion(QWidget *parent)
    : TImpresionVenta(33, QStringLiteral("Imprimir devolución"),
                      QStringLiteral("Prepare la impresora y presione Imprimir para generar la devolución"), parent)
{
    setObjectName(QStringLiteral("Tfimprdevolucion"));
    // envie_correo appends the prefix and the number directly, so the closing space is needed:
    // "DV" and "120" give "-DEVOLUCION VENTA No DV120".
    asunto_correo = QStringLiteral("-DEVOLUCION VENTA No ");
    cuerpo_correo = QStringLiteral("Adjunto devolución venta expedida a su nombre.");
    // One copy a command: the return has no second printer.
    categoria_segunda_impresora.clear();

    // tome_id clears the string it is given, so it needs a variable to refer to; without fdmfact
    // this empty one stands in and the id becomes 0.
    QString ninguno;
    tome_id(fdmfact ? fdmfact->id_devolucion_impresion : ninguno);
    // Only the exact answer "SI" turns it on; without fdm it is false.
    pie_igual_ = fdm && fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"),
                                           QStringLiteral("DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM")) ==
                            QLatin1String("SI");
    if (fdm && id() != 0) {
        try {
            const db::Row r = fdm->Velquor.selectOne(
                QStringLiteral("select DEVT_ANULADO from DEVOLUCIONES_VENTAS where DEVT_ID = ?"), {id()});
            // A return that is not found counts as not voided. If the query throws, the error goes
            // to ENoManejada and the set-up carries on.
            impresor->anulado = !r.isEmpty() && r.text(0) == QLatin1String("S");
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // The lines of the voucher that posted it (none while it is not posted).
        impresor->imprime_postings = true;
        // The flag set just above is also what prepare_corrida tests before it loads these lines
        // again.
        impresor->cargue_contabilizacion();
    }
    lea_filas();
    vocabulario();
    finishCreation();
}

// Runs at creation and again before each job. With id 0 it leaves at once: no rows are read and no
// title is set.
void Tfimprdevolucion::lea_filas()
{
    if (id() == 0)
        return;
    impresor->cargue_documento(QStringLiteral("select * from IMPR_DEVOLUCION(?)"), {id()});
    // Each part is trimmed on its own, so a padded prefix "DV  " and number "120" still join as
    // "DV120".
    const QString numero = impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                           impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
    impresor->titulo = QStringLiteral("Devolución en venta No. ") + numero;
    impresor->titulo_archivo = QStringLiteral("Devolucion venta No ");
    // The rows just read replaced the earlier ones, calculated fields included, so these have to
    // be worked out again after every reading.
    calcule_campos();
}

// Works in two passes over a copy of the rows: the first adds up the line discounts of the whole
// document, the second writes the fields into each row. They cannot be merged, since every row,
// the first one too, carries the finished sum.
void Tfimprdevolucion::calcule_campos()
{
    QList<TImpresorFormato::Fila> filas = impresor->filas();
    // Started over on each reading; otherwise the discounts of the earlier jobs would be added
    // again.
    SumDtoit_.reset();
    for (const TImpresorFormato::Fila &f : filas) {
        const auto cant = numero(f, "CANT");
        const auto dto = numero(f, "DTOITMONTO");
        // Keeps "nothing to add" apart from zero. Lines with discount 500 and quantity 3, then
        // quantity 2 and no discount, give 1500 + 0 = 1500; a lone line with only a quantity gives
        // 0; when no line has either value the sum stays empty.
        if (dto && cant)
            SumDtoit_ = SumDtoit_.value_or(Decimal(0)) + *dto * *cant;
        else if (dto || cant)
            SumDtoit_ = SumDtoit_.value_or(Decimal(0));
    }
    for (TImpresorFormato::Fila &f : filas) {
        const auto cant = numero(f, "CANT");
        // Guards the division below. IVAITMONTO is the tax of the whole line and PRNETO the price
        // of one unit: with 1000 net, 570 of tax and quantity 3, NETOMASIVA is 1000 + 570 / 3 =
        // 1190.
        const bool con_cantidad = cant && !cant->isZero();
        const Decimal prneto = cero_si_vacio(f, "PRNETO");
        const Decimal subtotal = cero_si_vacio(f, "SUBTOTAL");
        // The subtotal less the consumption tax, a missing amount counting as 0: 100000 - 8000 =
        // 92000.
        f.insert(QStringLiteral("TOTALSINCONS"), QVariant::fromValue(subtotal - cero_si_vacio(f, "TOTCONSUMO")));
        // A line without quantity shows its net price as it is.
        f.insert(QStringLiteral("NETOMASIVA"),
                 QVariant::fromValue(con_cantidad ? prneto + cero_si_vacio(f, "IVAITMONTO") / *cant : prneto));
        // The unit discount times the quantity, 500 × 3 = 1500. A quantity of zero gives 0, but a
        // row with no quantity gets no field here.
        if (cant)
            f.insert(QStringLiteral("DTOITTOT"), QVariant::fromValue(cero_si_vacio(f, "DTOITMONTO") * *cant));
        // Adds the line discounts back to the subtotal, 100000 + 1500 = 101500, unless pie_igual_
        // says to show the subtotal unchanged. With an empty sum the field is not inserted.
        if (SumDtoit_)
            f.insert(QStringLiteral("SUBTOTALSINDTOIT"), QVariant::fromValue(pie_igual_ ? subtotal : subtotal + *SumDtoit_));
    }
    // filas is a copy, so without this call none of the new fields would reach the printed rows.
    impresor->ponga_filas(std::move(filas));
}

// Runs once, at creation. The look-ups are lambdas answered when the keyword is asked for, so they
// use the rows loaded at that moment, not those of the set-up.
void Tfimprdevolucion::vocabulario()
{
    // TOTALSINCONS, NETOMASIVA, DTOITTOT and SUBTOTALSINDTOIT in this table are the names
    // calcule_campos fills; a name changed in one place must change in the other.
    agregue_columnas(kColumnasDevolucion);
    agregue_consultas_venta();
    impresor->agregue(QStringLiteral("CLIENTE NOMBRE"), Bloque::Pagina, Clase::Texto,
                      [this] { return tercero("select TERC_NOM from TERCEROS where TERC_NIT = ?"); });
    // SQL's count of a column skips the lines where DVDE_ITEM is null. The answer is turned into a
    // Decimal for the numeric class, and a failed query, which comes back null, gives an empty
    // value instead of 0.
    impresor->agregue(QStringLiteral("NUMERO DE ITEMS"), Bloque::Pagina, Clase::Numero, [this]() -> QVariant {
        const QVariant n =
            consulta(QStringLiteral("select count(DVDE_ITEM) from DEVOLUCIONES_VENTAS_DETALLE where DEVT_ID = ?"), {id()});
        return n.isNull() ? QVariant() : QVariant::fromValue(Decimal(n.toInt()));
    });
    impresor->agregue(QStringLiteral("ARTICULO DESCRIPCION CORTA"), Bloque::Fila, Clase::Texto,
                      [this] { return articulo("select ARTI_DESCORTA from ARTICULO where ARTI_COD = ?"); });
}

// imprima calls this before the first copy and again before a second one. The voided mark and
// pie_igual_ are not read again here; they keep what the constructor found.
void Tfimprdevolucion::prepare_corrida()
{
    // The rows again: a posting made meanwhile, a note changed, print as they stand now.
    if (id() != 0 && impresor->imprime_postings)
        impresor->cargue_contabilizacion();
    // Also renews the title and the calculated fields, SumDtoit_ among them.
    lea_filas();
}
