#pragma once

// Tfedtarticulo ("Modificar artículo"): code, description and unit of the item handed in
// `articulo_seleccionado`. Entering edit writes the running user to ARTI_USUARIO; Esc drops the
// changes and edits again.

#include "items/fichaarticulo.h"

class Tfedtarticulo : public FichaArticulo {
    Q_OBJECT

public:
    explicit Tfedtarticulo(QWidget *parent = nullptr);
    ~Tfedtarticulo() override;

    void cancele() override;

private:
    void edite();
};
