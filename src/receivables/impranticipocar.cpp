/*
 * Hands the advance's fixed kDocumento description to the shared receivables print base.
 */
#include "receivables/impranticipocar.h"

#include <QString>

Tfimprimeanticiposcar::Tfimprimeanticiposcar(QWidget *parent) : TImpresionCartera(kDocumento, parent)
{
    setObjectName(QStringLiteral("Tfimprimeanticiposcar"));
    finishCreation();
}
