#pragma once

// The route sheet's figures that do not depend on its screen: the amounts of a returned or resold
// line, and the commission bases of a legalised sheet (docs/ruteo.md, "The legalisation").

#include "platform/db/decimal.h"

#include <QList>
#include <QPair>
#include <QString>

namespace ruteros {

// The amounts of a return or resale line from its quantity, unit price, discount %, VAT % and
// consumption tax. `iva_incluido`: the prefix's prices include VAT; `consumo_en_base`: the consumption
// tax lies inside the base of VAT; `redondear`: subtotal and VAT rounded to multiples of 10^`multiplo`
// (halves to even). Four decimals, halves to even.
struct MontosRutero {
    db::Decimal subtotal, iva, total, descuento_unitario;
};
MontosRutero montos_rutero(const db::Decimal &cantidad, const db::Decimal &precio, const db::Decimal &descuento,
                           const db::Decimal &iva, const db::Decimal &consumo, bool iva_incluido, bool consumo_en_base,
                           bool redondear, int multiplo);

// What the commission calculation reads of a sheet as it stands on the screen.
struct EntradaComision {
    struct Factura {
        int id = 0;
        db::Decimal valor, recibido, devuelto;
        QList<QPair<QString, db::Decimal>> devoluciones;   // item, total less VAT
    };
    QList<Factura> facturas;
    QList<QPair<QString, db::Decimal>> reventa;            // item, total less VAT (rows with a total)
    QList<QPair<int, db::Decimal>> otros;                  // invoice id, amount (rows with an amount)
    QString grupo_especial, grupo_excluido;                // S and X
    int rutero = 0;                                         // the stored sheet whose invoices are summed
};
struct ResultadoComision {
    db::Decimal base_general, base_grupo;                   // G, Gr
    db::Decimal devoluciones, devoluciones_grupo;           // D, Dg
    db::Decimal porcentaje_dev, porcentaje_dev_grupo;       // Pd, Pg
    bool hay_devoluciones = false;                          // some invoice has a returned value
};
// G, Gr, D, Dg, Pd and Pg of a sheet: the invoices' lines without VAT, by group, in the fraction
// collected (one grouped reading of the sheet's invoices, another of the other collections'), the
// resale whole, the returns by their items' group. Throws on a database error.
ResultadoComision calcule_comisiones(const EntradaComision &entrada);

}  // namespace ruteros
