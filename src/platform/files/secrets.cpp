/*
 * Reads, writes and removes small secrets by key, in the keyring or in a private file. The public
 * calls ask usa_llavero() which place comes first; in Automatic mode a keyring failure falls
 * through to the file, while in Keyring mode it ends the call. The store and folder chosen by the
 * setters are shared state, so they need to be set before the first read or write.
 */
#include "platform/files/secrets.h"

#include <qt6keychain/keychain.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Keyring entries are filed under this name, so changing it makes the stored ones unreachable.
const QString kServicio = QStringLiteral("VelquorInventario");

SecretStore &almacen()
{
    static SecretStore s = SecretStore::Automatic;
    return s;
}

QString &carpeta()
{
    static QString c;
    return c;
}

bool conBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// Runs a keychain job to its end (the jobs answer through the event loop), at most 10 seconds.
bool corra(QKeychain::Job &job)
{
    if (!QCoreApplication::instance())
        return false;
    // The callers keep their jobs on the stack, so the job must not delete itself when it
    // finishes.
    job.setAutoDelete(false);
    QEventLoop bucle;
    bool terminado = false;
    QObject::connect(&job, &QKeychain::Job::finished, &bucle, [&] {
        terminado = true;
        bucle.quit();
    });
    // The loop is the timer's context, so a timer still pending goes away with the loop. When the
    // time runs out, terminado stays false and the callers take that as a failure.
    QTimer::singleShot(10000, &bucle, &QEventLoop::quit);
    job.start();
    // A job that finishes inside start() has already called quit() on a loop that was not running;
    // exec() would then wait for the whole time limit.
    if (!terminado)
        bucle.exec();
    return terminado;
}

// The file: one line per key, "key<TAB>value in base64".
QHash<QString, QString> lea_archivo()
{
    QHash<QString, QString> h;
    QFile f(secretFile());
    if (!f.open(QIODevice::ReadOnly))
        return h;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        const int tab = linea.indexOf('\t');
        // Skips lines without a tab or with an empty key, and also the empty piece after the last
        // line end.
        if (tab <= 0)
            continue;
        h.insert(QString::fromUtf8(linea.left(tab)), QString::fromUtf8(QByteArray::fromBase64(linea.mid(tab + 1))));
    }
    return h;
}

bool escriba_archivo(const QHash<QString, QString> &h, QString *error)
{
    const QString ruta = secretFile();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QByteArray datos;
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        datos += it.key().toUtf8() + '\t' + it.value().toUtf8().toBase64() + '\n';
    // Written beside it with mode 0600 from its creation, then put in its place.
    const QByteArray temporal = QFile::encodeName(ruta + QStringLiteral(".nuevo"));
    // The mode given here counts just when the file is created, so fchmod() sets it again for a
    // temporary file that already existed.
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("No se pudo escribir ") + ruta;
        return false;
    }
    ::fchmod(fd, 0600);
    qsizetype hecho = 0;
    // write() may take fewer bytes than it was given, so the rest is offered again from where it
    // stopped.
    while (hecho < datos.size()) {
        const ssize_t n = ::write(fd, datos.constData() + hecho, size_t(datos.size() - hecho));
        if (n <= 0)
            break;
        hecho += n;
    }
    // The data is flushed to disk before the rename, so the final name does not come to stand for
    // contents still unwritten.
    const bool bien = hecho == datos.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!bien || ::rename(temporal.constData(), QFile::encodeName(ruta).constData()) != 0) {
        ::unlink(temporal.constData());
        if (error)
            *error = QStringLiteral("No se pudo escribir ") + ruta;
        return false;
    }
    return true;
}

bool escriba_en_archivo(const QString &key, const QString &value, QString *error)
{
    // The file is rewritten whole, so the other keys are read first and carried over.
    QHash<QString, QString> h = lea_archivo();
    if (value.isEmpty())
        h.remove(key);
    else
        h.insert(key, value);
    return escriba_archivo(h, error);
}

bool usa_llavero()
{
    return almacen() == SecretStore::Keyring || (almacen() == SecretStore::Automatic && conBus());
}

}  // namespace

void setSecretStore(SecretStore store) { almacen() = store; }
void setSecretFolder(const QString &folder) { carpeta() = folder; }

QString secretFile()
{
    QString c = carpeta();
    if (c.isEmpty())
        c = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velquor");
    return c + QStringLiteral("/secretos");
}

QString readSecret(const QString &key)
{
    if (usa_llavero()) {
        QKeychain::ReadPasswordJob job(kServicio);
        job.setKey(key);
        if (corra(job) && job.error() == QKeychain::NoError)
            return job.textData();
        // In Automatic mode a key missing from the keyring is looked up in the file too, where it
        // may have been written while the keyring was failing.
        if (almacen() == SecretStore::Keyring)
            return {};
    }
    return lea_archivo().value(key);
}

bool writeSecret(const QString &key, const QString &value, QString *error)
{
    if (usa_llavero()) {
        bool bien = false;
        if (value.isEmpty()) {
            QKeychain::DeletePasswordJob job(kServicio);
            job.setKey(key);
            // Removing an entry that is not there counts as success, since the result is the same.
            bien = corra(job) && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
            if (!bien && error)
                *error = job.errorString();
        } else {
            QKeychain::WritePasswordJob job(kServicio);
            job.setKey(key);
            job.setTextData(value);
            bien = corra(job) && job.error() == QKeychain::NoError;
            if (!bien && error)
                *error = job.errorString();
        }
        if (bien) {
            // A copy left in the file by a workstation without keyring goes.
            if (lea_archivo().contains(key))
                escriba_en_archivo(key, QString(), nullptr);
            return true;
        }
        if (almacen() == SecretStore::Keyring)
            return false;
    }
    return escriba_en_archivo(key, value, error);
}

}  // namespace files
