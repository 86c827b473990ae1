#include "shell/aplicacion.h"

#include "shell/dm.h"

AplicacionVelquor::AplicacionVelquor(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Inventario Velquor"));
    setApplicationDisplayName(QStringLiteral("Inventario Velquor"));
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
