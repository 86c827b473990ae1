#pragma once

// Tfnvoconductor ("Nuevo Conductor"): a new driver (FichaConductor), a third party of kind "J" at first,
// marked as driver and active, in the suggested city (CONTABILIDAD/TERCEROS "CODIGO DE CIUDAD A
// SUGERIR"). The form asks TRANSPORTE 0 when it opens and closes when refused.
//
// The NIT typed is looked up: a driver's is refused ("Conductor previamente registrado, ..."); another
// third party's asks "NIT ya registrado, marcar como conductor?", and yes marks that third party as a
// driver and closes the form without a new row; either way the box is emptied when the NIT stays
// taken. A NIT of no one gets its check digit. After a save the form is ready for the next driver.

#include "routesales/fleet/fichaconductor.h"

class Tfnvoconductor : public FichaConductor {
    Q_OBJECT

public:
    explicit Tfnvoconductor(QWidget *parent = nullptr);
    ~Tfnvoconductor() override;

    bool permitido() const { return permitido_; }

protected:
    void grabado() override;
    bool revise_antes_de_grabar() override;
    bool event(QEvent *evento) override;

private:
    void nueva_fila();
    void nit_digitado();
    void activar();

    QString ciudad_sugerida_;
    QString nit_revisado_;
    bool permitido_ = true;
    bool avisado_ = false;
    bool marcado_ = false;
};
