#pragma once

// The merge of a document's lines before it is written: every line of one item in one warehouse
// (and, for an item kept by lots, one lot) becomes one line counted in the item's base unit. Kinds
// whose database keeps one line per key (an adjustment sets the stock of the key to its line) call it
// from their F2 before anything is stored.

#include <QStringList>

namespace db {
class ClientDataSet;
}

namespace documentos {

struct Definicion;

struct ResultadoFusion {
    bool hecha = false;     // false: the items could not be read (the error was shown), nothing changed
    int borradas = 0;       // lines merged into another and deleted
    int lecturas = 0;       // statements run to read the items
};

// Per key (det.articulo, det.bodega or the header's when the kind has no line warehouse, and det.lote
// for items with ARTI_EXIST "L") the sum of round4(det.cantidad × det.factor) goes into the key's
// first line by det.item, which takes the item's base unit (ARTI_UNIDAD) and factor 1; the key's
// other lines are deleted. Every line, merged or not, ends in its item's base unit with factor 1; the
// rest of a surviving line's columns stay as they were. Lines without an item are left alone. The
// items' ARTI_EXIST and ARTI_UNIDAD are read in one bound set read per 500 codes (more than 2,000
// codes: the catalogue's two columns read once); the merge itself
// runs in one pass over the lines. The line checks (beforePost) do not run: the lines were accepted.
ResultadoFusion fusione_lineas(const Definicion &definicion, db::ClientDataSet &lineas, const QString &bodega_encabezado = {});

}  // namespace documentos
