#pragma once

// Tfbuscnotas ("Notas de clientes"): the notes about one customer, newest first, with new, modify and
// delete. The opener writes the NIT to Tfdmter::nit_consulta (taken and kept for the screen's life);
// with Tfdmter::notas_cartera set it lists only the receivables notes and leaves the flag for the
// next note screen, which takes it. The list is read again every time the screen is active.

#include "platform/ui/screenbase.h"

#include <QString>

class QPushButton;
class OrdenRejilla;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfbuscnotas : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscnotas(QWidget *parent = nullptr);
    ~Tfbuscnotas() override;

    QString nit() const { return nit_; }
    bool cargue();
    void nueva();       // F5
    void modifique();   // F4, Enter
    bool elimine();     // F3
    qint64 id_actual() const;

    bool functionKey(int key) override;

    ui::DataGrid *GrNotas = nullptr;
    OrdenRejilla *OrdenNotas = nullptr;
    db::ClientDataSet *CNotas = nullptr;
    QPushButton *BtNueva = nullptr, *BtModificar = nullptr, *BtEliminar = nullptr, *BtSalir = nullptr;

private:
    QString texto_actual(const char *campo) const;

    QString nit_;
    bool cartera_ = false;
};
