#pragma once

// Tfpreginterfaz ("Interfaz contable"): the choice among the accounting interfaces defined for one
// document type and prefix. Its grid shows the candidate list of the data module that asked
// (`NOMBRE`, "Interfaz a aplicar"); F2, Enter, a double click or "F2:Grabar" accept the current row
// (modal result 1), Esc or "Esc:Cancelar" refuse it (2).

#include "platform/ui/screenbase.h"

class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfpreginterfaz : public ui::DialogBase {
    Q_OBJECT

public:
    explicit Tfpreginterfaz(QWidget *parent = nullptr);
    ~Tfpreginterfaz() override;

    // Binds the grid to the candidate list (fields ID and NOMBRE).
    void asigne_interfaces(db::ClientDataSet *interfaces);

    bool functionKey(int key) override;
    void leave() override;

    ui::DataGrid *GrInterfaces = nullptr;
    QPushButton *BtGrabar = nullptr;
    QPushButton *BtCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
