#pragma once

// What the availability and rotation report screens work out themselves, row by row, from the rows
// of REP_DISPONIBILIDAD (db/company/71_disponibilidad.sql, docs/reportes_movimiento.md). Fixed point
// with four decimals, each result rounded to four decimals with halves to even; a cost is then kept
// with the two decimals of its column. The VAT percentage comes with the row (its IVA column): no
// query per row.

#include "platform/db/decimal.h"

#include <QVariant>

namespace reportes {

// `Vrinven` of the availability report: the suggested quantity at the average cost (SUGERIDO x
// COSTOPRO).
db::Decimal valor_sugerido(const QVariant &sugerido, const QVariant &costopro);

// `Vrinven` of the rotation report: the stock at the unit cost (EXIST x COSTO), without VAT.
db::Decimal valor_existencia(const QVariant &exist, const QVariant &costo);

// A cost with the item's VAT of `porcentaje` percent: costo x (1 + porcentaje / 100), kept with two
// decimals (COSTO 1000 at 19 % is 1190). A null or zero percentage leaves the cost as it is.
db::Decimal costo_con_iva(const QVariant &costo, const QVariant &porcentaje);

}  // namespace reportes
