#include "receivables/dmcja.h"

Tfdmcja *fdmcja = nullptr;

Tfdmcja::Tfdmcja(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcja"));
    if (!fdmcja)
        fdmcja = this;
}

Tfdmcja::~Tfdmcja()
{
    if (fdmcja == this)
        fdmcja = nullptr;
}
