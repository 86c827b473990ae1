#include "purchasing/dmcxp.h"

Tfdmcxp *fdmcxp = nullptr;

Tfdmcxp::Tfdmcxp(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcxp"));
    if (!fdmcxp)
        fdmcxp = this;
}

Tfdmcxp::~Tfdmcxp()
{
    if (fdmcxp == this)
        fdmcxp = nullptr;
}
