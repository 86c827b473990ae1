#pragma once

// Tffactrutero ("Facturas por rutero"): the modal picker of the invoices a route sheet carries. It lists
// FACTURAS_RUTERO from the sheet's date ("Desde:", fdm->fecha_documento) to that date plus FACTURACION /
// RUTERO "NUMERO DE DIAS PARA LLAMAR FACTURAS AL RUTERO" ("Hasta:"), for the sheet's route
// (fdmfact->ruta_seleccionada, taken and cleared; "0": every route) and the user's branch. Its answers:
//   F4 "F4: Consolidar"    the marked invoices, in the order they were marked, written as one
//                          consolidation (CONSOLIDE_FALTANTES under a new CAMBIE_ID_CONS id, handed in
//                          fdm->id_consolidacion); result kConsolidar. Nothing marked: nothing happens.
//   Enter, double click    the current invoice's prefix and number (fdm->prefijo_seleccionado,
//                          numero_seleccionado); result kSeleccion. Enter only with the filters hidden.
//   Esc "Esc: Salir"       nothing; result kSalir.

#include "platform/ui/screenbase.h"

#include <QList>

class FilaFiltros;
class QCheckBox;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

class Tffactrutero : public ui::DialogBase {
    Q_OBJECT

public:
    enum Resultado { kConsolidar = 1, kSeleccion = 2, kSalir = 3 };

    explicit Tffactrutero(QWidget *parent = nullptr);

    void consolide();   // F4
    void seleccione();  // Enter
    void leave() override;
    bool functionKey(int key) override;

    // The invoice ids marked, in the order of the marks.
    const QList<int> &marcadas() const { return marcadas_; }

    ui::DateBox *DtDesde = nullptr, *DtHasta = nullptr;
    QCheckBox *CkFiltros = nullptr;
    FilaFiltros *Filtros = nullptr;
    ui::DataGrid *DgFacturas = nullptr;
    db::ClientDataSet *QFactrutero = nullptr;
    QPushButton *BtConsolidar = nullptr, *BtSeleccionar = nullptr, *BtSalir = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abra();

    int ruta_ = 0;
    bool fechas_ = false;   // the dates are set: a change of either reads the list again
    QList<int> marcadas_;
};
