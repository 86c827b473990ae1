#pragma once

// The modify-account screens: Tfmodcuenta ("Modificar cuenta", the local chart) and Tfmodcuentaniif
// ("Modificar cuenta NIIF"). The account whose code comes in fdmcnt->cuenta_seleccionada is shown in
// edit; F4 / F5 save it and walk to the previous / next account in code order (a beep at the ends).
// The flags and the type of an account that has voucher lines of its book (itself or a sub-account)
// are locked. A save that changed a flag may pass the three flags to every sub-account, in the same
// transaction. After a save the screen stays on the account.

#include "accounting/fichacuenta.h"

class Tfmodcuenta : public FichaCuenta {
    Q_OBJECT
public:
    explicit Tfmodcuenta(QWidget *parent = nullptr);
    static constexpr int Ancho = 384, Alto = 416;
};

class Tfmodcuentaniif : public FichaCuenta {
    Q_OBJECT
public:
    explicit Tfmodcuentaniif(QWidget *parent = nullptr);
    static constexpr int Ancho = 384, Alto = 301;
};
