#pragma once

// Tfimprordeninv ("Imprime orden de inventario"): prints one inventory order (document type 18) on the
// user's layout of type 18 and the order's prefix: the order's header (dates, the warehouse that
// supplies and the one that asks, concept, reference, third party, the document's totals and its
// observations as a wrapped note) and one row per line (code, description, quantity, unit, warehouse,
// lot, cost, discount, taxes, total and the line's notes, wrapped). An order is not posted: there is no
// posting block. The opener writes the order's ORIN_ID as text into fdmInv->id_orden_inventario and
// shows the screen modally (the order's save, its consultation's "F2: Imprimir"); the layout editor's
// preview hands the latest order of the layout's prefix. docs/ordenes_inventario.md lists the keywords.

#include "stock/imprinventario.h"

#include <QWidget>

class Tfimprordeninv : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprordeninv(QWidget *parent = nullptr);

private:
    void vocabulario();
};
