/*
 * Works out and checks the amounts of an accounting voucher line for both the local and the NIIF
 * chart. Rounding goes through 128-bit integers, so a product of two amounts stays exact until its
 * single rounding. The account's flags, read by banderas, drive the rest: falta_en_linea uses them
 * to find what a line still lacks, and aplique_retencion to fill in percentage, debit and credit.
 * Two further functions hook the dataset: the one refuses a post by throwing LineaRechazada, the
 * other recognises that refusal by its message and keeps it quiet, so they belong together.
 */
#include "accounting/lineascomprobante.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"

#include <QLocale>

namespace comprobante {

namespace {

__int128 potencia10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// numerador / divisor to the nearest whole number, halves to the even neighbour.
__int128 divida_par(__int128 numerador, __int128 divisor)
{
    // The sign is taken off first so that negatives round as mirror images of positives: 5/2 gives
    // 2 and -5/2 gives -2, while 7/2 gives 4 and -7/2 gives -4. The divisor must be positive.
    const bool negativo = numerador < 0;
    if (negativo)
        numerador = -numerador;
    __int128 q = numerador / divisor;
    const __int128 r = numerador % divisor;
    if (2 * r > divisor || (2 * r == divisor && (q % 2) != 0))
        ++q;
    return negativo ? -q : q;
}

// Guards the narrowing to 64 bits: an out-of-range result throws instead of wrapping into a
// plausible but false amount.
int64_t a_raw(__int128 v)
{
    if (v > __int128(INT64_MAX) || v < __int128(INT64_MIN))
        throw std::overflow_error("El valor calculado excede el rango permitido.");
    return int64_t(v);
}

// A value kept as raw units of four decimals times `escala` (an exact product), rounded by R.
db::Decimal redondee_escalado(__int128 valor, __int128 escala, int exponente)
{
    // With 14 the unit is 10^18 raw, the largest power of ten that an int64_t holds; a higher
    // exponent is treated as 14.
    if (exponente > 14)
        exponente = 14;
    // Four decimals are all a raw value can hold, so a finer exponent only removes the scale.
    if (exponente <= -4)
        return db::Decimal::fromRaw(a_raw(divida_par(valor, escala)));
    const __int128 unidad = potencia10(exponente + 4);   // raw units in one 10^exponente
    // Scale and rounding unit are divided out in one step, because rounding twice could move a
    // value across a half. For cents (exponente -2) the unit is 100 raw: 1.2350 is raw 12350,
    // 123.5 units, which goes to the even 124 and returns as 1.2400.
    return db::Decimal::fromRaw(a_raw(divida_par(valor, escala * unidad) * unidad));
}

}  // namespace

db::Decimal redondee(const db::Decimal &valor, int exponente) { return redondee_escalado(valor.raw(), 1, exponente); }

// Returns false, leaving debito and credito untouched, when the percentage is not positive or the
// base is zero. The sign of the base only picks the side; the amount itself is never negative.
bool retencion(const db::Decimal &base, const db::Decimal &porcentaje, int exponente, db::Decimal &debito,
               db::Decimal &credito)
{
    if (porcentaje <= db::Decimal(0) || base.isZero())
        return false;
    // base and percentage are raw values of four decimals: their product has eight, and the hundred
    // of the percentage two more.
    const __int128 producto = __int128(base.abs().raw()) * porcentaje.raw();
    // Base 100 at 2.5 % is 1000000 * 25000 = 25000000000; with exponente 0 the divisor is 1000000
    // * 10000, so the exact 2.5 is a tie and becomes 2.
    const db::Decimal monto = redondee_escalado(producto, __int128(db::Decimal::One) * 100, exponente);
    if (base > db::Decimal(0)) {
        debito = monto;
        credito = db::Decimal(0);
    } else {
        debito = db::Decimal(0);
        credito = monto;
    }
    return true;
}

bool toma_porcentaje_cuenta(const db::Decimal &base, bool sin_porcentaje, const db::Decimal &base_minima)
{
    // A base equal to the minimum qualifies, and the absolute value lets negative bases qualify
    // too.
    return sin_porcentaje && !(base_minima > base.abs());
}

// Gives the entry that balances the sums, on the side that falls short: debits 100 and credits 60
// yield a credit of 40. Equal sums yield zero on both sides.
void cuadre(const db::Decimal &suma_debitos, const db::Decimal &suma_creditos, db::Decimal &debito, db::Decimal &credito)
{
    const db::Decimal d = suma_debitos - suma_creditos;
    if (d > db::Decimal(0)) {
        debito = db::Decimal(0);
        credito = d;
    } else {
        debito = -d;
        credito = db::Decimal(0);
    }
}

// Unlike cuadre, this puts the difference on the side that exceeds: debits 100 and credits 60 fill
// the first text with 40 and leave the second empty. Equal sums show a zero in the second.
Diferencia diferencia(const db::Decimal &suma_debitos, const db::Decimal &suma_creditos)
{
    const db::Decimal d = suma_debitos - suma_creditos;
    if (d > db::Decimal(0))
        return {moneda(d), QString()};
    return {QString(), moneda(d.abs())};
}

QString moneda(const db::Decimal &valor) { return TImpresorFormato::formatee_numero(valor, 2, true, QLocale()); }

db::Decimal monto(const QVariant &valor) { return db::toDecimalOrZero(valor); }

bool vacio_o_cero(const QVariant &valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty() || monto(valor).isZero();
}

db::Decimal suma(const db::ClientDataSet *ds, const QString &campo)
{
    db::Decimal s;
    if (!ds->isActive())
        return s;
    const int i = ds->fieldIndex(campo);
    // The current row is read through value() and the others through rowValues(), so the total
    // follows what the current record holds.
    for (int r = 0; r < ds->recordCount(); ++r)
        s += monto(r == ds->currentRow() ? ds->value(campo) : ds->rowValues(r).value(i));
    return s;
}

Banderas banderas(db::Connection &bd, const QString &cuenta, bool niif)
{
    Banderas f;
    // The columns are read by position below, so both queries must list them in the same order.
    const QList<db::Row> filas = bd.select(
        niif ? QStringLiteral("select CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_TIPO, CUEN_BASEMIN, CUEN_PORC from CUENTAS_NIIF "
                              "where CUEN_COD = ?")
             : QStringLiteral("select CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_TIPO, CUEN_BASEMIN, CUEN_PORC from CUENTAS "
                              "where CUEN_COD = ?"),
        {cuenta});
    if (filas.isEmpty())
        return f;
    const db::Row &r = filas.first();
    f.encontrada = true;
    // Flags are trimmed because falta_en_linea compares them with exactly "S"; a padding blank
    // would switch the requirement off.
    f.tercero = r.text(0).trimmed();
    f.centro = r.text(1).trimmed();
    f.retencion = r.text(2).trimmed();
    f.tipo = r.text(3).trimmed();
    f.basemin = monto(r.value(4));
    f.porc = monto(r.value(5));
    return f;
}

bool valide_cuenta(const QString &cuenta, bool niif, QString &nombre)
{
    if (!(niif ? fdmcnt->valide_cuenta_niif(cuenta) : fdmcnt->valide_cuenta(cuenta)))
        return false;
    if (niif)
        fdmcnt->nom_cuenta_niif(cuenta, nombre);
    else
        fdmcnt->nom_cuenta(cuenta, nombre);
    return true;
}

bool valide_categoria(const QString &categoria, bool niif)
{
    const QString codigo = categoria.trimmed();
    // A blank category is accepted, so the field is optional here.
    if (codigo.isEmpty())
        return true;
    if (!fdm->Velquor.select(QStringLiteral("SELECT CONC_NOMBRE FROM CONCEPTO_CONTABLE WHERE CONC_COD = ?"), {codigo}).isEmpty())
        return true;
    ui::dialogs().information(niif ? QStringLiteral("La categoria indicada no existe.") : QStringLiteral("El concepto indicado no existe."));
    return false;
}

// Returns the message for the first missing item, or an empty string when the line is complete. A
// retention account needs the NIT, base and percentage even if its own tercero flag is not "S".
QString falta_en_linea(const db::ClientDataSet &ds, const Campos &c, const Banderas &f, bool con_subcentro)
{
    auto vacio = [&ds](const QString &campo) { return ds.text(campo).trimmed().isEmpty(); };
    const QString sin_tercero = QStringLiteral("Debe indicar un NIT para el movimiento.");
    if (f.retencion == QLatin1String("S")) {
        if (vacio(c.tercero))
            return sin_tercero;
        if (vacio_o_cero(ds.value(c.base)))
            return QStringLiteral("Debe indicar una base para el movimiento.");
        if (vacio_o_cero(ds.value(c.porc)))
            return QStringLiteral("Debe indicar un porcentaje para el movimiento.");
    }
    if (f.tercero == QLatin1String("S") && vacio(c.tercero))
        return sin_tercero;
    if (f.centro == QLatin1String("S")) {
        if (con_subcentro && (vacio(c.proyecto) || vacio(c.centro) || vacio(c.subcentro)))
            return QStringLiteral("Debe indicar un Proyecto-Centro-Subcentro para el movimiento.");
        if (!con_subcentro && (vacio(c.proyecto) || vacio(c.centro)))
            return QStringLiteral("Debe indicar un Proyecto-Centro para el movimiento.");
    }
    return {};
}

void aplique_retencion(db::ClientDataSet &ds, const Campos &c, const QString &campo, const std::optional<db::Decimal> &nuevo,
                       const Banderas &f, int exponente)
{
    // The value being entered comes in nuevo and takes precedence over the dataset's; an absent
    // one counts as zero.
    const db::Decimal base = campo == c.base ? nuevo.value_or(db::Decimal(0)) : monto(ds.value(c.base));
    db::Decimal porc = campo == c.porc ? nuevo.value_or(db::Decimal(0)) : monto(ds.value(c.porc));
    // Only a change of base brings in the account's percentage, and only if the line has none, so
    // one already typed is kept. With a minimum of 500 and 2.5 % on the account, entering base
    // 1000 writes 2.5 and, at cents, a debit of 25.
    if (campo == c.base && toma_porcentaje_cuenta(base, vacio_o_cero(ds.value(c.porc)), f.basemin)) {
        porc = f.porc;
        ds.setValue(c.porc, QVariant::fromValue(porc));
    }
    db::Decimal debito, credito;
    // When no retention results, the debit and credit already on the line stay as they were.
    if (retencion(base, porc, exponente, debito, credito)) {
        ds.setValue(c.debito, QVariant::fromValue(debito));
        ds.setValue(c.credito, QVariant::fromValue(credito));
    }
}

void maneje_errores(db::ClientDataSet *ds)
{
    ds->setErrorHandler([ds](const db::DataSetError &e) {
        // A line refused by the beforePost check arrives here as a Post error and is dropped
        // without a message.
        if (e.kind == db::DataSetError::Post && e.message == QLatin1String(LineaRechazada().what()))
            return;
        if (e.kind == db::DataSetError::Apply || e.kind == db::DataSetError::Fetch)
            fdm->ManejarError(e, ds);
        else
            fdm->ManejarClientError(e, ds);
    });
}

void revise_antes_de_grabar(db::ClientDataSet &ds, std::function<bool(db::ClientDataSet &)> antes_de_grabar)
{
    ds.beforePost = [antes_de_grabar = std::move(antes_de_grabar)](db::ClientDataSet &d) {
        // Throwing is what stops the post. Since maneje_errores silences this exception,
        // antes_de_grabar has to tell the user the reason itself before returning false.
        if (!antes_de_grabar(d))
            throw LineaRechazada();
    };
}

void enlace_rejilla(ui::DataGrid &g, const Campos &c, const QStringList &verificadas, ReglaCampo regla,
                    const QStringList &con_doble_clic, DobleClic doble_clic)
{
    // The field is resolved from the cell's column at the time of each call, so one rule can serve
    // several fields.
    auto campo_de = [](ui::DataGrid &grid, const QModelIndex &ix) {
        db::ClientDataSet *ds = grid.dataSet();
        return ds->field(ds->fieldOfColumn(ix.column())).name;
    };
    for (const QString &campo : verificadas)
        g.setCellCheck(campo, [regla, campo_de](ui::DataGrid &grid, const QModelIndex &ix, QVariant &valor) {
            return regla(grid.dataSet(), campo_de(grid, ix), valor);
        });
    for (const QString &campo : {c.debito, c.credito, c.base})
        g.setNumberFormat(campo, QStringLiteral("#,###.00"));
    for (const QString &campo : con_doble_clic)
        g.setCellDoubleClick(campo, [doble_clic, campo_de](ui::DataGrid &grid, const QModelIndex &ix) {
            doble_clic(grid.dataSet(), campo_de(grid, ix));
        });
}

}  // namespace comprobante
