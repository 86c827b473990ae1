#include "stock/imprtrasferen.h"

#include "platform/db/numberformat.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"
#include "stock/traslado.h"

#include <QSize>
#include <QString>
#include <QVariant>

// Named apart: the area's sources are compiled together.
namespace imprtrasferen_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The transfer's keywords that print a column of its rows as it stands. It has no line-number
// keyword, no discounts and no date in words; its amounts print as currency on the lines.
const Columna kColumnas[] = {
    // Header and totals.
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"REFERENCIA", Bloque::Pagina, Clase::Texto, "REFER"},
    {"TERCERO NIT", Bloque::Pagina, Clase::Texto, "NIT"},
    {"TERCERO NOMBRE", Bloque::Pagina, Clase::Texto, "NOMTERC"},
    {"BOD ORIGEN", Bloque::Pagina, Clase::Texto, "NOMBODORI"},
    {"BOD DESTINO", Bloque::Pagina, Clase::Texto, "NOMBODDES"},
    {"COD BODEGA ORIGEN", Bloque::Pagina, Clase::Texto, "CODBODORI"},
    {"COD BODEGA DESTINO", Bloque::Pagina, Clase::Texto, "CODBODDES"},
    {"CONSUMO DOCUMENTO", Bloque::Pagina, Clase::Numero, "CONSUMODOC"},
    {"TOTAL DOCUMENTO", Bloque::Pagina, Clase::Numero, "TOTALDOC"},
    {"TOTAL DOCUMENTO ULTIMO", Bloque::Pagina, Clase::Numero, "TOTALDOCULT"},
    {"IVA TOTAL ULTIMO", Bloque::Pagina, Clase::Numero, "IVATOTALULT"},
    {"TOTAL MAS CONSUMO", Bloque::Pagina, Clase::Numero, "TOTALMASIMP"},
    {"VOLUMEN UNIT", Bloque::Pagina, Clase::Numero, "VOLUMUNIT"},
    {"PESO UNIT", Bloque::Pagina, Clase::Numero, "PESOUNIT"},
    {"VOLUMEN TOTAL", Bloque::Pagina, Clase::Numero, "VOLUMTOT"},
    {"PESO TOTAL", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    // The lines.
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"COD_ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION COMP", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"COSTO", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"CONSUMO", Bloque::Fila, Clase::Moneda, "CONSUMO"},
    {"PRECIO", Bloque::Fila, Clase::Moneda, "PRECIO"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"ULTIMO COSTO", Bloque::Fila, Clase::Moneda, "ULTCOSTO"},
    {"IVA PORC", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"IVA MONTO ULTIMO", Bloque::Fila, Clase::Moneda, "IVAMONTOU"},
    {"TOTAL ITEM MAS IVA", Bloque::Fila, Clase::Moneda, "COSTOMASIVAITEM"},
    {"TOTAL", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"TOTAL ULTIMO", Bloque::Fila, Clase::Moneda, "TOTALULT"},
    {"CODBODORI", Bloque::Fila, Clase::Texto, "CODBODORI"},
    {"CODBODDES", Bloque::Fila, Clase::Texto, "CODBODDES"},
    // Weight and volume of one unit, also on each line.
    {"VOLUMEN UNIT", Bloque::Fila, Clase::Numero, "VOLUMUNIT"},
    {"PESO UNIT", Bloque::Fila, Clase::Numero, "PESOUNIT"},
};

}  // namespace imprtrasferen_cpp

Tfimprtrasferen::Tfimprtrasferen(QWidget *parent)
    : TImpresionInventario(13, QStringLiteral("Imprimir trasferencia"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar la transferencia"), parent,
                           QSize(354, 140))
{
    setObjectName(QStringLiteral("Tfimprtrasferen"));
    // A transfer prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;
    QString ninguno;
    tome_id(fdmInv ? traslados::definicion().ranura() : ninguno);
    // A transfer is posted, but its print carries no posting lines.
    lea_documento(QStringLiteral("IMPR_TRASFERENCIA"), QStringLiteral("TRASFERENCIAS"), QStringLiteral("TRAN_ID"),
                  QStringLiteral("TRAN_ANULADO"), false);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));
    for (const TImpresorFormato::Fila &f : impresor->filas())
        SumPrecio_ += db::toDecimalOrZero(f.value(QStringLiteral("PRECIO"))) * db::toDecimalOrZero(f.value(QStringLiteral("CANT")));

    const QString numero = numero_impreso();
    impresor->titulo = QStringLiteral("Trasferencia mercancía No. ") + numero;
    impresor->titulo_dibujo = QStringLiteral("Transferencia  No. ") + numero;
    impresor->titulo_archivo = QStringLiteral("Transferencia ");
    // The layout's printer is an installed printer, and it holds over the print options (as the exit's).
    impresor->impresora_instalada = true;
    // Items of the lines marked for the totals block belong to the totals pass.
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = false;
    vocabulario();
    finishCreation();
}

db::Decimal Tfimprtrasferen::Subtotal() const
{
    return db::toDecimalOrZero(impresor->columna(QStringLiteral("TOTALDOC"))) -
           db::toDecimalOrZero(impresor->columna(QStringLiteral("IVATOTAL")));
}

db::Decimal Tfimprtrasferen::SubtotalU() const
{
    return (db::toDecimalOrZero(impresor->columna(QStringLiteral("TOTALDOCULT"))) -
            db::toDecimalOrZero(impresor->columna(QStringLiteral("IVATOTALULT"))))
        .roundTo(2);
}

void Tfimprtrasferen::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // The transfer's total already holds its VAT: "IVA TOTAL" is the document's VAT as the procedure
    // gives it, and there is no "TOTAL MAS IVA"; nor a date in words.
    opciones_vocabulario.columna_iva_total = QStringLiteral("IVATOTAL");
    opciones_vocabulario.total_mas_iva = false;
    opciones_vocabulario.fecha_letras = false;
    agregue_vocabulario(imprtrasferen_cpp::kColumnas);
    impresor->agregue(QStringLiteral("SUBTOTAL DOCUMENTO"), Bloque::Pagina, Clase::Numero,
                      [this] { return QVariant::fromValue(Subtotal()); });
    impresor->agregue(QStringLiteral("SUBTOTAL DOCUMENTO ULTIMO"), Bloque::Pagina, Clase::Numero,
                      [this] { return QVariant::fromValue(SubtotalU()); });
    impresor->agregue(QStringLiteral("TOTAL PRECIO"), Bloque::Pagina, Clase::Numero,
                      [this] { return QVariant::fromValue(SumPrecio_); });
}
