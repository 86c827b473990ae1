/*
 * Moves a Firebird database from ISO8859_1 to WIN1252 in place, with DDL built from what its
 * system tables say. The conversion first reads everything it will touch and refuses before the
 * first write if a dependent object could not be made again. It then works in a fixed order: keys
 * off, domains altered, keys back, other indexes rebuilt, text blobs copied through a work column,
 * computed columns declared again. Each step commits by itself, and the queries pick what is still
 * in the old set, so a later run finds only what remains to convert. Procedures and triggers that
 * read the blobs are dropped and not created here; the result lists them, and the script scanner
 * supplies names that can be passed as the permitted ones.
 */
#include "platform/db/charset.h"

#include <QRegularExpression>

#include <functional>
#include <stdexcept>

// Every name put into a statement here comes from the database's own system tables (quoted as an
// identifier), and every expression or default from the text the database keeps for it: DDL takes
// no parameters.

namespace db {

namespace {

// These three are compared with the system tables: the first with rdb$character_set_id, the other
// two with rdb$field_type.
constexpr int Iso8859_1 = 21;
constexpr int Char = 14;
constexpr int Varchar = 37;
// The name is fixed so that a later run can recognise a copy that was left behind. It is reserved
// for that: a column with this name in a user table is dropped as a leftover.
const QString TempColumn = QStringLiteral("VELQUOR$TEXTO");

// A quote inside the name is doubled, so A"B becomes "A""B". Quoted identifiers are case
// sensitive, so the name must be given exactly as the system tables hold it, without the padding.
QString quoted(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The order of the names is kept, which matters for keys of several columns: A and B give "A",
// "B".
QString quotedList(const QStringList &names)
{
    QStringList q;
    for (const QString &n : names)
        q << quoted(n);
    return q.join(QStringLiteral(", "));
}

// Takes the first field of each row, in the order of the query; no rows give an empty list.
QStringList column(Connection &conn, const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    for (const Row &r : conn.select(sql, params))
        out << r.text(0);
    return out;
}

// A primary, unique or foreign key as the system tables describe it, and the DDL that makes it again.
struct Key {
    // The type is the text of rdb$constraint_type, such as PRIMARY KEY, and the index is the one
    // that backs the constraint.
    QString name, relation, type, index;
    bool descending = false;
    QStringList columns;
    // Filled only for a foreign key. The two column lists match by position: the first local
    // column refers to the first one here.
    QString refRelation, updateRule, deleteRule;
    QStringList refColumns;

    // Firebird gives INTEG_ names to constraints declared without one. add() leaves such a name
    // out, so the engine picks a new one and the key may come back under a different name.
    bool systemNamed() const { return name.startsWith(QLatin1String("INTEG_")); }

    // The backing index disappears with the constraint, which is why add() has to restore its name
    // and direction too.
    QString drop() const
    {
        return QStringLiteral("alter table %1 drop constraint %2").arg(quoted(relation), quoted(name));
    }

    // For a foreign key FK_A on B(C) that refers to D(E) and cascades updates, with an index also
    // called FK_A, the result is: alter table "B" add constraint "FK_A" foreign key ("C")
    // references "D" ("E") on update CASCADE.
    QString add() const
    {
        QString sql = QStringLiteral("alter table %1 add ").arg(quoted(relation));
        if (!systemNamed())
            sql += QStringLiteral("constraint %1 ").arg(quoted(name));
        if (type == QLatin1String("FOREIGN KEY")) {
            sql += QStringLiteral("foreign key (%1) references %2 (%3)")
                       .arg(quotedList(columns), quoted(refRelation), quotedList(refColumns));
            // RESTRICT is how the engine keeps NO ACTION, the default.
            if (!updateRule.isEmpty() && updateRule != QLatin1String("RESTRICT"))
                sql += QStringLiteral(" on update ") + updateRule;
            if (!deleteRule.isEmpty() && deleteRule != QLatin1String("RESTRICT"))
                sql += QStringLiteral(" on delete ") + deleteRule;
        } else {
            sql += QStringLiteral("%1 (%2)").arg(type.toLower(), quotedList(columns));
        }
        // The index keeps its name unless the engine made it up (RDB$PRIMARY1, RDB$FOREIGN7 ...).
        bool ownIndex = !index.startsWith(QLatin1String("RDB$")) && index != name;
        // An ascending index named like its constraint needs no clause, because that is the
        // engine's default. PK_A over IX_A gives using index "IX_A". A descending index always
        // needs the clause, since the direction can be given only there; if its name was made by
        // the engine, the constraint's name takes its place.
        if (ownIndex || descending) {
            QString indexName = index.startsWith(QLatin1String("RDB$")) ? name : index;
            sql += QStringLiteral(" using %1index %2").arg(descending ? QStringLiteral("desc ") : QString(), quoted(indexName));
        }
        return sql;
    }
};

// Must run before the key is dropped, because the rows it reads go away with the constraint. An
// unknown name throws.
Key loadKey(Connection &conn, const QString &name)
{
    Row r = conn.selectOne(QStringLiteral("select trim(rc.rdb$relation_name), trim(rc.rdb$constraint_type), "
                                          "trim(rc.rdb$index_name), coalesce(i.rdb$index_type, 0) "
                                          "from rdb$relation_constraints rc "
                                          "join rdb$indices i on i.rdb$index_name = rc.rdb$index_name "
                                          "where rc.rdb$constraint_name = ?"),
                           {name});
    if (r.isEmpty())
        throw std::runtime_error("constraint not found: " + name.toStdString());
    Key k;
    k.name = name;
    k.relation = r.text(0);
    k.type = r.text(1);
    k.index = r.text(2);
    k.descending = r.value(3).toInt() == 1;
    // Serves the key's own index and the referenced one. Ordering by position keeps the pairs of a
    // composite foreign key aligned.
    const QString segments = QStringLiteral(
        "select trim(rdb$field_name) from rdb$index_segments where rdb$index_name = ? order by rdb$field_position");
    k.columns = column(conn, segments, {k.index});
    if (k.type == QLatin1String("FOREIGN KEY")) {
        // A foreign key does not store its target columns: rdb$const_name_uq names the primary or
        // unique constraint it points at, and that constraint's index gives them.
        Row f = conn.selectOne(QStringLiteral("select trim(u.rdb$relation_name), trim(u.rdb$index_name), "
                                              "trim(rc.rdb$update_rule), trim(rc.rdb$delete_rule) "
                                              "from rdb$ref_constraints rc "
                                              "join rdb$relation_constraints u on u.rdb$constraint_name = rc.rdb$const_name_uq "
                                              "where rc.rdb$constraint_name = ?"),
                               {name});
        k.refRelation = f.text(0);
        k.refColumns = column(conn, segments, {f.text(1)});
        k.updateRule = f.text(2);
        k.deleteRule = f.text(3);
    }
    return k;
}

// What is needed to declare the column again. The position counts from 0, as stored, and the
// default's source includes the word DEFAULT.
struct BlobColumn {
    QString relation, name, defaultSource;
    int position = 0;
    int segment = 80;
    bool notNull = false;
};

// Runs each statement in one transaction, committed together.
void runTogether(Connection &conn, const QStringList &statements)
{
    if (statements.isEmpty())
        return;
    Transaction tr(conn);
    for (const QString &s : statements)
        conn.executeImmediate(tr, s);
    // Firebird does much of the work of DDL at commit, so a refusal can come from here as well as
    // from a statement.
    tr.commit();
}

}  // namespace

// The names are returned as the system tables would hold them, so they can be compared directly:
// procedure calc_a gives CALC_A, while "Calc" loses its quotes and keeps its case. Procedures and
// triggers share one set.
QSet<QString> psqlObjectsOf(const QString &script)
{
    static const QRegularExpression created(
        QStringLiteral("^(?:CREATE\\s+OR\\s+ALTER|RECREATE|CREATE)\\s+(?:PROCEDURE|TRIGGER)\\s+(\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    for (const QString &stmt : splitScript(script)) {
        auto m = created.match(stmt.trimmed());
        if (!m.hasMatch())
            continue;
        QString n = m.captured(1);
        names.insert(n.startsWith(u'"') ? n.mid(1, n.size() - 2) : n.toUpper());
    }
    return names;
}

// The second argument holds the procedures and triggers that may be dropped because the schema
// makes them again. The result tells what was changed, and is empty when there was nothing to do.
CharsetConversion convertToWin1252(Connection &conn, const QSet<QString> &recreated)
{
    // Defaults and computed expressions are read as text and sent back inside DDL over this same
    // connection, so its character set takes part in both directions.
    if (conn.params().charset.compare(QLatin1String("WIN1252"), Qt::CaseInsensitive) != 0)
        throw std::runtime_error("the character set conversion needs a WIN1252 connection");
    CharsetConversion done;

    // --- what there is to convert ------------------------------------------------------------------
    const QString userTable = QStringLiteral("r.rdb$view_blr is null and coalesce(r.rdb$system_flag, 0) = 0");
    // The default governs only columns declared later without a set of their own; existing ones
    // keep theirs and are handled one by one below.
    QString defaultSet = conn.selectValue(QStringLiteral("select trim(rdb$character_set_name) from rdb$database")).toString();

    // CHAR / VARCHAR domains: the user's own, and the one each table column has of its own.
    QList<Row> domains = conn.select(
        QStringLiteral("select trim(f.rdb$field_name), f.rdb$field_type, coalesce(f.rdb$character_length, f.rdb$field_length) "
                       "from rdb$fields f "
                       "where f.rdb$character_set_id = ? and f.rdb$field_type in (?, ?) and f.rdb$computed_blr is null "
                       "and coalesce(f.rdb$system_flag, 0) = 0 "
                       "and (f.rdb$field_name not starting with 'RDB$' or exists ("
                       "  select 1 from rdb$relation_fields rf join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                       "  where rf.rdb$field_source = f.rdb$field_name and ") +
            userTable + QStringLiteral(")) order by 1"),
        {Iso8859_1, Char, Varchar});

    // Blobs are gathered by column and not by domain, because each is converted by copying its
    // rows into a new column.
    QList<BlobColumn> blobs;
    for (const Row &r : conn.select(
             QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), rf.rdb$field_position, "
                            "coalesce(f.rdb$segment_length, 80), coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), "
                            "coalesce(rf.rdb$default_source, f.rdb$default_source) "
                            "from rdb$relation_fields rf join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                            "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                            "where f.rdb$field_type = 261 and f.rdb$field_sub_type = 1 and f.rdb$character_set_id = ? "
                            "and f.rdb$computed_blr is null and ") +
                 userTable + QStringLiteral(" order by 1, 3"),
             {Iso8859_1})) {
        BlobColumn b;
        b.relation = r.text(0);
        b.name = r.text(1);
        b.position = r.value(2).toInt();
        // A missing segment length is already 80 from the query; a stored 0 is raised to 1.
        b.segment = std::max(1, r.value(3).toInt());
        // The column's own flag wins over its domain's, and so does its default below. The new
        // column is declared without the domain, so both have to be carried over explicitly.
        b.notNull = r.value(4).toInt() == 1;
        b.defaultSource = r.text(5).trimmed();
        if (b.name != TempColumn)
            blobs << b;
    }

    // Kept apart from the domains because a computed column's type cannot be altered through its
    // domain; it changes when the expression is declared again.
    QList<Row> computed = conn.select(
        QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$computed_source "
                       "from rdb$relation_fields rf join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where f.rdb$computed_blr is not null and f.rdb$character_set_id = ? and f.rdb$field_type in (?, ?) and ") +
            userTable + QStringLiteral(" order by 1, 2"),
        {Iso8859_1, Char, Varchar});

