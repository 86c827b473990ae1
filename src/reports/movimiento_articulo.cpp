#include "reports/movimiento_articulo.h"

#include "platform/db/numberformat.h"

namespace reportes {

db::Decimal como_moneda(const QVariant &valor)
{
    try {
        return db::toDecimalOrZero(valor);
    } catch (const db::DecimalOverflow &) {
        // A figure beyond what a currency field holds shows as nothing rather than a wrong number.
        return db::Decimal();
    }
}

db::Decimal dif_kardex(const QVariant &costofin, const QVariant &cosfinal)
{
    return como_moneda(costofin) - como_moneda(cosfinal);
}

}  // namespace reportes
