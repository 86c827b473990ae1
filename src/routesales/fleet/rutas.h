#pragma once

// Tfrutas ("Definición de rutas"): the delivery routes (RUTAS_ENTREGA) in a grid ordered by code, each
// with its usual vehicle. It is also the route picker of the customer forms and the route sheets:
// "Selecciona" hands the current route's code back in Tfdmfact::ruta_seleccionada and closes.
//
// A double click on the grid opens the vehicle search as a picker; the plate picked becomes the current
// route's vehicle when the screen is active again (stored with F2). A new row left without its code is
// dropped. F2 writes every change, keeping those the database takes: the rows it refuses stay in the
// grid, the error handler says why, and the screen closes only when nothing was refused.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tfrutas : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfrutas(QWidget *parent = nullptr);
    ~Tfrutas() override;

    void seleccione();      // "Selecciona"
    void elija_vehiculo();  // a double click on the grid
    void activar();

    db::ClientDataSet *CRutas = nullptr;
    ui::DataGrid *DgRutas = nullptr;
    QPushButton *BtSelecciona = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
};
