#pragma once

// Tfsectores ("Sectores"): the sectors (SECTOR) with, in the panels "Subsector" and "Microsector",
// the sub-sectors of the current sector and the micro-sectors of the current sub-sector, written in
// one save that keeps what succeeds and closes when nothing failed. The screen asks for CARTERA
// option 60 when it opens and closes when refused. A sector or sub-sector deleted with its lower
// levels is tried before the save: when the database would refuse it (a customer's branch is placed
// in it) nothing is written and the screen stays open with the rows.

#include "shell/pantallamaestra.h"

class QGroupBox;
class QPushButton;

namespace catalogos {
class PruebaBorrados;
}

namespace db {
class ClientDataSet;
}

class Tfsectores : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfsectores(QWidget *parent = nullptr);
    ~Tfsectores() override;

    bool functionKey(int key) override;
    // F2: the failed rows (0 and the screen closes).
    int grabe_sectores();
    bool permitido() const { return permitido_; }

    db::ClientDataSet *CSector = nullptr, *CSubsector = nullptr, *CMicrosector = nullptr;
    ui::DataGrid *DgSector = nullptr, *DgSubsector = nullptr, *DgMicrosector = nullptr;
    QGroupBox *PnSubsector = nullptr, *PnMicrosector = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    bool event(QEvent *evento) override;

private:
    catalogos::PruebaBorrados *borrados_sectores_ = nullptr, *borrados_subsectores_ = nullptr;
    bool permitido_ = true;
};
