#include "platform/db/rights.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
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
    static const QRegularExpression requiredRe(QStringLiteral("^derecho\\(([A-Za-z0-9_, ]+)\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ownerRe(QStringLiteral("^propietario\\(([A-Za-z0-9_$]+)\\)$"),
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
            auto d = requiredRe.match(words[i]);
            if (d.hasMatch()) {
                for (const QString &par : d.captured(1).split(u',', Qt::SkipEmptyParts)) {
                    const QStringList mo = par.trimmed().split(u' ', Qt::SkipEmptyParts);
                    bool numero = false;
                    const int opcion = mo.value(1).toInt(&numero);
                    if (mo.size() != 2 || !numero)
                        throw std::runtime_error(("bad right in rights file: " + line).toStdString());
                    requireIdentifier(mo[0], line);
                    limit.requiredRights << qMakePair(mo[0].toUpper(), opcion);
                }
                continue;
            }
            auto o = ownerRe.match(words[i]);
            if (o.hasMatch()) {
                requireIdentifier(o.captured(1), line);
                limit.ownerColumn = o.captured(1).toUpper();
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
        if (limit.conditioned() && !limit.rights.contains(QStringLiteral("INSERT")) &&
            !limit.rights.contains(QStringLiteral("DELETE")) &&
            std::none_of(limit.rights.cbegin(), limit.rights.cend(), [](const QString &r) { return r.startsWith(QLatin1String("UPDATE")); }))
            throw std::runtime_error(("a condition on a table the role cannot write: " + line).toStdString());
        plan.limits << limit;
    }
    return plan;
}

QString guardTriggerName(const QString &table)
{
    const QString t = table.toUpper();
    if (t.size() <= 27)
        return QStringLiteral("DER$") + t;
    // Identifiers hold 31 characters: a long name keeps its start and a mark of the whole.
    return QStringLiteral("DER$") + t.left(22) + u'$' + QString::number(qHash(t, 0) % 0x10000, 16).rightJustified(4, u'0').toUpper();
}

namespace {

// The trigger that keeps a table's condition: the owner, and a write the database's own code marked,
// pass; anyone else needs one of the rights named, or to be the row's user.
QString guardTrigger(const RightsPlan::Limit &l)
{
    QStringList checks;
    if (!l.requiredRights.isEmpty()) {
        QStringList any;
        for (const auto &[modulo, opcion] : l.requiredRights)
            any << QStringLiteral("ACCESO_PERMITIDO('%1', %2)").arg(modulo).arg(opcion);
        checks << QStringLiteral("not (%1)").arg(any.join(QStringLiteral(" or ")));
    }
    if (!l.ownerColumn.isEmpty()) {
        const QString c = quoteIdentifier(l.ownerColumn);
        checks << QStringLiteral("((inserting or updating) and new.%1 is distinct from (select USUARIO from USUARIO_SESION)) or "
                                 "((updating or deleting) and old.%1 is distinct from (select USUARIO from USUARIO_SESION))")
                      .arg(c);
    }
    return QStringLiteral("create or alter trigger %1 for %2 active before insert or update or delete position 0 as\n"
                          "begin\n"
                          "  if (not SESION_DEL_DUENO() and not TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0) and (%3)) then\n"
                          "    exception E_ACCESO;\n"
                          "end")
        .arg(quoteIdentifier(guardTriggerName(l.table)), quoteIdentifier(l.table), checks.join(QStringLiteral(" or ")));
}

}  // namespace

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
        // Default deny: what nobody named is read, never written.
        if (!limited.contains(t))
            ddl << QStringLiteral("grant select on %1 to %2").arg(q, r);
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
    // The conditions' triggers first (they are code that names its table, and get its grants below);
    // a condition no longer in the file takes its trigger with it.
    {
        QStringList guards;
        QSet<QString> kept;
        for (const RightsPlan::Limit &l : plan.limits) {
            if (!l.conditioned() || !tables.contains(l.table))
                continue;
            guards << guardTrigger(l);
            kept << guardTriggerName(l.table);
        }
        for (const QString &t : names(conn, "select rdb$trigger_name from rdb$triggers where rdb$trigger_name starting with 'DER$' "
                                            "and coalesce(rdb$system_flag, 0) = 0"))
            if (!kept.contains(t))
                guards << QStringLiteral("drop trigger %1").arg(quoteIdentifier(t));
        runAll(conn, guards);
    }
    // The database's own code is the way into every table: each module that names one gets every
    // right on it (the role's own rights are only what the file grants).
    for (const QString &t : relations)
        grantToUsersOf(t, 0, QStringLiteral("grant all on %1 to %2 %3"));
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
