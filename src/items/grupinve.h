#pragma once

// TFGrupinve ("Grupos de inventario"): the three levels that classify the items, families (2
// characters), their groups (3) and the groups' sub-groups (3), in three linked grids written in one
// save that keeps what succeeds. Families and groups carry the default accounts of their items in
// the local and the NIIF charts (checked as typed; "?" or a double click opens the chart's picker).
// A new family starts with the general accounts of the configuration that exist in the chart; a new
// group copies the nine local accounts of its family. Once saved without a failure, the whole tree
// is copied to the other company databases when items are replicated at once.
//
// A family or group the database refuses to delete (items are classified in it) keeps its groups and
// sub-groups: the deletions of the save are tried first, and when one is refused nothing is written
// and the screen stays open with the user's changes.

#include "shell/pantallamaestra.h"

#include <QStringList>

namespace catalogos {
class PruebaBorrados;
}

class QLabel;
class QPushButton;

namespace db {
class ClientDataSet;
}

class TFGrupinve : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit TFGrupinve(QWidget *parent = nullptr);
    ~TFGrupinve() override;

    // F2: the failed rows (0 and the screen closes when everything was written).
    int grabe_grupos();
    bool functionKey(int key) override;

    // The picture of the current group or sub-group from a file the user picks.
    void cargue_imagen(bool subgrupo);

    db::ClientDataSet *CFamilias = nullptr, *CGrupos = nullptr, *CSubgrupos = nullptr;
    ui::DataGrid *DgFamilias = nullptr, *DgGrupos = nullptr, *DgSubgrupos = nullptr;
    QLabel *ImGrupo = nullptr, *ImSubgrupo = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void muestre_imagen(bool subgrupo);

    catalogos::PruebaBorrados *borrados_familias_ = nullptr, *borrados_grupos_ = nullptr;
};
