#pragma once

// Tfconsreviprecios ("Consulta Revisión de precios"): one stored price revision (its id in
// fdmArt->id_revision_precios), the revision's document screen in its consultation mode (sales/
// reviprecios.h tells what it does).

#include "sales/reviprecios.h"

class QWidget;

class Tfconsreviprecios : public Tfreviprecios {
    Q_OBJECT

public:
    explicit Tfconsreviprecios(QWidget *parent = nullptr);
    ~Tfconsreviprecios() override;
};
