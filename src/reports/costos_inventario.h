#pragma once

// The computed columns of the inventory cost report ("Costo inventario"), worked out row by row as the
// screen reads the rows of EXISTENCIAS_DESDE_HASTA: the cost at the last purchase cost, with taxes,
// the quantity valued with the reserved goods taken off, and the value of the stock with and without
// the consumption tax. A pure computation: the screen hands in a row's columns and its options and
// stores what comes back.
//
// Arithmetic: every step in fixed point with four decimals, each product and quotient rounded to four
// decimals with halves to the even neighbour; each result is then stored in its column with the
// column's decimals (COSTO, COSTOTOT, CostoFis and Costosin two, Exist four), rounded half away from
// zero as every value the program keeps, and later steps read the stored value.

#include "platform/db/decimal.h"

#include <QString>

namespace reportes {

// What a row of EXISTENCIAS_DESDE_HASTA brings that the computation reads.
struct FilaCosto {
    db::Decimal cant;       // CANT: stock on hand at the cut-off
    db::Decimal costo;      // COSTO: the procedure's unit cost (with taxes when asked for them)
    db::Decimal costotot;   // COSTOTOT: the procedure's total cost
    db::Decimal ultcosto;   // ULTCOSTO: last purchase cost
    db::Decimal reservado;  // RESERVADO: quantity reserved
    db::Decimal consumo;    // CONSUMO: consumption tax of a unit
    db::Decimal iva;        // IVA: VAT percentage
};

// The screen's choices that change the figures.
struct OpcionesCosto {
    bool ultimo_costo = false;         // "Artículos a último costo"
    bool sumar_impuestos = false;      // "Sumar impuestos"
    bool descontar_reservada = false;  // "Descontar mcia reservada"
    bool niif = false;                 // "Costos NIIF": the procedure's costs are the NIIF book's
};

// What the row shows: COSTO and COSTOTOT (the procedure's, or recomputed from the last cost) and the
// three computed columns.
struct CostosFila {
    db::Decimal costo;     // COSTO, two decimals
    db::Decimal costotot;  // COSTOTOT, two decimals
    db::Decimal exist;     // Exist: the quantity valued, four decimals
    db::Decimal costoFis;  // CostoFis: the value of the stock with the consumption tax, two decimals
    db::Decimal costosin;  // Costosin: the value of the stock without it, two decimals
};

// The row's figures with the options chosen:
//  1. "Artículos a último costo": COSTO is the last cost and COSTOTOT the quantity times it; with
//     "Sumar impuestos" too, COSTO gets the VAT and then the consumption tax of a unit, and COSTOTOT the
//     VAT of the total (that VAT rounded to cents by itself), not the consumption tax.
//  2. Exist: CANT, less RESERVADO with "Descontar mcia reservada" (CANT itself stays as it is).
//  3. CostoFis := COSTO x Exist; Costosin := CostoFis.
//  4. Without "Sumar impuestos": CostoFis := Costosin + CONSUMO (the row's consumption tax, once).
// Without "Artículos a último costo" COSTO and COSTOTOT are the procedure's, kept with two decimals.
CostosFila costos_fila(const FilaCosto &fila, const OpcionesCosto &opciones);

// The arguments of EXISTENCIAS_DESDE_HASTA that the options decide, each "S" or "N": RESERVA (13),
// IMPUESTOS (15) and NIIF (17).
struct ArgumentosCosto {
    QString reserva, impuestos, niif;
};
ArgumentosCosto argumentos_costo(const OpcionesCosto &opciones);

}  // namespace reportes
