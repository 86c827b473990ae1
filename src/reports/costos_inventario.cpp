/*
 * Works out the cost columns of one report row from its figures and the options, and turns those
 * options into the S or N arguments of the procedure. Nothing is kept between rows.
 */
#include "reports/costos_inventario.h"

namespace reportes {

namespace {

using db::Decimal;
using db::Rounding;

const Decimal kCien(100);

// A step's product or quotient: four decimals, halves to the even neighbour.
Decimal por(Decimal a, Decimal b) { return a.multiply(b, Rounding::HalfEven); }
Decimal entre(Decimal a, Decimal b) { return a.divide(b, Rounding::HalfEven); }

// A value stored in a column of two decimals.
Decimal centavos(Decimal v) { return v.roundTo(2); }

QString sn(bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

CostosFila costos_fila(const FilaCosto &fila, const OpcionesCosto &opciones)
{
    CostosFila r;
    if (opciones.ultimo_costo) {
        r.costo = centavos(fila.ultcosto);
        r.costotot = centavos(por(fila.cant, fila.ultcosto));
        if (opciones.sumar_impuestos) {
            // With a last cost of 1000, VAT 19 and consumption tax 50: 1000 x 119 / 100 = 1190,
            // plus 50 is 1240.
            r.costo = centavos(entre(por(r.costo, kCien + fila.iva), kCien) + fila.consumo);
            // For 3 of those units the total is 3000 + 570 = 3570.
            r.costotot = centavos(r.costotot + centavos(entre(por(r.costotot, fila.iva), kCien)));
        }
    } else {
        r.costo = centavos(fila.costo);
        r.costotot = centavos(fila.costotot);
    }
    // Goes below zero when more is reserved than is on hand, and the stock value follows it.
    r.exist = opciones.descontar_reservada ? fila.cant - fila.reservado : fila.cant;
    r.costoFis = centavos(por(r.costo, r.exist));
    r.costosin = r.costoFis;
    if (!opciones.sumar_impuestos)
        r.costoFis = centavos(r.costosin + fila.consumo);
    return r;
}

ArgumentosCosto argumentos_costo(const OpcionesCosto &opciones)
{
    return {sn(opciones.descontar_reservada), sn(opciones.sumar_impuestos), sn(opciones.niif)};
}

}  // namespace reportes
