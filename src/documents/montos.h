#pragma once

// The amounts of a document line in the three tax modes, one computation for every kind that
// carries costs or prices with taxes (entries, purchases, sales). The database computes the same
// figures in MONTOS_LINEA (db/company/45_documentos.sql); a test holds both equal.

#include "platform/db/decimal.h"

#include <QString>

namespace documentos {

// The amounts of one line. Every product or quotient is taken to four decimals, a tie going to the
// even neighbour, at the point where it is kept:
//   base = q × c × (100 − d) / 100
//   costs before taxes:         VAT = base × p / 100          total = base + VAT + f × q × k
//   taxes included, consumption tax inside the base:
//                               VAT = (base − q × k) × p / (100 + p)   total = base
//   taxes included otherwise:   VAT = base × p / (100 + p)    total = base + q × k
struct MontosLinea {
    db::Decimal base, iva, total;
};
MontosLinea calcule_montos(const db::Decimal &cantidad, const db::Decimal &costo, const db::Decimal &descuento,
                           const db::Decimal &iva, const db::Decimal &consumo, const db::Decimal &factor,
                           bool impuestos_incluidos, bool consumo_en_base);

// The amounts of an exit line (goods valued at their cost, without discount). The same three modes,
// except that with taxes included and the consumption tax inside the base, the consumption tax
// taken out before the VAT counts by base unit (f × q × k), as the cost put it in:
//   costs before taxes:         VAT = base × p / 100          total = base + VAT + f × q × k
//   taxes included, consumption tax inside the base:
//                               VAT = (base − f × q × k) × p / (100 + p)   total = base
//   taxes included otherwise:   VAT = base × p / (100 + p)    total = base + q × k
MontosLinea calcule_montos_salida(const db::Decimal &cantidad, const db::Decimal &costo, const db::Decimal &iva,
                                  const db::Decimal &consumo, const db::Decimal &factor, bool impuestos_incluidos,
                                  bool consumo_en_base);

// The amounts of a transfer line (goods moved at their average cost, without discount) and of an
// inventory order's line (at its cost less its discount d). The consumption tax is never part of the
// total; in both modes the VAT is figured on the amount less the consumption tax by base unit (q × f × k):
//   base = q × c × (100 − d) / 100
//   costs before taxes:   VAT = (base − q × f × k) × p / 100           total = base + VAT
//   taxes included:       VAT = (base − q × f × k) × p / (100 + p)     total = base
MontosLinea calcule_montos_traslado(const db::Decimal &cantidad, const db::Decimal &costo, const db::Decimal &iva,
                                    const db::Decimal &consumo, const db::Decimal &factor, bool impuestos_incluidos,
                                    const db::Decimal &descuento = db::Decimal(0));

// The suggested unit cost of a line: the last cost, or the average one ("PROMEDIO"), or the higher of
// the two ("MAYOR"); with taxes included, the VAT added and, when the consumption tax is part of the
// base, factor × consumption tax added too.
db::Decimal costo_sugerido(const QString &politica, const db::Decimal &ultimo, const db::Decimal &promedio,
                           bool impuestos_incluidos, const db::Decimal &iva, bool consumo_en_base,
                           const db::Decimal &factor, const db::Decimal &consumo);

}  // namespace documentos
