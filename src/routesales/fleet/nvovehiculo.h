#pragma once

// Tfnvovehiculo ("Nuevo vehículo"): a new vehicle (FichaVehiculo), active from its creation. After a
// save the form is ready for the next one, the cursor on the plate.

#include "routesales/fleet/fichavehiculo.h"

class Tfnvovehiculo : public FichaVehiculo {
    Q_OBJECT

public:
    explicit Tfnvovehiculo(QWidget *parent = nullptr);
    ~Tfnvovehiculo() override;

protected:
    void grabado() override;

private:
    void nueva_fila();
};
