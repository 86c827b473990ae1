#pragma once

// Tfcomicobro ("Comisiones cobros"): the collection commission percentage of one collector by range of
// days (COMISION_COBRO), the collector handed over by the collectors master in
// Tfdmter::cobrador_seleccionado (read, not cleared). The rows added take the collector's code and the
// next range numbers when they are written, under the collector's row lock. A row added with nothing
// typed is dropped without a message. F2 writes all or nothing and closes when nothing failed; a
// refused save leaves the screen open with the rows as typed. Esc discards and closes.

#include "routesales/salesforce/maestrafuerza.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfcomicobro : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfcomicobro(QWidget *parent = nullptr);
    ~Tfcomicobro() override;

    int cobrador() const { return cobrador_; }

    db::ClientDataSet *CComicobro = nullptr;
    ui::DataGrid *DgComicobro = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

private:
    int cobrador_ = 0;
};
