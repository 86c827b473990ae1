#pragma once

// Tfhistcostos ("Histórico costos"): the item's cost after each ledger row that counts since a date
// (VARIACION_COSTOS, the ledger's own valuation), as a table and as a line chart. The item comes in
// fdm->articulo_existencias (taken and cleared). "Desde:" starts today; changing it, or ticking "Ver
// costos en moneda orgen", reads again. "F4:Consultar" opens the consultation of the selected row's
// document (its id in the document slot of its type); "F5:Actualizar" reads again. Both act by their
// buttons only: the keys F4 and F5 do nothing here.

#include "items/historia.h"

class QCheckBox;

class Tfhistcostos : public HistoriaArticulo {
    Q_OBJECT
public:
    explicit Tfhistcostos(QWidget *parent = nullptr);
    ~Tfhistcostos() override;

    // The consultation screen of a document type, empty for a type without one.
    static QString pantalla_consulta(int tipo);
    // "F4:Consultar": the screen opened, or null (no row, a type without consultation, a screen
    // that is not part of the program).
    QWidget *consulte();

    QCheckBox *CbMoneda = nullptr;
    QPushButton *BtConsultar = nullptr, *BtActualizar = nullptr;

protected:
    double neto(const QVariant &valor) const override;
    void prepare_consulta() override;
};
