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

// Runs DDL statements in one transaction: a few hundred grants commit once. A routine's text goes as
// it is (`immediate`: its :VARIABLES are the routine's, not parameters).
void runAll(Connection &conn, const QStringList &statements, bool immediate = false)
{
    Transaction tr(conn);
    for (const QString &sql : statements) {
        if (immediate) {
            conn.executeImmediate(tr, sql);
            continue;
        }
        Statement s(tr, sql);
        s.execute();
    }
    tr.commit();
}

QStringList columnList(const QString &text, const QString &line)
{
    QStringList out;
    for (const QString &c : text.split(u',', Qt::SkipEmptyParts)) {
        requireIdentifier(c.trimmed(), line);
        out << c.trimmed().toUpper();
    }
    if (out.isEmpty())
        throw std::runtime_error(("no column in rights file: " + line).toStdString());
    return out;
}

QString oneColumn(const QString &text, const QString &line)
{
    const QStringList c = columnList(text, line);
    if (c.size() != 1)
        throw std::runtime_error(("one column expected in rights file: " + line).toStdString());
    return c.first();
}

// The words of a document's tables (rights.h): documento(TYPE ID, MOD OPT), lineas(HEADER ID), agrega(OPT),
// prefijo(COL), bodega(COL), usuario(COL), anulado(COL), abierto(COL VALUE), libres(COL, ...),
// borrador_comun. Answers whether `word` was one of them.
bool parseDocumentWord(const QString &word, RightsPlan::Limit &limit, const QString &line)
{
    static const QRegularExpression re(QStringLiteral("^([a-z_]+)\\(([A-Za-z0-9_$, ]*)\\)$"), QRegularExpression::CaseInsensitiveOption);
    if (word.compare(QLatin1String("borrador_comun"), Qt::CaseInsensitive) == 0) {
        limit.document.sharedDrafts = true;
        return true;
    }
    const auto m = re.match(word);
    if (!m.hasMatch())
        return false;
    const QString key = m.captured(1).toLower();
    const QString args = m.captured(2).trimmed();
    auto bad = [&line]() { return std::runtime_error(("bad document words in rights file: " + line).toStdString()); };
    if (key == QLatin1String("documento")) {
        const QStringList parts = args.split(u',');
        if (parts.size() != 2)
            throw bad();
        const QStringList first = parts[0].trimmed().split(u' ', Qt::SkipEmptyParts);
        const QStringList second = parts[1].trimmed().split(u' ', Qt::SkipEmptyParts);
        bool typeOk = false, optionOk = false;
        if (first.size() != 2 || second.size() != 2)
            throw bad();
        limit.document.type = first[0].toInt(&typeOk);
        limit.document.option = second[1].toInt(&optionOk);
        if (!typeOk || !optionOk || limit.document.type <= 0 || limit.document.option < 0)
            throw bad();
        requireIdentifier(first[1], line);
        requireIdentifier(second[0], line);
        limit.document.idColumn = first[1].toUpper();
        limit.document.module = second[0].toUpper();
        return true;
    }
    if (key == QLatin1String("lineas")) {
        const QStringList parts = args.split(u' ', Qt::SkipEmptyParts);
        if (parts.size() != 2)
            throw bad();
        requireIdentifier(parts[0], line);
        requireIdentifier(parts[1], line);
        limit.lines.headerTable = parts[0].toUpper();
        limit.lines.idColumn = parts[1].toUpper();
        return true;
    }
    if (key == QLatin1String("agrega")) {
        // Rows added to a stored document: the lines' own word (the caller refuses it on any other table).
        bool ok = false;
        const int option = args.toInt(&ok);
        if (!ok || option < 0 || limit.lines.addOption >= 0)
            throw bad();
        limit.lines.addOption = option;
        return true;
    }
    if (key == QLatin1String("anular")) {
        for (const QString &o : args.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int option = o.trimmed().toInt(&ok);
            if (!ok || option <= 0)
                throw bad();
            limit.document.annulOptions << option;
        }
        if (limit.document.annulOptions.isEmpty())
            throw bad();
        return true;
    }
    if (key == QLatin1String("confirma")) {
        const QStringList parts = args.split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty() || parts.size() > 2)
            throw bad();
        requireIdentifier(parts[0], line);
        limit.document.confirmColumn = parts[0].toUpper();
        limit.document.confirmOption = -1;   // a line's confirmation: no option of its own
        if (parts.size() == 2) {
            bool ok = false;
            limit.document.confirmOption = parts[1].toInt(&ok);
            if (!ok || limit.document.confirmOption < 0)
                throw bad();
        }
        return true;
    }
    if (key == QLatin1String("sigue")) {
        // sigue(PARENT COL): a table's row follows its parent (handled by the caller); sigue(COL MASTER
        // CODE, ...): a document's column follows its master's code.
        const QStringList groups = args.split(u',', Qt::SkipEmptyParts);
        if (groups.size() == 1 && groups[0].trimmed().split(u' ', Qt::SkipEmptyParts).size() == 2)
            return false;
        for (const QString &f : groups) {
            const QStringList parts = f.trimmed().split(u' ', Qt::SkipEmptyParts);
            if (parts.size() != 3)
                throw bad();
            for (const QString &n : parts)
                requireIdentifier(n, line);
            limit.document.follows << RightsPlan::Document::Follow{parts[0].toUpper(), parts[1].toUpper(), parts[2].toUpper()};
        }
        if (limit.document.follows.isEmpty())
            throw bad();
        return true;
    }
    if (key == QLatin1String("prefijo"))
        limit.document.prefixColumn = oneColumn(args, line);
    else if (key == QLatin1String("bodega"))
        limit.document.warehouseColumn = oneColumn(args, line);
    else if (key == QLatin1String("usuario"))
        limit.document.userColumn = oneColumn(args, line);
    else if (key == QLatin1String("anulado"))
        limit.document.annulledColumn = oneColumn(args, line);
    else if (key == QLatin1String("libres"))
        limit.document.freeColumns = columnList(args, line);
    else if (key == QLatin1String("fijos"))
        limit.document.fixedColumns = columnList(args, line);
    else if (key == QLatin1String("abierto")) {
        const QStringList parts = args.split(u' ', Qt::SkipEmptyParts);
        static const QRegularExpression value(QStringLiteral("^[A-Za-z0-9_]{1,20}$"));
        if (parts.size() != 2 || !value.match(parts[1]).hasMatch())
            throw bad();
        requireIdentifier(parts[0], line);
        limit.document.openColumn = parts[0].toUpper();
        limit.document.openValue = parts[1];
    } else
        return false;
    return true;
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
    // derecho(MODULE OPTION, ...); a module whose name holds blanks or dots is quoted:
    // derecho("C. X PAGAR" 51).
    static const QRegularExpression requiredRe(QStringLiteral("^derecho\\(([A-Za-z0-9_,. \"]+)\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quotedRightRe(QStringLiteral("^\"([A-Za-z0-9_][A-Za-z0-9_. ]*)\" +([0-9]+)$"));
    static const QRegularExpression followsRe(QStringLiteral("^sigue\\(([A-Za-z0-9_$]+) ([A-Za-z0-9_$]+)\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ownerRe(QStringLiteral("^propietario\\(([A-Za-z0-9_$]+)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sealedRe(QStringLiteral("^sellado\\(([A-Za-z0-9_$]+)\\)$"),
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
            if (w == QLatin1String("propio")) {
                limit.checksItself = true;
                continue;
            }
            if (w == QLatin1String("administradores")) {
                limit.administratorsOnly = true;
                continue;
            }
            if (w == QLatin1String("produccion")) {
                limit.production = true;
                continue;
            }
            if (w == QLatin1String("todos")) {
                limit.everyone = true;
                continue;
            }
            if (w == QLatin1String("select") || w == QLatin1String("insert") || w == QLatin1String("update") ||
                w == QLatin1String("delete") || w == QLatin1String("execute")) {
                limit.rights << w.toUpper();
                continue;
            }
            auto d = requiredRe.match(words[i]);
            if (d.hasMatch()) {
                for (const QString &par : d.captured(1).split(u',', Qt::SkipEmptyParts)) {
                    if (auto q = quotedRightRe.match(par.trimmed()); q.hasMatch()) {
                        limit.requiredRights << qMakePair(q.captured(1).toUpper(), q.captured(2).toInt());
                        continue;
                    }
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
            if (parseDocumentWord(words[i], limit, line))
                continue;
            auto f = followsRe.match(words[i]);
            if (f.hasMatch()) {
                requireIdentifier(f.captured(1), line);
                requireIdentifier(f.captured(2), line);
                limit.follows << qMakePair(f.captured(1).toUpper(), f.captured(2).toUpper());
                continue;
            }
            auto se = sealedRe.match(words[i]);
            if (se.hasMatch()) {
                requireIdentifier(se.captured(1), line);
                limit.sealedColumn = se.captured(1).toUpper();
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
        if ((limit.isDocument() || limit.isLines()) == false &&
            (!limit.document.prefixColumn.isEmpty() || !limit.document.warehouseColumn.isEmpty() ||
             !limit.document.userColumn.isEmpty() || !limit.document.annulledColumn.isEmpty() ||
             !limit.document.openColumn.isEmpty() || !limit.document.freeColumns.isEmpty() || limit.document.sharedDrafts ||
             !limit.document.fixedColumns.isEmpty() ||
             !limit.document.annulOptions.isEmpty() || !limit.document.confirmColumn.isEmpty() || !limit.document.follows.isEmpty()))
            throw std::runtime_error(("a document's column on a table that is no document's: " + line).toStdString());
        if (limit.isDocument() && !limit.document.confirmColumn.isEmpty() && limit.document.confirmOption < 0)
            throw std::runtime_error(("a document's confirmation without its right: " + line).toStdString());
        if (limit.isDocument() && !limit.document.fixedColumns.isEmpty() && limit.document.openColumn.isEmpty())
            throw std::runtime_error(("columns kept while open on a document never open: " + line).toStdString());
        if (limit.isDocument() && limit.isLines())
            throw std::runtime_error(("a table both a document's header and its lines: " + line).toStdString());
        if (!limit.isLines() && limit.lines.addOption >= 0)
            throw std::runtime_error(("rows added to a stored document on a table that is no document's lines: " + line).toStdString());
        if (limit.isLines()) {
            // What the parser took as the header's words are the lines' own.
            limit.lines.annulledColumn = limit.document.annulledColumn;
            limit.lines.freeColumns = limit.document.freeColumns;
            limit.lines.confirmColumn = limit.document.confirmColumn;
            if (!limit.document.prefixColumn.isEmpty() || !limit.document.warehouseColumn.isEmpty() ||
                !limit.document.userColumn.isEmpty() || !limit.document.openColumn.isEmpty() || limit.document.sharedDrafts ||
                !limit.document.fixedColumns.isEmpty() ||
                !limit.document.annulOptions.isEmpty() || (!limit.document.confirmColumn.isEmpty() && limit.document.confirmOption >= 0) ||
                !limit.document.follows.isEmpty())
                throw std::runtime_error(("a header's column on a document's lines: " + line).toStdString());
            limit.document = {};
        }
        // A procedure's line: derecho(...) alone, or propio, lets the role run it under the condition.
        const bool tableRights = std::any_of(limit.rights.cbegin(), limit.rights.cend(),
                                             [](const QString &r) { return r != QLatin1String("EXECUTE"); });
        if (limit.checksItself || ((!limit.requiredRights.isEmpty() || limit.production) && !tableRights)) {
            if (tableRights || !limit.ownerColumn.isEmpty() || limit.isDocument() || limit.isLines() ||
                (limit.checksItself && (!limit.requiredRights.isEmpty() || limit.production)) || limit.administratorsOnly ||
                !limit.sealedColumn.isEmpty() || limit.everyone)
                throw std::runtime_error(("a procedure's condition with a table's words in rights file: " + line).toStdString());
            limit.rights = QStringList{QStringLiteral("EXECUTE")};
        }
        const bool writes = limit.rights.contains(QStringLiteral("INSERT")) || limit.rights.contains(QStringLiteral("DELETE")) ||
                            std::any_of(limit.rights.cbegin(), limit.rights.cend(),
                                        [](const QString &r) { return r.startsWith(QLatin1String("UPDATE")); });
        // A sealed table's rows are only added: a change or a deletion would undo what its trigger set.
        if (!limit.sealedColumn.isEmpty() &&
            (!limit.rights.contains(QStringLiteral("INSERT")) || limit.rights.contains(QStringLiteral("DELETE")) ||
             std::any_of(limit.rights.cbegin(), limit.rights.cend(), [](const QString &r) { return r.startsWith(QLatin1String("UPDATE")); })))
            throw std::runtime_error(("a sealed table is only inserted into: " + line).toStdString());
        if (limit.everyone && (!writes || limit.conditioned() || !limit.sealedColumn.isEmpty()))
            throw std::runtime_error(("todos names a table every user writes, with no other condition: " + line).toStdString());
        if (limit.conditioned() && !limit.executable() && !limit.rights.contains(QStringLiteral("INSERT")) &&
            !limit.rights.contains(QStringLiteral("DELETE")) &&
            std::none_of(limit.rights.cbegin(), limit.rights.cend(), [](const QString &r) { return r.startsWith(QLatin1String("UPDATE")); }))
            throw std::runtime_error(("a condition on a table the role cannot write: " + line).toStdString());
        plan.limits << limit;
    }
    return plan;
}

QStringList routineWrites(const QString &source)
{
    // Comments and string literals out first: what they say is not code.
    QString code;
    code.reserve(source.size());
    for (qsizetype i = 0; i < source.size();) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < source.size() ? source.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            while (i < source.size() && source.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? source.size() : end + 2;
            code += u' ';
        } else if (c == u'\'') {
            ++i;
            while (i < source.size()) {
                if (source.at(i) == u'\'' && i + 1 < source.size() && source.at(i + 1) == u'\'')
                    i += 2;
                else if (source.at(i) == u'\'') {
                    ++i;
                    break;
                } else
                    ++i;
            }
            code += QStringLiteral("''");
        } else {
            code += c;
            ++i;
        }
    }
    static const QString name = QStringLiteral("(\"(?:[^\"]|\"\")+\"|[A-Za-z][A-Za-z0-9_$]*)");
    static const QList<QRegularExpression> statements = {
        QRegularExpression(QStringLiteral("\\binsert\\s+into\\s+") + name, QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bmerge\\s+into\\s+") + name, QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bdelete\\s+from\\s+") + name, QRegularExpression::CaseInsensitiveOption),
        // update TABLE [[as] ALIAS] set (update or insert is caught by its "insert into").
        QRegularExpression(QStringLiteral("\\bupdate\\s+") + name + QStringLiteral("\\s+(?:(?:as\\s+)?[A-Za-z][A-Za-z0-9_$]*\\s+)?set\\b"),
                           QRegularExpression::CaseInsensitiveOption)};
    static const QRegularExpression lock(QStringLiteral("\\bwith\\s+lock\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QRegularExpression &re : statements) {
        for (auto it = re.globalMatch(code); it.hasNext();) {
            QString t = it.next().captured(1);
            t = t.startsWith(u'"') ? t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : t.toUpper();
            if (!out.contains(t))
                out << t;
        }
    }
    if (lock.match(code).hasMatch())
        out << QStringLiteral("WITH LOCK");
    return out;
}

QString guardTriggerName(const QString &table)
{
    const QString t = table.toUpper();
    if (t.size() <= 27)
        return QStringLiteral("DER$") + t;
    // Identifiers hold 31 characters: a long name keeps its start and a mark of the whole.
    return QStringLiteral("DER$") + t.left(22) + u'$' + QString::number(qHash(t, 0) % 0x10000, 16).rightJustified(4, u'0').toUpper();
}

QString documentGuardTriggerName(const QString &table)
{
    return QStringLiteral("DOC$") + guardTriggerName(table).mid(4);
}

namespace {

QString sqlText(const QString &value)
{
    QString v = value;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}

// A block of trigger text moved in by one more level (two blanks a line).
QString indented(const QString &text)
{
    QString out;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        out += QStringLiteral("  ") + line + u'\n';
    return out;
}

// "new.A is distinct from old.A or ..." over `columns`.
QString anyChanged(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("new.%1 is distinct from old.%1").arg(quoteIdentifier(c));
    return parts.join(QStringLiteral(" or "));
}

// The columns a stored document's row must keep: all but the ones named free, the annulled flag
// and the user (each kept by its own rule).
QStringList keptColumns(const QStringList &columns, const QStringList &exceptFor)
{
    QStringList out;
    for (const QString &c : columns)
        if (!exceptFor.contains(c))
            out << c;
    return out;
}

// The mark of a transaction that registered a stored document (or took it up while it was open):
// the rest of that transaction writes the document as the save does.
QString registrationMark(const QString &headerTable) { return QStringLiteral("DOC$") + headerTable.left(27); }
// The mark of a transaction that took a stored document up while it was open: what the document keeps
// even then (fijos) stays refused for the rest of that transaction.
QString openMark(const QString &headerTable) { return QStringLiteral("ABR$") + headerTable.left(27); }

// The right a registration (and a write of an open document) needs: the kind's, the prefix's and the
// warehouse's (db/company/13_acceso.sql, DOCUMENTO_PERMITIDO).
QString permitted(const RightsPlan::Document &d, const QString &row, bool withPlaces)
{
    const QString prefix = withPlaces && !d.prefixColumn.isEmpty() ? row + u'.' + quoteIdentifier(d.prefixColumn) : QStringLiteral("null");
    const QString warehouse =
        withPlaces && !d.warehouseColumn.isEmpty() ? row + u'.' + quoteIdentifier(d.warehouseColumn) : QStringLiteral("null");
    return QStringLiteral("DOCUMENTO_PERMITIDO(%1, %2, %3, %4, %5)")
        .arg(d.type)
        .arg(sqlText(d.module))
        .arg(d.option)
        .arg(prefix, warehouse);
}

// The trigger of a document's header (rights.h): drafts are their user's, a registration needs the
// kind's right and the user's prefix and warehouse, a stored document changes only in its free
// columns, by its annulment, while it is open, or in the transaction that registered it, and is
// deleted only by an administrator once annulled.
QString documentTrigger(const QString &table, const RightsPlan::Document &d, const QStringList &columns)
{
    const QString id = quoteIdentifier(d.idColumn);
    const QString mark = sqlText(registrationMark(table));
    const bool ownDrafts = !d.userColumn.isEmpty() && !d.sharedDrafts;
    const QString user = d.userColumn.isEmpty() ? QString() : quoteIdentifier(d.userColumn);
    const QString annulled = d.annulledColumn.isEmpty() ? QString() : quoteIdentifier(d.annulledColumn);
    QString b;
    b += QStringLiteral("create or alter trigger %1 for %2 active before insert or update or delete position 32000 as\n"
                        "declare USUARIO_ACTUAL varchar(10);\n"
                        "begin\n"
                        "  if (SESION_DEL_DUENO() or TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then\n"
                        "    exit;\n"
                        "  select USUARIO from USUARIO_SESION into :USUARIO_ACTUAL;\n")
             .arg(quoteIdentifier(documentGuardTriggerName(table)), quoteIdentifier(table));
    if (!d.follows.isEmpty()) {
        // A master's code changed: the engine's cascade carries the new code into every document that
        // names it, stored or another user's draft, and changes nothing else.
        QStringList followCols, conds;
        for (const auto &f : d.follows) {
            followCols << f.column;
            conds << QStringLiteral("(new.%1 is not distinct from old.%1 or (not exists (select 1 from %2 where %3 = old.%1) and "
                                    "exists (select 1 from %2 where %3 = new.%1)))")
                         .arg(quoteIdentifier(f.column), quoteIdentifier(f.master), quoteIdentifier(f.masterColumn));
        }
        const QStringList rest = keptColumns(columns, followCols);
        b += QStringLiteral("  if (updating and %1%2) then\n    exit;\n")
                 .arg(rest.isEmpty() ? QString() : QStringLiteral("not (%1) and ").arg(anyChanged(rest)), conds.join(QStringLiteral(" and ")));
    }
    // Deleting: a draft by its user; a stored document by an administrator once it is annulled.
    b += QStringLiteral("  if (deleting) then\n  begin\n    if (old.%1 <= 0) then\n    begin\n").arg(id);
    if (ownDrafts)
        b += QStringLiteral("      if (old.%1 is distinct from :USUARIO_ACTUAL) then\n        exception E_ACCESO;\n").arg(user);
    b += QStringLiteral("      exit;\n    end\n");
    if (!annulled.isEmpty())
        b += QStringLiteral("    if (old.%1 = 'S' and ADMINISTRADOR_SESION()) then\n      exit;\n").arg(annulled);
    b += QStringLiteral("    exception E_DOCUMENTO_REGISTRADO;\n  end\n");
    // A draft written by its user, or a document registered (inserted with its id, or a draft given one).
    b += QStringLiteral("  if (inserting or old.%1 <= 0) then\n  begin\n").arg(id);
    if (ownDrafts)
        b += QStringLiteral("    if (updating and old.%1 is distinct from :USUARIO_ACTUAL) then\n      exception E_ACCESO;\n").arg(user);
    b += QStringLiteral("    if (new.%1 <= 0) then\n    begin\n").arg(id);
    if (ownDrafts)
        b += QStringLiteral("      if (new.%1 is distinct from :USUARIO_ACTUAL) then\n        exception E_ACCESO;\n").arg(user);
    b += QStringLiteral("      exit;\n    end\n");
    b += QStringLiteral("    if (not %1) then\n      exception E_ACCESO;\n").arg(permitted(d, QStringLiteral("new"), true));
    b += QStringLiteral("    execute procedure MARQUE_TRANSACCION(%1, new.%2);\n    exit;\n  end\n").arg(mark, id);
    // A stored document: its id never changes; the transaction that registered it writes it as the save does
    // (one that took it up while it was open, all but what it keeps even then: fijos).
    b += QStringLiteral("  if (new.%1 is distinct from old.%1) then\n    exception E_DOCUMENTO_REGISTRADO;\n").arg(id);
    if (!annulled.isEmpty() && !d.annulOptions.isEmpty()) {
        // Its annulment, whatever else the transaction did to it, by a holder of the kind's right.
        QStringList rights;
        for (int o : d.annulOptions)
            rights << QStringLiteral("ACCESO_PERMITIDO(%1, %2)").arg(sqlText(d.module)).arg(o);
        b += QStringLiteral("  if (new.%1 is distinct from old.%1 and not (%2)) then\n    exception E_ACCESO;\n")
                 .arg(annulled, rights.join(QStringLiteral(" or ")));
    }
    // What no path undoes, the open one included: a confirmation goes once from "N" to "S" on a live
    // document, by a holder of the kind's right to confirm; an annulment once from "N" to "S".
    QString confirmation;
    if (!d.confirmColumn.isEmpty()) {
        const QString c = quoteIdentifier(d.confirmColumn);
        confirmation = QStringLiteral("  if (new.%1 is distinct from old.%1) then\n  begin\n"
                                      "    if (old.%1 is distinct from 'N' or new.%1 is distinct from 'S'%2) then\n"
                                      "      exception E_DOCUMENTO_REGISTRADO;\n")
                           .arg(c, annulled.isEmpty() ? QString() : QStringLiteral(" or old.%1 is distinct from 'N'").arg(annulled));
        if (d.confirmOption > 0)
            confirmation +=
                QStringLiteral("    if (not ACCESO_PERMITIDO(%1, %2)) then\n      exception E_ACCESO;\n").arg(sqlText(d.module)).arg(d.confirmOption);
        confirmation += QStringLiteral("  end\n");
    }
    const QString annulment =
        annulled.isEmpty()
            ? QString()
            : QStringLiteral("  if (new.%1 is distinct from old.%1 and (old.%1 is distinct from 'N' or new.%1 is distinct from 'S')) then\n"
                             "    exception E_DOCUMENTO_REGISTRADO;\n")
                  .arg(annulled);
    const QString open = sqlText(openMark(table));
    if (!d.fixedColumns.isEmpty())
        b += QStringLiteral("  if ((%1) and TRANSACCION_MARCADA(%2, old.%3)) then\n    exception E_DOCUMENTO_REGISTRADO;\n")
                 .arg(anyChanged(d.fixedColumns), open, id);
    if (!d.openColumn.isEmpty()) {
        // A transaction that took the document up while it was open writes it on (below), but never
        // undoes its confirmation or annulment, nor brings it back into the open state it left (a
        // closing, a count put into effect).
        const QString o = quoteIdentifier(d.openColumn);
        b += QStringLiteral("  if (TRANSACCION_MARCADA(%1, old.%2)) then\n  begin\n").arg(open, id);
        b += indented(confirmation + annulment);
        b += QStringLiteral("    if (new.%1 = %2 and old.%1 is distinct from %2) then\n      exception E_DOCUMENTO_REGISTRADO;\n  end\n")
                 .arg(o, sqlText(d.openValue));
    }
    b += QStringLiteral("  if (TRANSACCION_MARCADA(%1, old.%2)) then\n    exit;\n").arg(mark, id);
    if (!d.openColumn.isEmpty()) {
        // While it is open (a count without effect, a route sheet not closed) a holder of the kind's right
        // writes it again, and the rest of the transaction (its lines, the effect it takes when it is put
        // into effect) with it. What it keeps even then (fijos) is refused first, and its confirmation
        // is the confirmation's right's as ever.
        QString fixed;
        if (!d.fixedColumns.isEmpty())
            fixed = QStringLiteral("    if (%1) then\n      exception E_DOCUMENTO_REGISTRADO;\n").arg(anyChanged(d.fixedColumns));
        b += QStringLiteral("  if (old.%1 = %2%3 and %4) then\n  begin\n%7%8"
                            "    execute procedure MARQUE_TRANSACCION(%9, old.%6);\n"
                            "    execute procedure MARQUE_TRANSACCION(%5, old.%6);\n    exit;\n  end\n")
                 .arg(quoteIdentifier(d.openColumn), sqlText(d.openValue),
                      annulled.isEmpty() ? QString() : QStringLiteral(" and old.%1 = 'N'").arg(annulled),
                      permitted(d, QStringLiteral("old"), false), mark, id, fixed, indented(confirmation), open);
    }
    QStringList except = d.freeColumns;
    except << d.idColumn;
    if (!d.confirmColumn.isEmpty())
        except << d.confirmColumn;
    if (!d.annulledColumn.isEmpty())
        except << d.annulledColumn;
    if (!d.userColumn.isEmpty())
        except << d.userColumn;
    const QStringList kept = keptColumns(columns, except);
    if (!kept.isEmpty())
        b += QStringLiteral("  if (%1) then\n    exception E_DOCUMENTO_REGISTRADO;\n").arg(anyChanged(kept));
    b += annulment;
    b += confirmation;
    if (!user.isEmpty())
        b += QStringLiteral("  if (new.%1 is distinct from old.%1 and new.%1 is distinct from :USUARIO_ACTUAL) then\n"
                            "    exception E_DOCUMENTO_REGISTRADO;\n")
                 .arg(user);
    b += QStringLiteral("end");
    return b;
}

// The trigger of a document's lines: each document the row leaves or enters is looked up by its key;
// a draft's lines are its user's, a stored document's are written in the transaction that registered
// it or while it is open, and otherwise only their free columns change (the annulled flag once the
// document is annulled).
QString linesTrigger(const QString &table, const RightsPlan::Lines &l, const QString &headerTable,
                     const RightsPlan::Document &d, const QStringList &columns)
{
    const QString lid = quoteIdentifier(l.idColumn);
    const QString h = quoteIdentifier(headerTable);
    const QString hid = quoteIdentifier(d.idColumn);
    const bool ownDrafts = !d.userColumn.isEmpty() && !d.sharedDrafts;
    QString decl, selectCols = QStringLiteral("1"), into = QStringLiteral(":HALLADO");
    if (!d.userColumn.isEmpty()) {
        decl += QStringLiteral("declare D_USUARIO type of column %1.%2;\n").arg(h, quoteIdentifier(d.userColumn));
        selectCols += QStringLiteral(", ") + quoteIdentifier(d.userColumn);
        into += QStringLiteral(", :D_USUARIO");
    }
    if (!d.annulledColumn.isEmpty()) {
        decl += QStringLiteral("declare D_ANULADO type of column %1.%2;\n").arg(h, quoteIdentifier(d.annulledColumn));
        selectCols += QStringLiteral(", ") + quoteIdentifier(d.annulledColumn);
        into += QStringLiteral(", :D_ANULADO");
    }
    if (!l.confirmColumn.isEmpty() && !d.confirmColumn.isEmpty()) {
        decl += QStringLiteral("declare D_CONFIRMA type of column %1.%2;\n").arg(h, quoteIdentifier(d.confirmColumn));
        selectCols += QStringLiteral(", ") + quoteIdentifier(d.confirmColumn);
        into += QStringLiteral(", :D_CONFIRMA");
    }
    if (!d.openColumn.isEmpty()) {
        decl += QStringLiteral("declare D_ABIERTO type of column %1.%2;\n").arg(h, quoteIdentifier(d.openColumn));
        selectCols += QStringLiteral(", ") + quoteIdentifier(d.openColumn);
        into += QStringLiteral(", :D_ABIERTO");
    }
    QString b;
    b += QStringLiteral("create or alter trigger %1 for %2 active before insert or update or delete position 32000 as\n"
                        "declare USUARIO_ACTUAL varchar(10);\n"
                        "declare DOC bigint;\n"
                        "declare VEZ smallint = 0;\n"
                        "declare HALLADO smallint;\n")
             .arg(quoteIdentifier(documentGuardTriggerName(table)), quoteIdentifier(table));
    b += decl;
    // The save's own path first: a line of the document its transaction registered (one key lookup).
    b += QStringLiteral("begin\n"
                        "  if ((inserting and TRANSACCION_MARCADA(%1, new.%2)) or\n"
                        "      (updating and new.%2 = old.%2 and TRANSACCION_MARCADA(%1, new.%2)) or\n"
                        "      (deleting and TRANSACCION_MARCADA(%1, old.%2))) then\n"
                        "    exit;\n")
             .arg(sqlText(registrationMark(headerTable)), lid);
    b += QStringLiteral("  if (SESION_DEL_DUENO() or TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then\n"
                        "    exit;\n"
                        "  select USUARIO from USUARIO_SESION into :USUARIO_ACTUAL;\n"
                        "  while (VEZ < 2) do\n"
                        "  begin\n"
                        "    DOC = null;\n"
                        "    if (VEZ = 0 and not inserting) then\n"
                        "      DOC = old.%1;\n"
                        "    if (VEZ = 1 and inserting) then\n"
                        "      DOC = new.%1;\n"
                        "    if (VEZ = 1 and updating) then\n"
                        "      if (new.%1 is distinct from old.%1) then\n"
                        "        DOC = new.%1;\n"
                        "    VEZ = VEZ + 1;\n"
                        "    HALLADO = 0;\n"
                        "    if (DOC is not null) then\n"
                        "      select %2 from %3 where %4 = :DOC into %5;\n")
             .arg(lid, selectCols, h, hid, into);
    // No document: its own change (a new id, its deletion) carries the lines and was kept by its trigger;
    // a line of no document at all is refused by the lines' key.
    b += QStringLiteral("    if (HALLADO = 1 and DOC <= 0) then\n    begin\n");
    if (ownDrafts)
        b += QStringLiteral("      if (D_USUARIO is distinct from :USUARIO_ACTUAL) then\n        exception E_ACCESO;\n");
    b += QStringLiteral("    end\n");
    b += QStringLiteral("    else if (HALLADO = 1 and not TRANSACCION_MARCADA(%1, :DOC)) then\n    begin\n")
             .arg(sqlText(registrationMark(headerTable)));
    QString open = QStringLiteral("false");
    if (!d.openColumn.isEmpty())
        open = QStringLiteral("(D_ABIERTO = %1%2 and %3)")
                   .arg(sqlText(d.openValue), d.annulledColumn.isEmpty() ? QString() : QStringLiteral(" and D_ANULADO = 'N'"),
                        permitted(d, QStringLiteral("old"), false));
    QStringList except = l.freeColumns;
    if (!l.annulledColumn.isEmpty())
        except << l.annulledColumn;
    if (!l.confirmColumn.isEmpty())
        except << l.confirmColumn;
    const QStringList kept = keptColumns(columns, except);
    // What an update may not change on a stored document's line.
    QStringList cambios;
    if (!kept.isEmpty())
        cambios << anyChanged(kept);
    if (!l.confirmColumn.isEmpty())
        cambios << QStringLiteral("(new.%1 is distinct from old.%1 and (new.%1 is distinct from 'S'%2))")
                       .arg(quoteIdentifier(l.confirmColumn), d.confirmColumn.isEmpty() ? QString() : QStringLiteral(" or D_CONFIRMA is distinct from 'S'"));
    if (!l.annulledColumn.isEmpty()) {
        const QString a = quoteIdentifier(l.annulledColumn);
        cambios << QStringLiteral("(new.%1 is distinct from old.%1 and (old.%1 is distinct from 'N' or new.%1 is distinct from 'S'%2))")
                       .arg(a, d.annulledColumn.isEmpty() ? QString() : QStringLiteral(" or D_ANULADO is distinct from 'S'"));
    }
    // An insert or a delete on a stored document is refused; with agrega(OPT) a row added to a live one
    // by a holder of the option passes (never a deletion: the rows go with their header).
    QString changed = QStringLiteral("not updating");
    if (l.addOption >= 0) {
        QStringList adds;
        if (!d.annulledColumn.isEmpty())
            adds << QStringLiteral("D_ANULADO = 'N'");
        if (l.addOption > 0)
            adds << QStringLiteral("ACCESO_PERMITIDO(%1, %2)").arg(sqlText(d.module)).arg(l.addOption);
        changed = adds.isEmpty() ? QStringLiteral("deleting")
                                 : QStringLiteral("deleting or (inserting and not (%1))").arg(adds.join(QStringLiteral(" and ")));
        if (!cambios.isEmpty())
            changed += QStringLiteral(" or (updating and (%1))").arg(cambios.join(QStringLiteral(" or ")));
    } else if (!cambios.isEmpty()) {
        changed += QStringLiteral(" or ") + cambios.join(QStringLiteral(" or "));
    }
    b += QStringLiteral("      if (not %1 and (%2)) then\n        exception E_DOCUMENTO_REGISTRADO;\n    end\n  end\nend")
             .arg(open, changed);
    return b;
}

// The trigger that keeps a table's condition: the owner, and a write the database's own code marked,
// pass; anyone else needs one of the rights named, or to be the row's user.
QString guardTrigger(const RightsPlan::Limit &l)
{
    QStringList checks;
    if (!l.requiredRights.isEmpty() || l.production) {
        QStringList any;
        for (const auto &[modulo, opcion] : l.requiredRights)
            any << QStringLiteral("ACCESO_PERMITIDO('%1', %2)").arg(modulo).arg(opcion);
        if (l.production)
            any << QStringLiteral("PRODUCCION_PERMITIDA()");
        checks << QStringLiteral("not (%1)").arg(any.join(QStringLiteral(" or ")));
    }
    if (l.administratorsOnly)
        checks << QStringLiteral("not ADMINISTRADOR_SESION()");
    if (!l.ownerColumn.isEmpty()) {
        const QString c = quoteIdentifier(l.ownerColumn);
        checks << QStringLiteral("((inserting or updating) and new.%1 is distinct from (select USUARIO from USUARIO_SESION)) or "
                                 "((updating or deleting) and old.%1 is distinct from (select USUARIO from USUARIO_SESION))")
                      .arg(c);
    }
    // A row that follows its parent's key change or deletion: the parent's old key is gone in this
    // transaction, which a statement of the user's own on the row never meets (the key still names
    // a parent there).
    QString follows;
    for (const auto &[padre, columna] : l.follows)
        follows += QStringLiteral(" and not ((updating or deleting) and not exists (select 1 from %1 where %2 = old.%2))")
                       .arg(quoteIdentifier(padre), quoteIdentifier(columna));
    return QStringLiteral("create or alter trigger %1 for %2 active before insert or update or delete position 0 as\n"
                          "begin\n"
                          "  if (not SESION_DEL_DUENO() and not TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)%4 and (%3)) then\n"
                          "    exception E_ACCESO;\n"
                          "end")
        .arg(quoteIdentifier(guardTriggerName(l.table)), quoteIdentifier(l.table), checks.join(QStringLiteral(" or ")), follows);
}

// The readers among the database's procedures and functions (rights.h): no write in their text but to
// a global temporary table the role may write itself, no row locked, and no call of a routine that is
// not a reader (RDB$DEPENDENCIES: a procedure is type 5, a function 15). A routine without its text
// (an external one) is no reader.
QSet<QString> readingRoutines(Connection &conn, const RightsPlan &plan)
{
    QSet<QString> scratch;   // the global temporary tables the role writes itself
    const QStringList temporary = names(conn, "select rdb$relation_name from rdb$relations where rdb$relation_type in (4, 5)");
    for (const RightsPlan::Limit &l : plan.limits)
        if (temporary.contains(l.table) &&
            std::any_of(l.rights.cbegin(), l.rights.cend(), [](const QString &r) {
                return r == QLatin1String("INSERT") || r == QLatin1String("DELETE") || r.startsWith(QLatin1String("UPDATE"));
            }))
            scratch << l.table;
    QHash<QString, bool> writesItself;   // by name: whether its own text writes
    auto read = [&](const char *sql) {
        for (const Row &r : conn.select(QString::fromLatin1(sql))) {
            const QString name = r.text(0).trimmed();
            bool writes = r.value(1).isNull();
            for (const QString &t : routineWrites(r.text(1)))
                writes = writes || !scratch.contains(t);
            writesItself.insert(name, writes);
        }
    };
    read("select rdb$procedure_name, rdb$procedure_source from rdb$procedures where coalesce(rdb$system_flag, 0) = 0");
    read("select rdb$function_name, rdb$function_source from rdb$functions where coalesce(rdb$system_flag, 0) = 0 "
         "and rdb$package_name is null and rdb$module_name is null");
    QHash<QString, QStringList> calls;
    for (const Row &r : conn.select(QStringLiteral("select distinct trim(rdb$dependent_name), trim(rdb$depended_on_name) from rdb$dependencies "
                                                   "where rdb$dependent_type in (5, 15) and rdb$depended_on_type in (5, 15)")))
        calls[r.text(0)] << r.text(1);
    // A writer makes every routine that calls it one: spread from the writers over the callers.
    QHash<QString, QStringList> callers;
    for (auto it = calls.cbegin(); it != calls.cend(); ++it)
        for (const QString &callee : it.value())
            callers[callee] << it.key();
    QSet<QString> writers;
    QStringList pending;
    for (auto it = writesItself.cbegin(); it != writesItself.cend(); ++it)
        if (it.value())
            pending << it.key();
    while (!pending.isEmpty()) {
        const QString w = pending.takeLast();
        if (writers.contains(w))
            continue;
        writers << w;
        pending << callers.value(w);
    }
    QSet<QString> out;
    for (auto it = writesItself.cbegin(); it != writesItself.cend(); ++it)
        if (!writers.contains(it.key()))
            out << it.key();
    return out;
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
    QHash<QString, const RightsPlan::Limit *> planned;
    for (const RightsPlan::Limit &l : plan.limits) {
        limited.insert(l.table, l.rights);
        planned.insert(l.table, &l);
    }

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
    const QStringList functions =
        names(conn, "select rdb$function_name from rdb$functions where coalesce(rdb$system_flag, 0) = 0 "
                    "and rdb$package_name is null and rdb$module_name is null");
    const QSet<QString> readers = readingRoutines(conn, plan);
    // The routines the role runs: the readers, and those the file lets it run under their condition;
    // a writer the file does not name, and one it closes ("-"), is run only by the routines that call
    // it (below).
    auto runByRole = [&](const QString &routine) {
        return limited.contains(routine) ? planned.value(routine)->executable() : readers.contains(routine);
    };
    for (const QString &p : procedures) {
        ddl << QStringLiteral("revoke execute on procedure %1 from public").arg(quoteIdentifier(p));
        ddl << QStringLiteral("revoke execute on procedure %1 from %2").arg(quoteIdentifier(p), r);
        if (runByRole(p))
            ddl << QStringLiteral("grant execute on procedure %1 to %2").arg(quoteIdentifier(p), r);
    }
    // A procedure's condition is checked by the procedure itself, at its start: its text, or the text
    // of a routine it calls (a posting opens through the books' common step, which asks the right of
    // the document's kind), must ask for one of the rights the file names, or ask ACCESO_PERMITIDO
    // for a right it reads from the data (the rights of posting each kind).
    auto sourceOf = [&conn](const QString &routine) {
        const QVariant p = conn.selectValue(QStringLiteral("select rdb$procedure_source from rdb$procedures where rdb$procedure_name = ?"), {routine});
        if (!p.isNull())
            return p.toString();
        return conn.selectValue(QStringLiteral("select rdb$function_source from rdb$functions where rdb$function_name = ?"), {routine})
            .toString();
    };
    auto calledBy = [&conn](const QString &routine) {
        QStringList out;
        for (const Row &r : conn.select(QStringLiteral("select distinct trim(rdb$depended_on_name) from rdb$dependencies "
                                                       "where rdb$dependent_name = ? and rdb$depended_on_type in (5, 15)"),
                                        {routine}))
            out << r.text(0);
        return out;
    };
    static const QRegularExpression askedFromData(QStringLiteral("ACCESO_PERMITIDO\\s*\\(\\s*[^'\\s]"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression productionAsked(QStringLiteral("PRODUCCION_PERMITIDA\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    for (const RightsPlan::Limit &l : plan.limits) {
        if (!l.executable() || (l.requiredRights.isEmpty() && !l.production) || !procedures.contains(l.table))
            continue;
        auto asks = [&l](const QString &source) {
            if (l.production)
                return productionAsked.match(source).hasMatch();
            return askedFromData.match(source).hasMatch() ||
                   std::any_of(l.requiredRights.cbegin(), l.requiredRights.cend(), [&source](const QPair<QString, int> &d) {
                       return QRegularExpression(QStringLiteral("ACCESO_PERMITIDO\\s*\\(\\s*'%1'\\s*,\\s*%2\\s*\\)")
                                                     .arg(QRegularExpression::escape(d.first))
                                                     .arg(d.second),
                                                 QRegularExpression::CaseInsensitiveOption)
                           .match(source)
                           .hasMatch();
                   });
        };
        // Down the chain of calls, a few steps at most.
        bool checks = false;
        QStringList level{l.table};
        QSet<QString> seen{l.table};
        for (int depth = 0; depth < 6 && !checks && !level.isEmpty(); ++depth) {
            QStringList next;
            for (const QString &routine : level) {
                if (asks(sourceOf(routine))) {
                    checks = true;
                    break;
                }
                for (const QString &c : calledBy(routine))
                    if (!seen.contains(c)) {
                        seen.insert(c);
                        next << c;
                    }
            }
            level = next;
        }
        if (!checks)
            throw std::runtime_error(("rights file names a right the procedure does not check: " + l.table).toStdString());
    }
    // A sealed table: one of its active before triggers sets the column to the session's user (the role
    // only inserts into it).
    for (const RightsPlan::Limit &l : plan.limits) {
        if (l.sealedColumn.isEmpty())
            continue;
        const QRegularExpression sets(QStringLiteral("from\\s+USUARIO_SESION\\s+into\\s+new\\.%1\\b")
                                          .arg(QRegularExpression::escape(l.sealedColumn)),
                                      QRegularExpression::CaseInsensitiveOption);
        // Before triggers have odd types, single actions and combined ones alike.
        const QList<Row> triggers =
            conn.select(QStringLiteral("select rdb$trigger_source from rdb$triggers where rdb$relation_name = ? "
                                       "and coalesce(rdb$trigger_inactive, 0) = 0 and mod(rdb$trigger_type, 2) = 1"),
                        {l.table});
        if (std::none_of(triggers.cbegin(), triggers.cend(), [&sets](const Row &t) { return sets.match(t.text(0)).hasMatch(); }))
            throw std::runtime_error(("rights file seals a column no trigger sets to the session's user: " + l.table + u'.' +
                                      l.sealedColumn)
                                         .toStdString());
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
    for (const QString &f : functions) {
        ddl << QStringLiteral("revoke execute on function %1 from public").arg(quoteIdentifier(f));
        ddl << QStringLiteral("revoke execute on function %1 from %2").arg(quoteIdentifier(f), r);
        if (runByRole(f))
            ddl << QStringLiteral("grant execute on function %1 to %2").arg(quoteIdentifier(f), r);
    }

    // The database's own code is the way into a limited table: every module that uses one gets
    // every right on it (types: 1 view, 2 trigger, 5 procedure, 15 function).
    const QSet<QString> tables(relations.begin(), relations.end());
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
    // The conditions' and the documents' triggers first (they are code that names its table and calls
    // closed procedures, and get their grants below);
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
        // The documents' tables: their columns as the database has them, so a column added later is kept
        // unchanged on a stored document until someone names it free.
        QHash<QString, const RightsPlan::Limit *> byTable;
        for (const RightsPlan::Limit &l : plan.limits)
            byTable.insert(l.table, &l);
        auto columnsOf = [&conn](const QString &table) {
            QStringList out;
            for (const Row &r : conn.select(QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf "
                                                           "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                                           "where rf.rdb$relation_name = ? and f.rdb$computed_blr is null "
                                                           "order by rf.rdb$field_position"),
                                            {table}))
                out << r.text(0);
            return out;
        };
        auto requireColumns = [](const QString &table, const QStringList &have, const QStringList &named) {
            for (const QString &c : named)
                if (!c.isEmpty() && !have.contains(c))
                    throw std::runtime_error(("rights file names a column the table lacks: " + table + u'.' + c).toStdString());
        };
        for (const RightsPlan::Limit &l : plan.limits) {
            if (!tables.contains(l.table))
                continue;
            if (l.isDocument()) {
                const QStringList cols = columnsOf(l.table);
                const RightsPlan::Document &d = l.document;
                requireColumns(l.table, cols,
                               QStringList{d.idColumn, d.prefixColumn, d.warehouseColumn, d.userColumn, d.annulledColumn,
                                           d.openColumn, d.confirmColumn} +
                                   d.freeColumns + d.fixedColumns);
                for (const auto &f : d.follows) {
                    requireColumns(l.table, cols, {f.column});
                    requireColumns(f.master, columnsOf(f.master), {f.masterColumn});
                }
                guards << documentTrigger(l.table, d, cols);
                kept << documentGuardTriggerName(l.table);
            } else if (l.isLines()) {
                const RightsPlan::Limit *header = byTable.value(l.lines.headerTable);
                if (!header || !header->isDocument())
                    throw std::runtime_error(("lines of a table the rights file names no document: " + l.table).toStdString());
                const QStringList cols = columnsOf(l.table);
                requireColumns(l.table, cols,
                               QStringList{l.lines.idColumn, l.lines.annulledColumn, l.lines.confirmColumn} + l.lines.freeColumns);
                guards << linesTrigger(l.table, l.lines, header->table, header->document, cols);
                kept << documentGuardTriggerName(l.table);
            }
        }
        for (const QString &t : names(conn, "select rdb$trigger_name from rdb$triggers where (rdb$trigger_name starting with 'DER$' "
                                            "or rdb$trigger_name starting with 'DOC$') and coalesce(rdb$system_flag, 0) = 0"))
            if (!kept.contains(t))
                guards << QStringLiteral("drop trigger %1").arg(quoteIdentifier(t));
        runAll(conn, guards, true);
    }
    // Every routine, trigger and view that calls a procedure gets execute on it, and on a function the
    // role may not run. Firebird checks a statement of a routine against the user's rights and the
    // routine's own, so each caller needs the grant on what it calls directly, and a chain of closed
    // procedures stays closed to the role at every link. A reader calls only readers.
    for (const QString &p : procedures)
        grantToUsersOf(p, 5, QStringLiteral("grant execute on procedure %1 to %2 %3"));
    for (const QString &f : functions)
        if (!runByRole(f))
            grantToUsersOf(f, 15, QStringLiteral("grant execute on function %1 to %2 %3"));
    // The database's own code is the way into every table: each trigger, view and writing routine that
    // names one gets every right on it (the role's own rights are only what the file grants); a reader
    // gets SELECT, and on the global temporary tables the role may write, what the role has.
    const QSet<QString> temporary(
        [&conn] {
            const QStringList t = names(conn, "select rdb$relation_name from rdb$relations where rdb$relation_type in (4, 5)");
            return QSet<QString>(t.begin(), t.end());
        }());
    for (const QString &t : relations) {
        const QList<Row> users = conn.select(
            QStringLiteral("select distinct trim(rdb$dependent_name), rdb$dependent_type from rdb$dependencies "
                           "where rdb$depended_on_name = ? and rdb$depended_on_type = 0 "
                           "and rdb$dependent_type in (1, 2, 5, 15)"),
            {t});
        for (const Row &u : users) {
            const QString module = u.text(0);
            const int type = u.value(1).toInt();
            const QString grantee = kindOf(type) + u' ' + quoteIdentifier(module);
            const bool reader = (type == 5 || type == 15) && readers.contains(module);
            if (!reader) {
                ddl << QStringLiteral("grant all on %1 to %2").arg(quoteIdentifier(t), grantee);
                continue;
            }
            // What an older version granted a reader goes first.
            ddl << QStringLiteral("revoke all on %1 from %2").arg(quoteIdentifier(t), grantee);
            const QStringList roleRights = limited.value(t);
            if (temporary.contains(t) && limited.contains(t) && !roleRights.isEmpty())
                ddl << QStringLiteral("grant %1 on %2 to %3").arg(roleRights.join(QStringLiteral(", ")), quoteIdentifier(t), grantee);
            else
                ddl << QStringLiteral("grant select on %1 to %2").arg(quoteIdentifier(t), grantee);
        }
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
