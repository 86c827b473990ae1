#pragma once

// Tfvehimarca ("Vehículo marcas"): the vehicle makes (VEHICULO_MARCA), a catalogue of the vehicle form (flota::CatalogoFlota).

#include "routesales/fleet/flota_comun.h"

class Tfvehimarca : public flota::CatalogoFlota {
    Q_OBJECT

public:
    explicit Tfvehimarca(QWidget *parent = nullptr);
    ~Tfvehimarca() override;
};
