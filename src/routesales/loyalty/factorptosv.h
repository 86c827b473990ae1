#pragma once

// Tffactorptosv ("Factores puntos vendedor"): the point factors by code (COMISIONES_PUNTOS): a code of
// two characters, the seller's factor and the customer's factor, four decimals each. The sellers'
// points screen opens it; like the customers' twins it asks FACTURACION option 13, and a save the
// database refuses keeps it open with the rows as typed. The family's rules are in rejillapuntos.h.

#include "routesales/loyalty/rejillapuntos.h"

class Tffactorptosv : public TRejillaPuntos {
    Q_OBJECT

public:
    explicit Tffactorptosv(QWidget *parent = nullptr);
    ~Tffactorptosv() override;

    static const puntos::DefinicionRejilla kDefinicion;
};
