/*
 * Builds the application's print window by passing its kDocumento description to the base.
 */
#include "receivables/impraplicacar.h"

#include <QString>

Tfimprimeplicacion::Tfimprimeplicacion(QWidget *parent) : TImpresionCartera(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprimeplicacion"));
    finishCreation();
}
