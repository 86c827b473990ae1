#pragma once

// Tfunidadarticulo ("Presentaciones"): the units in which an item is bought, sold and counted, with
// their quantity and price factors (base units in one of the unit; multiplier of the base price).
//
// A new row starts active and not a purchase unit. Typing the quantity factor copies it into the price
// factor, which the user may then change unless INVENTARIO/ARTICULOS "INACTIVAR FACTOR DE PRECIO DE
// FORMA QUE SIEMPRE SEA IGUAL AL DE CANTIDAD" is "SI" (then the column is read-only). A row without
// unit is dropped; an empty factor is refused with "No puede dejar el factor de cantidad vacio." and a
// factor of zero or less with its own message, the row staying as typed and nothing saved.

#include "items/subarticulo.h"

class QPushButton;

class Tfunidadarticulo : public SubpantallaArticulo {
    Q_OBJECT
public:
    explicit Tfunidadarticulo(QWidget *parent = nullptr);
    ~Tfunidadarticulo() override;

    db::ClientDataSet *CUnidades = nullptr;
    ui::DataGrid *DgUnidades = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    bool factor_precio_bloqueado() const { return bloqueado_; }

private:
    bool bloqueado_ = false;
};
