/*
 * Opens the shared FichaCuenta card for a new account, local or NIIF according to the first flag;
 * the second flag is false here and true on the modify screens. The handed code goes to nueva()
 * before the access check, and without fdmcnt the card starts with an empty code.
 */
#include "accounting/nvacuenta.h"

#include "accounting/dmcnt.h"
#include "shell/entrega.h"

#include <QLineEdit>

Tfnvacuenta::Tfnvacuenta(QWidget *parent) : FichaCuenta(false, false, parent)
{
    setObjectName(QStringLiteral("Tfnvacuenta"));
    setWindowTitle(QStringLiteral("Nueva cuenta"));
    setFixedSize(Ancho, Alto);
    nueva(fdmcnt ? ::tome(fdmcnt->cuenta_seleccionada) : QString());
    revise_acceso();
    finishCreation();
}

Tfnvacuentaniif::Tfnvacuentaniif(QWidget *parent) : FichaCuenta(true, false, parent)
{
    setObjectName(QStringLiteral("Tfnvacuentaniif"));
    setWindowTitle(QStringLiteral("Nueva cuenta NIIF"));
    setFixedSize(Ancho, Alto);
    nueva(fdmcnt ? ::tome(fdmcnt->cuenta_seleccionada) : QString());
    revise_acceso();
    finishCreation();
}
