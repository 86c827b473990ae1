/*
 * Passes a code between screens through one program-wide pointer to a text field owned elsewhere.
 */
#include "shell/activoelegido.h"

#include "shell/entrega.h"

namespace {
// The owner must set this back to null before its field is destroyed.
QString *ranura_ = nullptr;
}

void instale_ranura_activo(QString *ranura) { ranura_ = ranura; }

QString *ranura_activo() { return ranura_; }

QString tome_activo_elegido() { return ranura_ ? tome_texto(*ranura_) : QString(); }

void entregue_activo(const QString &codigo)
{
    if (ranura_)
        *ranura_ = codigo;
}
