#pragma once

// The lines of an accounting voucher as the voucher editor (Tfedtmovimien) and the posting review
// (Tfcontabiliza) take them, in the local and the NIIF book alike: the rounding of computed amounts to
// a power of ten, the withholding amount of a line, the balancing amount a line may take and the
// difference shown under each grid (plain functions over db::Decimal, so the arithmetic is tested
// without a screen); the flags of a line's account, the checks of its account and the rules a line
// must keep before it is stored.

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class ClientDataSet;
class Connection;
}
namespace ui {
class DataGrid;
}

namespace comprobante {

// An amount of a line as typed or stored: empty or not a number is 0.
db::Decimal monto(const QVariant &valor);
// An amount cell that is empty or 0.
bool vacio_o_cero(const QVariant &valor);
// The sum of an amount column over the lines of a book, the line being typed with its typed value.
db::Decimal suma(const db::ClientDataSet *ds, const QString &campo);

// The flags of an account in the chart of its book (CUENTAS or CUENTAS_NIIF) that rule a line: 'S' in
// `tercero`, `centro` or `retencion` asks the line for a third party, a cost centre or a withholding
// (base, percentage and third party); `tipo` 'I' (inventory) and 'A' (fixed asset) ask for an item,
// 'C' for a receivable document. `basemin` and `porc` are the withholding's minimum base and percentage.
struct Banderas {
    bool encontrada = false;
    QString tercero, centro, retencion, tipo;
    db::Decimal basemin, porc;
};
// An account not in the chart gives encontrada false and every flag empty.
Banderas banderas(db::Connection &bd, const QString &cuenta, bool niif);

// The check of a line's account in its book with the chart's messages, and its name: false when the
// account was refused.
bool valide_cuenta(const QString &cuenta, bool niif, QString &nombre);

// The check of a line's category (CONC_COD): empty, or a code of CONCEPTO_CONTABLE. False, after the
// book's message ("El concepto indicado no existe." local, "La categoria indicada no existe." NIIF),
// when the code is not in the list.
bool valide_categoria(const QString &categoria, bool niif);

// The names of the columns of a line, which differ between the proposal of a posting
// (CONTABILIZACION_DET) and a voucher (COMPROBANTE_DETALLE / _NIIF).
struct Campos {
    QString cuenta, tercero, proyecto, centro, subcentro, base, porc, debito, credito;
};

// The first rule of its account that a line breaks, as the message the user gets; empty when it keeps
// them all. A withholding account asks for the third party, the base and the percentage; an account
// with third parties for the third party; one with cost centres for the project and the centre, and
// also the subcentre when `con_subcentro`.
QString falta_en_linea(const db::ClientDataSet &ds, const Campos &c, const Banderas &f, bool con_subcentro);

// The withholding rule of a line on which `campo` (its base or its percentage) was typed as `nuevo`
// (nothing for an empty cell): a base takes the account's percentage when the line has none and the
// base reaches the account's minimum (`f`, only read for a base), and a line with a percentage and a
// base gets their amount, rounded by R to `exponente`, on the debit side for a positive base and the
// credit side for a negative one. The line is being edited.
void aplique_retencion(db::ClientDataSet &ds, const Campos &c, const QString &campo, const std::optional<db::Decimal> &nuevo,
                       const Banderas &f, int exponente);

// A post refused by the rules of a line: its message was shown already.
struct LineaRechazada : std::runtime_error {
    LineaRechazada() : std::runtime_error("linea rechazada") {}
};
// The error handler of a book's lines: a line refused by its rules stays quiet (it had its message);
// any other error goes to the data module's handlers.
void maneje_errores(db::ClientDataSet *ds);
// The rules of a line before each post: a line `antes_de_grabar` refuses (after telling the user why)
// is not posted and stays being typed.
void revise_antes_de_grabar(db::ClientDataSet &ds, std::function<bool(db::ClientDataSet &)> antes_de_grabar);

// The grid of a book's lines: `regla` runs on the value typed in each column of `verificadas` (false
// refuses it), `doble_clic` on a double click in each column of `con_doble_clic`, and the debit, credit
// and base show with two decimals. Both get the grid's lines and the name of the line's field.
using ReglaCampo = std::function<bool(db::ClientDataSet *ds, const QString &campo, QVariant &valor)>;
using DobleClic = std::function<void(db::ClientDataSet *ds, const QString &campo)>;
void enlace_rejilla(ui::DataGrid &g, const Campos &c, const QStringList &verificadas, ReglaCampo regla,
                    const QStringList &con_doble_clic, DobleClic doble_clic);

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
