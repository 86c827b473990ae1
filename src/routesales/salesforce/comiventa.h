#pragma once

// Tfcomiventa ("Comisiones ventas"): the sales commission percentage of one seller by range of
// amounts (COMISIONES), the seller handed over by the sellers master in Tfdmter::vendedor_seleccionado
// (read, not cleared). The rows added take the seller's code and the next range numbers when they are
// written (under the seller's row lock; 1, 2, 5 give 6), so "#" is empty until then. A row added with
// nothing typed is dropped without a message. F2 writes all or nothing and closes when nothing failed;
// a refused save leaves the screen open with the rows as typed. Esc discards and closes. The window is
// 350 x 188, wide enough for the four columns.

#include "routesales/salesforce/maestrafuerza.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfcomiventa : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfcomiventa(QWidget *parent = nullptr);
    ~Tfcomiventa() override;

    int vendedor() const { return vendedor_; }

    db::ClientDataSet *CComiventa = nullptr;
    ui::DataGrid *DgComiventa = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

private:
    int vendedor_ = 0;
};
