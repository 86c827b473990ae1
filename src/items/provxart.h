#pragma once

// Tfprovxart ("Proveedores por artículo"): the suppliers of one item, read only, most recent cost
// first, with the supplier's reference, description, cost, cost with the item's VAT and rating. Above
// the list, the item's code, description, main unit and VAT percentage. Opened with the item code in
// fdm->articulo_existencias by the stock screen of an item and by the item search. Esc closes.

#include "platform/ui/screenbase.h"

class QLineEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}  // namespace ui

class Tfprovxart : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfprovxart(QWidget *parent = nullptr);
    ~Tfprovxart() override;

    const QString &articulo() const { return articulo_; }

    QLineEdit *EdArticulo = nullptr, *EdDescripcion = nullptr, *EdUnidad = nullptr, *EdIva = nullptr;
    db::ClientDataSet *QProveedores = nullptr;
    ui::DataGrid *DgProveedores = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QPushButton *BtSalir = nullptr;

private:
    QString articulo_;
};
