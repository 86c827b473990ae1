// The item data module's money services: taxes, costs, prices and their rounding.

#include "items/dmart.h"

#include "platform/db/clock.h"
#include "shell/dm.h"

#include <stdexcept>

namespace {

const QString kFacturacion = QStringLiteral("FACTURACION");

// An invalid date is bound as a null value, so the procedure receives NULL in that parameter
// instead of a date.
QVariant fechaParametroPrecio(const QDate &fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); }

// Wraps the amount so that it can sit in a parameter list beside text, integers and dates.
QVariant decimalParametroPrecio(const db::Decimal &d) { return QVariant::fromValue(d); }

// A configuration value read as an integer: anything else is a conversion error.
int entero(const QString &valor)
{
    // Surrounding blanks are accepted, so " 5 " gives 5. An empty or unset value fails the
    // conversion too, and the exception leaves the price service that asked, which then answers no
    // price at all.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + valor + "' no es un valor entero válido").toStdString());
    return n;
}

// A column "read as text is neither empty nor 0".
bool conValor(const QVariant &v) { return !TfdmArt::decimal(v).isZero(); }

// 10^18 is the largest power of ten an int64_t holds, so n must not exceed 18. redondeo_digito
// caps its argument there and supplies the last factor of ten in 128 bits. Zero or a negative n
// gives 1.
int64_t potencia10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The two statements of the quantity tiers: by the user's branch, or by the point of sale.
const QString kEscalaSucursal = QStringLiteral(
    "select min(prar_fijo) PRAR_FIJO, min(prar_consumo) PRAR_CONSUMO, MIN(PRAR_REDON) PRAR_REDON, "
    "MAX(prar_dto1) prar_dto1, MAX(prar_dto2) prar_dto2 from precios_articulo p, lista_precios l "
    "where l.lipr_cod = p.lipr_cod and arti_cod = ? and prar_fijo <> 0 and prar_cantmin >= 0.01 "
    "and prar_cantmin <= ? and ((l.sucu_id = ?) or (l.sucu_id = 0))");
// Lists with a null or zero branch pair with every row of punto_venta, so their prices appear
// repeatedly. MIN and MAX are indifferent to the repetition; a SUM or COUNT added here would not
// be.
const QString kEscalaPunto = QStringLiteral(
    "select min(prar_fijo) PRAR_FIJO, min(prar_consumo) PRAR_CONSUMO, MIN(PRAR_REDON) PRAR_REDON, "
    "MAX(prar_dto1) prar_dto1, MAX(prar_dto2) prar_dto2 from precios_articulo p, lista_precios l, punto_venta v "
    "where l.lipr_cod = p.lipr_cod and arti_cod = ? and prar_fijo <> 0 and prar_cantmin >= 0.01 "
    "and prar_cantmin <= ? and ((l.sucu_id = v.sucu_id and v.ptvt_id = ?) or (l.sucu_id is null) or (l.sucu_id = 0))");
// Appended to either tier statement, which is why it starts with a blank and "and". Its two
// parameters come last, both with the same day, and both ends of the period are inclusive.
const QString kVigencia = QStringLiteral(" and l.lipr_fecini <= ? and l.lipr_fecfin >= ?");
const QString kPrecioLista = QStringLiteral(
    "select prar_fijo, prar_consumo, prar_redon, prar_dto1, prar_dto2 from precios_articulo "
    "where arti_cod = ? and lipr_cod = ?");
// Gives the item's own columns the names of a price row, so callers read PRAR_CONSUMO the same way
// from both. It is the fallback for a list row that has no consumption tax.
const QString kConsumoArticulo = QStringLiteral(
    "select arti_precio prar_fijo, arti_consumo prar_consumo, 0 prar_redon, 0.01 prar_dto1, 0.01 prar_dto2 "
    "from articulo where arti_cod = ?");
// The inner join yields no row for an item whose taiv_cod matches no rate, and then the
// consumption tax is lost along with the VAT. Readers take the columns by position, so their order
// matters.
const QString kImpuestos = QStringLiteral(
    "select taiv_porc, arti_consumo from articulo a, tarifa_iva t where a.taiv_cod = t.taiv_cod and arti_cod = ?");

}  // namespace

