#pragma once

// Tfpremios ("Plan de premios"): the prizes a customer can redeem points for (PUNTOS_PREMIOS): code,
// name, the points a prize costs (0: the points are typed at redemption) and whether it is offered
// (only active prizes are; a new prize starts active). The column PTPR_INVEN travels with its row
// and is not shown. The family's rules are in rejillapuntos.h.

#include "routesales/loyalty/rejillapuntos.h"

class Tfpremios : public TRejillaPuntos {
    Q_OBJECT

public:
    explicit Tfpremios(QWidget *parent = nullptr);
    ~Tfpremios() override;

    static const puntos::DefinicionRejilla kDefinicion;
};
