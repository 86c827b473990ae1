/*
 * Sets up the shared movement query by third party, then finishes creation.
 */
#include "stock/movtercero.h"

Tfmovtercero::Tfmovtercero(QWidget *parent) : ConsultaMovimiento(Clase::Tercero, parent)
{
    finishCreation();
}
