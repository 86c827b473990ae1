/*
 * Hands kDocumento to the base constructor, which reads the note before finishCreation runs.
 */
#include "purchasing/imprnotacrp.h"

#include <QString>

Tfimprnotacrp::Tfimprnotacrp(QWidget *parent) : TImpresionCompra(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprnotacrp"));
    finishCreation();
}
