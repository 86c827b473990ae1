/*
 * Sets up the shared movement query by item, then finishes creation.
 */
#include "stock/movarti.h"

Tfmovarti::Tfmovarti(QWidget *parent) : ConsultaMovimiento(Clase::Articulo, parent)
{
    finishCreation();
}
