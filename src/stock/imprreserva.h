#pragma once

// Tfimprreserva ("Imprimir reserva"): prints one reservation (document type 17) on the user's layout of
// type 17 and the reservation's prefix: the reservation's header (dates, concept, warehouse, third
// party, observations) and one row per reserved line. A reservation is not posted: there is no posting
// block. The opener writes the reservation's RESE_ID as text into fdmInv->id_reserva and shows the
// screen modally (the reservation's save, its consultation's "F2: Imprimir"); the layout editor's
// preview hands the latest reservation of the layout's prefix. The layout's printer (FORM_IMPRE) is an
// installed printer's own name. docs/reservas.md lists the keywords.

#include "stock/imprinventario.h"

#include <QWidget>

class Tfimprreserva : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprreserva(QWidget *parent = nullptr);

private:
    void vocabulario();
};
