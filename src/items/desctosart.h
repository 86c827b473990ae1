#pragma once

// Tfdesctosart ("Descuentos artículos"): the timed item discounts (DESCUENTOS_PRECIOS) in one grid: a
// percentage for the items of a family, group, brand or item list, from a minimum base, with an
// optional base group, a weekday and an hour band. Opened by the price lists screen (F4 button). F2
// applies every change, keeping the rows the database takes; the screen stays open while a row was
// refused.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tfdesctosart : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfdesctosart(QWidget *parent = nullptr);
    ~Tfdesctosart() override;

    db::ClientDataSet *CDescuentos = nullptr;
    ui::DataGrid *DgDescuentos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
