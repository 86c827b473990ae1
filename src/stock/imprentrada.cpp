#include "stock/imprentrada.h"

#include "platform/db/numberformat.h"
#include "stock/dminv.h"

// Named apart: the area's sources are compiled together.
namespace imprentrada_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// The entry's keywords that print a column of its rows as it stands.
using Columna = TImpresionInventario::Columna;

const Columna kColumnas[] = {
    // Header and totals.
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"REFERENCIA", Bloque::Pagina, Clase::Texto, "REFER"},
    {"TERCERO", Bloque::Pagina, Clase::Texto, "NOMTERCERO"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBODEGA"},
    {"COD BODEGA", Bloque::Pagina, Clase::Texto, "CODBODEGA"},
    {"TOTAL DOCUMENTO", Bloque::Pagina, Clase::Numero, "TOTALDOC"},
    {"CONSUMO DOCUMENTO", Bloque::Pagina, Clase::Numero, "CONSUMODOC"},
    {"TOTAL MAS CONSUMO", Bloque::Pagina, Clase::Numero, "TOTALMASIMP"},
    {"VOLUMEN TOTAL", Bloque::Pagina, Clase::Numero, "VOLUMTOT"},
    {"PESO TOTAL", Bloque::Pagina, Clase::Numero, "PESOTOT"},
    {"OBSERVACIONES", Bloque::Pagina, Clase::Nota, "OBS"},
    // The lines. "ITEM " keeps its trailing blank: "ITEM" is no keyword of the entry.
    {"ITEM ", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"COD_ARTICULO", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"DESCRIPCION COMP", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"COSTO", Bloque::Fila, Clase::Moneda, "COSTO"},
    {"BODEGA ITEM", Bloque::Fila, Clase::Texto, "BODITEM"},
    {"STAND ITEM", Bloque::Fila, Clase::Texto, "STAND"},
    {"DESCUENTO PORC", Bloque::Fila, Clase::Numero, "DTOPORC"},
    {"DESCUENTO MONTO", Bloque::Fila, Clase::Moneda, "DTOMONTO"},
    {"IVA PORC", Bloque::Fila, Clase::Numero, "IVAPORC"},
    {"IVA MONTO", Bloque::Fila, Clase::Moneda, "IVAMONTO"},
    {"CONSUMO", Bloque::Fila, Clase::Moneda, "CONSUMO"},
    {"PRECIO", Bloque::Fila, Clase::Moneda, "PRECIO"},
    {"TOTAL", Bloque::Fila, Clase::Moneda, "TOTAL"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"VENCE LOTE", Bloque::Fila, Clase::Texto, "VENCE"},
    {"VOLUMEN UNIT", Bloque::Fila, Clase::Numero, "VOLUMUNIT"},
    {"PESO UNIT", Bloque::Fila, Clase::Numero, "PESOUNIT"},
};

}  // namespace imprentrada_cpp

Tfimprentrada::Tfimprentrada(QWidget *parent)
    : TImpresionInventario(11, QStringLiteral("Imprimir entrada"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar la entrada"), parent)
{
    setObjectName(QStringLiteral("Tfimprentrada"));
    tome_id(&TfdmInv::id_entrada);
    lea_documento(QStringLiteral("IMPR_ENTRADA"), QStringLiteral("ENTRADAS"), QStringLiteral("ENTR_ID"),
                  QStringLiteral("ENTR_ANULADO"), true);
    SumIva_ = suma(QStringLiteral("IVAMONTO"));

    impresor->titulo = QStringLiteral("Entrada de mercancía No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Entrada ");
    // Items of the lines and of the posting lines marked for the totals block belong to the totals pass.
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

QString Tfimprentrada::nit_tercero() const
{
    // As the third party's NIT is written on invoices: with its check digit after a dash.
    const QString nit = impresor->columna(QStringLiteral("NIT")).toString().trimmed();
    const QString dv = impresor->columna(QStringLiteral("DV")).toString().trimmed();
    if (nit.isEmpty() || dv.isEmpty())
        return nit;
    return nit + u'-' + dv;
}

void Tfimprentrada::vocabulario()
{
    agregue_vocabulario(imprentrada_cpp::kColumnas);
    impresor->agregue(QStringLiteral("NIT TERCERO"), TImpresorFormato::Bloque::Pagina, TImpresorFormato::Clase::Texto,
                      [this] { return QVariant(nit_tercero()); });
}
