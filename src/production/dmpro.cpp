#include "production/dmpro.h"

Tfdmpro *fdmpro = nullptr;

Tfdmpro::Tfdmpro(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmpro"));
    if (!fdmpro)
        fdmpro = this;
}

Tfdmpro::~Tfdmpro()
{
    if (fdmpro == this)
        fdmpro = nullptr;
}
