/*
 * Builds the two note screens, each from its own constant description; the base keeps a reference
 * to it, so it must stay static.
 */
#include "receivables/imprnotacar.h"

#include <QString>

Tfimprimenotadebitocar::Tfimprimenotadebitocar(QWidget *parent) : TImpresionCartera(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprimenotadebitocar"));
    finishCreation();
}

Tfimprimenotacreditocar::Tfimprimenotacreditocar(QWidget *parent) : TImpresionCartera(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprimenotacreditocar"));
    finishCreation();
}
