#pragma once

// Tfvendedores ("Vendedores"): the sellers (VENDEDORES), every row ordered by code, edited in one
// grid, and the hub from which a seller's other screens are opened. A child window of the main window,
// opened by the customer screens, the sample deliveries and the seller points; it returns nothing.
// Opening asks FACTURACION option 70; refused, the message is shown and the screen closes.
//
// Columns: code, name, identification, address, phones, e-mail, point of sale (by name, the user's
// branch's and branch 0's offered when the user works for a branch), branch (by name), group (by name,
// read again whenever the screen is active again, so a group just added in Tfgrupvend is offered),
// "Contado" and "Activo" check boxes, savings, minimum savings and subsidy. A new seller is active and
// not cash. A row added without code or name is dropped without a message.
//
// Buttons (keys F2, Esc, F5, F6 and F8; the others act on a click). Those that save first do nothing
// more when the save fails (the shared error handler tells why and the rows stay as typed); a button
// whose screen is not part of the program is disabled.
//   "F2: Grabar"       saves everything; closes when nothing failed
//   "Esc: Cancelar"    discards everything and closes
//   "F5:Comisiones"    saves; the current seller into Tfdmter::vendedor_seleccionado; Tfcomiventa
//   "F8:Presupuesto"   saves; the sales budget Tfnvopresup
//   "F6:Ent.Muestra"   the delivery of samples to a seller, Tfentregamues
//   "F9: Puntos"       saves; the current seller handed over; the seller's points, Tfptosvend
//   "F7:Grupos"        the seller groups, Tfgrupvend
//   "F4:Zonas"         the current seller handed over (without saving); its zones, Tfzonavend
//   "F11:Metas"        the current seller handed over (without saving); its goals, Tfmetasventas
// The grid's menu exports the selection under the name "Vendedores".

#include "routesales/salesforce/maestrafuerza.h"

#include <QString>

class QPushButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class DataGrid;
}

class Tfvendedores : public TMaestraFuerza {
    Q_OBJECT

public:
    explicit Tfvendedores(QWidget *parent = nullptr);
    ~Tfvendedores() override;

    bool functionKey(int key) override;

    // What the buttons do.
    void comisiones();
    void presupuesto();
    void entrega_muestras();
    void puntos();
    void grupos();
    void zonas();
    void metas();

    // The lists of points of sale, branches and groups read again.
    void cargue_listas();

    db::ClientDataSet *CVendedores = nullptr;
    ui::DataGrid *DgVendedores = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtComisiones = nullptr, *BtPresupuesto = nullptr,
                *BtMuestras = nullptr, *BtPuntos = nullptr, *BtGrupos = nullptr, *BtZonas = nullptr, *BtMetas = nullptr;

private:
    // The current seller's code handed over in Tfdmter::vendedor_seleccionado.
    void entregue_vendedor();
    // Saves, then hands the seller over and opens `clase` when nothing failed.
    void grabe_y_abra(const QString &clase, bool entregar);
};
