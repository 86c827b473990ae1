/*
 * Builds the advance's print dialog from kDocumento; the base constructor loads the advance.
 */
#include "purchasing/impranticipoprv.h"

#include <QString>

Tfimpranticipoprv::Tfimpranticipoprv(QWidget *parent) : TImpresionCompra(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimpranticipoprv"));
    finishCreation();
}
