#include "support/readymade.h"

#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace readymade {

namespace {

QString root()
{
    const QByteArray chosen = qgetenv("VELQUOR_TEST_DATA");
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    return QStringLiteral(VELQUOR_BINARY_DIR "/test-data");
}

// Adds every file under `dir` (name and contents, in a fixed order) to the hash.
void addFolder(QCryptographicHash &hash, const QString &dir, const QStringList &filters = {})
{
    QStringList files;
    QDirIterator it(dir, filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &path : std::as_const(files)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        hash.addData(QDir(dir).relativeFilePath(path).toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(f.readAll());
        hash.addData(QByteArrayView("\0", 1));
    }
}

// Folders of earlier hashes of `name`, and builds that were abandoned, once nobody can be using
// them any more.
void dropStale(const QString &base, const QString &name, const QString &keep)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    QDir dir(base);
    const QStringList entries = dir.entryList({name + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry == keep)
            continue;
        QFileInfo info(dir.filePath(entry));
        if (info.lastModified() < old)
            QDir(info.absoluteFilePath()).removeRecursively();
    }
}

// Holds an exclusive lock on a file beside the ready-made folder while it lives. Test binaries run
// side by side: the first to need a folder builds it and the others wait on the lock, instead of
// each building its own copy at the same time and throwing all but one away. The kernel drops the
// lock when the process ends, however it ends.
class BuildLock {
public:
    explicit BuildLock(const QString &path)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0)
            throw std::runtime_error(("cannot open " + path).toStdString());
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                throw std::runtime_error(("cannot lock " + path).toStdString());
            }
        }
    }
    ~BuildLock() { ::close(fd_); }
    BuildLock(const BuildLock &) = delete;
    BuildLock &operator=(const BuildLock &) = delete;

private:
    int fd_ = -1;
};

}  // namespace

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        const QString target = to + u'/' + e.fileName();
        if (e.isDir())
            copyFolder(e.absoluteFilePath(), target);
        else if (!QFile::copy(e.absoluteFilePath(), target))
            throw std::runtime_error(("cannot copy " + e.absoluteFilePath() + " to " + target).toStdString());
    }
}

QByteArray schemaKey()
{
    static const QByteArray key = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        addFolder(hash, db::schemaDirectory());
        addFolder(hash, QStringLiteral(VELQUOR_SOURCE_DIR "/src/platform/db"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
        hash.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
        return hash.result();
    }();
    return key;
}

QString folder(const QString &name, const QByteArray &key, const std::function<void(const QString &)> &build)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    const QString base = root();
    const QString entry = name + u'-' + QString::fromLatin1(key.toHex().left(16));
    const QString ready = base + u'/' + entry;
    if (QFileInfo::exists(ready + QStringLiteral("/.ready")))
        return ready;
    QDir().mkpath(base);
    const BuildLock building(base + u'/' + entry + QStringLiteral(".lock"));
    // Whoever held the lock before may have built it meanwhile.
    if (QFileInfo::exists(ready + QStringLiteral("/.ready")))
        return ready;
    dropStale(base, name, entry);
    const QString work = ready + QStringLiteral(".build-%1-%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    try {
        build(work);
    } catch (...) {
        QDir(work).removeRecursively();
        throw;
    }
    QFile mark(work + QStringLiteral("/.ready"));
    if (!mark.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot write in " + work).toStdString());
    mark.close();
    // rename(2) moves the whole folder at once; when another binary got there first (one that does
    // not take the lock, as an older build of the tests), theirs stays.
    std::error_code error;
    std::filesystem::rename(work.toStdString(), ready.toStdString(), error);
    if (error) {
        QDir(work).removeRecursively();
        if (!QFileInfo::exists(ready + QStringLiteral("/.ready")))
            throw std::runtime_error(("cannot move " + work + " into place: " + QString::fromStdString(error.message()))
                                         .toStdString());
    }
    return ready;
}

}  // namespace readymade
