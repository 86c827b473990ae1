/*
 * Opens the asset card on the code waiting in the hand-off field, or on an empty code without a
 * data module.
 */
#include "accounting/edtactivo.h"

#include "accounting/dmcnt.h"
#include "shell/entrega.h"

Tfedtactivo::Tfedtactivo(QWidget *parent) : FichaActivo(true, parent)
{
    setObjectName(QStringLiteral("Tfedtactivo"));
    setWindowTitle(QStringLiteral("Consultar Activo"));
    setFixedSize(406, 410);
    lea(fdmcnt ? tome_texto(fdmcnt->activo_seleccionado) : QString());
    finishCreation();
}
