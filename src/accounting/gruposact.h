#pragma once

// Tfgruposact ("Grupos de activos"): the groups of fixed assets with their lives in the local and
// NIIF books, whether they depreciate and their depreciation method, and below them the sub-groups
// of the current group. Every change waits in the grids until F2, which writes groups and
// sub-groups in one step (the screen stays open with the changes when the database refuses any);
// Esc drops them and closes. "Selecciona" (or a double click) hands the current sub-group back in
// fdmcnt->grupo_activo_seleccionado / subgrupo_activo_seleccionado.

#include "shell/pantallamaestra.h"

class QPushButton;
class QSplitter;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

// The depreciation methods by their value in ACGR_TIPODEP, as the list shows them.
QList<ui::DataGrid::ListItem> metodos_depreciacion();

class Tfgruposact : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfgruposact(QWidget *parent = nullptr);
    ~Tfgruposact() override;

    void seleccione();   // "Selecciona", a double click
    bool functionKey(int key) override;

    db::ClientDataSet *CGrupos = nullptr, *CSubgrupos = nullptr;
    ui::DataGrid *DgGrupos = nullptr, *DgSubgrupos = nullptr;
    ui::DataNavigator *NvGrupos = nullptr, *NvSubgrupos = nullptr;
    QSplitter *SpGrupos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSalir = nullptr, *BtSeleccionar = nullptr;

    static constexpr int Ancho = 415;
    static constexpr int Alto = 415;

private:
    bool seleccion_modal_ = false;
};
