/*
 * Supplies the data that turns the assembly's print into the disassembly's, with no drawing or
 * reading logic of its own. A table ties layout keywords to columns of the procedure's rows, and a
 * descriptor joins that table to the document's texts, database names and id slot. The constructor
 * hands the descriptor to the base class, which loads the rows, sums the taxes and registers the
 * keywords from it.
 */
#include "assembly/imprdesensamble.h"

#include "platform/db/numberformat.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QSize>
#include <QString>
#include <QVariant>

#include <iterator>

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

// Filled by position, so the order must follow TipoImpresion: two neighbouring texts swapped would
// still compile. The number is appended straight to the title, hence its trailing blank. std::size
// keeps the count in step with kColumnas when a keyword is added. The closing true registers the
// account and party name keywords with empty values.
const Tfimprensamble::TipoImpresion kDesensamble = {16,
                                                  "Tfimprdesensamble",
                                                  "Imprimir desensamble",
                                                  "Prepare la impresora y presione Imprimir para generar el desensamble",
                                                  QSize(355, 140),
                                                  &TfdmInv::id_desensamble,
                                                  "IMPR_DESENSAMBLE",
                                                  "DESENSAMBLES",
                                                  "DESE_ID",
                                                  "DESE_ANULADO",
                                                  "Desemsamble  No. ",
                                                  "Desensamble ",
                                                  kColumnas,
                                                  std::size(kColumnas),
                                                  true};

}  // namespace imprdesensamble_cpp

// The base constructor takes the id, reads the document and calls finishCreation, so
// id_desensamble must be set before this object is created. Anything added to this body would run
// after the screen is finished.
Tfimprdesensamble::Tfimprdesensamble(QWidget *parent) : Tfimprensamble(imprdesensamble_cpp::kDesensamble, parent) {}
