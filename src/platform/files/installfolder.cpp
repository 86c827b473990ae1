/*
 * Keeps one folder path in INI-format settings. Reading tries the machine-wide scope with both
 * products, then the user scope with both, and takes the first value that is not empty. Writing
 * goes to the user scope under the first product, so a machine-wide value still wins over one
 * written here.
 */
#include "platform/files/installfolder.h"

#include <QSettings>

namespace files {

namespace {
const char *const kOrganisation = "Tovrin";
const char *const kProducts[] = {"VelquorERP2016", "VelquorERP2015"};
}  // namespace

QString installFolder()
{
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        for (const char *product : kProducts) {
            QSettings s(QSettings::IniFormat, scope, QString::fromLatin1(kOrganisation), QString::fromLatin1(product));
            // With fallbacks on, QSettings would search further files by itself and upset the
            // order of these loops.
            s.setFallbacksEnabled(false);
            QString value = s.value(QStringLiteral("Directorio")).toString();
            if (!value.isEmpty())
                return value;
        }
    }
    return {};
}

void setInstallFolder(const QString &folder)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
                QString::fromLatin1(kProducts[0]));
    s.setValue(QStringLiteral("Directorio"), folder);
    s.sync();
}

QString installFolderSettingsFile()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
                QString::fromLatin1(kProducts[0]));
    return s.fileName();
}

}  // namespace files