// --- rounding ------------------------------------------------------------------------------------

db::Decimal TfdmArt::redondeo_digito(const db::Decimal &x, int digito)
{
    if (digito < -37 || digito > 37)
        throw std::out_of_range(QStringLiteral("%1 no está entre -37 y 37").arg(digito).toStdString());
    // With four decimals stored, a digit of -4 or lower has nothing to round.
    if (digito <= -db::Decimal::Scale)
        return x;   // the value carries no finer decimals
    if (digito < 0)
        return x.roundTo(-digito, db::Rounding::HalfEven);
    // The raw integer is the value times 10^4, so the multiple is scaled likewise. For digit 2 the
    // unit is 10^6: 12,350 is raw 123,500,000, which divides to 123.5, ties to the even 124 and
    // gives 12,400; 12,250 ties down to 12,200.
    const int exponente = digito + db::Decimal::Scale;
    // From 10^20 on, half the unit is 5×10^19, beyond the 9.22×10^18 an int64_t reaches, so the
    // result is 0 without dividing.
    if (exponente >= 20)
        return {};   // every four-decimal value is below half of such a multiple
    // Exponent 19 is the one case where the unit itself exceeds int64_t: 10^18 is multiplied by 10
    // in 128 bits.
    const __int128 unidad = potencia10(exponente > 18 ? 18 : exponente) * __int128(exponente > 18 ? 10 : 1);
    const __int128 resultado = __int128(db::divideHalfEven(x.raw(), unidad)) * unidad;
    // Rounding up can leave the range even though the input fitted: raw 6×10^18 with exponent 19
    // becomes 10^19. The test must come before the narrowing cast below.
    if (resultado > INT64_MAX || resultado < INT64_MIN)
        throw std::overflow_error("el valor redondeado no cabe en un monto");
    return db::Decimal::fromRaw(int64_t(resultado));
}

// With factor 1, 1,230 doubles to 2,460, rounds to 2,500 and halves to 1,250. The tie 1,225
// doubles to 2,450, goes to the even 2,400 and ends as 1,200. A zero factor means that none is to
// be applied.
db::Decimal TfdmArt::redondeo_a_cincuenta(const db::Decimal &precio, const db::Decimal &factor)
{
    // The product with the factor keeps this helper's own rule, ties to even (doubling and halving
    // a multiple of 100 are exact).
    const db::Decimal doble = factor.isZero() ? db::Decimal(2) * precio
                                              : (db::Decimal(2) * precio).multiply(factor, db::Rounding::HalfEven);
    return redondeo_digito(doble, 2) / db::Decimal(2);
}

// --- taxes ---------------------------------------------------------------------------------------

void TfdmArt::imptos_articulo(const QString &codigo, db::Decimal &iva, db::Decimal &consumo)
{
    const db::Row r = primera(kImpuestos, {codigo});
    // Both outputs are always overwritten: an item without a row leaves 0 and 0, not the caller's
    // earlier figures.
    iva = r.isEmpty() ? db::Decimal() : decimal(r.value(0));
    consumo = r.isEmpty() ? db::Decimal() : decimal(r.value(1));
}

// Exempt only when the item's family and the document's prefix are both marked "S". The prefix is
// looked up only after the family has passed, which saves a statement for other items.
bool TfdmArt::exento_dec1818(const QString &codigo, int tipo, const QString &prefijo)
{
    const db::Row familia = primera(QStringLiteral("select fain_dec1818 from articulo a, familia_inventario f "
                                                   "where a.fain_cod = f.fain_cod and arti_cod = ?"),
                                    {codigo});
    if (familia.text(0) != QLatin1String("S"))
        return false;
    return primera(QStringLiteral("select pref_dec1818 from prefijos where tido_cod = ? and pref_pre = ?"),
                   {tipo, prefijo})
               .text(0) == QLatin1String("S");
}

void TfdmArt::imptos_articulov(const QString &codigo, db::Decimal &iva, db::Decimal &consumo, int tipo,
                               const QString &prefijo)
{
    // The normal taxes are read first because the exemption then replaces both of them,
    // consumption tax included.
    imptos_articulo(codigo, iva, consumo);
    if (exento_dec1818(codigo, tipo, prefijo)) {
        iva = 0;
        consumo = 0;
    }
}

