#pragma once

// Tfsalariovend ("Salarios vendedores"): the salary of the seller current in the sellers master
// (Tfdmter::vendedor_seleccionado, read, not cleared) by range of commission
// (VENDEDOR_COMISION_SALARIO). The rows added take the seller's code and the next range numbers
// (VCSA_ITEM) when they are written, under the seller's row lock. A row added with nothing typed is
// dropped without a message. F2 writes all or nothing and closes when nothing failed (a refusal leaves
// the rows as typed); Esc discards and closes. Opened from the zones of sellers.

#include "routesales/salesforce/maestrafuerza.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfsalariovend : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfsalariovend(QWidget *parent = nullptr);
    ~Tfsalariovend() override;

    int vendedor() const { return vendedor_; }

    db::ClientDataSet *CSalariovend = nullptr;
    ui::DataGrid *DgSalariovend = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

private:
    int vendedor_ = 0;
};
