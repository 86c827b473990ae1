#include "shell/instalacion.h"

#include "platform/files/installfolder.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>

QString Diraplicacion(bool avisar)
{
    QString carpeta = files::installFolder();
    if (carpeta.isEmpty() && avisar)
        ui::dialogs().error(
            QStringLiteral("No se encontró la Clave HKEY_LOCAL_MACHINE\\Software\\Tovrin\\VelquorERP2016\\Directorio"));
    return carpeta;
}

QString ubicaciondb(const QString &ubicacion_bd)
{
    if (!ubicacion_bd.isEmpty())
        return ubicacion_bd;
    QString carpeta = Diraplicacion();
    QFile archivo(QDir(carpeta).filePath(QStringLiteral("conexion.cfg")));
    if (carpeta.isEmpty() || !archivo.open(QIODevice::ReadOnly)) {
        ui::dialogs().error(QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
        return {};
    }
    // The launcher writes the location followed by a carriage return and line feed; a file written
    // with a bare line feed, or with none, must not lose characters of the path.
    QString texto = QString::fromLocal8Bit(archivo.readAll());
    if (texto.endsWith(QLatin1String("\r\n")))
        texto.chop(2);
    else if (texto.endsWith(u'\n') || texto.endsWith(u'\r'))
        texto.chop(1);
    return texto;
}
