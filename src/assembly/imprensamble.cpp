#include "assembly/imprensamble.h"

#include "platform/db/numberformat.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QVariant>

#include <iterator>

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

namespace imprensamble_cpp {

const Tfimprensamble::TipoImpresion kEnsamble = {15,
                                               "Tfimprensamble",
                                               "Imprimir ensamble",
                                               "Prepare la impresora y presione Imprimir para generar el ensamble",
                                               QSize(340, 140),
                                               &TfdmInv::id_ensamble,
                                               "IMPR_ENSAMBLE",
                                               "ENSAMBLES",
                                               "ENSA_ID",
                                               "ENSA_ANULADO",
                                               "Ensamble No. ",
                                               "Ensamble ",
                                               kColumnas,
                                               std::size(kColumnas),
                                               false};

}  // namespace imprensamble_cpp

Tfimprensamble::Tfimprensamble(QWidget *parent) : Tfimprensamble(imprensamble_cpp::kEnsamble, parent) {}

Tfimprensamble::Tfimprensamble(const TipoImpresion &tipo, QWidget *parent)
    : TImpresionInventario(tipo.tipo, QString::fromUtf8(tipo.caption), QString::fromUtf8(tipo.aviso), parent, tipo.tamano)
{
    setObjectName(QString::fromLatin1(tipo.objeto));
    // A document of the family prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;
    tome_id(tipo.ranura);
    lea_documento(QString::fromLatin1(tipo.procedimiento), QString::fromLatin1(tipo.tabla), QString::fromLatin1(tipo.clave),
                  QString::fromLatin1(tipo.anulado), true);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));
    SumConsumo_ = suma(QStringLiteral("CONSUMO"));

    impresor->titulo = QString::fromUtf8(tipo.titulo) + numero_impreso();
    impresor->titulo_archivo = QString::fromUtf8(tipo.titulo_archivo);
    // Items of the lines and of the posting lines marked for the totals block belong to the totals pass.
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario(tipo);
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

void Tfimprensamble::vocabulario(const TipoImpresion &tipo)
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // "IVA TOTAL" is the sum of the lines' VAT, as currency; the family has no "TOTAL MAS IVA".
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(tipo.columnas, tipo.n_columnas);
    impresor->agregue(QStringLiteral("CONSUMO TOTAL"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumConsumo_); });
    impresor->agregue(QStringLiteral("IVA TOTAL"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumIva_); });
    // A row without a component (a document without lines) has no total.
    impresor->agregue(QStringLiteral("TOTAL ITEM CON IMPTOS"), Bloque::Fila, Clase::Moneda, [this] {
        return impresor->columna(QStringLiteral("ITEM")).isNull() ? QVariant() : QVariant::fromValue(Totitcon());
    });
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto, [this] { return observaciones(); });
    if (tipo.sin_nombres_contables) {
        impresor->agregue(QStringLiteral("NOMBRE CUENTA CONTABLE"), Bloque::Contable, Clase::Texto, [] { return QVariant(); });
        impresor->agregue(QStringLiteral("NOMBRE TERCERO CONTABLE"), Bloque::Contable, Clase::Texto, [] { return QVariant(); });
    }
}
