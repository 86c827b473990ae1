#pragma once

#include <QString>

namespace files {

// The installation folder: the value "Directorio" of the settings key Software/Tovrin/VelquorERP2016
// (else VelquorERP2015), machine-wide settings first, then the user's. Empty when neither holds it.
// Asked again on every use, so a change of the settings is seen at once.
QString installFolder();

// Writes the value for this user (used by the database tool and the tests).
void setInstallFolder(const QString &folder);

// The settings file that holds the value for this user, for messages.
QString installFolderSettingsFile();

}  // namespace files
