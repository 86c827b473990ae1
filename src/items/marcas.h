#pragma once

// TFMarcas ("Definición de Fabricantes/marcas"): the brands and each brand's sub-brands, in two linked
// grids written in one save that keeps what succeeds. A double click on a brand's supplier opens the
// supplier search to pick one; the NIT picked goes into the brand the cursor stands on when the
// screen is active again. A brand the database refuses to delete (items point to it) keeps its
// sub-brands: nothing of that save is written. Once saved without a failure, the brands and sub-brands changed today are
// copied to the other company databases when items are replicated at once.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace catalogos {
class PruebaBorrados;
}

class TFMarcas : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit TFMarcas(QWidget *parent = nullptr);
    ~TFMarcas() override;

    // F2: the failed rows (0 and the screen closes when everything was written).
    int grabe_marcas();
    bool functionKey(int key) override;
    // The double click on the supplier column.
    void busque_proveedor();
    // The screen active again: the supplier picked meanwhile goes into the current brand.
    void activar();

    db::ClientDataSet *CMarcas = nullptr, *CSubmarcas = nullptr;
    ui::DataGrid *DgMarcas = nullptr, *DgSubmarcas = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

private:
    catalogos::PruebaBorrados *borrados_ = nullptr;
};
