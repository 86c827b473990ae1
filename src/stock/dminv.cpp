#include "stock/dminv.h"

TfdmInv *fdmInv = nullptr;

TfdmInv::TfdmInv(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmInv"));
    if (!fdmInv)
        fdmInv = this;
}

TfdmInv::~TfdmInv()
{
    if (fdmInv == this)
        fdmInv = nullptr;
}
