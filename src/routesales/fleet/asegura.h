#pragma once

// Tfasegura ("Aseguradoras "): the insurers of the vehicles' compulsory insurance (ASEGURADORA), a catalogue of the vehicle form (flota::CatalogoFlota).

#include "routesales/fleet/flota_comun.h"

class Tfasegura : public flota::CatalogoFlota {
    Q_OBJECT

public:
    explicit Tfasegura(QWidget *parent = nullptr);
    ~Tfasegura() override;
};
