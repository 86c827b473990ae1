#include "sales/dmfact.h"

Tfdmfact *fdmfact = nullptr;

Tfdmfact::Tfdmfact(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmfact"));
    if (!fdmfact)
        fdmfact = this;
}

Tfdmfact::~Tfdmfact()
{
    if (fdmfact == this)
        fdmfact = nullptr;
}
