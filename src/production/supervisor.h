#pragma once

// Tfsupervisor ("Supervisores"): the supervisors named in the headers of product entries, material
// exits and material returns (SUPERVISOR), kept in one grid with its navigator. "F2: Grabar" tries
// every row (those the database refuses are reported and stay in the grid) and closes only when all
// were stored; a new row left without its code is dropped without a word; "Esc: Cancelar" discards
// what was not saved. docs/produccion.md, "Supervisors and quality".

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

class Tfsupervisor : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfsupervisor(QWidget *parent = nullptr);
    ~Tfsupervisor() override;

    static constexpr int Ancho = 292, Alto = 350;

    ui::DataGrid *DgSupervisor = nullptr;
    ui::DataNavigator *NvSupervisor = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *CSupervisor = nullptr;
};