    // A copy half made by a conversion that stopped: its original is still there.
    QList<Row> leftovers = conn.select(
        QStringLiteral("select trim(rf.rdb$relation_name) from rdb$relation_fields rf "
                       "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                       "where rf.rdb$field_name = ? and ") + userTable,
        {TempColumn});

    bool changeDefault = defaultSet.compare(QLatin1String("WIN1252"), Qt::CaseInsensitive) != 0;
    // A database already converted ends here without a write. A leftover copy alone is enough to
    // go on, so that it gets removed.
    if (!changeDefault && domains.isEmpty() && blobs.isEmpty() && computed.isEmpty() && leftovers.isEmpty())
        return done;

    // Keys over a column that changes, and the foreign keys that point at those.
    QStringList keyNames = column(
        conn,
        QStringLiteral("select trim(rc.rdb$constraint_name) from rdb$relation_constraints rc "
                       "where rc.rdb$constraint_type in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') and exists ("
                       "  select 1 from rdb$index_segments s "
                       "  join rdb$relation_fields rf on rf.rdb$relation_name = rc.rdb$relation_name and rf.rdb$field_name = s.rdb$field_name "
                       "  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "  where s.rdb$index_name = rc.rdb$index_name and f.rdb$character_set_id = ? and f.rdb$field_type in (?, ?)) "
                       "order by 1"),
        {Iso8859_1, Char, Varchar});
    // The list grows while it is walked, hence the index instead of an iterator. With PK_A at 0
    // and FK_B pointing at it, FK_B is appended if absent and visited later, where it adds
    // nothing, since no key can refer to a foreign key.
    for (int i = 0; i < keyNames.size(); ++i)
        for (const QString &fk : column(conn, QStringLiteral("select trim(rdb$constraint_name) from rdb$ref_constraints "
                                                             "where rdb$const_name_uq = ? order by 1"),
                                        {keyNames[i]}))
            if (!keyNames.contains(fk))
                keyNames << fk;
    // All definitions are read into memory before the first drop; afterwards this list is the only
    // record of them.
    QList<Key> keys;
    for (const QString &k : keyNames)
        keys << loadKey(conn, k);

