/*
 * Binds the shared cash print screen to receipts of type 61.
 */
#include "receivables/imprrecicaja.h"

#include <QString>

Tfimprrecicaja::Tfimprrecicaja(QWidget *parent) : TImpresionCaja(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprrecicaja"));
    finishCreation();
}
