#pragma once

// Tfconsreviprecios ("Consulta Revisión de precios"): one stored price revision (its id in
// fdmArt->id_revision_precios) of the list it names. An unconfirmed revision may still
// change: its header boxes, its lines' "Nuevo precio" and "Confirmado"; "F2: Grabar" writes them in one
// transaction (confirming, like creating and voiding, needs FACTURACION option 3), applies the prices of
// a revision confirmed now, copies them to the companies of the list's branch and prints. A confirmed
// revision only prints ("F2: Imprimir"). A voided one shows its reason. "Replicar Inv." copies the
// lines' prices again; "F11:Rótulos" opens the label print for the revision's items.

#include "sales/revision_precios.h"

#include <QVariant>

class QFrame;
class QLabel;
class QPushButton;

class Tfconsreviprecios : public PantallaRevision {
    Q_OBJECT

public:
    explicit Tfconsreviprecios(QWidget *parent = nullptr);
    ~Tfconsreviprecios() override;

    bool functionKey(int key) override;

    bool confirmada() const { return confirmada_; }
    void replique();       // "Replicar Inv."
    void rotulos();        // "F11:Rótulos"

    ui::DataGrid *DgLineas = nullptr;
    QFrame *PnAnulado = nullptr;
    QLabel *LbRazon = nullptr;
    QPushButton *BtGrabar = nullptr, *BtSalir = nullptr, *BtRotulos = nullptr, *BtReplicar = nullptr;

protected:
    bool cierre_lineas() override;
    bool verifique_revision() override;

private:
    // The item typed on a new line: its description, unit, price in the list and the review's suggestion.
    bool articulo_digitado(int fila, QVariant &valor);
    bool confirmada_ = false;
    bool anulada_ = false;
};
