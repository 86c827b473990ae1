#include "stock/imprreserva.h"

#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QSize>
#include <QString>

// Named apart: the area's sources may be compiled together.
namespace imprreserva_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// "BODEGA" and "COD BODEGA" are keywords of the header and of the lines: placed once per page or on
// every line, they print the reservation's warehouse. "REFERENCIA" is a line keyword only.
const Columna kColumnas[] = {
    {"VENCE", Bloque::Pagina, Clase::Texto, "VENCE"},
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"TERCERO", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"COD_ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION COMP", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"BODEGA", Bloque::Fila, Clase::Texto, "NOMBODEGA"},
    {"COD BODEGA", Bloque::Fila, Clase::Texto, "CODBODEGA"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"REFERENCIA", Bloque::Fila, Clase::Texto, "REFER"},
    {"PRECIO", Bloque::Fila, Clase::Moneda, "PRECIO"},
};

}  // namespace imprreserva_cpp

Tfimprreserva::Tfimprreserva(QWidget *parent)
    : TImpresionInventario(17, QStringLiteral("Imprimir reserva"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar la reserva"), parent,
                           QSize(331, 140))
{
    setObjectName(QStringLiteral("Tfimprreserva"));
    // A reservation prints on its prefix's layout only.
    ofrece_general = false;
    tome_id(&TfdmInv::id_reserva);
    lea_documento(QStringLiteral("IMPR_RESERVA"), QStringLiteral("RESERVAS"), QStringLiteral("RESE_ID"),
                  QStringLiteral("RESE_ANULADO"), false);
    impresor->titulo = QStringLiteral("Reserva de mercancía No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Reserva de mercancía ");
    // The layout's printer is an installed printer's own name, whatever the print options say.
    impresor->impresora_instalada = true;
    vocabulario();
    finishCreation();
}

void Tfimprreserva::vocabulario()
{
    // A reservation has no taxes or totals.
    opciones_vocabulario.iva_total = false;
    opciones_vocabulario.total_mas_iva = false;
    agregue_vocabulario(imprreserva_cpp::kColumnas);
}
