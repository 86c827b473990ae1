#pragma once

// Tfcalculadep ("Cálculo depreciación"): registers a depreciation run of every asset due in the
// working period (docs/depreciacion.md). F2 asks the database for the units-of-production assets due
// (ULTIMA_DEPRECIACION_UNIDADES): with none the run is saved at once; otherwise the units panel lists
// them, numbered 1, 2, ..., with their last run and units left, and the user types the units or hours
// each produced ("Continuar" saves; a row typed with 0 units is refused with its message, a row left
// untouched depreciates nothing this month). A saved run closes the screen; a refused one leaves it
// open with everything typed.

#include "accounting/encabezadodep.h"

class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfcalculadep : public TEncabezadoDepreciacion {
    Q_OBJECT

public:
    explicit Tfcalculadep(QWidget *parent = nullptr);
    ~Tfcalculadep() override;

    static constexpr int Ancho = 560, Alto = 250;

    void grabe() override;   // F2
    void continuar();        // "Continuar" of the units panel

    QWidget *PnUnidades = nullptr;
    ui::DataGrid *DgUnidades = nullptr;
    db::ClientDataSet *CUnidades = nullptr;
    QPushButton *BtContinuar = nullptr;

private:
    void muestre_unidades(const QList<depreciacion::Pendiente> &pendientes);
    bool cargando_ = false;
};
