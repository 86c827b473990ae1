#include "support/location.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/files/installfolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace {

QString copyDir(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDir src(from);
    for (const QFileInfo &e : src.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (e.isDir())
            copyDir(e.absoluteFilePath(), to + u'/' + e.fileName());
        else
            QFile::copy(e.absoluteFilePath(), to + u'/' + e.fileName());
    }
    return to;
}

// The pristine location, made once per binary.
const QString &pristine()
{
    static QTemporaryDir dir;
    static QString path = [] {
        QString loc = dir.path() + QStringLiteral("/loc");
        db::createLocation(loc, QStringLiteral("001"), true);
        return loc;
    }();
    return path;
}

}  // namespace

void isolateSettings()
{
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.path() + QStringLiteral("/system"));
}

TestLocation::TestLocation()
{
    isolateSettings();
    location_ = copyDir(pristine(), dir_.path() + QStringLiteral("/loc"));
    install_ = dir_.path() + QStringLiteral("/instalacion");
    QDir().mkpath(install_ + QStringLiteral("/Inventario/Reportes"));
    QFile cfg(install_ + QStringLiteral("/conexion.cfg"));
    if (!cfg.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write conexion.cfg");
    cfg.write(location_.toLocal8Bit() + "\r\n");
    cfg.close();
    files::setInstallFolder(install_);
}

TestLocation::~TestLocation() { files::setInstallFolder(QString()); }

QString TestLocation::companyPath(const QString &company) const
{
    return db::DatabaseLocation{location_}.companyPath(company);
}

QString TestLocation::generalPath() const { return db::DatabaseLocation{location_}.generalPath(); }

QString TestLocation::errorLog() const
{
    QFile f(install_ + QStringLiteral("/ERRORES.TXT"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll());
}

void TestLocation::exec(const QString &path, const QString &sql, const QVariantList &params) const
{
    db::Connection c(QStringLiteral("setup"));
    c.params().database = path;
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
    // Without values the text runs as written, so a procedure body keeps its :variables.
    if (params.isEmpty())
        c.executeImmediate(sql);
    else
        c.execute(sql, params);
}

QVariant TestLocation::value(const QString &path, const QString &sql, const QVariantList &params) const
{
    db::Connection c(QStringLiteral("setup"));
    c.params().database = path;
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
    return c.selectValue(sql, params);
}
