#include "stock/imprsalida.h"

#include "platform/db/numberformat.h"
#include "stock/dminv.h"

// Named apart: the area's sources are compiled together.
namespace imprsalida_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// The exit's keywords that print a column of its rows as it stands. The exit has no line-number
// keyword and no discount keywords; its unit cost prints as a plain number, its price as currency.
using Columna = TImpresionInventario::Columna;

const Columna kColumnas[] = {
    // Header and totals.
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"REFERENCIA", Bloque::Pagina, Clase::Texto, "REFER"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"TERCERO", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"TOTAL DOCUMENTO", Bloque::Pagina, Clase::Numero, "TOTALDOC"},
    {"CONSUMO DOCUMENTO", Bloque::Pagina, Clase::Numero, "CONSUMODOC"},
    {"TOTAL MAS CONSUMO", Bloque::Pagina, Clase::Numero, "TOTALMASIMP"},
    {"VOLUMEN TOTAL", Bloque::Pagina, Clase::Numero, "VOLUMTOT"},
    {"PESO TOTAL", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    // The lines.
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"COD_ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION COMP", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"COSTO", Bloque::Fila, Clase::Numero, "COSTO"},
    {"ULTIMO COSTO", Bloque::Fila, Clase::Numero, "ULTIMO"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"STAND ITEM", Bloque::Fila, Clase::Texto, "STAND"},
    {"CONSUMO", Bloque::Fila, Clase::Numero, "CONSUMO"},
    {"PRECIO", Bloque::Fila, Clase::Moneda, "PRECIO"},
    {"TOTAL PRECIO ITEM", Bloque::Fila, Clase::Moneda, "TOTALPR"},
    {"IVA PRECIO", Bloque::Fila, Clase::Moneda, "IVAPRECIO"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"IVA PORC", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"TOTAL", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"TOTAL ITEM", Bloque::Fila, Clase::Moneda, "TOTALITEM"},
    {"TOTAL ULTIMO", Bloque::Fila, Clase::Moneda, "TOTALULT"},
    {"VOLUMEN UNIT", Bloque::Fila, Clase::Numero, "VOLUMUNIT"},
    {"PESO UNIT", Bloque::Fila, Clase::Numero, "PESOUNIT"},
};

}  // namespace imprsalida_cpp

Tfimprsalida::Tfimprsalida(QWidget *parent)
    : TImpresionInventario(12, QStringLiteral("Imprimir salida"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar la salida"), parent)
{
    setObjectName(QStringLiteral("Tfimprsalida"));
    tome_id(&TfdmInv::id_salida);
    lea_documento(QStringLiteral("IMPR_SALIDA"), QStringLiteral("SALIDAS"), QStringLiteral("SALI_ID"),
                  QStringLiteral("SALI_ANULADO"), true);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));
    SumTotult_ = suma(QStringLiteral("TOTALULT"));
    SumPrecio_ = suma(QStringLiteral("TOTALPR"));
    SumIvaPre_ = suma(QStringLiteral("IVAPRECIO"));

    const QString numero = numero_impreso();
    impresor->titulo = QStringLiteral("Salida de mercancía No. ") + numero;
    impresor->titulo_dibujo = QStringLiteral("Salida  No. ") + numero;
    impresor->titulo_archivo = QStringLiteral("Salida ");
    // The layout's printer is an installed printer, and it holds over the print options.
    impresor->impresora_instalada = true;
    // Items of the lines and of the posting lines marked for the totals block belong to the totals pass.
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

void Tfimprsalida::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    agregue_vocabulario(imprsalida_cpp::kColumnas);
    const auto suma = [this](const db::Decimal Tfimprsalida::*campo) {
        return [this, campo] { return QVariant::fromValue(this->*campo); };
    };
    impresor->agregue(QStringLiteral("TOTAL PRECIO"), Bloque::Pagina, Clase::Numero, suma(&Tfimprsalida::SumPrecio_));
    impresor->agregue(QStringLiteral("TOTAL IVA PRECIO"), Bloque::Pagina, Clase::Numero, suma(&Tfimprsalida::SumIvaPre_));
    impresor->agregue(QStringLiteral("SUMA TOTAL ULTIMO"), Bloque::Pagina, Clase::Numero, suma(&Tfimprsalida::SumTotult_));
}
