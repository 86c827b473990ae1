#pragma once

// Tftipovehi ("Tipos vehículo"): the vehicle types (TIPO_VEHICULO), a catalogue of the vehicle form (flota::CatalogoFlota).

#include "routesales/fleet/flota_comun.h"

class Tftipovehi : public flota::CatalogoFlota {
    Q_OBJECT

public:
    explicit Tftipovehi(QWidget *parent = nullptr);
    ~Tftipovehi() override;
};
