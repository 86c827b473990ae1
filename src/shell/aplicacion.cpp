#include "shell/aplicacion.h"

#include "shell/dm.h"

#include <QLibraryInfo>
#include <QTranslator>

AplicacionVelquor::AplicacionVelquor(int &argc, char **argv) : QApplication(argc, argv)
{
    ponga_nombres();
    instale_traducciones_qt(this);
}

void AplicacionVelquor::ponga_nombres()
{
    // The program's name, for the task bar and the settings. No display name: the platform would
    // append it to every window's title ("Lotes — Inventario Velquor"), and each window is titled with
    // its own caption alone.
    setApplicationName(QStringLiteral("Inventario Velquor"));
    setOrganizationName(QStringLiteral("Tovrin"));
}

bool AplicacionVelquor::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    } catch (...) {
        if (fdm)
            fdm->ENoManejada(QStringLiteral("Error desconocido"));
    }
    return false;
}

QLocale localidad_programa(const QLocale &sistema)
{
    if (sistema.language() == QLocale::Spanish)
        return sistema;
    if (sistema.decimalPoint() == QLatin1String(","))
        return QLocale(QLocale::Spanish, QLocale::Colombia);
    return QLocale(QLocale::Spanish, QLocale::LatinAmerica);
}

QTranslator *instale_traducciones_qt(QObject *dueno)
{
    QLocale::setDefault(localidad_programa());
    auto *traductor = new QTranslator(dueno);
    if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traductor)) {
        delete traductor;
        return nullptr;
    }
    return traductor;
}
