#include "stock/imprajuste.h"

#include "shell/impresorformato.h"
#include "stock/ajuste.h"
#include "stock/dminv.h"

#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QVariant>

// Named apart: the area's sources are compiled together.
namespace imprajuste_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The adjustment's keywords that print a column of its rows as it stands. The line number is "ITEM"
// without a trailing blank ("ITEM " prints nothing here).
const Columna kColumnas[] = {
    // Header and totals.
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"CODIGO BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"AJUSTAR", Bloque::Pagina, Clase::Texto, "AJUSTAR"},
    {"STAND", Bloque::Pagina, Clase::Texto, "STAND"},
    // The lines.
    {"ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"EXANT", Bloque::Fila, Clase::Numero, "EXANT"},
    {"EXNUE", Bloque::Fila, Clase::Numero, "EXNUE"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"CODIGO ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"COSTO", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"TOTAL", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"ITEM BODEGA", Bloque::Fila, Clase::Texto, "BODITEM"},
};

}  // namespace imprajuste_cpp

Tfimprajuste::Tfimprajuste(QWidget *parent)
    : TImpresionInventario(14, QStringLiteral("Imprimir ajuste de saldos"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar el ajuste de saldos"), parent,
                           QSize(374, 140))
{
    setObjectName(QStringLiteral("Tfimprajuste"));
    // An adjustment prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;
    QString ninguno;
    tome_id(fdmInv ? ajustes::definicion().ranura() : ninguno);
    lea_documento(QStringLiteral("IMPR_AJUSTE"), QStringLiteral("AJUSTES"), QStringLiteral("AJUS_ID"),
                  QStringLiteral("AJUS_ANULADO"), true);
    SumTotal_ = suma(QStringLiteral("TOTAL"));

    impresor->titulo = QStringLiteral("Ajuste de Saldo  No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Ajuste ");
    // Items of the lines and of the posting lines marked for the totals block belong to the totals pass.
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

QVariant Tfimprajuste::observaciones() const
{
    const QString obs = impresor->columna(QStringLiteral("OBS")).toString();
    if (obs.trimmed().isEmpty())
        return {};
    static const QRegularExpression saltos(QStringLiteral("[\\r\\n]+"));
    return QString(obs).replace(saltos, QStringLiteral(" "));
}

void Tfimprajuste::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // An adjustment has no taxes: no "IVA TOTAL" and no "TOTAL MAS IVA".
    opciones_vocabulario.iva_total = false;
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprajuste_cpp::kColumnas);
    impresor->agregue(QStringLiteral("TOTAL AJUSTE"), Bloque::Pagina, Clase::Moneda,
                      [this] { return QVariant::fromValue(SumTotal_); });
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto, [this] { return observaciones(); });
    // The posting lines print no names of accounts or third parties.
    impresor->agregue(QStringLiteral("NOMBRE CUENTA CONTABLE"), Bloque::Contable, Clase::Texto, [] { return QVariant(); });
    impresor->agregue(QStringLiteral("NOMBRE TERCERO CONTABLE"), Bloque::Contable, Clase::Texto, [] { return QVariant(); });
}
