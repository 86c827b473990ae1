#include "assembly/imprensamble.h"

#include "platform/db/numberformat.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QVariant>

// Named apart: the area's sources are compiled together.
namespace imprensamble_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The assembly's keywords that print a column of its rows as it stands. Amounts print as currency;
// quantities, weights and percentages as plain numbers (a weight or a remnant quantity never takes
// the currency symbol). The product's quantity prints as the procedure answers it, as text.
const Columna kColumnas[] = {
    // Header and totals: the document, the product made, who made it, the remnant.
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"REFERENCIA", Bloque::Pagina, Clase::Texto, "REFER"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"COD PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODCODBAR"},
    {"DESC PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODDES"},
    {"CANTIDAD PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODCANT"},
    {"UNIDAD PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODUNIDAD"},
    {"LOTE PRODUCTO", Bloque::Pagina, Clase::Texto, "PRODLOTE"},
    {"TOTAL ENSAMBLE", Bloque::Pagina, Clase::Moneda, "TOTENSAMBLE"},
    {"OPERARIO", Bloque::Pagina, Clase::Texto, "OPERARIO"},
    {"MAQUINA", Bloque::Pagina, Clase::Texto, "MAQUINA"},
    {"ARTICULO RETAL", Bloque::Pagina, Clase::Texto, "CODRETAL"},
    {"DESCRIPCION RETAL", Bloque::Pagina, Clase::Texto, "DESCRETAL"},
    {"CANTIDAD RETAL", Bloque::Pagina, Clase::Numero, "CANTRETAL"},
    {"PESO TOTAL", Bloque::Pagina, Clase::Numero, "PESOTOTAL"},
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
    {"PESO ITEM", Bloque::Fila, Clase::Numero, "PESO"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"IVA PORC", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"CONSUMO", Bloque::Fila, Clase::Moneda, "CONSUMO"},
};

}  // namespace imprensamble_cpp

Tfimprensamble::Tfimprensamble(QWidget *parent)
    : TImpresionInventario(15, QStringLiteral("Imprimir ensamble"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar el ensamble"), parent,
                           QSize(340, 140))
{
    setObjectName(QStringLiteral("Tfimprensamble"));
    // An assembly prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;
    tome_id(&TfdmInv::id_ensamble);
    lea_documento(QStringLiteral("IMPR_ENSAMBLE"), QStringLiteral("ENSAMBLES"), QStringLiteral("ENSA_ID"),
                  QStringLiteral("ENSA_ANULADO"), true);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));
    SumConsumo_ = suma(QStringLiteral("CONSUMO"));

    impresor->titulo = QStringLiteral("Ensamble No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Ensamble ");
    // Items of the lines and of the posting lines marked for the totals block belong to the totals pass.
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

db::Decimal Tfimprensamble::Totitcon() const
{
    return db::toDecimalOrZero(impresor->columna(QStringLiteral("TOTAL"))) +
           db::toDecimalOrZero(impresor->columna(QStringLiteral("IVAMONTO"))) +
           db::toDecimalOrZero(impresor->columna(QStringLiteral("CONSUMO")));
}

QVariant Tfimprensamble::observaciones() const
{
    const QString obs = impresor->columna(QStringLiteral("OBS")).toString();
    if (obs.trimmed().isEmpty())
        return {};
    static const QRegularExpression saltos(QStringLiteral("[\\r\\n]+"));
    return QString(obs).replace(saltos, QStringLiteral(" "));
}

void Tfimprensamble::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // "IVA TOTAL" is the sum of the lines' VAT, as currency; an assembly has no "TOTAL MAS IVA".
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprensamble_cpp::kColumnas);
    impresor->agregue(QStringLiteral("CONSUMO TOTAL"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumConsumo_); });
    impresor->agregue(QStringLiteral("IVA TOTAL"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumIva_); });
    // A row without a component (an assembly without lines) has no total.
    impresor->agregue(QStringLiteral("TOTAL ITEM CON IMPTOS"), Bloque::Fila, Clase::Moneda, [this] {
        return impresor->columna(QStringLiteral("ITEM")).isNull() ? QVariant() : QVariant::fromValue(Totitcon());
    });
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto, [this] { return observaciones(); });
}
