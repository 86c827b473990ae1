#pragma once

// Tfgruprov ("Grupos acreedores"): the supplier groups and the default accounts of each group, edited
// in one grid and saved all or nothing. The account cells are checked by the accounting area (a "?"
// is part of the code typed, not a search); a double click on one opens the account picker.
// Saving asks for the right to change suppliers; a save the database refuses keeps the screen open
// with the rows as typed.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tfgruprov : public TPantallaMaestra {
    Q_OBJECT
public:
    explicit Tfgruprov(QWidget *parent = nullptr);
    ~Tfgruprov() override;

    bool functionKey(int key) override;
    // F2: false when the user may not save or a row was refused.
    bool grabe_grupos();

    db::ClientDataSet *CGruposprv = nullptr;
    ui::DataGrid *DgGrupos = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
