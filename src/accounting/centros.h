#pragma once

// Tfcentros ("Registro de centros de costo"): the cost-centre tree of the company, projects, their
// centres and the centres' sub-centres, edited in three grids and saved together; and the picker of
// a project-centre-sub-centre triple. F7 or a double click on a sub-centre hands its three codes back
// in Tfdmcnt (proyecto_seleccionado, centro_seleccionado, subcentro_seleccionado).

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfcentros : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfcentros(QWidget *parent = nullptr);
    ~Tfcentros() override;

    static constexpr int Ancho = 302;
    static constexpr int Alto = 500;

    void seleccione();   // F7, double click on a sub-centre
    bool functionKey(int key) override;

    ui::DataGrid *DgProyectos = nullptr;
    ui::DataGrid *DgCentros = nullptr;
    ui::DataGrid *DgSubcentros = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSeleccionar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *CProyectos = nullptr;
    db::ClientDataSet *CCentros = nullptr;
    db::ClientDataSet *CSubcentros = nullptr;

private:
    void grabe_con_acceso();
    bool seleccion_modal_ = false;
};
