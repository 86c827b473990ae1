#pragma once

// The cost-centre picker's hand-off, for the shell's screens: the accounting area installs how the
// triple the picker (Tfcentros) left is taken, since the shell does not link that area.

#include <QString>

#include <functional>

struct CentroElegido {
    QString proyecto, centro, subcentro;
};

// Takes (and clears) the triple the picker left; false when it left no project.
using TomaCentro = std::function<bool(CentroElegido &)>;

void instale_toma_centro(TomaCentro toma);
bool tome_centro_elegido(CentroElegido &centro);
