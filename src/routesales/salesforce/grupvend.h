#pragma once

// Tfgrupvend ("Grupos vendedores"): the seller groups (GRUPO_VENDEDOR) a seller belongs to through
// VEND_GRUPO, with three grouping texts. A group added without code is dropped without a message. F2
// writes all or nothing and closes when nothing failed (a refusal leaves the rows as typed); Esc
// discards and closes.

#include "routesales/salesforce/maestrafuerza.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfgrupvend : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfgrupvend(QWidget *parent = nullptr);
    ~Tfgrupvend() override;

    db::ClientDataSet *CGrupvend = nullptr;
    ui::DataGrid *DgGrupvend = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
