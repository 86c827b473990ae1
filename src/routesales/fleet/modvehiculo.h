#pragma once

// Tfmodvehiculo ("Modificar vehículo"): the vehicle whose plate the opener left in
// Tfdmter::vehiculo_seleccionado (taken), edited (FichaVehiculo); a plate of another vehicle is
// refused as it is typed. A save that reached the database closes the form; a refused one keeps it
// open with what was typed. Without such a vehicle: "Error. No se encontró el Vehículo." and the
// form closes.

#include "routesales/fleet/fichavehiculo.h"

class Tfmodvehiculo : public FichaVehiculo {
    Q_OBJECT

public:
    explicit Tfmodvehiculo(QWidget *parent = nullptr);
    ~Tfmodvehiculo() override;

    bool encontrado() const { return encontrado_; }

protected:
    void grabado() override;
    bool event(QEvent *evento) override;

private:
    bool encontrado_ = false;
    bool avisado_ = false;
};
