#pragma once

// Tftiporela ("Tipos de relación"): the relations a customer's contact may have with the customer
// (CONTACTOS_RELACION), edited in one grid and saved all or nothing. A new row left without a code is
// dropped. A save the database refuses (a duplicate code, a relation contacts have) is reported and
// the screen stays open with the rows as typed; it closes when everything was written.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tftiporela : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tftiporela(QWidget *parent = nullptr);
    ~Tftiporela() override;

    db::ClientDataSet *CRelacion = nullptr;
    ui::DataGrid *DgRelacion = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
