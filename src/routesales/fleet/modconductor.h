#pragma once

// Tfmodconductor ("Modificar conductor"): the driver whose NIT the opener left in Tfdmter::nit_consulta
// (taken), edited (FichaConductor); the NIT is not typed. Saving needs TRANSPORTE 0 (the button is
// disabled without it) and closes the form once the database took the row. Without such a third
// party: "Error. No se encontró el tercero." and the form closes.

#include "routesales/fleet/fichaconductor.h"

class Tfmodconductor : public FichaConductor {
    Q_OBJECT

public:
    explicit Tfmodconductor(QWidget *parent = nullptr);
    ~Tfmodconductor() override;

    bool encontrado() const { return encontrado_; }

protected:
    void grabado() override;
    bool event(QEvent *evento) override;

private:
    void activar();

    bool encontrado_ = false;
    bool avisado_ = false;
};
