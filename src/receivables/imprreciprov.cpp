/*
 * Binds the shared cash print screen to provisional receipts, type 65.
 */
#include "receivables/imprreciprov.h"

#include <QString>

Tfimprreciprov::Tfimprreciprov(QWidget *parent) : TImpresionCaja(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprreciprov"));
    finishCreation();
}
