#pragma once

// Tfvehilinea ("Linea vehículos"): the vehicle lines (VEHICULO_LINEA), a catalogue of the vehicle form (flota::CatalogoFlota).

#include "routesales/fleet/flota_comun.h"

class Tfvehilinea : public flota::CatalogoFlota {
    Q_OBJECT

public:
    explicit Tfvehilinea(QWidget *parent = nullptr);
    ~Tfvehilinea() override;
};
