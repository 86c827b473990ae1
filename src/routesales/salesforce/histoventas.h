#pragma once

// Tfhistoventas ("Histórico de ventas"): the sales of every branch in the months of the past
// (HISTORICO_VENTAS), kept in one grid with its navigator. F2 writes every change in one transaction
// and closes; a save the database refuses keeps the screen open with the rows. A row without "Venta
// mes" is dropped without a word. Opened from the sales budget.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tfhistoventas : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfhistoventas(QWidget *parent = nullptr);
    ~Tfhistoventas() override;

    db::ClientDataSet *CHistoventas = nullptr;
    ui::DataGrid *DgHistoventas = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
