#pragma once

// Tfdescuentos ("Descuentos clientes"): the customer discount schemes (DESCUENTOS) in one grid: a
// general percentage for a range of item codes, to which the discounts of the item's group and
// sub-brand and of the customer's zone and channel are added where flagged. A customer points to a
// scheme by its code (CLIE_DSCTO). F2 applies every change, keeping the rows the database takes; the
// screen stays open while a row was refused.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tfdescuentos : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfdescuentos(QWidget *parent = nullptr);
    ~Tfdescuentos() override;

    db::ClientDataSet *CDescuentos = nullptr;
    ui::DataGrid *DgDescuentos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