void TfdmArt::imptos_articuloimp(const QString &codigo, db::Decimal &iva, db::Decimal &consumo, db::Decimal &arancel)
{
    const db::Row r = primera(QStringLiteral("select taiv_porc, arti_consumo, arti_porcaran from articulo a, tarifa_iva t "
                                             "where a.taiv_cod = t.taiv_cod and arti_cod = ?"),
                              {codigo});
    iva = r.isEmpty() ? db::Decimal() : decimal(r.value(0));
    consumo = r.isEmpty() ? db::Decimal() : decimal(r.value(1));
    arancel = r.isEmpty() ? db::Decimal() : decimal(r.value(2));
}

// --- costs ---------------------------------------------------------------------------------------

db::Decimal TfdmArt::ultimo_costo(const QString &codigo, const QString &unidad, const QDate &fecha)
{
    // Without a code or a unit the cost is 0 and the database is not asked.
    if (codigo.isEmpty() || unidad.isEmpty())
        return 0;
    return decimal(primera(QStringLiteral("SELECT * FROM ULTIMO_COSTO(?, ?, ?)"), {codigo, fechaParametroPrecio(fecha), unidad})
                       .value(QStringLiteral("UCOSTO")));
}

db::Decimal TfdmArt::costo_promedio(const QString &codigo, const QString &unidad, const QDate &fecha)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return 0;
    return decimal(primera(QStringLiteral("SELECT * FROM COSTO_PROMEDIO_UNIDAD(?, ?, ?)"),
                           {codigo, fechaParametroPrecio(fecha), unidad})
                       .value(QStringLiteral("COSTO")));
}

// The cost returned is for one unit, while the profit is for the whole line, so price and quantity
// must be in `unidad`. With average cost 1,000, VAT 19, price 1,500 and quantity 3, "S" gives a
// cost of 1,190 and a profit of 310 × 3 = 930.
void TfdmArt::utilidad_doc(const QString &codigo, const QString &unidad, const QDate &fecha,
                           const db::Decimal &cantidad, const db::Decimal &precio, db::Decimal &costo,
                           db::Decimal &utilidad, const QString &iva_incluido)
{
    db::Decimal c = costo_promedio(codigo, unidad, fecha);
    if (iva_incluido == QLatin1String("S")) {
        db::Decimal iva, consumo;
        // Only the VAT enters the cost; the consumption tax comes with the same call and is
        // dropped.
        imptos_articulo(codigo, iva, consumo);
        c = c * (db::Decimal(1) + iva / db::Decimal(100));
    }
    costo = c;
    utilidad = (precio - c) * cantidad;
}

// --- price lists ---------------------------------------------------------------------------------

int TfdmArt::lista_listas(const QString &codigo, const QString &bandera, const QDate &fecha, QStringList &lista)
{
    // The caller's list is emptied first, so finding no price list leaves it empty and the answer
    // is 0.
    lista.clear();
    const QList<db::Row> listas =
        filas(QStringLiteral("select * from listas_articulo(?, ?, 0, ?, ?, ?) order by codlista"),
              {codigo, fechaParametroPrecio(fecha), bandera, db::Clock::now().time(), fdm ? fdm->agencia_usuario : 0});
    for (const db::Row &r : listas)
        lista << r.text(QStringLiteral("NOMLISTA"));
    // Names and code come from the same ordered rows, so the code returned belongs to the first
    // name in `lista`, the one with the lowest CODLISTA.
    return listas.isEmpty() ? 0 : listas.first().value(QStringLiteral("CODLISTA")).toInt();
}

// --- prices --------------------------------------------------------------------------------------

