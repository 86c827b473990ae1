#include "support/location.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/files/installfolder.h"
#include "support/readymade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace {

// The pristine location: ready-made under the build folder, made again when db/ changes.
const QString &pristine()
{
    static const QString path = [] {
        auto make = [](const QString &folder) {
            // The demo's documents are dated back from the tests' today, whatever day they run.
            const bool fijo = db::Clock::isFixed();
            const QDateTime antes = db::Clock::now();
            db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
            db::createLocation(folder + QStringLiteral("/loc"), QStringLiteral("001"), true);
            db::Clock::fix(fijo ? antes : QDateTime());
            // The tests' copies write without waiting for the disk at each commit: a test's
            // database lives for one test, and what it checks is the rows, not their durability.
            const db::DatabaseLocation loc{folder + QStringLiteral("/loc")};
            for (const QString &archivo : {loc.generalPath(), loc.companyPath(QStringLiteral("001"))}) {
                db::Connection c(QStringLiteral("pristina"));
                c.params().database = archivo;
                c.params().user = QStringLiteral("SYSDBA");
                c.params().forcedWrites = false;
                c.open();
                // The demo shows a new user the posting review after every save. The review is a
                // modal screen: the tests start without it, and those about the review switch it on.
                if (archivo == loc.companyPath(QStringLiteral("001")))
                    c.execute(QStringLiteral("update INTERFAZ_INVENTARIO set ININ_CONFIRMAR = 'N'"));
                c.close();
            }
        };
        // The key names what `make` does besides db/, so a change of it makes the location again.
        const QByteArray clave = QCryptographicHash::hash(readymade::schemaKey() + QByteArrayLiteral("|sin-revision"),
                                                          QCryptographicHash::Sha1);
        return readymade::folder(QStringLiteral("location"), clave, make) + QStringLiteral("/loc");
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
    location_ = dir_.path() + QStringLiteral("/loc");
    readymade::copyFolder(pristine(), location_);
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

QStringList TestLocation::rows(const QString &path, const QString &sql, const QVariantList &params, bool recortar) const
{
    db::Connection c(QStringLiteral("lectura"));
    c.params().database = path;
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
    QStringList filas;
    for (const db::Row &r : c.select(sql, params)) {
        QStringList v;
        for (const QVariant &x : r.values())
            v << (recortar ? db::variantToText(x).trimmed() : db::variantToText(x));
        filas << v.join(u'|');
    }
    return filas;
}
