#pragma once

// Tfalertas ("Alertas artículo"): dated messages about an item, which the item validation of every
// document shows while the document's date lies in their period. Each new alert takes the next number
// of the item and the user's code; F2 saves them all (option 0 of the running module), Esc drops them.
// An alert without message is dropped; one whose period ends before it starts is refused.

#include "items/subarticulo.h"

class Tfalertas : public SubpantallaArticulo {
    Q_OBJECT
public:
    explicit Tfalertas(QWidget *parent = nullptr);
    ~Tfalertas() override;

    db::ClientDataSet *CAlertas = nullptr;
    ui::DataGrid *DgAlertas = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    bool marca_sin_replicar() const override { return false; }

private:
    int ultimo_ = 0;
};
