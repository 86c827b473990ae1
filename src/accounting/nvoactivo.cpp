/*
 * Sets up the shared FichaActivo card for a new asset, calling nuevo() before finishCreation().
 */
#include "accounting/nvoactivo.h"

Tfnvoactivo::Tfnvoactivo(QWidget *parent) : FichaActivo(false, parent)
{
    setObjectName(QStringLiteral("Tfnvoactivo"));
    setWindowTitle(QStringLiteral("Nuevo Activo"));
    setFixedSize(431, 431);
    nuevo();
    finishCreation();
}
