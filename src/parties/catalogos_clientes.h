#pragma once

// What the catalogues that classify customers share: the right they ask on opening (CARTERA option
// 60, the one their openers ask too) and the closing of a screen whose right was refused.

#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QMetaObject>
#include <QString>

class TPantallaMaestra;

namespace catalogos_clientes {

inline const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// CARTERA option 60; a refusal is told.
inline bool acceso_catalogos()
{
    if (!fdm || fdm->valide_acceso(QStringLiteral("CARTERA"), 60))
        return true;
    ui::dialogs().information(kSinAcceso);
    return false;
}

}  // namespace catalogos_clientes
