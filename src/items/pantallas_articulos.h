#pragma once

// The item screens in the screen registry, and the item search opened from a code typed as a question.

#include <QString>

// Registers TFBuscarti, Tflistalotes, Tfarticulos, Tfnvoarticulo and Tfedtarticulo by class name.
void registrar_pantallas_articulos();

// A code typed as "?" followed by a text opens the item search looking for that text: true when it
// did (the search then picks the code).
bool busque_articulo_pregunta(const QString &texto);
