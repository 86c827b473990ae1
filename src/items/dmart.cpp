#include "items/dmart.h"

#include "shell/dm.h"

TfdmArt *fdmArt = nullptr;

TfdmArt::TfdmArt(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmArt"));
    if (!fdmArt)
        fdmArt = this;
    // The start-up opens this connection through the main data module.
    if (fdm)
        fdm->Compania2 = &Compania2;
}

TfdmArt::~TfdmArt()
{
    if (fdm && fdm->Compania2 == &Compania2)
        fdm->Compania2 = nullptr;
    if (fdmArt == this)
        fdmArt = nullptr;
}
