#pragma once

// Tfbajaactivo ("Baja de activo"): the disposal of the asset the register hands over in
// Tfdmcnt::activo_seleccionado (shown with its description): a header like a run's (day of the
// working period, voucher type and prefix, concept, reference). F2 saves it and the database retires
// the asset and posts what value it had left (docs/depreciacion.md); the screen then closes. A save
// the database refuses (no asset, an asset already retired, an account missing) is reported and the
// screen stays open.

#include "accounting/encabezadodep.h"

class Tfbajaactivo : public TEncabezadoDepreciacion {
    Q_OBJECT

public:
    explicit Tfbajaactivo(QWidget *parent = nullptr);
    ~Tfbajaactivo() override;

    static constexpr int Ancho = 560, Alto = 177;

    const QString &activo() const { return activo_; }
    void grabe() override;   // F2

    QLineEdit *EdActivo = nullptr, *EdDescripcion = nullptr;

private:
    QString activo_;
};
