#include "platform/db/rights.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace db {

namespace {

const QRegularExpression &identifier()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re;
}

void requireIdentifier(const QString &name, const QString &line)
{
    if (!identifier().match(name).hasMatch())
        throw std::runtime_error(("bad name in rights file: " + line).toStdString());
}

QStringList names(Connection &conn, const char *sql)
{
    QStringList out;
    for (const Row &r : conn.select(QString::fromLatin1(sql)))
        out << r.text(0).trimmed();
    return out;
}

// Runs DDL statements in one transaction: a few hundred grants commit once.
void runAll(Connection &conn, const QStringList &statements)
{
    Transaction tr(conn);
    for (const QString &sql : statements) {
        Statement s(tr, sql);
        s.execute();
    }
    tr.commit();
}

}  // namespace

QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

RightsPlan RightsPlan::parse(const QString &text)
{
    RightsPlan plan;
    static const QRegularExpression updateCols(QStringLiteral("^update\\(([A-Za-z0-9_$, ]+)\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        int hash = line.indexOf(u'#');
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // update(A, B) may hold blanks: join the words of a parenthesis back together.
        QStringList words;
        for (const QString &w : line.split(QRegularExpression(QStringLiteral("\\s+")))) {
            if (!words.isEmpty() && words.last().contains(u'(') && !words.last().contains(u')'))
                words.last() += u' ' + w;
            else
                words << w;
        }
        if (words.first() == QLatin1String("usuarios")) {
            if (words.size() != 3)
                throw std::runtime_error(("bad users line in rights file: " + line).toStdString());
            requireIdentifier(words[1], line);
            requireIdentifier(words[2], line);
            plan.usersTable = words[1].toUpper();
            plan.usersColumn = words[2].toUpper();
            continue;
        }
        Limit limit;
        requireIdentifier(words.first(), line);
        limit.table = words.first().toUpper();
        for (int i = 1; i < words.size(); ++i) {
            const QString w = words[i].toLower();
            if (w == QLatin1String("-"))
                continue;
            if (w == QLatin1String("select") || w == QLatin1String("insert") || w == QLatin1String("update") ||
                w == QLatin1String("delete") || w == QLatin1String("execute")) {
                limit.rights << w.toUpper();
                continue;
            }
            auto m = updateCols.match(words[i]);
            if (!m.hasMatch())
                throw std::runtime_error(("bad right in rights file: " + line).toStdString());
            QStringList cols;
            for (const QString &c : m.captured(1).split(u',', Qt::SkipEmptyParts)) {
                requireIdentifier(c.trimmed(), line);
                cols << quoteIdentifier(c.trimmed().toUpper());
            }
            limit.rights << QStringLiteral("UPDATE (%1)").arg(cols.join(QStringLiteral(", ")));
        }
        plan.limits << limit;
    }
    return plan;
}

void grantRoleToUser(Connection &conn, const QString &role, const QString &user)
{
    runAll(conn, {QStringLiteral("grant %1 to user %2").arg(quoteIdentifier(role.toUpper()), quoteIdentifier(user.trimmed().toUpper()))});
}

void applyRights(Connection &conn, const QString &role, const RightsPlan &plan)
{
    const QString r = quoteIdentifier(role.toUpper());
    if (conn.selectValue(QStringLiteral("select count(*) from rdb$roles where rdb$role_name = ?"), {role.toUpper()}).toInt() == 0)
        conn.executeImmediate(QStringLiteral("create role %1").arg(r));

    QHash<QString, QStringList> limited;
    for (const RightsPlan::Limit &l : plan.limits)
        limited.insert(l.table, l.rights);

    QStringList ddl;
    const QStringList relations =
        names(conn, "select rdb$relation_name from rdb$relations where coalesce(rdb$system_flag, 0) = 0");
    for (const QString &t : relations) {
        const QString q = quoteIdentifier(t);
        // What older versions granted to everybody, and what this role had before, starts over.
        ddl << QStringLiteral("revoke all on %1 from public").arg(q);
        ddl << QStringLiteral("revoke all on %1 from %2").arg(q, r);
        if (!limited.contains(t))
            ddl << QStringLiteral("grant all on %1 to %2").arg(q, r);
        else if (!limited.value(t).isEmpty())
            ddl << QStringLiteral("grant %1 on %2 to %3").arg(limited.value(t).join(QStringLiteral(", ")), q, r);
    }
    const QStringList procedures =
        names(conn, "select rdb$procedure_name from rdb$procedures where coalesce(rdb$system_flag, 0) = 0");
    for (const QString &p : procedures) {
        ddl << QStringLiteral("revoke execute on procedure %1 from public").arg(quoteIdentifier(p));
        ddl << QStringLiteral("revoke execute on procedure %1 from %2").arg(quoteIdentifier(p), r);
        // A closed procedure ("-") is run only by the routines that call it (below).
        if (!limited.contains(p) || limited.value(p).contains(QStringLiteral("EXECUTE")))
            ddl << QStringLiteral("grant execute on procedure %1 to %2").arg(quoteIdentifier(p), r);
    }
    for (const QString &g :
         names(conn, "select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0")) {
        ddl << QStringLiteral("revoke usage on sequence %1 from public").arg(quoteIdentifier(g));
        ddl << QStringLiteral("grant usage on sequence %1 to %2").arg(quoteIdentifier(g), r);
    }
    for (const QString &e :
         names(conn, "select rdb$exception_name from rdb$exceptions where coalesce(rdb$system_flag, 0) = 0")) {
        ddl << QStringLiteral("revoke usage on exception %1 from public").arg(quoteIdentifier(e));
        ddl << QStringLiteral("grant usage on exception %1 to %2").arg(quoteIdentifier(e), r);
    }
    for (const QString &f :
         names(conn, "select rdb$function_name from rdb$functions where coalesce(rdb$system_flag, 0) = 0 "
                     "and rdb$package_name is null and rdb$module_name is null")) {
        ddl << QStringLiteral("revoke execute on function %1 from public").arg(quoteIdentifier(f));
        ddl << QStringLiteral("grant execute on function %1 to %2").arg(quoteIdentifier(f), r);
    }

    // The database's own code is the way into a limited table: every module that uses one gets
    // every right on it (types: 1 view, 2 trigger, 5 procedure, 15 function).
    const QSet<QString> tables(relations.begin(), relations.end());
    const QSet<QString> procs(procedures.begin(), procedures.end());
    const auto kindOf = [](int type) {
        return type == 1 ? QStringLiteral("view") : type == 2 ? QStringLiteral("trigger")
                                                  : type == 5 ? QStringLiteral("procedure")
                                                              : QStringLiteral("function");
    };
    // Every view, trigger, procedure and function that names `name` (of RDB$DEPENDENCIES type
    // `dependedType`) gets `grant` on it.
    auto grantToUsersOf = [&](const QString &name, int dependedType, const QString &grant) {
        const QList<Row> users = conn.select(
            QStringLiteral("select distinct trim(rdb$dependent_name), rdb$dependent_type from rdb$dependencies "
                           "where rdb$depended_on_name = ? and rdb$depended_on_type = ? "
                           "and rdb$dependent_type in (1, 2, 5, 15)"),
            {name, dependedType});
        for (const Row &u : users)
            ddl << grant.arg(quoteIdentifier(name), kindOf(u.value(1).toInt()), quoteIdentifier(u.text(0)));
    };
    // A closed procedure is executable by everything that names it (type 5). Firebird checks a
    // statement of a routine against the user's rights and the routine's own, so each caller needs
    // the grant on what it calls directly, and a chain of closed procedures stays closed to the role
    // at every link.
    for (const RightsPlan::Limit &l : plan.limits) {
        if (procs.contains(l.table))
            grantToUsersOf(l.table, 5, QStringLiteral("grant execute on procedure %1 to %2 %3"));
    }
    for (const RightsPlan::Limit &l : plan.limits) {
        if (tables.contains(l.table))
            grantToUsersOf(l.table, 0, QStringLiteral("grant all on %1 to %2 %3"));
    }
    runAll(conn, ddl);

    if (!plan.usersTable.isEmpty() && tables.contains(plan.usersTable)) {
        QStringList grants;
        for (const Row &u : conn.select(QStringLiteral("select distinct %1 from %2")
                                            .arg(quoteIdentifier(plan.usersColumn), quoteIdentifier(plan.usersTable)))) {
            const QString user = u.text(0).trimmed();
            if (!user.isEmpty())
                grants << QStringLiteral("grant %1 to user %2").arg(r, quoteIdentifier(user.toUpper()));
        }
        runAll(conn, grants);
    }
}

}  // namespace db
