/*
 * Hands the note's constexpr description to the shared purchase print screen.
 */
#include "purchasing/imprnotadbp.h"

#include <QString>

Tfimprnotadbp::Tfimprnotadbp(QWidget *parent) : TImpresionCompra(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprnotadbp"));
    finishCreation();
}
