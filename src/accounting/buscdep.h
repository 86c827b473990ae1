#pragma once

// Tfbuscdep ("Depreciaciones"): the depreciation runs and disposals, newest voucher first, filtered
// by concept (anywhere in it) and from a date ("YYYYMMDD", compared as text). F5 starts a new run
// (Tfcalculadep), F4 opens the voucher of the row in the voucher editor, F3 deletes the row with its
// voucher after asking (CONTABILIDAD 30, the right that saves vouchers), Esc closes, Shift+F12 goes
// to "Concepto:". Every activation reads the list again.

#include "platform/ui/screenbase.h"

class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfbuscdep : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfbuscdep(QWidget *parent = nullptr);
    ~Tfbuscdep() override;

    static constexpr int Ancho = 715, Alto = 278;

    void busque();        // "Buscar"
    void nueva();         // F5
    void comprobante();   // F4
    void borre();         // F3

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

    QLineEdit *EdConcepto = nullptr, *EdFecha = nullptr;
    QPushButton *BtBuscar = nullptr, *BtNuevo = nullptr, *BtComprobante = nullptr, *BtBorrar = nullptr, *BtSalir = nullptr;
    ui::DataGrid *DgDepreciaciones = nullptr;
    db::ClientDataSet *QDepreciacion = nullptr;
};
