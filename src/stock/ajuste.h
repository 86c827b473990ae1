#pragma once

// The stock adjustment and physical count (document type 14). A count (AJUS_NOAJUSTAR "S") states what
// was found in a warehouse, stand or zone and moves nothing; counts of one warehouse, stand and day are
// made in passes (first, second) and compared in a recount. An adjustment in effect (AJUS_NOAJUSTAR
// "N", confirmed by a user with access 43 when saved or later from the consultation) makes the book
// stock at its date equal to the count: the database reads each line's book stock when it takes
// effect and hands the difference to the stock ledger at the average. docs/ajustes.md.
// Screens: Tfajustes (new), Tfedtajuste (consultation and re-editing of a count), Tfbuscajuste (search,
// annulment, comparison of passes, consolidation), Tfconsolajuste, Tfimprajuste and Tfimprcompajuste
// (prints).

#include "documents/definicion.h"

namespace ajustes {

// The adjustment's definition (registered by registre_documento_ajuste at start-up, or on first use).
const documentos::Definicion &definicion();
void registre_documento_ajuste();

// The count passes of AJUS_PASADA.
enum Pasada { Primera = 0, Segunda = 1, Reconteo = 2, Unica = 3 };

}  // namespace ajustes
