#pragma once

// Tfmovtercero ("Movimiento por tercero"): the movement of an item with one third party in one
// warehouse in the current month. The opener writes the item to Tfdm::articulo_buscado and the
// warehouse to TfdmArt::bodega_consulta (both cleared) and the NIT to TfdmArt::tercero_consulta (kept
// until an opener writes it again).

#include "stock/consultamovimiento.h"

class Tfmovtercero : public ConsultaMovimiento {
    Q_OBJECT

public:
    explicit Tfmovtercero(QWidget *parent = nullptr);
};