    // Other indexes of the tables whose columns change: rebuilt, so every key is made from the new set.
    QStringList tables = column(
        conn,
        QStringLiteral("select distinct trim(rf.rdb$relation_name) from rdb$relation_fields rf "
                       "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where f.rdb$character_set_id = ? and f.rdb$field_type in (?, ?) and f.rdb$computed_blr is null and ") +
            userTable,
        {Iso8859_1, Char, Varchar});
    // Inactive indexes are left out so that the rebuild does not switch them on. Those behind
    // constraints are left out because they are remade with their keys.
    QStringList indexes;
    for (const QString &t : tables)
        indexes << column(conn,
                          QStringLiteral("select trim(i.rdb$index_name) from rdb$indices i "
                                         "where i.rdb$relation_name = ? and coalesce(i.rdb$index_inactive, 0) = 0 "
                                         "and coalesce(i.rdb$system_flag, 0) = 0 and not exists ("
                                         "  select 1 from rdb$relation_constraints rc where rc.rdb$index_name = i.rdb$index_name) "
                                         "order by 1"),
                          {t});

    // What reads a text blob, and what calls that, dropped before the copy (deepest first).
    QStringList drops;
    // Names are gathered instead of stopping at the first, so the error reports all the obstacles
    // found at once.
    QStringList refused;
    // Adds an object only after everything that depends on it. If P reads the blob and trigger T
    // calls P, the list becomes 2:T, 5:P, and dropping in that order never removes something still
    // in use.
    std::function<void(const QString &, int)> collect = [&](const QString &name, int type) {
        QString key = QString::number(type) + u':' + name;
        if (drops.contains(key))
            return;
        // Only triggers (2) and procedures (5) named by the caller may go; anything else, such as
        // a view, blocks the conversion.
        if ((type != 2 && type != 5) || !recreated.contains(name)) {
            refused << name;
            return;
        }
        // Nothing can call a trigger, so only procedures are followed further. A procedure that
        // calls itself is listed as its own dependent and is skipped.
        if (type == 5)
            for (const Row &r : conn.select(QStringLiteral("select distinct trim(rdb$dependent_name), rdb$dependent_type "
                                                           "from rdb$dependencies where rdb$depended_on_name = ? "
                                                           "and rdb$depended_on_type = 5"),
                                            {name}))
                if (r.text(0) != name)
                    collect(r.text(0), r.value(1).toInt());
        if (!drops.contains(key))
            drops << key;
    };
    for (const BlobColumn &b : blobs)
        for (const Row &r : conn.select(QStringLiteral("select distinct trim(rdb$dependent_name), rdb$dependent_type "
                                                       "from rdb$dependencies where rdb$depended_on_name = ? "
                                                       "and rdb$field_name = ? and rdb$depended_on_type = 0"),
                                        {b.relation, b.name}))
            if (r.text(0) != b.relation)
                collect(r.text(0), r.value(1).toInt());
    // Nothing has been written up to this point, so a refusal leaves the database as it was.
    if (!refused.isEmpty())
        throw std::runtime_error("cannot convert the text blobs to WIN1252: " + refused.join(QStringLiteral(", ")).toStdString() +
                                 " read them and the schema does not create them again");

