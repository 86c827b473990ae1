#include "documents/montos.h"

namespace documentos {

namespace {

using db::Decimal;
using db::Rounding;

constexpr __int128 kUno = Decimal::One;   // 10^4

// numerator / denominator taken to four decimals (raw units), a tie going to the even neighbour.
Decimal cociente(__int128 numerador, __int128 denominador)
{
    return Decimal::fromRaw(db::divideRounded(numerador, denominador, Rounding::HalfEven));
}

}  // namespace

MontosLinea calcule_montos(const Decimal &q, const Decimal &c, const Decimal &d, const Decimal &p, const Decimal &k,
                           const Decimal &f, bool impuestos_incluidos, bool consumo_en_base)
{
    // Raw values carry four decimals: a product of n of them carries 4n.
    const __int128 Q = q.raw(), C = c.raw(), D = d.raw(), P = p.raw(), K = k.raw(), F = f.raw();
    MontosLinea m;
    // base = q × c × (100 − d) / 100: the product has scale 12; over 100 and back to scale 4.
    m.base = cociente(Q * C * (100 * kUno - D), 100 * kUno * kUno);
    const __int128 B = m.base.raw();
    if (!impuestos_incluidos) {
        m.iva = cociente(B * P, 100 * kUno);
        // total = base + VAT + f × q × k (scale 12)
        m.total = cociente((B + m.iva.raw()) * kUno * kUno + F * Q * K, kUno * kUno);
    } else if (consumo_en_base) {
        // VAT = (base − q × k) × p / (100 + p)
        m.iva = cociente((B * kUno - Q * K) * P, (100 * kUno + P) * kUno);
        m.total = m.base;
    } else {
        m.iva = cociente(B * P, 100 * kUno + P);
        m.total = cociente(B * kUno + Q * K, kUno);
    }
    return m;
}

MontosLinea calcule_montos_salida(const Decimal &q, const Decimal &c, const Decimal &p, const Decimal &k, const Decimal &f,
                                  bool impuestos_incluidos, bool consumo_en_base)
{
    if (!(impuestos_incluidos && consumo_en_base))
        return calcule_montos(q, c, Decimal(0), p, k, f, impuestos_incluidos, consumo_en_base);
    const __int128 Q = q.raw(), C = c.raw(), P = p.raw(), K = k.raw(), F = f.raw();
    MontosLinea m;
    m.base = cociente(Q * C, kUno);
    const __int128 B = m.base.raw();
    // VAT = (base − f × q × k) × p / (100 + p): f × q × k has scale 12.
    m.iva = cociente((B * kUno * kUno - F * Q * K) * P, (100 * kUno + P) * kUno * kUno);
    m.total = m.base;
    return m;
}

MontosLinea calcule_montos_traslado(const Decimal &q, const Decimal &c, const Decimal &p, const Decimal &k, const Decimal &f,
                                    bool impuestos_incluidos, const Decimal &d)
{
    const __int128 Q = q.raw(), C = c.raw(), P = p.raw(), K = k.raw(), F = f.raw(), D = d.raw();
    MontosLinea m;
    // base = q × c × (100 − d) / 100 (without a discount, q × c).
    m.base = cociente(Q * C * (100 * kUno - D), 100 * kUno * kUno);
    const __int128 B = m.base.raw();
    // base − q × f × k at scale 12.
    const __int128 gravado = B * kUno * kUno - Q * F * K;
    if (!impuestos_incluidos) {
        m.iva = cociente(gravado * P, 100 * kUno * kUno * kUno);
        m.total = m.base + m.iva;
    } else {
        m.iva = cociente(gravado * P, (100 * kUno + P) * kUno * kUno);
        m.total = m.base;
    }
    return m;
}

Decimal costo_sugerido(const QString &politica, const Decimal &ultimo, const Decimal &promedio, bool impuestos_incluidos,
                       const Decimal &iva, bool consumo_en_base, const Decimal &factor, const Decimal &consumo)
{
    Decimal costo = ultimo;
    if (politica == QLatin1String("PROMEDIO"))
        costo = promedio;
    else if (politica == QLatin1String("MAYOR") && ultimo < promedio)
        costo = promedio;
    if (impuestos_incluidos) {
        // cost × (1 + p / 100), then + factor × consumption tax
        costo = cociente(__int128(costo.raw()) * (100 * kUno + iva.raw()), 100 * kUno);
        if (consumo_en_base)
            costo = costo + cociente(__int128(factor.raw()) * consumo.raw(), kUno);
    }
    return costo;
}

}  // namespace documentos
