/*
 * Sets up the shared movement query by lot, then finishes creation.
 */
#include "stock/movlote.h"

Tfmovlote::Tfmovlote(QWidget *parent) : ConsultaMovimiento(Clase::Lote, parent)
{
    finishCreation();
}