// The price of one unit from a price row: the divisor, the discounts of the point of sale, the unit's
// price factor and the row's rounding.
db::Decimal TfdmArt::precio_fila(const QString &codigo, const QString &unidad, const db::Row &fila, int redondeo,
                                 db::Decimal &consumo, const db::Decimal &divisor, bool con_descuentos)
{
    db::Decimal p = decimal(fila.value(QStringLiteral("PRAR_FIJO")));
    const QVariant consumoFila = fila.value(QStringLiteral("PRAR_CONSUMO"));
    // In this mode the divisor is ignored. The two discounts apply one after the other, not added:
    // 10,000 with 10 and 5 becomes 9,000 and then 8,550.
    if (con_descuentos) {
        const db::Decimal dto1 = decimal(fila.value(QStringLiteral("PRAR_DTO1")));
        const db::Decimal dto2 = decimal(fila.value(QStringLiteral("PRAR_DTO2")));
        p = p * (db::Decimal(1) - dto1 / db::Decimal(100));
        p = p * (db::Decimal(1) - dto2 / db::Decimal(100));
        // When the row has no consumption tax, here and in the branches below, `consumo` keeps
        // what the caller passed in.
        if (conValor(consumoFila))
            consumo = decimal(consumoFila);
    } else if (divisor == db::Decimal(1) || divisor.isZero()) {
        if (conValor(consumoFila))
            consumo = decimal(consumoFila);
    } else {
        // Price and consumption tax are divided alike. A zero divisor was caught by the branch
        // above, so no division by zero can occur here.
        if (conValor(consumoFila))
            consumo = decimal(consumoFila) / divisor;
        p = p / divisor;
    }
    // The unit's factor is applied before the rounding, so the rounded figure is the final price
    // of the unit and not of its base. Without a row the price stays unscaled.
    const db::Row f = primera(QStringLiteral("select * from FACTOR_UNIDAD_PRE(?, ?)"), {codigo, unidad});
    const bool hayFactor = !f.isEmpty();
    const db::Decimal factor = hayFactor ? decimal(f.value(QStringLiteral("FACTOR"))) : db::Decimal();
    // Rounding code 5 selects multiples of 50 and is not a power of ten. Other codes are the digit
    // of redondeo_digito: 2 gives hundreds, and 0, also what a null column reads as, gives whole
    // units.
    if (redondeo == 5)
        return redondeo_a_cincuenta(p, factor);
    return redondeo_digito(hayFactor ? p * factor : p, redondeo);
}

// Tries the quantity tier first when it is configured, and falls back to the row of the requested
// list. A missing code or unit, or an item not on that list, answers 0 and leaves `consumo`
// untouched.
db::Decimal TfdmArt::precio_articulo(const QString &codigo, const QString &unidad, int lista, db::Decimal &consumo,
                                     const db::Decimal &cantidad, int punto_venta, const db::Decimal &divisor)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return 0;
    if (configuracion(kFacturacion, QStringLiteral("DOCUMENTOS"), QStringLiteral("TRAER PRECIO MINIMO SEGUN CANTIDAD")) ==
        QLatin1String("SI")) {
        const int fija = entero(configuracion(kFacturacion, QStringLiteral("DOCUMENTOS"),
                                              QStringLiteral("LISTA DE PRECIOS FIJOS SIN TENER EN CUENTA LA CANTIDAD")));
        // One list can be kept out of the tiers, so its prices hold whatever the quantity; 0 means
        // that no list is.
        if (fija == 0 || fija != lista) {
            const db::Row f = primera(QStringLiteral("select * from FACTOR_UNIDAD_CANT(?, ?)"), {codigo, unidad});
            const db::Decimal factor = f.isEmpty() ? db::Decimal(1) : decimal(f.value(QStringLiteral("FACTOR")));
            // Tier minimums are compared with the quantity times the unit's factor: 3 units with
            // factor 12 ask for the tiers up to 36. A missing factor counts as 1.
            const db::Decimal base = cantidad * factor;
            const int sucursal = fdm ? fdm->agencia_usuario : 0;
            // A user with a branch gets the lists of that branch. Branch 0, or no main data
            // module, decides by the point of sale.
            const db::Row escala = sucursal != 0 ? primera(kEscalaSucursal, {codigo, decimalParametroPrecio(base), sucursal})
                                                 : primera(kEscalaPunto, {codigo, decimalParametroPrecio(base), punto_venta});
            // An aggregate query answers one row even when nothing matched, with nulls in it. The
            // null price, not an empty result, is what tells that no tier applies and sends
            // control on to the list.
            if (!escala.isEmpty() && !escala.value(QStringLiteral("PRAR_FIJO")).isNull())
                return precio_fila(codigo, unidad, escala, escala.value(QStringLiteral("PRAR_REDON")).toInt(), consumo,
                                   divisor, false);
        }
    }
    const db::Row fila = primera(kPrecioLista, {codigo, lista});
    if (fila.isEmpty())
        return 0;
    const db::Decimal precio =
        precio_fila(codigo, unidad, fila, fila.value(QStringLiteral("PRAR_REDON")).toInt(), consumo, divisor, false);
    // A list row without consumption tax takes the item's own, from arti_consumo.
    if (conValor(fila.value(QStringLiteral("PRAR_CONSUMO"))))
        consumo = decimal(fila.value(QStringLiteral("PRAR_CONSUMO")));
    else
        consumo = decimal(primera(kConsumoArticulo, {codigo}).value(QStringLiteral("PRAR_CONSUMO")));
    return precio;
}

