#pragma once

// Tfptosarti ("Puntos artículo"): the points factor of each item (PUNTOS_ARTICULOS), by item code.
// The description shown is the item's while the item is active (ESAR_COD 'A'); an inactive item's
// row keeps its code and factor and shows no description.
//
// F9 or a double click on the grid opens the item search (TFBuscarti). When this screen is active
// again and the search left a code in fdm->articulo_buscado, the code goes into the row being
// edited, or into a new row when none is (and the hand-off is cleared). The family's rules are in
// rejillapuntos.h.

#include "routesales/loyalty/rejillapuntos.h"

class Tfptosarti : public TRejillaPuntos {
    Q_OBJECT

public:
    explicit Tfptosarti(QWidget *parent = nullptr);
    ~Tfptosarti() override;

    static const puntos::DefinicionRejilla kDefinicion;

    void busque_articulo();   // F9
    void activar();           // back from the item search

    bool functionKey(int key) override;
};

namespace puntos {
// The description of an active item; empty for an inactive or unknown code.
QString descripcion_activa(const QString &codigo);
}
