#pragma once

// The new-account screens: Tfnvacuenta ("Nueva cuenta", the local chart) and Tfnvacuentaniif ("Nueva
// cuenta NIIF"). Accounts are created one after the other: each clean save starts the next one with
// the focus on the code. A code handed in fdmcnt->cuenta_seleccionada (the chart's check offered to
// create a missing account) is the code the screen starts with, checked as if typed. F5 on the local
// screen starts the account from an official one (Tfpuc); Esc drops the account and closes.

#include "accounting/fichacuenta.h"

class Tfnvacuenta : public FichaCuenta {
    Q_OBJECT
public:
    explicit Tfnvacuenta(QWidget *parent = nullptr);
    static constexpr int Ancho = 384, Alto = 403;
};

class Tfnvacuentaniif : public FichaCuenta {
    Q_OBJECT
public:
    explicit Tfnvacuentaniif(QWidget *parent = nullptr);
    static constexpr int Ancho = 384, Alto = 301;
};
