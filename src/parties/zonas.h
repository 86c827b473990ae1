#pragma once

// Tfzonas ("Distritos/Zonas"): the districts (ZONAS) and their zones (SUBZONA) in two linked grids,
// written in one save that keeps what succeeds and closes when nothing failed.
//
// Districts carry the branch, six accounts (a double click or "?" + text opens the local chart's
// picker; typed codes are not checked), the supervisor, cost centre, warehouse, the commissions and a
// map picture; zones the seller, collector and driver (names shown for the stored codes), discount,
// the call, visit and delivery days, a map picture and the route description.
//
// Boxes over the grids, one shown at a time:
//   "F8: Visitas"   the contact days of the zone ("Programación de contactos con clientes"): F2 (or
//                   "F2:Continuar") stores the three sets in the zone row, Esc hides it without storing;
//   "F9: Entregas"  the district's legalisation hours ("Horario de legalización"): F2 writes them at
//                   once, apart from the screen's save (all or nothing; a refusal is reported, nothing
//                   of the box is kept); Esc hides it without writing;
//   route           "Descripción de la ruta" (double click on "Subcentro" or "Obs."): F2 stores the
//                   text, Esc hides it without storing;
//   maps            "Mapa del distrito" (double click on "Bod.") and "Mapa de la Subzona" (double click
//                   on "Dscto" or "Mapa"): a click on the picture asks for a file, which goes into the
//                   row and is written with the save; "Cerrar" or Esc hides them.
// Esc with no box shown discards every change and closes.
//
// When the user works for a branch and CARTERA / GENERAL "FILTRAR ZONAS DE CARTERA POR AGENCIAS" is
// "SI", only the districts of that branch and of branch 0 are listed.
//
// A district deleted with its zones is tried before the save: when the database would refuse it
// (customers are placed in it) nothing is written and the screen stays open with the rows.

#include "shell/pantallamaestra.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TProgramacionContactos;

namespace catalogos {
class PruebaBorrados;
}

namespace db {
class ClientDataSet;
}

class Tfzonas : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tfzonas(QWidget *parent = nullptr);
    ~Tfzonas() override;

    bool functionKey(int key) override;
    void leave() override;

    // F2: the failed rows (0 and the screen closes).
    int grabe_zonas();

    // The boxes.
    void muestre_programacion();
    void acepte_programacion();
    void muestre_legalizacion();
    // "F2:Continuar" of the legalisation hours: true when the box's changes were written.
    bool grabe_legalizacion();
    void muestre_ruta();
    void acepte_ruta();
    void muestre_mapa(bool subzona);
    // The picture of the district (or zone) from a file the user picks.
    void cargue_mapa(bool subzona);

    db::ClientDataSet *CZonas = nullptr, *CSubzonas = nullptr, *CLegaliza = nullptr;
    ui::DataGrid *DgZonas = nullptr, *DgSubzonas = nullptr, *DgLegaliza = nullptr;
    TProgramacionContactos *PnProgramacion = nullptr;
    QGroupBox *PnLegaliza = nullptr, *PnRuta = nullptr, *PnMapaZona = nullptr, *PnMapaSubzona = nullptr;
    QPlainTextEdit *MmRuta = nullptr;
    QLabel *ImMapaZona = nullptr, *ImMapaSubzona = nullptr;
    QPushButton *BtVisitas = nullptr, *BtEntregas = nullptr, *BtMapaZona = nullptr, *BtMapaSubzona = nullptr,
                *BtRuta = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr;
    QPushButton *BtContinuarLegaliza = nullptr, *BtContinuarRuta = nullptr, *BtCerrarMapaZona = nullptr,
                *BtCerrarMapaSubzona = nullptr;

protected:
    QPushButton *boton_emergente_f2() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void oculte_cajas();
    void cierre_legalizacion();
    void cargue_listas();
    void pinte_mapa(bool subzona);
    void ubique_caja(QWidget *caja);

    catalogos::PruebaBorrados *borrados_zonas_ = nullptr;
};
