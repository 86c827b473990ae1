#include "shell/dmimport.h"

Tfdmimport *fdmimport = nullptr;

Tfdmimport::Tfdmimport(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmimport"));
    if (!fdmimport)
        fdmimport = this;
}

Tfdmimport::~Tfdmimport()
{
    if (fdmimport == this)
        fdmimport = nullptr;
}
