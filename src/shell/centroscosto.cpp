/*
 * Keeps one replaceable callback that fetches the chosen cost centre, emptying the result first.
 */
#include "shell/centroscosto.h"

namespace {
TomaCentro &toma()
{
    static TomaCentro t;
    return t;
}
}  // namespace

void instale_toma_centro(TomaCentro t) { toma() = std::move(t); }

bool tome_centro_elegido(CentroElegido &centro)
{
    centro = {};
    return toma() && toma()(centro);
}
