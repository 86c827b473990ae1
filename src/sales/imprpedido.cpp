/*
 * Builds the print screens for a sales order and for a remission, which share one base and most of
 * their keywords. Tables bind a layout keyword to a column of the printed rows, to the page or
 * line block and to a format class; a few other keywords run a query or a lambda. Each concrete
 * constructor takes its document id from fdmfact, reads the cancelled mark, loads the rows,
 * registers the keywords and ends with finishCreation(). The order loads its rows again before a
 * print, since the currency box can change the amounts; the remission loads them while it is
 * built.
 */
#include "sales/imprpedido.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "sales/dmfact.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <exception>

// Named apart: the area's sources are compiled together.
namespace imprpedido_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionVenta::ColumnaVenta;

// The keywords an order and a remission share, each a column of their rows.
const Columna kColumnasComunes[] = {
    {"PROYECTO", Bloque::Pagina, Clase::Texto, "NEGOCIO"},
    {"NUMERO REFERENCIA", Bloque::Pagina, Clase::Texto, "REFERENCIA"},
    {"NIT", Bloque::Pagina, Clase::Texto, "NIT"},
    {"CLIENTE SUCURSAL", Bloque::Pagina, Clase::Texto, "SUCUR"},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"DV", Bloque::Pagina, Clase::Texto, "DV"},
    {"TERCERO DIRECCION", Bloque::Pagina, Clase::Texto, "DIRECCION"},
    {"DESPACHAR A", Bloque::Pagina, Clase::Texto, "DESPACHO"},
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
    {"PROYECTO COSTO", Bloque::Pagina, Clase::Texto, "CODPROY"},
    {"CENTRO COSTO", Bloque::Pagina, Clase::Texto, "CODCENTRO"},
    {"SUBCENTRO COSTO", Bloque::Pagina, Clase::Texto, "CODSUBC"},
    {"PROYECTO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMPROY"},
    {"CENTRO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMCENTRO"},
    {"SUBCENTRO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMSUBC"},
    {"PUNTO DE VENTA", Bloque::Pagina, Clase::Texto, "PUNTOVTA"},
    {"NOMBRE PUNTO VENTA", Bloque::Pagina, Clase::Texto, "NOMPUNTOVTA"},
    {"COTIZACION", Bloque::Pagina, Clase::Texto, "COTIZACION"},
    {"MONEDA", Bloque::Pagina, Clase::Texto, "MONEDA"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    {"SUBTOTAL", Bloque::Pagina, Clase::Moneda, "SUBTOTAL"},
    {"IVA TOTAL", Bloque::Pagina, Clase::Moneda, "IVAMONTO"},
    {"TOTAL FACTURA", Bloque::Pagina, Clase::Moneda, "TOTALFAC"},
    {"TOTAL FACTURA LETRAS", Bloque::Pagina, Clase::MontoLetras, "TOTALFAC"},
    {"SUMA EXENTOS", Bloque::Pagina, Clase::Moneda, "SUMAEX"},
    {"SUMA TARIFA 1", Bloque::Pagina, Clase::Moneda, "SUMA1"},
    {"SUMA TARIFA 2", Bloque::Pagina, Clase::Moneda, "SUMA2"},
    {"SUMA TARIFA 3", Bloque::Pagina, Clase::Moneda, "SUMA3"},
    {"SUMA GRAVADOS", Bloque::Pagina, Clase::Moneda, "SUMAGR"},
    {"IVA TARIFA 1", Bloque::Pagina, Clase::Moneda, "IVA1"},
    {"IVA TARIFA 2", Bloque::Pagina, Clase::Moneda, "IVA2"},
    {"IVA TARIFA 3", Bloque::Pagina, Clase::Moneda, "IVA3"},
    // The lines.
    {"ARTICULO CODIGO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"ARTICULO DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"NUMERO ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO CODIGO BARRAS", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"LISTA PRECIOS", Bloque::Fila, Clase::Texto, "LISTAPR"},
    {"REFERENCIA ITEM", Bloque::Fila, Clase::Texto, "REFITEM"},
    {"ARTICULO GRUPO", Bloque::Fila, Clase::Texto, "GRUPO"},
    {"ARTICULO SUBGRUPO", Bloque::Fila, Clase::Texto, "SUBGRUPO"},
    {"ARTICULO MARCA", Bloque::Fila, Clase::Texto, "MARCA"},
    {"GRUPO NOMBRE", Bloque::Fila, Clase::Texto, "NOMGRUPO"},
    {"SUBGRUPO NOMBRE", Bloque::Fila, Clase::Texto, "NOMSUBG"},
    {"MARCA NOMBRE", Bloque::Fila, Clase::Texto, "NOMMARCA"},
    {"ARTICULO PESO", Bloque::Fila, Clase::Texto, "PESO"},
    {"ARTICULO ANCHO", Bloque::Fila, Clase::Texto, "ANCHO"},
    {"ARTICULO ALTO", Bloque::Fila, Clase::Texto, "ALTO"},
    {"ARTICULO LARGO", Bloque::Fila, Clase::Texto, "LARGO"},
    {"OBSERVACIONES ITEM", Bloque::Fila, Clase::Nota, "OBSITEM"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"CANTIDAD CAJAS", Bloque::Fila, Clase::Numero, "ALTERNATIVAS"},
    {"CANTIDAD UNIDADES", Bloque::Fila, Clase::Numero, "PRINCIPALES"},
    {"DESCUENTO ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "DTOITPORC"},
    {"IVA ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "IVAPORC"},
    // The line's subtotal with thousands separators but no currency sign; every other amount with it.
    {"SUBTOTAL ITEM", Bloque::Fila, Clase::Numero, "SUBTOTIT"},
    {"PRECIO UNITARIO", Bloque::Fila, Clase::Moneda, "PRUNIT"},
    {"DESCUENTO ITEM MONTO", Bloque::Fila, Clase::Moneda, "DTOITMONTO"},
    {"PRECIO NETO", Bloque::Fila, Clase::Moneda, "PRNETO"},
    {"PRECIO NETO SIN IVA", Bloque::Fila, Clase::Moneda, "PRNETOSINIVA"},
    {"PRECIO NETO MAS IVA", Bloque::Fila, Clase::Moneda, "NETOMASIVA"},
    {"IVA ITEM MONTO", Bloque::Fila, Clase::Moneda, "IVAITMONTO"},
    {"IMPOCONSUMO ITEM", Bloque::Fila, Clase::Moneda, "CONSUMO"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTAL"},
};

// The order's own.
const Columna kColumnasPedido[] = {
    {"CONSECUTIVO PROYECTO", Bloque::Pagina, Clase::Texto, "NUMNEG"},
    {"ENTREGA", Bloque::Pagina, Clase::Texto, "ENTR"},
    {"TIPO ENTREGA", Bloque::Pagina, Clase::Texto, "TIPOENTREGA"},
    {"TERMINOS PAGO", Bloque::Pagina, Clase::Texto, "TERMINOSPAGO"},
    {"TERMINOS ENTREGA", Bloque::Pagina, Clase::Texto, "TENTREGA"},
    {"NUMERO BARRAS", Bloque::Pagina, Clase::CodigoBarras, "NUMERO"},
    {"FECHA ENTREGA", Bloque::Pagina, Clase::Texto, "ENTREGA"},
    {"FECHA ENTREGA LETRAS", Bloque::Pagina, Clase::FechaLetras, "ENTREGA"},
    {"VALIDEZ", Bloque::Pagina, Clase::Texto, "VALIDEZ"},
    {"ORDEN CLIENTE", Bloque::Pagina, Clase::Texto, "ORDENCLI"},
    {"DESCUENTO PIE PORCENTAJE", Bloque::Pagina, Clase::Numero, "DTOPORC"},
    {"DESCUENTO PIE MONTO", Bloque::Pagina, Clase::Moneda, "DTOMONTO"},
    {"VALOR ADICIONAL", Bloque::Pagina, Clase::Moneda, "ADICIONAL"},
    {"VALOR EXTRA", Bloque::Pagina, Clase::Moneda, "EXTRA"},
    {"RETEFUENTE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEFTEPORC"},
    {"RETEFUENTE MONTO", Bloque::Pagina, Clase::Moneda, "RTEFTEMONTO"},
    {"RETENCION IVA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEIVAPORC"},
    {"RETENCION IVA MONTO", Bloque::Pagina, Clase::Moneda, "RTEIVAMONTO"},
    {"RETENCION ICA PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTEICAPORC"},
    {"RETENCION ICA MONTO", Bloque::Pagina, Clase::Moneda, "RTEICAMONTO"},
    {"RETENCION CREE PORCENTAJE", Bloque::Pagina, Clase::Numero, "RTECREEP"},
    {"RETENCION CREE MONTO", Bloque::Pagina, Clase::Moneda, "RTECREEM"},
    {"PESO PEDIDO", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    {"TRM", Bloque::Pagina, Clase::Moneda, "TRM"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODEGA"},
};

// The remission's own.
const Columna kColumnasRemision[] = {
    {"BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"NOMBRE BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"TRANSPORTADOR", Bloque::Pagina, Clase::Texto, "TRANSPORTADOR"},
    {"PEDIDO", Bloque::Pagina, Clase::Texto, "PEDIDO"},
    {"FACTURA", Bloque::Pagina, Clase::Texto, "FACTURA"},
    {"SUMA CAJAS", Bloque::Pagina, Clase::Numero, "TOTCAJAS"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"LOTE VENCE", Bloque::Fila, Clase::Texto, "VLOTE"},
    {"DEVUELTO", Bloque::Fila, Clase::Numero, "DEVUELTO"},
    {"CONSUMIDO", Bloque::Fila, Clase::Numero, "CONSUMIDO"},
    {"CAJAS", Bloque::Fila, Clase::Moneda, "CAJAS"},
};

}  // namespace imprpedido_cpp

using namespace imprpedido_cpp;

// Shared by both screens: the order delegates to it and the remission derives through it, so
// anything added here affects both. It neither loads rows nor calls finishCreation(); that is left
// to the concrete constructors, which must first register their own keywords.
Tfimprpedido::Tfimprpedido(int tipo, const QString &caption, const QString &texto, QSize tamano, QWidget *parent)
    : TImpresionVenta(tipo, caption, texto, parent, tamano)
{
    // "PASAN" stands only beside the layout's "TOTAL FACTURA" (these layouts know no amount to pay).
    impresor->anclas_pasan = {QStringLiteral("TOTAL FACTURA")};
}

// The order screen, document type 34. The id must be taken before the queries, and the rows are
// loaded before the keywords are registered. Without a database module or an id the screen is
// still built with its keywords, but the header query is skipped.
Tfimprpedido::Tfimprpedido(QWidget *parent)
    : Tfimprpedido(34, QStringLiteral("Imprimir pedido"),
                   QStringLiteral("Prepare la impresora y presione Imprimir para generar la pedido"), QSize(334, 154), parent)
{
    setObjectName(QStringLiteral("Tfimprpedido"));
    asunto_correo = QStringLiteral("-PEDIDO No ");
    cuerpo_correo = QStringLiteral("Adjunto pedido de venta expedido a su nombre.");
    categoria_segunda_impresora = QStringLiteral("PEDIDOS");

    ChMoneda = new QCheckBox(QStringLiteral("Imprimir factura en moneda extranjera"), this);
    ChMoneda->setObjectName(QStringLiteral("ChMoneda"));
    ChMoneda->setFocusPolicy(Qt::NoFocus);
    // count() - 1 puts the box just before the last item of the layout: with 4 items it goes in at
    // index 3 and the old last one moves to index 4. If the layout is not a QVBoxLayout, the box
    // remains a child of the screen but no layout places it.
    if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
        capa->insertWidget(capa->count() - 1, ChMoneda);

    QString ninguno;
    // The local string is used when there is no fdmfact, so a null pointer is not followed. It is
    // a named variable and not a temporary so that both branches of the conditional can be lvalues
    // and the module's own string can be handed over instead of a copy.
    tome_id(fdmfact ? fdmfact->id_pedido_impresion : ninguno);
    if (fdm && id() != 0) {
        try {
            // The three columns are read below by position: 0 cancelled, 1 exchange rate, 2
            // approved. Changing their order in the select means changing those indexes too.
            const db::Row p = fdm->Velquor.selectOne(
                QStringLiteral("select PEDI_ANULADO, PEDI_TRM, PEDI_APROBADO from PEDIDOS where PEDI_ID = ?"), {id()});
            if (!p.isEmpty()) {
                impresor->anulado = p.text(0) == QLatin1String("S");
                // Pesos have the rate 1; any other rate, none included, offers the order's currency.
                const auto trm = db::toDecimal(p.value(1));
                // An order with rate 1 hides the box, one with rate 4000 shows it, and so does a
                // rate that cannot be read as a decimal, because the empty optional is tested
                // before it is dereferenced.
                ChMoneda->setVisible(!trm || *trm != db::Decimal(1));
                aprobado_ = p.text(2) == QLatin1String("S");
            }
        } catch (const std::exception &e) {
            // A failed query is reported and construction goes on: the rows and keywords below are
            // still handled, with whichever marks were set before the failure.
            fdm->ENoManejada(e);
        }
    }
    // The first load asks for the amounts with the currency flag off, whatever the order's rate;
    // prepare_corrida() repeats it with the user's choice.
    lea_filas(false);
    vocabulario_comun();
    // "BODEGA ITEM" is in the order's table and in the remission's rather than the common one,
    // because the orders' rows carry it in BODEGA and the remissions' in BODITEM.
    agregue_columnas(imprpedido_cpp::kColumnasPedido);
    // SQL count() over a column skips nulls, so a detail line without an item number is not
    // counted.
    agregue_numero_items(QStringLiteral("select count(PEDE_ITEM) from PEDIDOS_DETALLE where PEDI_ID = ?"));
    // The note the company shows on an approved order.
    impresor->agregue(QStringLiteral("PEDIDO APROBADO"), Bloque::Pagina, Clase::Texto, [this]() -> QVariant {
        // The mark is read through this each time the keyword is asked, but it is set only in the
        // constructor: an order approved while the screen is open gives the note only once the
        // screen is opened again.
        if (!aprobado_ || !fdm)
            return {};
        const QString nota = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("PEDIDOS"),
                                                QStringLiteral("NOTA A MOSTRAR EN EL PEDIDO CUANDO ESTA CONFIRMADO"));
        // An empty setting gives the same null value as an order that is not approved.
        return nota.isEmpty() ? QVariant() : QVariant(nota);
    });
    finishCreation();
}

// Registers the keywords that both documents know. Besides the column table, it adds look-ups
// keyed by a column of the printed rows, NIT for the page and ARTICULO for the lines, so both
// procedures must return those columns.
void Tfimprpedido::vocabulario_comun()
{
    agregue_columnas(imprpedido_cpp::kColumnasComunes);
    agregue_consultas_venta();
    const auto por_nit = [this](const char *clave, const char *sql) {
        // The lambda keeps only the pointer to the SQL text and runs after this method has
        // returned, so the text must outlive the screen. String literals do; the buffer of a
        // temporary string would not.
        impresor->agregue(QString::fromLatin1(clave), Bloque::Pagina, Clase::Texto, [this, sql] { return consulta_por("NIT", sql); });
    };
    por_nit("CLIENTE NOMBRE", "select TERC_NOM from TERCEROS where TERC_NIT = ?");
    por_nit("TERCERO BARRIO", "select TERC_BARRIO from TERCEROS where TERC_NIT = ?");
    // The delivery address and district come from CLIENTES, while the district above comes from
    // TERCEROS, both found by the same NIT.
    por_nit("TERCERO DIRECCION ENTREGA", "select CLIE_DIRE from CLIENTES where TERC_NIT = ?");
    por_nit("TERCERO BARRIO ENTREGA", "select CLIE_BARRIOE from CLIENTES where TERC_NIT = ?");
    impresor->agregue(QStringLiteral("ARTICULO DESCRIPCION CORTA"), Bloque::Fila, Clase::Texto,
                      [this] { return consulta_por("ARTICULO", "select ARTI_DESCORTA from ARTICULO where ARTI_COD = ?"); });
}

// Builds the titles from the loaded rows, so it must run after cargue_documento(). Prefix and
// number are trimmed and joined without a separator: "A1 " and " 125" under "Pedido No. " give
// "Pedido No. A1125". The file title receives only its fixed text, without the number.
void Tfimprpedido::titule(const char *titulo, const char *archivo)
{
    const QString numero = impresor->columna(QStringLiteral("PREF")).toString().trimmed() +
                           impresor->columna(QStringLiteral("NUMERO")).toString().trimmed();
    impresor->titulo = QString::fromUtf8(titulo) + numero;
    impresor->titulo_archivo = QString::fromUtf8(archivo);
}

// Loads the order's rows and then does what depends on them, the titles and calcule_netomasiva(),
// so both are redone after every reload. With id 0 it returns at once and leaves the titles as
// they were.
void Tfimprpedido::lea_filas(bool extranjera)
{
    if (id() == 0)
        return;
    // The second parameter is the currency flag: "S" for the order's own currency, "N" for pesos.
    impresor->cargue_documento(QStringLiteral("select * from IMPR_PEDIDO(?, ?)"),
                               {id(), extranjera ? QStringLiteral("S") : QStringLiteral("N")});
    titule("Pedido No. ", "Pedido No ");
    calcule_netomasiva();
}

// isHidden() tells whether the box itself is hidden, whereas isVisible() would also be false while
// the screen is not shown. A ticked box counts only if the order offers it.
void Tfimprpedido::prepare_corrida()
{
    // The rows again, in the order's currency when its box is ticked; the layout: "0000" after F10,
    // "EXTR" for the foreign currency, else the order's prefix.
    const bool extranjera = !ChMoneda->isHidden() && ChMoneda->isChecked();
    lea_filas(extranjera);
    // Assigned on every run, also when empty, so that a print in pesos following one in foreign
    // currency does not keep "EXTR".
    impresor->prefijo_formato = extranjera ? QStringLiteral("EXTR") : QString();
}

// The remission screen, document type 32. It goes through the shared constructor and not the
// order's, so the currency box, the approval note and the order's queries are not set up for it.
Tfimprremision::Tfimprremision(QWidget *parent)
    : Tfimprpedido(32, QStringLiteral("Imprimir remisión"),
                   QStringLiteral("Prepare la impresora y presione Imprimir para generar la remisión"), QSize(324, 140), parent)
{
    setObjectName(QStringLiteral("Tfimprremision"));
    asunto_correo = QStringLiteral("-REMISION VENTA No ");
    cuerpo_correo = QStringLiteral("Adjunto remisión venta expedida a su nombre.");
    categoria_segunda_impresora = QStringLiteral("REMISIONES");
    cierra_con_dmfact = false;

    QString ninguno;
    tome_id(fdmfact ? fdmfact->id_remision_impresion : ninguno);
    if (fdm && id() != 0) {
        try {
            const db::Row r =
                fdm->Velquor.selectOne(QStringLiteral("select REVT_ANULADO from REMISIONES_VENTA where REVT_ID = ?"), {id()});
            // A remission that is not found counts as not cancelled.
            impresor->anulado = !r.isEmpty() && r.text(0) == QLatin1String("S");
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // Read once: every print of the screen prints these rows.
        impresor->cargue_documento(QStringLiteral("select * from IMPR_REMISION(?)"), {id()});
        // The load above lies outside the try, so a failure while reading the cancelled mark does
        // not keep the rows from being asked for. The titles read PREF and NUMERO from those rows
        // and must follow it.
        titule("Remisión No. ", "Remision venta No ");
        calcule_netomasiva();
    }
    // Outside the guard on purpose of order only: the keywords are registered even when no
    // remission was loaded, and finishCreation() comes after the last of them.
    vocabulario_comun();
    agregue_columnas(imprpedido_cpp::kColumnasRemision);
    agregue_numero_items(QStringLiteral("select count(RVDE_ITEM) from REMISIONES_VENTA_DETALLE where REVT_ID = ?"));
    finishCreation();
}