db::Decimal TfdmArt::precio_articulo_pos(const QString &codigo, const QString &unidad, int lista, db::Decimal &consumo,
                                         const db::Decimal &cantidad, int punto_venta)
{
    if (codigo.isEmpty() || unidad.isEmpty())
        return 0;
    // The clock is read once, so weekday, hour and validity date agree even when the call runs
    // across midnight.
    const QDateTime ahora = db::Clock::now();
    const QDate hoy = ahora.date();
    const int sucursal = fdm ? fdm->agencia_usuario : 0;
    // The list of the hour replaces the one asked for.
    const int diaSemana = hoy.dayOfWeek() % 7 + 1;   // Sunday = 1
    QString sqlHora = QStringLiteral("select lipr_cod from lista_precios where lipr_diasem = ? "
                                     "and lipr_horaini <= ? and lipr_horafin >= ?");
    QVariantList paramsHora{diaSemana, ahora.time(), ahora.time()};
    // Clause and parameter are added together, since values are bound by position. Without a
    // branch, the lists of every branch compete.
    if (sucursal != 0) {
        sqlHora += QStringLiteral(" and ((SUCU_ID = ?) OR (SUCU_ID = 0))");
        paramsHora << sucursal;
    }
    // When several lists cover this hour, the order makes the lowest code win.
    sqlHora += QStringLiteral(" order by lipr_cod");
    const db::Row hora = primera(sqlHora, paramsHora);
    if (!hora.isEmpty())
        lista = hora.value(0).toInt();

    if (configuracion(kFacturacion, QStringLiteral("DOCUMENTOS"), QStringLiteral("TRAER PRECIO MINIMO SEGUN CANTIDAD")) ==
        QLatin1String("SI")) {
        const int fija = entero(configuracion(kFacturacion, QStringLiteral("DOCUMENTOS"),
                                              QStringLiteral("LISTA DE PRECIOS FIJOS SIN TENER EN CUENTA LA CANTIDAD")));
        // `lista` may already be the list of the hour, so that one, not the one the caller asked
        // for, is compared with the fixed-price list.
        if (fija == 0 || fija != lista) {
            const db::Row f = primera(QStringLiteral("select * from FACTOR_UNIDAD_CANT(?, ?)"), {codigo, unidad});
            const db::Decimal factor = f.isEmpty() ? db::Decimal(1) : decimal(f.value(QStringLiteral("FACTOR")));
            const db::Decimal base = cantidad * factor;
            // Unlike precio_articulo, only lists valid today take part. The two dates must stay at
            // the end, as kVigencia is appended last.
            const db::Row escala =
                sucursal != 0 ? primera(kEscalaSucursal + kVigencia, {codigo, decimalParametroPrecio(base), sucursal, hoy, hoy})
                              : primera(kEscalaPunto + kVigencia, {codigo, decimalParametroPrecio(base), punto_venta, hoy, hoy});
            // The sale here has no divisor, hence the 1, and the row's two discounts are taken off
            // the price.
            if (!escala.isEmpty() && !escala.value(QStringLiteral("PRAR_FIJO")).isNull())
                return precio_fila(codigo, unidad, escala, escala.value(QStringLiteral("PRAR_REDON")).toInt(), consumo,
                                   1, true);
        }
    }
    const db::Row fila = primera(kPrecioLista, {codigo, lista});
    if (fila.isEmpty())
        return 0;
    // Receives the consumption tax precio_fila would write, because the caller's `consumo` is
    // settled separately below.
    db::Decimal descartado;
    const db::Decimal precio =
        precio_fila(codigo, unidad, fila, fila.value(QStringLiteral("PRAR_REDON")).toInt(), descartado, 1, true);
    if (conValor(fila.value(QStringLiteral("PRAR_CONSUMO"))))
        consumo = decimal(fila.value(QStringLiteral("PRAR_CONSUMO")));
    else
        consumo = decimal(primera(kConsumoArticulo, {codigo}).value(QStringLiteral("PRAR_CONSUMO")));
    return precio;
}

