#pragma once

// Tfedtactivo ("Consultar Activo"): the card of the asset handed in fdmcnt->activo_seleccionado
// (fichaactivo.h), with its current value in both books, its split over cost centres and its
// attached documents.

#include "accounting/fichaactivo.h"

class Tfedtactivo : public FichaActivo {
    Q_OBJECT
public:
    explicit Tfedtactivo(QWidget *parent = nullptr);
};
