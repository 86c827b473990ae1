/*
 * Builds a configuration folder for the embedded Firebird engine that belongs to the current user
 * alone, and points FIREBIRD at it. useEmbeddedEngine finds the installed root and a path for the
 * folder, and prepareEngineFolder makes that folder private and locks it. Under the lock, ajuste
 * compares the disk with the map esperado computes from the root, removes what differs and then
 * writes what is missing, so a second run over a correct folder changes nothing. The environment
 * variable has to be set before the client library first reads it.
 */
#include "platform/db/engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include <ibase.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace engine {

namespace {

// The name is also a key of esperado's map; without that, ajuste would delete the lock file as a
// stranger while it is held. The file must stay empty, because any content makes coincide fail and
// the file is then replaced.
const char *const kLockName = "velquor.lock";

QByteArray enc(const QString &path) { return QFile::encodeName(path); }

// What the program writes under one name of the folder.
struct Entrada {
    enum Tipo { Enlace, Archivo, Carpeta } tipo = Archivo;
    QString destino;                  // Enlace: the link's target, as written
    QByteArray contenido;             // Archivo: the whole text
    QMap<QString, Entrada> hijos;     // Carpeta: its own entries (files only)
};

// An unreadable file and an empty one give the same result. For a root without firebird.conf, the
// generated file therefore holds just the lines esperado appends.
QByteArray leaArchivo(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Everything the folder holds for the root `root`.
QMap<QString, Entrada> esperado(const QString &root)
{
    QMap<QString, Entrada> salida;
    const QDir rootDir(root);
    for (const QString &nombre :
         rootDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (nombre == QLatin1String("firebird.conf") || nombre == QLatin1String("intl"))
            continue;
        Entrada e;
        e.tipo = Entrada::Enlace;
        // coincide compares this target as text, so a root spelled differently makes ajuste
        // replace every link.
        e.destino = root + u'/' + nombre;
        salida.insert(nombre, e);
    }
    // The root's own entry wins; the file under /etc is linked only when the root has none.
    if (!salida.contains(QStringLiteral("databases.conf")) &&
        QFileInfo::exists(QStringLiteral("/etc/firebird/3.0/databases.conf"))) {
        Entrada e;
        e.tipo = Entrada::Enlace;
        e.destino = QStringLiteral("/etc/firebird/3.0/databases.conf");
        salida.insert(QStringLiteral("databases.conf"), e);
    }
    Entrada conf;
    conf.contenido = leaArchivo(root + QStringLiteral("/firebird.conf"));
    // The leading newline keeps the added lines apart from the root's text when that text does not
    // end with one.
    conf.contenido += "\n# Several programs share an embedded database.\nServerMode = SuperClassic\n";
    salida.insert(QStringLiteral("firebird.conf"), conf);
    // The engine loads the character sets only from a module whose real path lies inside its root,
    // so the intl folder holds copies, not links.
    Entrada intl;
    intl.tipo = Entrada::Carpeta;
    // QDir::Files leaves subfolders out but lists links to files, and reading through such a link
    // copies the bytes of its target.
    for (const QFileInfo &f : QDir(root + QStringLiteral("/intl")).entryInfoList(QDir::Files)) {
        Entrada copia;
        copia.contenido = leaArchivo(f.absoluteFilePath());
        intl.hijos.insert(f.fileName(), copia);
    }
    salida.insert(QStringLiteral("intl"), intl);
    // The empty file whose lock lets one program at a time put the folder right.
    salida.insert(QLatin1String(kLockName), Entrada{});
    return salida;
}

// Removes `nombre` from the folder open as `padre` without ever following a symbolic link: a
// directory is opened with O_NOFOLLOW relative to its parent and emptied through that descriptor.
bool quiteEn(int padre, const char *nombre)
{
    // A symbolic link makes this open fail even when it points to a directory, so it falls to the
    // unlinkat below, which removes the link and not its target.
    int fd = ::openat(padre, nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        // Plain files and links end here. ENOENT counts as success because the entry is gone,
        // whoever removed it.
        return ::unlinkat(padre, nombre, 0) == 0 || errno == ENOENT;
    }
    // On success the stream owns fd and closedir closes it; only the failure branch closes it by
    // hand.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool bien = true;
    while (dirent *d = ::readdir(dir)) {
        // Following ".." would empty the parent folder, and "." would recurse into the same
        // directory again.
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        // The call stands to the left of && so that one failure does not stop the removal of the
        // remaining entries. ajuste uses the same order.
        bien = quiteEn(::dirfd(dir), d->d_name) && bien;
    }
    ::closedir(dir);
    return bien && (::unlinkat(padre, nombre, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

// Splits the path into an open parent and a last name, as quiteEn needs. A missing entry gives
// true, but a parent that cannot be opened gives false.
bool quite(const QString &path)
{
    const QFileInfo info(path);
    int padre = ::open(enc(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (padre < 0)
        return false;
    bool bien = quiteEn(padre, enc(info.fileName()).constData());
    ::close(padre);
    return bien;
}

bool escriba(const QString &path, const QByteArray &contenido)
{
    // Written beside and renamed, so a program reading the folder sees a whole file.
    const QByteArray temp = enc(path + QStringLiteral(".nuevo"));
    ::unlink(temp.constData());
    // O_EXCL insists on a new file, which is why a leftover of an interrupted run is unlinked
    // first. A leftover that is never reused is an unknown name to ajuste and is removed there.
    int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype hecho = 0;
    // write may take only part of the data, so the loop goes on from what was accepted. Empty
    // content skips the loop and still leaves an empty file.
    while (hecho < contenido.size()) {
        ssize_t n = ::write(fd, contenido.constData() + hecho, size_t(contenido.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.constData());
            return false;
        }
        hecho += n;
    }
    // A write error may show up only at close, so its result is checked before the rename replaces
    // the old file.
    if (::close(fd) != 0 || ::rename(temp.constData(), enc(path).constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

// True when what stands at `path` is exactly `e` (for a folder: the folder itself, not its entries).
bool coincide(const QString &path, const Entrada &e, uid_t uid)
{
    // lstat describes a link itself, so a link to a file with the right text does not pass as that
    // file.
    struct stat st {};
    if (::lstat(enc(path).constData(), &st) != 0)
        return false;
    switch (e.tipo) {
    case Entrada::Enlace: {
        if (!S_ISLNK(st.st_mode))
            return false;
        char destino[4096];
        const ssize_t n = ::readlink(enc(path).constData(), destino, sizeof destino);
        // readlink adds no terminating zero, hence the explicit length. A result that fills the
        // buffer may be cut short and counts as different.
        return n > 0 && size_t(n) < sizeof destino && QByteArray(destino, int(n)) == enc(e.destino);
    }
    case Entrada::Archivo:
        // Owner and mode count as much as the text: a file with the right content that group or
        // others can write to is replaced. The size is compared before the file is read.
        return S_ISREG(st.st_mode) && st.st_uid == uid && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
               st.st_size == e.contenido.size() && leaArchivo(path) == e.contenido;
    case Entrada::Carpeta:
        return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    }
    return false;
}

QStringList nombres(const QString &folder)
{
    // QDir::System is needed to list broken links too; without it they would stay unseen and block
    // the symlink call in ajuste.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Removes from `folder` what is not in `entradas` (or not as it should be) and writes what is missing.
bool ajuste(const QString &folder, const QMap<QString, Entrada> &entradas, uid_t uid)
{
    bool bien = true;
    // The names are read into a list first, so removing entries does not disturb the walk.
    for (const QString &nombre : nombres(folder)) {
        const QString path = folder + u'/' + nombre;
        auto it = entradas.constFind(nombre);
        if (it == entradas.constEnd() || !coincide(path, *it, uid))
            bien = quite(path) && bien;
    }
    // Runs after the removals because symlink and mkdir fail on a name that is still taken. A link
    // to an old root, for example, is removed above and created anew here.
    for (auto it = entradas.constBegin(); it != entradas.constEnd(); ++it) {
        const QString path = folder + u'/' + it.key();
        switch (it->tipo) {
        case Entrada::Enlace:
            if (!coincide(path, *it, uid))
                bien = ::symlink(enc(it->destino).constData(), enc(path).constData()) == 0 && bien;
            break;
        case Entrada::Archivo:
            if (!coincide(path, *it, uid))
                bien = escriba(path, it->contenido) && bien;
            break;
        case Entrada::Carpeta:
            // A folder that already fits is kept and only its entries are adjusted; when mkdir
            // fails, its entries are not attempted.
            if (!coincide(path, *it, uid) && ::mkdir(enc(path).constData(), 0700) != 0)
                bien = false;
            else
                bien = ajuste(path, it->hijos, uid) && bien;
            break;
        }
    }
    return bien;
}

// `dir` and every folder above it: owned by `uid` or root, writable by group or others only with
// the sticky bit.
bool cadenaSegura(const QString &dir, uid_t uid)
{
    // Resolves links first, so the walk covers the real parents. The result is empty when `dir`
    // does not exist, and that is refused.
    QString path = QFileInfo(dir).canonicalFilePath();
    if (path.isEmpty() || !path.startsWith(u'/'))
        return false;
    for (;;) {
        struct stat st {};
        if (::stat(enc(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        if (st.st_uid != uid && st.st_uid != 0)
            return false;
        // In a sticky folder users cannot rename or delete each other's entries, so mode 1777
        // passes and 0777 does not.
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
            return false;
        if (path == QLatin1String("/"))
            return true;
        // From "/run/user" the cut leaves "/run"; there the last slash is at 0, so the next step
        // is "/" and not an empty string.
        const qsizetype corte = path.lastIndexOf(u'/');
        path = corte <= 0 ? QStringLiteral("/") : path.left(corte);
    }
}

// Creates the missing folders of `dir`, each one closed to group and others.
bool creeCarpetas(const QString &dir)
{
    const QString limpio = QDir::cleanPath(dir);
    if (!limpio.startsWith(u'/'))
        return false;
    QString path;
    for (const QString &parte : limpio.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + parte;
        // Existing folders are accepted with the mode they have. EEXIST also covers a file of that
        // name, which the isDir check at the end catches.
        if (::mkdir(enc(path).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(limpio).isDir();
}

QString carpetaPersonal(uid_t uid)
{
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return QFile::decodeName(home);
    // getpwuid returns static storage that a later call may overwrite, so the path is copied out
    // at once.
    if (passwd *pw = ::getpwuid(uid); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return QFile::decodeName(pw->pw_dir);
    return {};
}

}  // namespace

QString systemRoot()
{
    // Order matters: the first candidate with a plugins entry wins.
    const QStringList candidates = {QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
                                    QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
                                    QStringLiteral("/usr/lib/firebird/3.0"), QStringLiteral("/opt/firebird")};
    for (const QString &c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/plugins")))
            return c;
    return {};
}

QString engineFolderPath(uid_t uid)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/')) {
        struct stat st {};
        // Any permission bit for group or others rules the folder out: 0700 passes, 0750 falls
        // through to the cache location.
        if (::lstat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
            (st.st_mode & 077) == 0)
            return QDir::cleanPath(QFile::decodeName(runtime)) + QStringLiteral("/velquor-firebird");
    }
    QString cache;
    const QByteArray xdgCache = qgetenv("XDG_CACHE_HOME");
    if (xdgCache.startsWith('/'))
        cache = QFile::decodeName(xdgCache);
    else if (qgetenv("HOME").startsWith('/'))
        cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.startsWith(u'/')) {
        const QString home = carpetaPersonal(uid);
        if (home.isEmpty())
            return {};
        cache = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache) + QStringLiteral("/velquor/firebird");
}

bool engineFolderIsTrusted(const QString &folder, uid_t uid)
{
    struct stat st {};
    if (folder.isEmpty() || ::lstat(enc(folder).constData(), &st) != 0)
        return false;
    // Stricter than the check on the parents: here even read access for group or others is
    // refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0)
        return false;
    return cadenaSegura(QFileInfo(folder).absolutePath(), uid);
}

bool refreshEngineFolder(const QString &folder, const QString &root, uid_t uid)
{
    // QDir takes an empty path as the current directory, whose entries would then be treated as
    // the root's.
    if (root.isEmpty())
        return false;
    return ajuste(folder, esperado(root), uid);
}

QString prepareEngineFolder(const QString &path, uid_t uid, const QString &root)
{
    if (!path.startsWith(u'/') || root.isEmpty())
        return {};
    // Drops a trailing slash, so that "/a/b/" has the parent "/a" and not "/a/b".
    const QString carpeta = QDir::cleanPath(path);
    const QString padre = QFileInfo(carpeta).absolutePath();
    if (!creeCarpetas(padre) || !cadenaSegura(padre, uid)) {
        qWarning("Firebird configuration: %s is not private to this user", enc(padre).constData());
        return {};
    }
    QString usada = carpeta;
    struct stat st {};
    if (::lstat(enc(carpeta).constData(), &st) != 0) {
        // EEXIST means another program created the folder between the two calls; the trust check
        // below decides whether it will do.
        if (errno != ENOENT || (::mkdir(enc(carpeta).constData(), 0700) != 0 && errno != EEXIST))
            return {};
    }
    if (!engineFolderIsTrusted(carpeta, uid)) {
        qWarning("Firebird configuration: %s is not a private folder of this user; it is not used",
                 enc(carpeta).constData());
        bool rehecha = false;
        if (::lstat(enc(carpeta).constData(), &st) == 0 && st.st_uid == uid)
            rehecha = quite(carpeta) && ::mkdir(enc(carpeta).constData(), 0700) == 0;
        if (!rehecha) {
            // mkdtemp replaces the six X in this buffer and creates the folder with mode 0700, so
            // the buffer then holds the real name.
            QByteArray plantilla = enc(carpeta + QStringLiteral(".XXXXXX"));
            if (!::mkdtemp(plantilla.data()))
                return {};
            usada = QFile::decodeName(plantilla);
        }
        if (!engineFolderIsTrusted(usada, uid))
            return {};
    }

    // One program at a time puts the folder right; the others wait and then find nothing to do.
    const QByteArray cerrojo = enc(usada + u'/' + QLatin1String(kLockName));
    int fd = -1;
    // Whatever cannot be opened as a lock file, a link for instance, is removed and the open is
    // tried once more. The second failure gives up.
    for (int intento = 0; intento < 2 && fd < 0; ++intento) {
        fd = ::open(cerrojo.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat lk {};
        if (fd >= 0 && (::fstat(fd, &lk) != 0 || !S_ISREG(lk.st_mode) || lk.st_uid != uid ||
                        (lk.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
            ::close(fd);
            fd = -1;
        }
        if (fd < 0)
            quite(QFile::decodeName(cerrojo));
    }
    if (fd < 0)
        return {};
    // Blocks until the holder is done; a signal only restarts the wait. The kernel drops the lock
    // when its holder dies, so a crash leaves no stale lock.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const bool bien = ajuste(usada, esperado(root), uid);
    ::flock(fd, LOCK_UN);
    ::close(fd);
    if (!bien) {
        qWarning("Firebird configuration: %s could not be written", enc(usada).constData());
        return {};
    }
    // May differ from `path` when a new folder had to be made beside it, so callers must use the
    // returned name.
    return usada;
}

}  // namespace engine

namespace {
int sinCierrePorSenal(const int razon, const int, void *) { return razon == fb_shutrsn_signal ? 1 : 0; }
}  // namespace

bool leaveSignalsToTheProgram()
{
    // The static registers the callback once, even with several threads calling; later calls
    // repeat the first answer, also after a refusal.
    static const bool hecho = [] {
        ISC_STATUS_ARRAY estado{};
        // A non-zero answer to the confirmation call of a shutdown cancels it; only the signal's is.
        return fb_shutdown_callback(estado, sinCierrePorSenal, fb_shut_confirmation, nullptr) == 0;
    }();
    return hecho;
}

QString useEmbeddedEngine()
{
    // A variable set to an empty text counts as set. After a successful first call, a second one
    // returns here with the same folder.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return qEnvironmentVariable("FIREBIRD");
    const QString root = engine::systemRoot();
    if (root.isEmpty())
        return {};
    const uid_t uid = ::getuid();
    const QString folder = engine::prepareEngineFolder(engine::engineFolderPath(uid), uid, root);
    if (folder.isEmpty()) {
        qWarning("Firebird configuration: no private folder; the system's configuration is used, one program "
                 "per database");
        return {};
    }
    // Changes the environment of the whole process, which child processes inherit.
    qputenv("FIREBIRD", QFile::encodeName(folder));
    return folder;
}

}  // namespace db
