#pragma once

// The places of the party screens, kept in grids of the master-data family (pantallamaestra.h):
//
// Tfciudades ("Ciudades"): the cities with their freight values and whether the party screens offer
// them ("Activa"); the button "F5: Barrios" (a button only: the F5 key does nothing) shows the box
// "Barrios" over the grid with the neighbourhoods of the current city, which travel in the city's
// record set and are saved with it. "Continuar" posts the neighbourhood being edited and hides the
// box; "Cerrar" (and Esc while the box is shown) drops it and hides the box.
//
// Tfpaises ("Paises"): the countries.
//
// Both save all or nothing and close when the save reached the database; when it was refused the
// error handler says why and the screen stays open with the user's rows. A new row left without
// its code is dropped. Saving needs option 10 of the running module (the right to change third
// parties): without it "Acceso no permitido. comuníquese con el administrador del sistema." and
// nothing is written.

#include "shell/pantallamaestra.h"

class QFrame;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}  // namespace ui

class Tfciudades : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfciudades(QWidget *parent = nullptr);
    ~Tfciudades() override;

    bool grabe_lugares();     // F2
    void muestre_barrios();   // "F5: Barrios"
    void continue_barrios();  // "Continuar"
    void cierre_barrios();    // "Cerrar"
    bool barrios_visibles() const;

    bool functionKey(int key) override;
    void leave() override;

    db::ClientDataSet *CCiudades = nullptr;
    db::ClientDataSet *CBarrios = nullptr;
    ui::DataGrid *DgCiudades = nullptr;
    ui::DataGrid *DgBarrios = nullptr;
    ui::DataNavigator *NvBarrios = nullptr;
    QFrame *PnBarrios = nullptr;
    QPushButton *BtBarrios = nullptr, *BtContinuar = nullptr, *BtCerrar = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

class Tfpaises : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfpaises(QWidget *parent = nullptr);
    ~Tfpaises() override;

    bool grabe_lugares();   // F2
    bool functionKey(int key) override;

    db::ClientDataSet *CPaises = nullptr;
    ui::DataGrid *DgPaises = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
