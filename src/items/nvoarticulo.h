#pragma once

// Tfnvoarticulo ("Nuevo artículo"): a new item with code, description and unit. The row starts with
// ARTI_DESVAR "S", ARTI_TIPO "A", ARTI_EXIST "B", ARTI_UNIDAD "UNIDAD", the running user and VAT rate
// 0; Esc drops it and starts a fresh one with the same defaults.

#include "items/fichaarticulo.h"

class Tfnvoarticulo : public FichaArticulo {
    Q_OBJECT

public:
    explicit Tfnvoarticulo(QWidget *parent = nullptr);
    ~Tfnvoarticulo() override;

    void cancele() override;

private:
    void nueva_fila();
};