    // --- the change ----------------------------------------------------------------------------------
    for (const Row &r : leftovers)
        runTogether(conn, {QStringLiteral("alter table %1 drop %2").arg(quoted(r.text(0)), quoted(TempColumn))});

    // The keys go (foreign ones first: a primary key in use cannot be dropped), the domains change,
    // and the keys come back, also when the change failed.
    for (const Key &k : keys)
        if (k.type == QLatin1String("FOREIGN KEY"))
            runTogether(conn, {k.drop()});
    for (const Key &k : keys)
        if (k.type != QLatin1String("FOREIGN KEY"))
            runTogether(conn, {k.drop()});
    // Primary and unique keys come first because a foreign key can be created only when the key it
    // refers to exists.
    auto restoreKeys = [&] {
        for (const Key &k : keys)
            if (k.type != QLatin1String("FOREIGN KEY"))
                runTogether(conn, {k.add()});
        for (const Key &k : keys)
            if (k.type == QLatin1String("FOREIGN KEY"))
                runTogether(conn, {k.add()});
    };
    try {
        QStringList change;
        if (changeDefault)
            change << QStringLiteral("alter database set default character set WIN1252");
        // A column declared without a named domain has one made by the engine, so altering domains
        // reaches those columns too. A 40 character varchar domain NOMBRE gives: alter domain
        // "NOMBRE" type varchar(40) character set WIN1252. The length is repeated because the
        // statement states the whole type.
        for (const Row &d : domains) {
            QString type = d.value(1).toInt() == Char ? QStringLiteral("char") : QStringLiteral("varchar");
            change << QStringLiteral("alter domain %1 type %2(%3) character set WIN1252")
                          .arg(quoted(d.text(0)), type)
                          .arg(d.value(2).toInt());
        }
        // One transaction: each table gets one new record format, however many columns change.
        runTogether(conn, change);
    } catch (...) {
        // An error while putting the keys back is swallowed here so that the caller receives the
        // one that stopped the change.
        try {
            restoreKeys();
        } catch (...) {
        }
        throw;
    }
    // Outside the try on purpose: a failure here reaches the caller directly and does not start a
    // second round of restoring.
    restoreKeys();
    done.defaultChanged = changeDefault;
    for (const Row &d : domains)
        done.domains << d.text(0);
    for (const Key &k : keys)
        done.keys << k.name;