// Builds the price from the item's own arti_precio instead of a price list. It serves both public
// variants, which differ only in whether the VAT percentage is dropped.
db::Decimal TfdmArt::precio_minimo_iva(const QString &codigo, const QString &unidad, const QString &iva,
                                       const db::Decimal &divisor, bool exento)
{
    // An unset or non-numeric rounding setting throws here, before anything is read about the
    // item.
    const int digito = entero(
        configuracion(kFacturacion, QStringLiteral("ARTICULOS"), QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS")));
    const db::Decimal factor = factor_unidad(codigo, unidad);
    const db::Row r = primera(QStringLiteral("SELECT taiv_porc, arti_consumo, arti_precio FROM articulo a, tarifa_iva t "
                                             "where a.taiv_cod = t.taiv_cod and arti_cod = ?"),
                              {codigo});
    // The exemption removes only the percentage; the consumption tax on the next line is still
    // read and can still be added.
    const db::Decimal porcentaje = exento || r.isEmpty() ? db::Decimal() : decimal(r.value(0));
    const db::Decimal consumo = r.isEmpty() ? db::Decimal() : decimal(r.value(1)) * factor;
    db::Decimal precio = r.isEmpty() ? db::Decimal() : decimal(r.value(2)) * factor;
    // Divides the price alone; the consumption tax added further down stays whole.
    if (divisor != db::Decimal(1) && !divisor.isZero())
        precio = precio / divisor;
    // Consumption tax is added after the VAT, so it is not taxed itself: 10,000 with VAT 19 gives
    // 11,900, and a tax of 500 makes it 12,400. With any value other than "S" neither is added.
    if (iva == QLatin1String("S")) {
        precio = precio * (db::Decimal(1) + porcentaje / db::Decimal(100));
        if (configuracion(kFacturacion, QStringLiteral("ARTICULOS"),
                          QStringLiteral("IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA")) ==
            QLatin1String("SI"))
            precio = precio + consumo;
    }
    // Factor 0 tells the helper to apply none, as the unit's factor is already in the price;
    // passing it again would count it twice.
    if (digito == 5)
        return redondeo_a_cincuenta(precio, 0);
    return redondeo_digito(precio, digito);
}

db::Decimal TfdmArt::precio_minimo(const QString &codigo, const QString &unidad, const QString &iva,
                                   const db::Decimal &divisor)
{
    return precio_minimo_iva(codigo, unidad, iva, divisor, false);
}

db::Decimal TfdmArt::precio_minimov(const QString &codigo, const QString &unidad, const QString &iva,
                                    const db::Decimal &divisor, int tipo, const QString &prefijo)
{
    // The exemption depends on the document's type and prefix as well as on the item, so it is
    // resolved here and handed over as a flag.
    return precio_minimo_iva(codigo, unidad, iva, divisor, exento_dec1818(codigo, tipo, prefijo));
}

db::Decimal TfdmArt::descuento_articulo(const QString &codigo)
{
    const db::Row r = primera(QStringLiteral("select arti_dtomax from articulo a where arti_cod = ?"), {codigo});
    const db::Decimal maximo = r.isEmpty() ? db::Decimal() : decimal(r.value(0));
    // A maximum of 0 stands for no limit set and becomes 100 percent. An item that is not found
    // gets 100 as well, so this answer does not prove that the item exists.
    return maximo.isZero() ? db::Decimal(100) : maximo;
}
