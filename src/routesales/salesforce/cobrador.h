#pragma once

// Tfcobrador ("Cobradores"): the collectors (COBRADORES), every row ordered by code, edited in one
// grid. A child window of the main window opened by the customer screens; it returns nothing. Opening
// asks CARTERA option 61; refused, the message is shown and the screen closes.
//
// Columns: code, name, state (a new collector gets "S"), address, phones, branch (by name). A row
// added without code or name is dropped without a message.
//   "F2: Grabar"      saves everything; closes when nothing failed. Disabled, and F2 does nothing,
//                     when CARTERA / COMISIONES "UNIFICAR CODIGOS DE VENDEDORES Y COBRADORES" is "SI":
//                     the collectors are then the sellers, browsed here and never saved.
//   "Esc: Cancelar"   discards everything and closes
//   "F8: Comisión"    saves (not when the codes are unified: nothing is saved then); with nothing
//                     failed, the current collector into Tfdmter::cobrador_seleccionado and its
//                     commission ranges, Tfcomicobro

#include "routesales/salesforce/maestrafuerza.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfcobrador : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfcobrador(QWidget *parent = nullptr);
    ~Tfcobrador() override;

    bool functionKey(int key) override;
    int grabe_pantalla() override;
    void comision();
    // The codes of sellers and collectors are one: nothing is saved here.
    bool unificados() const { return unificar_; }

    db::ClientDataSet *CCobradores = nullptr;
    ui::DataGrid *DgCobradores = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtComision = nullptr;

private:
    bool unificar_ = false;
};
