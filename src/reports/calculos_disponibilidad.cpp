/*
 * Multiplies quantities by costs and adds VAT to a cost, turning each QVariant into a decimal with
 * como_moneda first.
 */
#include "reports/calculos_disponibilidad.h"

#include "reports/movimiento_articulo.h"

namespace reportes {

namespace {

constexpr db::Rounding kPar = db::Rounding::HalfEven;

}  // namespace

db::Decimal valor_sugerido(const QVariant &sugerido, const QVariant &costopro)
{
    return como_moneda(sugerido).multiply(como_moneda(costopro), kPar);
}

db::Decimal valor_existencia(const QVariant &exist, const QVariant &costo)
{
    return como_moneda(exist).multiply(como_moneda(costo), kPar);
}

db::Decimal costo_con_iva(const QVariant &costo, const QVariant &porcentaje)
{
    const db::Decimal c = como_moneda(costo);
    const db::Decimal p = como_moneda(porcentaje);
    // The shortcut still rounds to two decimals, so both paths return the same scale.
    if (p.isZero())
        return c.roundTo(2);
    // At 16 the factor is 1 + 0.16 = 1.16, and a cost of 250.55 gives 290.638, kept as 290.64.
    const db::Decimal factor = db::Decimal(1) + p.divide(db::Decimal(100), kPar);
    // Kept in a column of two decimals, as a value is stored there.
    return c.multiply(factor, kPar).roundTo(2);
}

}  // namespace reportes