    // The two statements are committed separately, since the index has to be really inactive
    // before activating it builds it anew.
    for (const QString &ix : indexes) {
        runTogether(conn, {QStringLiteral("alter index %1 inactive").arg(quoted(ix))});
        runTogether(conn, {QStringLiteral("alter index %1 active").arg(quoted(ix))});
        done.indexes << ix;
    }

    // Text blobs: a new column, the rows copied with the table's triggers asleep, the old one dropped
    // and the new one renamed into its place.
    for (const QString &d : drops) {
        // Cuts off the type prefix and keeps any later colon: 5:A:B gives A:B.
        QString name = d.section(u':', 1);
        bool procedure = d.startsWith(QLatin1String("5:"));
        runTogether(conn, {QStringLiteral("drop %1 %2").arg(procedure ? QStringLiteral("procedure") : QStringLiteral("trigger"),
                                                             quoted(name))});
        done.dropped << name;
    }
    for (const BlobColumn &b : blobs) {
        // Read after the drops above, so a trigger already removed is not altered. Only active
        // ones are taken, so those that were switched off stay off.
        QStringList triggers = column(conn,
                                      QStringLiteral("select trim(rdb$trigger_name) from rdb$triggers "
                                                     "where rdb$relation_name = ? and coalesce(rdb$trigger_inactive, 0) = 0 "
                                                     "and coalesce(rdb$system_flag, 0) = 0 order by 1"),
                                      {b.relation});
        QString add = QStringLiteral("alter table %1 add %2 blob sub_type text segment size %3 character set WIN1252")
                          .arg(quoted(b.relation), quoted(TempColumn))
                          .arg(b.segment);
        // The stored source already starts with the keyword, so it is appended whole; an empty one
        // adds nothing.
        if (b.defaultSource.startsWith(QLatin1String("default"), Qt::CaseInsensitive))
            add += u' ' + b.defaultSource;
        QStringList asleep{add};
        for (const QString &t : triggers)
            asleep << QStringLiteral("alter trigger %1 inactive").arg(quoted(t));
        // The column has to be committed before the update can name it, and the triggers must be
        // off by then, or the copy would fire them for each row as if a user had edited it.
        runTogether(conn, asleep);
        try {
            // The assignment between columns of different sets is what makes the engine convert
            // the text; a null stays null.
            conn.execute(QStringLiteral("update %1 set %2 = %3").arg(quoted(b.relation), quoted(TempColumn), quoted(b.name)));
        } catch (...) {
            // The original column is still untouched, so undoing means waking the triggers and
            // dropping the copy. If the copy cannot be dropped now, the leftovers query finds it
            // on the next run.
            QStringList awake;
            for (const QString &t : triggers)
                awake << QStringLiteral("alter trigger %1 active").arg(quoted(t));
            awake << QStringLiteral("alter table %1 drop %2").arg(quoted(b.relation), quoted(TempColumn));
            try {
                runTogether(conn, awake);
            } catch (...) {
            }
            throw;
        }
        // Drop and rename share a transaction, so the table is never committed without the column.
        // The drop works only because the procedures and triggers that read the column are gone by
        // now.
        QStringList swap;
        for (const QString &t : triggers)
            swap << QStringLiteral("alter trigger %1 active").arg(quoted(t));
        swap << QStringLiteral("alter table %1 drop %2").arg(quoted(b.relation), quoted(b.name))
             << QStringLiteral("alter table %1 alter %2 to %3").arg(quoted(b.relation), quoted(TempColumn), quoted(b.name));
        runTogether(conn, swap);
        // The new column was added at the end of the table. The system tables count positions from
        // 0 and the statement from 1, so a stored 2 becomes position 3.
        QStringList place{QStringLiteral("alter table %1 alter %2 position %3").arg(quoted(b.relation), quoted(b.name)).arg(b.position + 1)};
        // Set only now because the column was empty in existing rows until the copy filled it.
        if (b.notNull)
            place << QStringLiteral("alter table %1 alter %2 set not null").arg(quoted(b.relation), quoted(b.name));
        runTogether(conn, place);
        done.blobs << b.relation + u'.' + b.name;
    }

    // A computed column keeps the type it was given: declared again, it takes the new one.
    for (const Row &c : computed) {
        QString source = c.text(2).trimmed();
        // The syntax wants the expression in parentheses: A || B is sent as (A || B).
        if (!source.startsWith(u'('))
            source = u'(' + source + u')';
        runTogether(conn, {QStringLiteral("alter table %1 alter %2 computed by %3").arg(quoted(c.text(0)), quoted(c.text(1)), source)});
        done.computed << c.text(0) + u'.' + c.text(1);
    }
    return done;
}

}  // namespace db
