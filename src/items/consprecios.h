#pragma once

// Tfconsprecios ("Consulta de Precios"): the prices of one item in one of its units, per list, read
// only: base, VAT, total (rounded by the row's rounding code: 5 a multiple of 50, any other code d a
// multiple of 10^d), automatic mark and least quantity. The lists of the user's branch are drawn in bold
// on yellow. With FACTURACION/ARTICULOS "VER COSTOS EN CONSULTA DE PRECIOS" "SI" the item's minimum
// price in the unit is shown too. Opened by the item search's prices key with the item in
// fdm->articulo_ficha. F2 and Esc close it.

#include "platform/ui/screenbase.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
}

class Tfconsprecios : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfconsprecios(QWidget *parent = nullptr);
    ~Tfconsprecios() override;

    const QString &articulo() const { return articulo_; }
    bool functionKey(int key) override;

    // The rows and the minimum price of the unit chosen, read again.
    void lea_precios();
    // The background and font of a row: the lists of the user's branch stand out.
    bool fila_destacada(int fila) const;

    QLineEdit *EdDescripcion = nullptr, *EdPrecioMinimo = nullptr;
    QLabel *LbPrecioMinimo = nullptr;
    QComboBox *CbUnidad = nullptr;
    db::ClientDataSet *QPrecios = nullptr;
    ui::DataGrid *DgPrecios = nullptr;
    QPushButton *BtSalir = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString articulo_;
    bool ver_costos_ = false;
    bool centrada_ = false;
};
