#pragma once

// Tfmovarti ("Movimiento por artículo"): the movement of an item in all its warehouses (those of the
// user's branch and of every branch, when the user has one). The opener writes the item to
// Tfdm::articulo_buscado and, optionally, the period to fecha_inicial_consulta / fecha_final_consulta
// (date texts); without a period the screen shows the current month. The three fields are cleared.

#include "stock/consultamovimiento.h"

class Tfmovarti : public ConsultaMovimiento {
    Q_OBJECT

public:
    explicit Tfmovarti(QWidget *parent = nullptr);
};
