/*
 * Builds, upgrades and fills the databases of a location: one general database and one per
 * company, each from a folder of SQL scripts. createLocation and upgradeLocation lead into
 * buildDatabase, which opens the database as its owner, runs the scripts in order, writes the
 * revision and grants the rights. The same scripts serve for creation and upgrade, because
 * applySchema asks alreadyApplied about a statement before running it. The general database comes
 * before the companies', since copyAdministrators then reads the administrators from it and marks
 * them in the company's own users.
 */
#include "platform/db/schema.h"

#include "platform/db/charset.h"
#include "platform/db/clock.h"
#include "platform/db/rights.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

namespace {

// The query must answer a single count: one or more means the object is there. Names go in as
// parameters, so the text of a script never becomes part of the query.
bool exists(Connection &conn, const char *sql, const QVariantList &params)
{
    return conn.selectValue(QString::fromLatin1(sql), params).toInt() > 0;
}

// True when the statement creates or adds something the database has already.
bool alreadyApplied(Connection &conn, const QString &stmt)
{
    using RE = QRegularExpression;
    // The patterns are anchored at the start and take unquoted names only. A statement that none
    // of them matches, such as CREATE OR ALTER or an insert, counts as not applied and runs on
    // every upgrade, so the scripts have to bear its repetition.
    static const RE table(QStringLiteral("^CREATE\\s+(?:GLOBAL\\s+TEMPORARY\\s+)?TABLE\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE sequence(QStringLiteral("^CREATE\\s+(?:SEQUENCE|GENERATOR)\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\\w+)"),
                          RE::CaseInsensitiveOption);
    static const RE domain(QStringLiteral("^CREATE\\s+DOMAIN\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE exception(QStringLiteral("^CREATE\\s+EXCEPTION\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE constraint(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+CONSTRAINT\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE column(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE role(QStringLiteral("^CREATE\\s+ROLE\\s+(\\w+)"), RE::CaseInsensitiveOption);
    static const RE collation(QStringLiteral("^CREATE\\s+COLLATION\\s+(\\w+)"), RE::CaseInsensitiveOption);
    // A column given a domain: applied when the column has that domain already (changing a column's
    // type again would give its table one more record format on every upgrade).
    static const RE columnDomain(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TYPE\\s+(\\w+)$"),
        RE::CaseInsensitiveOption);

    // The system tables keep unquoted names in upper case, so a script's "create table clientes"
    // has to be looked up as CLIENTES.
    auto name = [](const QRegularExpressionMatch &m, int i) { return m.captured(i).toUpper(); };
    QRegularExpressionMatch m;
    if ((m = table.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$relations where rdb$relation_name = ?", {name(m, 1)});
    if ((m = sequence.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$generators where rdb$generator_name = ?", {name(m, 1)});
    if ((m = index.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$indices where rdb$index_name = ?", {name(m, 1)});
    if ((m = domain.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$fields where rdb$field_name = ?", {name(m, 1)});
    if ((m = exception.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$exceptions where rdb$exception_name = ?", {name(m, 1)});
    if ((m = role.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$roles where rdb$role_name = ?", {name(m, 1)});
    if ((m = collation.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$collations where rdb$collation_name = ?", {name(m, 1)});
    // All three names have to agree: a column that exists with another domain, or with a plain
    // type, gives a count of 0 and the ALTER runs.
    if ((m = columnDomain.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$relation_fields where rdb$relation_name = ? and rdb$field_name = ? "
                            "and rdb$field_source = ?",
                      {name(m, 1), name(m, 2), name(m, 3)});
    // Tested before the column pattern, which matches these statements too: in "ALTER TABLE T ADD
    // CONSTRAINT PK_T ..." it would take CONSTRAINT for a column name, not find it, and have the
    // statement run again on a table that has PK_T already.
    if ((m = constraint.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$relation_constraints where rdb$relation_name = ? and rdb$constraint_name = ?",
                      {name(m, 1), name(m, 2)});
    if ((m = column.match(stmt)).hasMatch())
        return exists(conn, "select count(*) from rdb$relation_fields where rdb$relation_name = ? and rdb$field_name = ?",
                      {name(m, 1), name(m, 2)});
    return false;
}

// A file that cannot be opened throws rather than giving an empty text, which would pass for a
// script with nothing to do.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

// The files run in name order, so a script may rely on what an earlier name made. The order
// compares characters, not numbers: "10_x.sql" comes before "2_x.sql". Subfolders are not entered,
// and a folder without scripts applies nothing.
void applyFolder(Connection &conn, const QString &folder)
{
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        applySchema(conn, readText(dir.filePath(file)));
}

// Gathers the names from the same files applyFolder runs, so the conversion is told which objects
// the scripts will make again. A name found in several files counts once.
QSet<QString> psqlObjectsOfFolder(const QString &folder)
{
    QDir dir(folder);
    QSet<QString> names;
    for (const QString &file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        names.unite(psqlObjectsOf(readText(dir.filePath(file))));
    return names;
}

// The old rows go first, so the table holds one row however many upgrades the database has had.
void writeRevision(Connection &conn)
{
    conn.execute(QStringLiteral("delete from REVISION"));
    conn.execute(QStringLiteral("insert into REVISION (REVI_FECHA) values (?)"), {schemaRevision()});
}

ConnectionParams ownerParams(const QString &path, const QString &owner)
{
    ConnectionParams p;
    p.database = path;
    p.user = owner;
    return p;
}

// With create set, the database must not exist yet; without it, it must. An empty demoFolder means
// no demo, and an invalid demoToday means the program's own day. An exception from any step leaves
// the later ones undone.
void buildDatabase(const QString &path, const QString &owner, const QString &schemaFolder, const QString &demoFolder,
                   bool create, const QDate &demoToday = QDate())
{
    ConnectionParams p = ownerParams(path, owner);
    if (create) {
        // The engine makes the database file but not the folders above it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        Connection::createDatabase(p);
    }
    Connection conn(QStringLiteral("schema"));
    conn.params() = p;
    // The database keeps no page cache of its own: each attachment asks for the one it needs (the
    // program a moderate one, docs/architecture.md "Start-up"), which a number kept in the database
    // would override. Only for a database the engine opens in this process; a server's databases
    // are its administrator's.
    if (!path.contains(u':'))
        conn.params().storedPageBuffers = 0;
    conn.open();
    // A database of the first ones (ISO8859_1) is brought to WIN1252 before the scripts run again;
    // they make again what the conversion had to drop.
    if (!create)
        convertToWin1252(conn, psqlObjectsOfFolder(schemaFolder));
    applyFolder(conn, schemaFolder);
    if (!demoFolder.isEmpty()) {
        // The demo's documents are dated back from the program's today (a fixed clock gives every
        // demo made under it the same dates), or from the day the caller gives.
        conn.execute(QStringLiteral("select rdb$set_context('USER_SESSION', 'VQ_HOY', ?) from rdb$database"),
                     {(demoToday.isValid() ? demoToday : Clock::today()).toString(Qt::ISODate)});
        // Runs on the same connection that set VQ_HOY: a USER_SESSION variable belongs to the
        // attachment, and the demo scripts would find it null on another one.
        applyFolder(conn, demoFolder);
    }
    writeRevision(conn);
    // Comes after the scripts because the rights name tables and procedures that the scripts make;
    // what an upgrade has just added is covered in the same run.
    grantProgramRights(conn, schemaFolder);
    conn.close();
}

// A company database cannot read the general one, where the administrators are kept: each company's
// users carry the flag (USUARIO.USER_ADMIN) for the database's own access checks, copied at every
// create and upgrade of the location.
void copyAdministrators(const DatabaseLocation &loc, const QString &company, const QString &owner)
{
    // The codes are read into memory and the general connection is closed before the company's is
    // opened, as no statement here spans the two databases.
    QStringList admins;
    {
        Connection general(QStringLiteral("admins"));
        general.params() = ownerParams(loc.generalPath(), owner);
        general.open();
        for (const Row &r : general.select(QStringLiteral("select USUA_COD from USUARIO where USUA_ADMIN = 'S'")))
            admins << r.text(0).trimmed();
        general.close();
    }
    Connection conn(QStringLiteral("admins"));
    conn.params() = ownerParams(loc.companyPath(company), owner);
    conn.open();
    {
        // Clearing and setting the flags share one transaction, so no other connection sees the
        // company without administrators in between.
        Transaction tr(conn);
        // "is distinct from" also catches a NULL flag, which "<> 'N'" would pass over. Rows
        // already at 'N' are not rewritten, and somebody who is no longer an administrator in the
        // general database loses the flag here.
        Statement(tr, QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_ADMIN is distinct from 'N'")).execute();
        Statement marca(tr, QStringLiteral("update USUARIO set USER_ADMIN = 'S' where USER_COD = ?"));
        for (const QString &a : std::as_const(admins)) {
            // A code the company does not have among its users updates no row, which is no error.
            marca.bindAll({a});
            marca.execute();
        }
        tr.commit();
    }
    conn.close();
}

}  // namespace

void applySchema(Connection &conn, const QString &script)
{
    for (const QString &stmt : splitScript(script)) {
        // Only for the test below: "set   term ^ ;" becomes "SET TERM ^ ;" and is recognised,
        // while the engine gets the statement as written. SET TERM is a command of the script
        // tools, which the engine itself does not understand.
        QString upper = stmt.simplified().toUpper();
        if (upper.startsWith(QLatin1String("SET TERM")) || upper.startsWith(QLatin1String("COMMIT")))
            continue;
        // Asked statement by statement, just before each would run, so the answer takes in what
        // earlier statements did. The trim matters because the patterns expect the first word at
        // the very start.
        if (alreadyApplied(conn, stmt.trimmed()))
            continue;
        conn.executeImmediate(stmt);
    }
}

void grantProgramRights(Connection &conn, const QString &schemaFolder)
{
    QString file = QDir(schemaFolder).filePath(QStringLiteral("derechos.conf"));
    // Without a rights file the plan is empty but still applied, which leaves the role with the
    // default rights. A bad line in the file throws and stops the build.
    RightsPlan plan = QFileInfo::exists(file) ? RightsPlan::parse(readText(file)) : RightsPlan();
    applyRights(conn, QString::fromLatin1(ProgramRole), plan);
}

QString DatabaseLocation::generalPath() const
{
    return location + QStringLiteral("/datos/general.fdb");
}

QString DatabaseLocation::companyPath(const QString &company) const
{
    return location + QStringLiteral("/datos/") + company + QStringLiteral("/velquor.fdb");
}

QStringList DatabaseLocation::companies() const
{
    QStringList result;
    QDir dir(location + QStringLiteral("/datos"));
    // Only a folder that holds a database file counts as a company, so other folders under datos
    // are passed over by an upgrade.
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(dir.filePath(sub + QStringLiteral("/velquor.fdb"))))
            result << sub;
    return result;
}

QString schemaDirectory()
{
    // The variable wins over the other places and is taken as it is, without checking that the
    // folder exists.
    QString env = qEnvironmentVariable("VELQUOR_SCHEMA_DIR");
    if (!env.isEmpty())
        return env;
    // The program's folder is known only once the application object exists. From /usr/bin the
    // path comes out as /usr/share/velquor/db, and it is taken only if it has a company folder;
    // otherwise the search goes on to the source tree or the working directory.
    if (QCoreApplication::instance()) {
        QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velquor/db");
        if (QFileInfo::exists(beside + QStringLiteral("/company")))
            return QDir(beside).absolutePath();
    }
#ifdef VELQUOR_SOURCE_DIR
    return QStringLiteral(VELQUOR_SOURCE_DIR "/db");
#else
    return QStringLiteral("db");
#endif
}

QDate schemaRevision()
{
    return QDate(2026, 12, 12);
}

void createLocation(const QString &location, const QString &company, bool demo, const QString &owner, const QDate &demoToday)
{
    // The code becomes a folder name under datos, so separators and dots are refused: "A1" passes,
    // "../x" and "ABCD" do not.
    static const QRegularExpression companyCode(QStringLiteral("^[A-Za-z0-9_]{1,3}$"));
    if (!companyCode.match(company).hasMatch())
        throw std::runtime_error("invalid company code: " + company.toStdString());
    DatabaseLocation loc{location};
    QString dir = schemaDirectory();
    if (QFileInfo::exists(loc.companyPath(company)))
        throw std::runtime_error("the company database exists already: " + loc.companyPath(company).toStdString());
    // A location that already has companies keeps its general database, which is then upgraded
    // instead of created; the demo's general scripts, when asked for, run in both cases.
    bool newGeneral = !QFileInfo::exists(loc.generalPath());
    buildDatabase(loc.generalPath(), owner, dir + QStringLiteral("/general"),
                  demo ? dir + QStringLiteral("/demo/general") : QString(), newGeneral, demoToday);
    buildDatabase(loc.companyPath(company), owner, dir + QStringLiteral("/company"),
                  demo ? dir + QStringLiteral("/demo/company") : QString(), true, demoToday);
    copyAdministrators(loc, company, owner);
}

void upgradeLocation(const QString &location, const QString &owner)
{
    DatabaseLocation loc{location};
    QString dir = schemaDirectory();
    if (!QFileInfo::exists(loc.generalPath()))
        throw std::runtime_error("no general database at " + loc.generalPath().toStdString());
    buildDatabase(loc.generalPath(), owner, dir + QStringLiteral("/general"), {}, false);
    // Companies are upgraded one after the other in name order. An exception in one ends the loop,
    // so those before it are done and those after it stay as they were.
    for (const QString &company : loc.companies()) {
        buildDatabase(loc.companyPath(company), owner, dir + QStringLiteral("/company"), {}, false);
        copyAdministrators(loc, company, owner);
    }
}

}  // namespace db
