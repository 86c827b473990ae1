#pragma once

// What the documents made on a production order (product entry, material exit, material return) share:
// the order as they show it (read only) and take their defaults from, and the supervisor list of their
// headers. docs/produccion.md.

#include "platform/db/decimal.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

namespace produccion {

// The order a document is made on.
struct DatosOrden {
    qint64 id = 0;
    bool leida = false;      // the order exists
    bool activa = false;     // state 'A' and not annulled: documents may be made on it
    QString numero;          // prefix and number joined, as the screens show it ("Orden:")
    QString prefijo;         // PREF_PRE: the documents start with it when the user may use it
    QString nit, nomcliente;
    QString producto;        // PROR_PRODUCTO, the product's code as typed (its item when none)
    QString articulo;        // ARTI_COD
    QString descripcion;     // PROR_DESC
    QString unidad, bodega, lote;
    db::Decimal cantidad;    // PROR_CANT
};

// The order `id` (an empty one when it is not there; a read error goes to the program's handler).
DatosOrden lea_orden(qint64 id);

// The order's read-only boxes of a document's header; a box the screen does not have is null.
struct CamposOrden {
    QLineEdit *orden = nullptr, *nit = nullptr, *nomcliente = nullptr, *producto = nullptr, *descripcion = nullptr,
              *cantidad = nullptr, *unidad = nullptr;
    void muestre(const DatosOrden &o) const;
};

// The supervisors of a document's header list (TPantallaDocumento::lista_maestra), their master screen.
extern const char *const kConsultaSupervisores;   // "select SUPE_ID, SUPE_NOM from SUPERVISOR order by SUPE_NOM"
extern const char *const kPantallaSupervisores;   // "Tfsupervisor"

// The panel of a document's quality readings, over its lines: the readings' grid over `lecturas`
// (with a navigator when `navegador`), "Continuar" and "Cancelar". Hidden until its document's button
// shows it; what each button does is the document's.
struct PanelCalidad {
    QGroupBox *grupo = nullptr;
    ui::DataGrid *rejilla = nullptr;
    ui::DataNavigator *navegador = nullptr;
    QPushButton *continuar = nullptr;
    QPushButton *cancelar = nullptr;
};
PanelCalidad cree_panel_calidad(QWidget *padre, db::ClientDataSet *lecturas, bool navegador);

}  // namespace produccion
