#pragma once

// Tfmovlote ("Movimiento por lote"): the movement of one lot of an item in one warehouse ("0": every
// warehouse) in the current month. The opener writes the item to Tfdm::articulo_buscado and the
// warehouse to TfdmArt::bodega_consulta (both cleared), the lot to lote_consulta and its expiry to
// vencimiento_lote_consulta (both kept until an opener writes them again).

#include "stock/consultamovimiento.h"

class Tfmovlote : public ConsultaMovimiento {
    Q_OBJECT

public:
    explicit Tfmovlote(QWidget *parent = nullptr);
};
