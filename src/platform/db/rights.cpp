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

// The words of a document's tables (rights.h): documento(TYPE ID, MOD OPT), lineas(HEADER ID),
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
    static const QRegularExpression requiredRe(QStringLiteral("^derecho\\(([A-Za-z0-9_, ]+)\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression followsRe(QStringLiteral("^sigue\\(([A-Za-z0-9_$]+) ([A-Za-z0-9_$]+)\\)$"),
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
            if (w == QLatin1String("administradores")) {
                limit.administratorsOnly = true;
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
             !limit.document.openColumn.isEmpty() || !limit.document.freeColumns.isEmpty() || limit.document.sharedDrafts))
            throw std::runtime_error(("a document's column on a table that is no document's: " + line).toStdString());
        if (limit.isDocument() && limit.isLines())
            throw std::runtime_error(("a table both a document's header and its lines: " + line).toStdString());
        if (limit.isLines()) {
            // What the parser took as the header's words are the lines' own.
            limit.lines.annulledColumn = limit.document.annulledColumn;
            limit.lines.freeColumns = limit.document.freeColumns;
            if (!limit.document.prefixColumn.isEmpty() || !limit.document.warehouseColumn.isEmpty() ||
                !limit.document.userColumn.isEmpty() || !limit.document.openColumn.isEmpty() || limit.document.sharedDrafts)
                throw std::runtime_error(("a header's column on a document's lines: " + line).toStdString());
            limit.document = {};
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
    // A stored document: its id never changes; the transaction that registered it writes it as the save does.
    b += QStringLiteral("  if (new.%1 is distinct from old.%1) then\n    exception E_DOCUMENTO_REGISTRADO;\n"
                        "  if (TRANSACCION_MARCADA(%2, old.%1)) then\n    exit;\n")
             .arg(id, mark);
    if (!d.openColumn.isEmpty()) {
        // While it is open (a count without effect) a holder of the kind's right writes it again, and the
        // rest of the transaction (its lines, the effect it takes when it is put into effect) with it.
        b += QStringLiteral("  if (old.%1 = %2%3 and %4) then\n  begin\n"
                            "    execute procedure MARQUE_TRANSACCION(%5, old.%6);\n    exit;\n  end\n")
                 .arg(quoteIdentifier(d.openColumn), sqlText(d.openValue),
                      annulled.isEmpty() ? QString() : QStringLiteral(" and old.%1 = 'N'").arg(annulled),
                      permitted(d, QStringLiteral("old"), false), mark, id);
    }
    QStringList except = d.freeColumns;
    except << d.idColumn;
    if (!d.annulledColumn.isEmpty())
        except << d.annulledColumn;
    if (!d.userColumn.isEmpty())
        except << d.userColumn;
    const QStringList kept = keptColumns(columns, except);
    if (!kept.isEmpty())
        b += QStringLiteral("  if (%1) then\n    exception E_DOCUMENTO_REGISTRADO;\n").arg(anyChanged(kept));
    if (!annulled.isEmpty())
        b += QStringLiteral("  if (new.%1 is distinct from old.%1 and (old.%1 is distinct from 'N' or new.%1 is distinct from 'S')) then\n"
                            "    exception E_DOCUMENTO_REGISTRADO;\n")
                 .arg(annulled);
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
    b += QStringLiteral("begin\n"
                        "  if (SESION_DEL_DUENO() or TRANSACCION_MARCADA('ESCRITURA_INTERNA', 0)) then\n"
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
    const QStringList kept = keptColumns(columns, except);
    QString changed = QStringLiteral("not updating");
    if (!kept.isEmpty())
        changed += QStringLiteral(" or ") + anyChanged(kept);
    if (!l.annulledColumn.isEmpty()) {
        const QString a = quoteIdentifier(l.annulledColumn);
        changed += QStringLiteral(" or (new.%1 is distinct from old.%1 and (old.%1 is distinct from 'N' or new.%1 is distinct from 'S'%2))")
                       .arg(a, d.annulledColumn.isEmpty() ? QString() : QStringLiteral(" or D_ANULADO is distinct from 'S'"));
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
    if (!l.requiredRights.isEmpty()) {
        QStringList any;
        for (const auto &[modulo, opcion] : l.requiredRights)
            any << QStringLiteral("ACCESO_PERMITIDO('%1', %2)").arg(modulo).arg(opcion);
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
                                           d.openColumn} +
                                   d.freeColumns);
                guards << documentTrigger(l.table, d, cols);
                kept << documentGuardTriggerName(l.table);
            } else if (l.isLines()) {
                const RightsPlan::Limit *header = byTable.value(l.lines.headerTable);
                if (!header || !header->isDocument())
                    throw std::runtime_error(("lines of a table the rights file names no document: " + l.table).toStdString());
                const QStringList cols = columnsOf(l.table);
                requireColumns(l.table, cols, QStringList{l.lines.idColumn, l.lines.annulledColumn} + l.lines.freeColumns);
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
    // A closed procedure is executable by everything that names it (type 5). Firebird checks a
    // statement of a routine against the user's rights and the routine's own, so each caller needs
    // the grant on what it calls directly, and a chain of closed procedures stays closed to the role
    // at every link.
    for (const RightsPlan::Limit &l : plan.limits) {
        if (procs.contains(l.table))
            grantToUsersOf(l.table, 5, QStringLiteral("grant execute on procedure %1 to %2 %3"));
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
