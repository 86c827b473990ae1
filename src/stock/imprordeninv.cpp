#include "stock/imprordeninv.h"

#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QSize>
#include <QString>

// Named apart: the area's sources may be compiled together.
namespace imprordeninv_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The document's totals print as plain numbers, the line amounts with the currency symbol. The line
// number's keyword carries a trailing blank ("ITEM "). The two notes wrap in their column.
const Columna kColumnas[] = {
    {"FECHA LLEGADA", Bloque::Pagina, Clase::Texto, "FECLLEGA"},
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"REFERENCIA", Bloque::Pagina, Clase::Texto, "REFER"},
    {"TERCERO", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"COD BODEGA DESTINO", Bloque::Pagina, Clase::Texto, "CODBODDES"},
    {"BODEGA DESTINO", Bloque::Pagina, Clase::Texto, "NOMBODDES"},
    {"TOTAL DOCUMENTO", Bloque::Pagina, Clase::Numero, "TOTALDOC"},
    {"TOTAL MAS IVA", Bloque::Pagina, Clase::Numero, "TOTALMASIVADOC"},
    {"ITEM ", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"COD_ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION COMP", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"COSTO", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"DESCUENTO PORC", Bloque::Fila, Clase::Numero, "DTOPORC"},
    {"DESCUENTO MONTO", Bloque::Fila, Clase::Moneda, "DTOMONTO"},
    {"IVA PORC", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"CONSUMO", Bloque::Fila, Clase::Moneda, "CONSUMO"},
    {"TOTAL", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"OBS ITEM", Bloque::Fila, Clase::Nota, "OBSITEM"},
};

}  // namespace imprordeninv_cpp

Tfimprordeninv::Tfimprordeninv(QWidget *parent)
    : TImpresionInventario(18, QStringLiteral("Imprime orden de inventario"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar la orden de inventario"),
                           parent, QSize(389, 140))
{
    setObjectName(QStringLiteral("Tfimprordeninv"));
    // An order prints on its prefix's layout only.
    ofrece_general = false;
    tome_id(&TfdmInv::id_orden_inventario);
    lea_documento(QStringLiteral("IMPR_ORDENINV"), QStringLiteral("ORDENES_INVENTARIO"), QStringLiteral("ORIN_ID"),
                  QStringLiteral("ORIN_ANULADO"), false);
    impresor->titulo = QStringLiteral("Orden Inventario  No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Orden Inventario ");
    vocabulario();
    finishCreation();
}

void Tfimprordeninv::vocabulario()
{
    // The order's VAT and its total with VAT come with the order's rows.
    opciones_vocabulario.columna_iva_total = QStringLiteral("IVADOC");
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprordeninv_cpp::kColumnas);
}
