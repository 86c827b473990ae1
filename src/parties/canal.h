#pragma once

// Tfcanal ("Canales de venta"): the sales channels (CANAL) and, in the panel "Subcanal", the
// sub-channels of the current one (SUBCANAL), written in one save that keeps what succeeds and closes
// when nothing failed. The screen asks for CARTERA option 60 when it opens and closes when refused.
// A channel deleted with its sub-channels is tried before the save: when the database would refuse
// it (customers are classified in it) nothing is written and the screen stays open with the rows.

#include "shell/pantallamaestra.h"

class QGroupBox;
class QPushButton;

namespace catalogos {
class PruebaBorrados;
}

namespace db {
class ClientDataSet;
}

class Tfcanal : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfcanal(QWidget *parent = nullptr);
    ~Tfcanal() override;

    bool functionKey(int key) override;
    // F2: the failed rows (0 and the screen closes).
    int grabe_canales();
    bool permitido() const { return permitido_; }

    db::ClientDataSet *CCanal = nullptr, *CSubcanal = nullptr;
    ui::DataGrid *DgCanal = nullptr, *DgSubcanal = nullptr;
    QGroupBox *PnSubcanal = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    bool event(QEvent *evento) override;

private:
    catalogos::PruebaBorrados *borrados_ = nullptr;
    bool permitido_ = true;
};
