#include "assembly/imprdesensamble.h"

#include "platform/db/numberformat.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QVariant>

// Named apart: the area's sources are compiled together.
namespace imprdesensamble_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The disassembly's keywords that print a column of its rows as it stands. Amounts print as currency,
// quantities and percentages as plain numbers; the product's quantity as the procedure answers it.
const Columna kColumnas[] = {
    // Header and totals: the document and the product taken apart.
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"REFERENCIA", Bloque::Pagina, Clase::Texto, "REFER"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"COD PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODCODBAR"},
    {"DESC PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODDES"},
    {"CANTIDAD PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODCANT"},
    {"UNIDAD PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODUNIDAD"},
    {"LOTE PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODLOTE"},
    {"TOTAL", Bloque::Pagina, Clase::Moneda, "TOTENSAMBLE"},
    // The components.
    {"ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"CODIGO COMP", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION COMP", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD COMP", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD COMP", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"COSTO COMP", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"IVA PORC", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"CONSUMO", Bloque::Fila, Clase::Moneda, "CONSUMO"},
};

}  // namespace imprdesensamble_cpp

Tfimprdesensamble::Tfimprdesensamble(QWidget *parent)
    : TImpresionInventario(16, QStringLiteral("Imprimir desensamble"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar el desensamble"), parent,
                           QSize(355, 140))
{
    setObjectName(QStringLiteral("Tfimprdesensamble"));
    // A disassembly prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;
    tome_id(&TfdmInv::id_desensamble);
    lea_documento(QStringLiteral("IMPR_DESENSAMBLE"), QStringLiteral("DESENSAMBLES"), QStringLiteral("DESE_ID"),
                  QStringLiteral("DESE_ANULADO"), true);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));
    SumConsumo_ = suma(QStringLiteral("CONSUMO"));

    impresor->titulo = QStringLiteral("Desemsamble  No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Desensamble ");
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

db::Decimal Tfimprdesensamble::Totitcon() const
{
    return db::toDecimalOrZero(impresor->columna(QStringLiteral("TOTAL"))) +
           db::toDecimalOrZero(impresor->columna(QStringLiteral("IVAMONTO"))) +
           db::toDecimalOrZero(impresor->columna(QStringLiteral("CONSUMO")));
}

QVariant Tfimprdesensamble::observaciones() const
{
    const QString obs = impresor->columna(QStringLiteral("OBS")).toString();
    if (obs.trimmed().isEmpty())
        return {};
    static const QRegularExpression saltos(QStringLiteral("[\\r\\n]+"));
    return QString(obs).replace(saltos, QStringLiteral(" "));
}

void Tfimprdesensamble::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // "IVA TOTAL" is the sum of the lines' VAT; a disassembly has no "TOTAL MAS IVA".
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprdesensamble_cpp::kColumnas);
    impresor->agregue(QStringLiteral("CONSUMO TOTAL"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumConsumo_); });
    impresor->agregue(QStringLiteral("IVA TOTAL"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumIva_); });
    // A row without a component (a disassembly without lines) has no total.
    impresor->agregue(QStringLiteral("TOTAL ITEM CON IMPTOS"), Bloque::Fila, Clase::Moneda, [this] {
        return impresor->columna(QStringLiteral("ITEM")).isNull() ? QVariant() : QVariant::fromValue(Totitcon());
    });
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto, [this] { return observaciones(); });
    // The names of the voucher's account and party are not read here: they print nothing.
    impresor->agregue(QStringLiteral("NOMBRE CUENTA CONTABLE"), Bloque::Contable, Clase::Texto, [] { return QVariant(); });
    impresor->agregue(QStringLiteral("NOMBRE TERCERO CONTABLE"), Bloque::Contable, Clase::Texto, [] { return QVariant(); });
}
