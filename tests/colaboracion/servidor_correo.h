#pragma once

// The tests' mail server on loopback (servidor_smtp.py): every message it takes becomes a JSON file
// the test reads back whole (envelope, headers, body, each attached file).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servidor_correo {

// A port nobody listens on now.
inline int puerto_libre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t largo = sizeof a;
    int puerto = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &largo) == 0)
        puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
}

// An attachment of a message the server received (its "nombre" and "base64"), written into `carpeta`
// under its own name; answers the file's path.
inline QString guarde_adjunto(const QTemporaryDir &carpeta, const QJsonObject &adjunto)
{
    const QString ruta = carpeta.filePath(adjunto.value("nombre").toString());
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray::fromBase64(adjunto.value("base64").toString().toLatin1()));
    return ruta;
}

// The tests' mail server (servidor_smtp.py): every message it takes becomes a JSON file.
class ServidorCorreo {
public:
    // With a password, the server asks clients to log in with it.
    explicit ServidorCorreo(const QString &clave = {})
    {
        puerto = puerto_libre();
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList argumentos{QStringLiteral(VELQUOR_SOURCE_DIR "/tests/colaboracion/servidor_smtp.py"), carpeta.path(),
                               QString::number(puerto)};
        if (!clave.isEmpty())
            argumentos << clave;
        proceso.start(QStringLiteral("/usr/bin/python3"), argumentos);
        listo = proceso.waitForStarted(5000) && proceso.waitForReadyRead(15000) &&
                proceso.readAllStandardOutput().contains("LISTO");
    }
    ~ServidorCorreo()
    {
        proceso.closeWriteChannel();
        if (!proceso.waitForFinished(5000)) {
            proceso.kill();
            proceso.waitForFinished(2000);
        }
    }
    QList<QJsonObject> mensajes() const
    {
        QList<QJsonObject> out;
        QDir d(carpeta.path());
        for (const QString &f : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(d.filePath(f));
            file.open(QIODevice::ReadOnly);
            out << QJsonDocument::fromJson(file.readAll()).object();
        }
        return out;
    }

    QTemporaryDir carpeta;
    QProcess proceso;
    int puerto = 0;
    bool listo = false;
};

}  // namespace servidor_correo
