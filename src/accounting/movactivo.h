#pragma once

// Tfmovactivo ("Movimiento por activo"): the accounting vouchers that touched one fixed asset
// (COMPROBANTES_ACTIVO: lines on asset accounts that name it, its value rows, the depreciation runs
// that depreciated it and its disposals), in date order. Enter, F8 or a double click opens the
// current row's voucher in the voucher editor (Tfedtmovimien, through Tfdmcnt::id_comprobante); F4 is
// the button's caption only. The asset comes in Tfdmcnt::activo_seleccionado, which the screen reads
// and leaves set. The list is read again on every activation, so a voucher corrected in the editor
// shows its changes on return.

#include "platform/ui/screenbase.h"

#include <QString>

class EnlaceBusqueda;
class OrdenRejilla;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfmovactivo : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfmovactivo(QWidget *parent = nullptr);
    ~Tfmovactivo() override;

    // The vouchers read again, on the one that was current when it is still listed.
    void recargue();
    // The current row's voucher opened in the voucher editor; false when there is none.
    bool consulte();
    // The voucher id (ENCO_CONSEC) of the current row; 0 when none.
    int comprobante_actual() const;

    const QString &activo() const { return activo_; }

    bool functionKey(int key) override;

    QLineEdit *EdActivo = nullptr, *EdDescripcion = nullptr;
    ui::DataGrid *DgComprobantes = nullptr;
    OrdenRejilla *OrdenComprobantes = nullptr;
    db::ClientDataSet *QComprobantes = nullptr;
    QPushButton *BtConsultar = nullptr, *BtSalir = nullptr;

private:
    QString activo_;
    EnlaceBusqueda *enlace_ = nullptr;
};
