#pragma once

// The transfer between warehouses (document type 13): goods that leave the header's origin warehouse
// (BODE_COD) and enter its destination (TRAN_BODDES) under one number, each line at the item's
// average, so the average does not move. Its screens are the document family's
// (documents/pantalladocumento.h); its lines follow the rules every stock-out document shares
// (documents/pantallasalida.h): the stock check and lots are the origin's, the destination lot
// follows the origin lot. The delivery may be confirmed later from the consultation (access 33).
// Screens: Tftraslado (new), Tfedttraslado (consultation), Tfbusctraslado (search and annulment),
// Tfimprtrasferen (print); docs/traslados.md.

#include "documents/definicion.h"

#include <QStringList>

namespace traslados {

// The transfer's definition (registered by registre_documento_traslado at start-up, or on first use).
const documentos::Definicion &definicion();
void registre_documento_traslado();

// The amount columns of the lines, stored with two decimals.
extern const QStringList kMontosDosDecimales;

}  // namespace traslados
