#pragma once

// Tfnvoactivo ("Nuevo Activo"): a new fixed asset on the card shared with Tfedtactivo
// (fichaactivo.h). It starts active and depreciable; F2 saves it and closes.

#include "accounting/fichaactivo.h"

class Tfnvoactivo : public FichaActivo {
    Q_OBJECT
public:
    explicit Tfnvoactivo(QWidget *parent = nullptr);
};
