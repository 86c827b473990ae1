#pragma once

// Tfvehicarroc ("Carrocería vehículos"): the vehicle body types (VEHICULO_CARROCERIA), a catalogue of the vehicle form (flota::CatalogoFlota).

#include "routesales/fleet/flota_comun.h"

class Tfvehicarroc : public flota::CatalogoFlota {
    Q_OBJECT

public:
    explicit Tfvehicarroc(QWidget *parent = nullptr);
    ~Tfvehicarroc() override;
};
