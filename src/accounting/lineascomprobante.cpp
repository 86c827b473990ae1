#include "accounting/lineascomprobante.h"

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
    const bool negativo = numerador < 0;
    if (negativo)
        numerador = -numerador;
    __int128 q = numerador / divisor;
    const __int128 r = numerador % divisor;
    if (2 * r > divisor || (2 * r == divisor && (q % 2) != 0))
        ++q;
    return negativo ? -q : q;
}

int64_t a_raw(__int128 v)
{
    if (v > __int128(INT64_MAX) || v < __int128(INT64_MIN))
        throw std::overflow_error("El valor calculado excede el rango permitido.");
    return int64_t(v);
}

// A value kept as raw units of four decimals times `escala` (an exact product), rounded by R.
db::Decimal redondee_escalado(__int128 valor, __int128 escala, int exponente)
{
    if (exponente > 14)
        exponente = 14;
    if (exponente <= -4)
        return db::Decimal::fromRaw(a_raw(divida_par(valor, escala)));
    const __int128 unidad = potencia10(exponente + 4);   // raw units in one 10^exponente
    return db::Decimal::fromRaw(a_raw(divida_par(valor, escala * unidad) * unidad));
}

}  // namespace

db::Decimal redondee(const db::Decimal &valor, int exponente) { return redondee_escalado(valor.raw(), 1, exponente); }

bool retencion(const db::Decimal &base, const db::Decimal &porcentaje, int exponente, db::Decimal &debito,
               db::Decimal &credito)
{
    if (porcentaje <= db::Decimal(0) || base.isZero())
        return false;
    // base and percentage are raw values of four decimals: their product has eight, and the hundred
    // of the percentage two more.
    const __int128 producto = __int128(base.abs().raw()) * porcentaje.raw();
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
    return sin_porcentaje && !(base_minima > base.abs());
}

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

Diferencia diferencia(const db::Decimal &suma_debitos, const db::Decimal &suma_creditos)
{
    const db::Decimal d = suma_debitos - suma_creditos;
    if (d > db::Decimal(0))
        return {moneda(d), QString()};
    return {QString(), moneda(d.abs())};
}

QString moneda(const db::Decimal &valor) { return TImpresorFormato::formatee_numero(valor, 2, true, QLocale()); }

}  // namespace comprobante
