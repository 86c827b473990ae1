#pragma once

// Tfreviprecios ("Revisión de precios"): a new price revision of the list in fdmArt->lista_consulta.
// F8 ("F8: Revisar") reads the list's items for the period verified (REVISA_PRECIOS) with their cost,
// percentage, suggested price and difference; the user sets "Nuevo" and ticks "Cambiar". F6 ("F6:Otras
// listas") shows the current item in every list, whose "F2:Aceptar" writes the ticked prices at once
// (outside the revision) and copies them to every company. F2 saves: the ticked rows become the lines
// (numbered 1, 2 ...; a save that failed and is tried again starts them afresh), an id from
// CAMBIE_ID_REVPRECIO, header and lines in one transaction (the prices of a confirmed revision applied
// there), the copy of a confirmed revision's prices to the companies of the list's branch, then the print
// and the screen closes. Esc hides the all-lists panel, or closes.

#include "sales/revision_precios.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;

class Tfreviprecios : public PantallaRevision {
    Q_OBJECT

public:
    explicit Tfreviprecios(QWidget *parent = nullptr);
    ~Tfreviprecios() override;

    bool functionKey(int key) override;
    void leave() override;

    void revise();            // F8
    void otras_listas();      // F6
    bool acepte_otras();      // F2 on the all-lists panel
    void marque_todo(bool marcar);
    bool otras_visible() const;

    db::ClientDataSet *CRevisa = nullptr, *COtras = nullptr;
    ui::DataGrid *DgRevisa = nullptr, *DgOtras = nullptr;
    QFrame *PnOtras = nullptr;
    QLineEdit *EdArticuloOtras = nullptr, *EdUnidadOtras = nullptr;
    QPushButton *BtRevisar = nullptr, *BtOtras = nullptr, *BtGrabar = nullptr, *BtCancelar = nullptr,
                *BtAceptarOtras = nullptr, *BtCancelarOtras = nullptr;
    QAction *AcMarcar = nullptr, *AcDesmarcar = nullptr;

protected:
    bool cierre_lineas() override;
    bool verifique_revision() override;
    void antes_de_escribir() override;

private:
    void nueva_revision();
    void lineas_marcadas();
};
