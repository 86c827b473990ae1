#include "receivables/dmcar.h"

Tfdmcar *fdmcar = nullptr;

Tfdmcar::Tfdmcar(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcar"));
    if (!fdmcar)
        fdmcar = this;
}

Tfdmcar::~Tfdmcar()
{
    if (fdmcar == this)
        fdmcar = nullptr;
}
