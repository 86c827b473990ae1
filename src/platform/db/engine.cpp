#include "platform/db/engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace db {

namespace {

QString systemRoot()
{
    const QStringList candidates = {QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
                                    QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
                                    QStringLiteral("/usr/lib/firebird/3.0"), QStringLiteral("/opt/firebird")};
    for (const QString &c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/plugins")))
            return c;
    return {};
}

}  // namespace

QString useEmbeddedEngine()
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return qEnvironmentVariable("FIREBIRD");
    QString root = systemRoot();
    if (root.isEmpty())
        return {};
    QString folder = QDir::tempPath() + QStringLiteral("/velquor-firebird-%1").arg(getuid());
    QDir().mkpath(folder);
    QDir rootDir(root);
    for (const QFileInfo &entry : rootDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == QLatin1String("firebird.conf") || entry.fileName() == QLatin1String("intl"))
            continue;
        QString link = folder + u'/' + entry.fileName();
        if (!QFileInfo(link).exists() && !QFileInfo(link).isSymLink())
            QFile::link(entry.absoluteFilePath(), link);
    }
    // The engine loads the character sets only from a module whose real path lies inside its root,
    // so the intl folder is a copy, not a link.
    QDir().mkpath(folder + QStringLiteral("/intl"));
    for (const QFileInfo &entry : QDir(root + QStringLiteral("/intl")).entryInfoList(QDir::Files)) {
        QString copy = folder + QStringLiteral("/intl/") + entry.fileName();
        if (QFileInfo(copy).size() != entry.size()) {
            QString temp = copy + QStringLiteral(".%1").arg(getpid());
            QFile::remove(temp);
            if (QFile::copy(entry.absoluteFilePath(), temp))
                ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(copy).constData());
        }
    }
    if (QFileInfo::exists(QStringLiteral("/etc/firebird/3.0/databases.conf")) &&
        !QFileInfo::exists(folder + QStringLiteral("/databases.conf")))
        QFile::link(QStringLiteral("/etc/firebird/3.0/databases.conf"), folder + QStringLiteral("/databases.conf"));

    QByteArray conf;
    QFile system(root + QStringLiteral("/firebird.conf"));
    if (system.open(QIODevice::ReadOnly))
        conf = system.readAll();
    conf += "\n# Several programs share an embedded database.\nServerMode = SuperClassic\n";
    QString confPath = folder + QStringLiteral("/firebird.conf");
    QFile current(confPath);
    bool same = current.open(QIODevice::ReadOnly) && current.readAll() == conf;
    current.close();
    if (!same) {
        // Written beside and renamed, so a program starting at the same moment reads a whole file.
        QString temp = confPath + QStringLiteral(".%1").arg(getpid());
        QFile out(temp);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(conf);
            out.close();
            ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(confPath).constData());
        }
    }
    qputenv("FIREBIRD", QFile::encodeName(folder));
    return folder;
}

}  // namespace db
