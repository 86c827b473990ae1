#include "purchasing/dmcmp.h"

Tfdmcmp *fdmcmp = nullptr;

Tfdmcmp::Tfdmcmp(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcmp"));
    if (!fdmcmp)
        fdmcmp = this;
}

Tfdmcmp::~Tfdmcmp()
{
    if (fdmcmp == this)
        fdmcmp = nullptr;
}
