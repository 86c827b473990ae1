#pragma once

// Tflistalotes ("Lotes"): the lots of one item in one warehouse with their balance and expiry date.
// The opener writes the item to `articulo_existencias` and the warehouse to `bodega_lotes`; Enter
// hands the chosen lot back in `lote_seleccionado`, Esc empties it so the line keeps no stale lot.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

class Tflistalotes : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tflistalotes(QWidget *parent = nullptr);
    ~Tflistalotes() override;

    void activar();      // reads the lots again
    void seleccione();   // Enter
    void leave() override;


    QLineEdit *EdArticulo = nullptr;
    ui::DataGrid *GrLotes = nullptr;
    db::ClientDataSet *CLotes = nullptr;
    QPushButton *BtSeleccionar = nullptr;
    QPushButton *BtSalir = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ajuste_tamano();

    static constexpr int kAncho = 261, kAlto = 185;   // the design size
    QString articulo_;
    QString bodega_;
    bool seleccion_modal_ = false;
    bool elegido_ = false;
    bool primera_ = true;
};
