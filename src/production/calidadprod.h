#pragma once

// Tfcalidadprod ("Parámetros de calidad productos"): the quality parameters measured on a product
// (PRODUCCION_CALIDAD_ITEMS), kept in one grid with its navigator. Each parameter names its item
// ("Artículo", a code or bar code of an item that exists, shown with its name): the documents of that
// item offer it. The item family and group are picked from their lists, the groups those of the row's
// family. A new row left without its code is dropped without a word. "F2: Grabar" stores every change in one step and closes; a save the database refuses is
// reported and leaves the grid open with the rows as typed. "Esc: Cancelar" discards what was not
// saved. Opened from the production menu. docs/produccion.md, "Supervisors and quality".

#include "shell/pantallamaestra.h"

#include <QVariant>

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

class Tfcalidadprod : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfcalidadprod(QWidget *parent = nullptr);
    ~Tfcalidadprod() override;

    static constexpr int Ancho = 587, Alto = 282;

    ui::DataGrid *DgCalidad = nullptr;
    ui::DataNavigator *NvCalidad = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    db::ClientDataSet *CCalidad = nullptr;

private:
    // The item typed in the "Artículo" cell: empty, or an item that exists (its code kept, its name
    // shown). False keeps the cell as it was.
    bool valide_articulo(QVariant &valor);
    // The groups of the current row's family offered by the "Grupo" cell.
    void llene_grupos();
    // A family changed on the current row: a group of another family goes.
    void familia_cambiada();
};
