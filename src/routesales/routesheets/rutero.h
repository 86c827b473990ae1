#pragma once

// The route sheet (document type 37) as a kind of the document family: its tables, columns, access
// options and words (docs/ruteo.md, "Route sheets").

#include "documents/definicion.h"

namespace ruteros {

constexpr int kTipo = 37;

// The kind, registered the first time it is asked for.
const documentos::Definicion &definicion();
void registre_documento_rutero();

}  // namespace ruteros
