/*
 * Builds the application's print dialog from kDocumento; the base constructor loads the
 * application.
 */
#include "purchasing/impraplicacionp.h"

#include <QString>

Tfimpraplicacionp::Tfimpraplicacionp(QWidget *parent) : TImpresionCompra(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimpraplicacionp"));
    finishCreation();
}
