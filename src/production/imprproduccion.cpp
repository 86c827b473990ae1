#include "production/imprproduccion.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QVariant>

#include <iterator>

// Named apart: the area's sources are compiled together.
namespace imprproduccion_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

const char *const kCaption = "Imprimir orden de producción";
const char *const kTexto = "Prepare la impresora y presione Imprimir para generar la orden";
const char *const kTitulo = "Orden producción No. ";
const char *const kTituloArchivo = "Orden producción ";

// The order's keywords that print a column of its rows as it stands.
const Columna kColumnas[] = {
    // Header and totals: the order, its customer and product, the schedule.
    {"FECHA ENTREGA", Bloque::Pagina, Clase::Texto, "FECHAENT"},
    {"FECHA ENTREGA LETRAS", Bloque::Pagina, Clase::FechaLetras, "FECHAENT"},
    {"FECHA MONTAJE", Bloque::Pagina, Clase::Texto, "FECMONTAJE"},
    {"FECHA MONTAJE LETRAS", Bloque::Pagina, Clase::FechaLetras, "FECMONTAJE"},
    {"NUMERO BARRAS", Bloque::Pagina, Clase::CodigoBarras, "NUMERO"},
    {"NIT", Bloque::Pagina, Clase::Texto, "CLIENTE"},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMCLIENTE"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"NOMBRE BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODARTI"},
    {"PRODUCTO DESCRIPCION", Bloque::Pagina, Clase::Texto, "PRODDES"},
    {"PRODUCTO UNIDAD", Bloque::Pagina, Clase::Texto, "PRODUNIDAD"},
    {"PRODUCTO LOTE", Bloque::Pagina, Clase::Texto, "PRODLOTE"},
    {"PRODUCTO CANTIDAD", Bloque::Pagina, Clase::Numero, "PRODCANT"},
    {"CICLO", Bloque::Pagina, Clase::Numero, "CICLO"},
    {"HORAS", Bloque::Pagina, Clase::Numero, "HORAS"},
    {"DIAS", Bloque::Pagina, Clase::Numero, "DIAS"},
    {"TOTAL PESO", Bloque::Pagina, Clase::Numero, "PESOTOTAL"},
    {"TOTAL ORDEN", Bloque::Pagina, Clase::Moneda, "TOTENSAMBLE"},
    // The material lines.
    {"NUMERO ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO CODIGO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"ARTICULO CODIGO BARRAS", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"ARTICULO DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"LOTE ITEM", Bloque::Fila, Clase::Texto, "LOTE"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"COSTO UNITARIO", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"IVA ITEM PORCENTAJE", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA ITEM MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"PESO ITEM", Bloque::Fila, Clase::Numero, "PESO"},
    {"SUBTOTAL ITEM", Bloque::Fila, Clase::Numero, "TOTAL"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTAL"},
};

const QString kSegunda = QStringLiteral("CODIGO DE LA SEGUNDA IMPRESORA");
const QString kEsperar = QStringLiteral("ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS");

}  // namespace imprproduccion_cpp

Tfimprproduccion::Tfimprproduccion(QWidget *parent)
    : Tfimprproduccion(Documento{"Tfimprproduccion", imprproduccion_cpp::kCaption, imprproduccion_cpp::kTexto,
                                 &TfdmInv::id_orden_produccion, "IMPR_PRODUCCION", "PRODUCCION_ORDEN", "PROR_ID", "PROR_ANULADO", 19,
                                 imprproduccion_cpp::kTitulo, imprproduccion_cpp::kTituloArchivo, nullptr, nullptr},
                       parent)
{
}

