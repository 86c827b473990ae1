#include "accounting/dmcnt.h"

Tfdmcnt *fdmcnt = nullptr;

Tfdmcnt::Tfdmcnt(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcnt"));
    if (!fdmcnt)
        fdmcnt = this;
}

Tfdmcnt::~Tfdmcnt()
{
    if (fdmcnt == this)
        fdmcnt = nullptr;
}
