/*
 * Opens a test's own database on a copy of a ready-made one, so the script runs only when no ready
 * folder exists for it yet. The constructor gets the file from pristine(), which has
 * readymade::folder build it if need be, then copies it and connects to the copy, leaving the
 * shared file untouched.
 */
#include "support/tempdb.h"

#include "support/readymade.h"

#include <QCryptographicHash>
#include <QFile>

#include <stdexcept>

namespace {

db::ConnectionParams ownerOf(const QString &path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// The database the script makes, ready-made: one folder per script.
QString pristine(const QString &script)
{
    const QByteArray scriptHash = QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1);
    QCryptographicHash key(QCryptographicHash::Sha1);
    // With schemaKey() mixed in, the same script gets a new folder when the schema, the database
    // code or the date changes.
    key.addData(readymade::schemaKey());
    key.addData(scriptHash);
    const QString name = QStringLiteral("db-") + QString::fromLatin1(scriptHash.toHex().left(12));
    auto make = [&script](const QString &folder) {
        const db::ConnectionParams params = ownerOf(folder + QStringLiteral("/test.fdb"));
        db::Connection::createDatabase(params);
        if (!script.isEmpty()) {
            db::Connection conn(QStringLiteral("readymade"));
            conn.params() = params;
            conn.open();
            conn.runScript(script);
            // Closed here because the folder is renamed into place and its file copied right after
            // the build.
            conn.close();
        }
    };
    return readymade::folder(name, key.result(), make) + QStringLiteral("/test.fdb");
}

}  // namespace

TempDatabase::TempDatabase(const QString &script)
{
    path_ = dir_.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(pristine(script), path_))
        throw std::runtime_error("cannot copy the ready-made test database");
    conn_ = std::make_unique<db::Connection>(QStringLiteral("test"));
    conn_->params() = params();
    conn_->open();
}

db::ConnectionParams TempDatabase::params() const { return ownerOf(path_); }