Tfimprproduccion::Tfimprproduccion(const Documento &documento, QWidget *parent)
    : TImpresionInventario(19, QString::fromUtf8(documento.caption), QString::fromUtf8(documento.texto), parent, QSize(340, 140))
{
    setObjectName(QString::fromLatin1(documento.nombre));
    // A document of the order's family prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;
    tome_id(documento.ranura);
    impresor->tipo_auditoria = documento.tipo_auditoria;
    lea_documento(QString::fromLatin1(documento.procedimiento), QString::fromLatin1(documento.tabla),
                  QString::fromLatin1(documento.clave), QString::fromLatin1(documento.anulado), false);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));

    // The title and the PDF's name are the printed document's own (PREF and NUMERO of its rows).
    impresor->titulo = QString::fromUtf8(documento.titulo) + numero_impreso();
    impresor->titulo_archivo = QString::fromUtf8(documento.titulo_archivo);
    // Every line item prints with the lines, whatever its totals mark; there are no posting lines.
    impresor->filas_sin_totales = false;
    impresor->imprime_postings = false;
    // A full page ends with "PASAN" at the "TOTAL FACTURA" item, printed or not.
    impresor->anclas_pasan = {QStringLiteral("TOTAL FACTURA")};
    impresor->anclas_pasan_ocultas = true;
    impresor->pasan_bajo_filas = true;
    impresor->ceros_en_blanco = true;
    vocabulario();
    if (documento.prefijo_orden && documento.numero_orden) {
        // A document of an order prints on its order's layout, under its order's prefix and number.
        using Bloque = TImpresorFormato::Bloque;
        using Clase = TImpresorFormato::Clase;
        const QString prefijo = QString::fromLatin1(documento.prefijo_orden);
        const QString numero = QString::fromLatin1(documento.numero_orden);
        impresor->prefijo_formato = impresor->columna(prefijo).toString().trimmed();
        impresor->agregue_columna(QStringLiteral("PREFIJO"), Bloque::Pagina, Clase::Texto, prefijo);
        impresor->agregue_columna(QStringLiteral("NUMERO"), Bloque::Pagina, Clase::Texto, numero);
        impresor->agregue_columna(QStringLiteral("NUMERO BARRAS"), Bloque::Pagina, Clase::CodigoBarras, numero);
    }
    finishCreation();
}

void Tfimprproduccion::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    opciones_vocabulario.total_mas_iva = false;
    opciones_vocabulario.iva_total = false;
    agregue_vocabulario(imprproduccion_cpp::kColumnas);
    impresor->agregue(QStringLiteral("TOTAL ORDEN LETRAS"), Bloque::Pagina, Clase::Texto, [this] { return total_letras(); });
    impresor->agregue(QStringLiteral("ARTICULO DESCRIPCION CORTA"), Bloque::Fila, Clase::Texto,
                      [this] { return descripcion_corta(); });
    // The observations as one line of text, cut by their item: their line breaks become blanks.
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto, [this]() -> QVariant {
        static const QRegularExpression saltos(QStringLiteral("[\\r\\n]+"));
        const QString obs = impresor->columna(QStringLiteral("OBS")).toString();
        return obs.trimmed().isEmpty() ? QVariant() : QVariant(QString(obs).replace(saltos, QStringLiteral(" ")));
    });
}

QVariant Tfimprproduccion::total_letras() const
{
    const db::Decimal total = db::toDecimalOrZero(impresor->columna(QStringLiteral("TOTENSAMBLE")));
    if (!(total > db::Decimal(0)) || !fdm)
        return {};
    return fdm->numero_a_letras(total);
}

QVariant Tfimprproduccion::descripcion_corta() const
{
    const QString articulo = impresor->columna(QStringLiteral("ARTICULO")).toString();
    if (articulo.isEmpty() || !fdm)
        return {};
    try {
        const QVariant v =
            fdm->Velquor.selectValue(QStringLiteral("select ARTI_DESCORTA from ARTICULO where ARTI_COD = ?"), {articulo});
        return v.toString().trimmed().isEmpty() ? QVariant() : v;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

bool Tfimprproduccion::corra()
{
    const int antes = impresor->corridas_dibujadas;
    const bool impreso = impresor->imprima(false);
    // A run that drew the order (whatever became of it then: printed, previewed, filed, refused by
    // the printer).
    if (impresor->corridas_dibujadas > antes)
        corridas_ << impresor->trabajo();
    return impreso;
}

void Tfimprproduccion::imprima(bool)
{
    using namespace imprproduccion_cpp;
    impresor->segunda_impresora = false;
    bool impreso = corra();
    // Without a layout there is no second copy; a first copy whose options were cancelled or whose
    // printer refused it still leaves the second its chance.
    if (impresor->formato_cargado() && fdm) {
        // The second copy goes to the second printer. A company that never named one (the key empty)
        // prints one copy, as with "Predeterminada".
        const QString segunda = fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("PEDIDOS"), kSegunda).trimmed();
        if (!segunda.isEmpty() && segunda != QLatin1String("Predeterminada")) {
            impresor->segunda_impresora = true;
            impresor->impresora_segunda = segunda;
            impreso = corra() || impreso;
            impresor->segunda_impresora = false;
        }
    }
    ponga_impreso(impreso);
    if (!fdm || fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("DOCUMENTOS"), kEsperar) != QLatin1String("SI"))
        accept();
}
