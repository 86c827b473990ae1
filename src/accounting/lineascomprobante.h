#pragma once

// The arithmetic of the lines of an accounting voucher, shared by the voucher editor's local and NIIF
// grids: the rounding of computed amounts to a power of ten, the withholding amount of a line, the
// balancing amount a line may take and the difference shown under each grid. Plain functions over
// db::Decimal, so the rules are tested without a screen.

#include "platform/db/decimal.h"

#include <QString>

namespace comprobante {

// R(x): x rounded to the nearest multiple of 10 to the power `exponente`, halves to the even
// neighbour. Exponents of -4 or less leave the value as it is (the four decimals of every amount);
// exponents above 14 are taken as 14.
db::Decimal redondee(const db::Decimal &valor, int exponente);

// The withholding amount of a line: base × percentage / 100, rounded by R. A positive base gives a
// debit, a negative base a credit; false (nothing changes) when the percentage is not positive or
// the base is 0.
bool retencion(const db::Decimal &base, const db::Decimal &porcentaje, int exponente, db::Decimal &debito,
               db::Decimal &credito);

// Whether a base of `base` takes the account's percentage: the line has none yet and the account's
// minimum base is not greater than |base|.
bool toma_porcentaje_cuenta(const db::Decimal &base, bool sin_porcentaje, const db::Decimal &base_minima);

// The balancing amount of a line on which debit and credit are both empty: the difference between
// the sums goes to the side that balances them (both 0 for a balanced voucher).
void cuadre(const db::Decimal &suma_debitos, const db::Decimal &suma_creditos, db::Decimal &debito, db::Decimal &credito);

// The "Diferencia" boxes under a grid: d = debits − credits; d > 0 shows d under the debits and
// nothing under the credits, otherwise |d| under the credits (0 for a balanced voucher).
struct Diferencia {
    QString debito, credito;
};
Diferencia diferencia(const db::Decimal &suma_debitos, const db::Decimal &suma_creditos);

// An amount as the voucher editor shows its sums and balances: currency format with two decimals.
QString moneda(const db::Decimal &valor);

}  // namespace comprobante
