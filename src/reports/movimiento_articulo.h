#pragma once

// What the movement and kardex report screens work out themselves, row by row, from the rows of
// REP_MOVIMIENTO_X_ARTICULO and REP_KARDEX_ARTICULO (db/company/71_movimiento_articulo.sql,
// docs/reportes_movimiento.md). Pure computations over the row's values: no database, no screen.

#include "platform/db/decimal.h"

#include <QVariant>

namespace reportes {

// A column of a row taken as the screens' currency fields take it: a fixed-point value of four
// decimals (a Decimal as it is, a double or a text by its value, more decimals rounded half away from
// zero); null, empty or not a number is 0.
db::Decimal como_moneda(const QVariant &valor);

// The kardex's computed column `Dif`: COSTOFIN - COSFINAL, each taken as currency of four decimals,
// exactly (1500.50 and 1500.25 give 0.25; no rounding to whole units).
db::Decimal dif_kardex(const QVariant &costofin, const QVariant &cosfinal);

}  // namespace reportes
