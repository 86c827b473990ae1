#pragma once

#include "platform/db/database.h"

#include <QPair>
#include <QString>
#include <QStringList>

namespace db {

// The role every program user connects through.
inline constexpr const char *ProgramRole = "VELQUOR_USUARIO";

// The rights of the program's users on one database, read from a rights file beside the schema
// (db/<database>/derechos.conf):
//
//   usuarios TABLE COLUMN          the users who receive the role
//   TABLE right right ...          what the role may do on a table (select, insert, update, delete,
//                                  update(COL, ...); "-" = nothing, not even read)
//         derecho(MOD OPT, ...)    ... and a write is let through only for a user holding one of the
//                                  program's rights named (ACCESO_PERMITIDO), an administrator, the
//                                  owner, or the database's own code (below)
//         propietario(COL)         ... and a row is written only by the user COL names
//         administradores          ... and a write is let through only for an administrator (or the
//                                  owner, or the database's own code)
//         produccion               ... and a write is let through when the company keeps production
//                                  orders (PRODUCCION_PERMITIDA: the production's screens, which ask no
//                                  right, are shown), or for one of the rights named with derecho
//         sellado(COL)             rows only added, whose COL the table's own before-insert trigger sets
//                                  to the session's user (USUARIO_SESION), whatever the insert said
//         todos                    every user of the program writes it, as the screens that edit it
//                                  ask no right (a queue, a support event): said, and known by the
//                                  rights' test, rather than left unnamed
//         sigue(PARENT COL)        ... but a row whose PARENT (by COL, the same column there) is gone
//                                  from under it follows it unchecked: the cascade of the parent's
//                                  key change or deletion, which the parent's own condition allowed
//   PROCEDURE -                    a procedure closed to the role: only the views, triggers,
//                                  procedures and functions that call it may run it
//   PROCEDURE derecho(MOD OPT, ...) a procedure that writes, run by the role: it checks at its start
//                                  that the user holds one of the rights named (ACCESO_PERMITIDO),
//                                  which the rights verify in its text
//   PROCEDURE propio               a procedure that writes, run by the role, which keeps its own
//                                  condition: it writes only what the session's user owns, what the
//                                  transaction itself registered, or what the ledger already decided
//   PROCEDURE produccion           a procedure of the production, run by the role: it checks at its
//                                  start that the company keeps production orders
//                                  (PRODUCCION_PERMITIDA), which the rights verify in its text
//   PROCEDURE execute              a procedure that writes, run by the role with no condition yet
//
// Procedures and functions the file does not name are readers or closed: a routine whose text
// writes no table (but the global temporary tables the role may write itself), locks no row and
// calls no routine that does, is a reader; the role runs it, and it gets only SELECT on what it
// names, so the engine itself refuses it any write. Any other routine the file does not name is
// closed. The reading of a routine's text is routineWrites() below.
//
// A document's tables (the header and the lines of a kind of the document family) name how a stored
// document may change, and a trigger the rights make (`DOC$` + the table) keeps it:
//
//   HEADER ... documento(TYPE ID_COLUMN, MOD OPT)   the header of document type TYPE, registered (an
//                                  id above 0) only by a holder of the kind's "new" right (option 0:
//                                  none needed); the rest of the line tells the header's columns:
//         prefijo(COL) bodega(COL) the prefix and warehouse a registration must be the user's (when
//                                  the company's settings filter them by user)
//         usuario(COL)             a draft's (id 0 or below) user: nobody else writes it; a stored
//                                  document's user column takes only the session's user
//         borrador_comun           ... drafts are anybody's (the suite's price revision)
//         anulado(COL)             the annulled flag: a stored document goes from "N" to "S" only
//         anular(OPT, ...)         ... and only by a holder of one of these options of the kind's module
//         confirma(COL OPT)        a confirmation: goes once from "N" to "S" on a live document, by a
//                                  holder of the option (0: anybody), open or not
//         abierto(COL VALUE)       while a stored document holds VALUE there (a count without effect, a
//                                  route sheet not closed) a holder of the "new" right writes it again,
//                                  its lines with it, but for its confirmation (above); the transaction
//                                  that took it up writes it on as the save does, and never brings it
//                                  back to VALUE once it left it, nor undoes a confirmation or annulment
//         fijos(COL, ...)          ... all but these columns, which keep their value while it is open too,
//                                  in the whole transaction that took it up (a production order's prefix
//                                  and number, a route sheet's prefix, number and date)
//         libres(COL, ...)         what else may change on a stored document (copies, counters, marks)
//   LINES ... lineas(HEADER ID_COLUMN) anulado(COL) libres(COL, ...)
//                                  the lines of HEADER: written with their draft, in the transaction
//                                  that registered the document, while it is open, or in their free
//                                  columns (the annulled flag once the header is annulled); never
//                                  inserted into or deleted from a stored document otherwise
//         agrega(OPT)              ... but for rows added later to a stored, live (not annulled)
//                                  header by a holder of that option of the header's module (0: any
//                                  user): inserted only, changed afterwards in their free columns
//                                  alone, deleted only with their header (a delivery's customer lines)
//
// A stored document is deleted only by an administrator once it is annulled. The owner and a write
// the database's own code marked (ESCRITURA_INTERNA) pass, as for the other conditions.
//
// Default deny: a table or view the file does not name is read-only to the role, so a table added
// later is safe before anyone names it. Procedures get execute, sequences and exceptions usage. The
// database's own code (every procedure, trigger, view and function) gets every right on the tables it
// names, and those that call a closed procedure get execute on it. A condition is kept by a trigger
// the rights make (`DER$` + the table), which steps aside for the owner and for a write the
// database's own code marked (ESCRITURA_INTERNA, in the transaction, for the length of that write).
// Nothing is granted to PUBLIC (what older versions granted there is revoked).
struct RightsPlan {
    // The header of a kind of document (documento(...)).
    struct Document {
        int type = 0;                 // TIDO_COD
        QString idColumn;
        QString module;               // the kind's "new" right; option 0: none needed
        int option = 0;
        QString prefixColumn, warehouseColumn, userColumn, annulledColumn;
        QString openColumn, openValue;
        QStringList fixedColumns;     // kept while open too (fijos)
        QStringList freeColumns;
        bool sharedDrafts = false;
        QList<int> annulOptions;      // anular(OPT, ...): the annulment needs one of these options of the
                                      // kind's module (none named: the kind's annulment needs no right)
        QString confirmColumn;        // confirma(COL OPT): goes once from "N" to "S" on a live document,
        int confirmOption = 0;        // by a holder of the option (0: anybody)
        struct Follow {
            QString column, master, masterColumn;
        };
        QList<Follow> follows;        // sigue(COL MASTER MASTERCOL, ...): the column follows a change of
                                      // its master's code (the engine's cascade), and only that
    };
    // The lines of a kind of document (lineas(...)).
    struct Lines {
        QString headerTable, idColumn, annulledColumn;
        QStringList freeColumns;
        QString confirmColumn;        // confirma(COL): goes to "S" only with its confirmed header
        int addOption = -1;           // agrega(OPT): rows added to a stored live header by a holder of
                                      // the header module's option OPT (0: anybody); -1: none added
    };
    struct Limit {
        QString table;
        QStringList rights;   // already in SQL form: "SELECT", "UPDATE (FECCON)"
        QList<QPair<QString, int>> requiredRights;   // derecho(MOD OPT, ...): module and option
        QString ownerColumn;                         // propietario(COL)
        bool administratorsOnly = false;             // administradores
        bool production = false;                     // produccion
        QString sealedColumn;                        // sellado(COL)
        bool everyone = false;                       // todos
        QList<QPair<QString, QString>> follows;      // sigue(PARENT COL): parent table and column
        Document document;                           // documento(...): document.idColumn set
        Lines lines;                                 // lineas(...): lines.headerTable set
        bool checksItself = false;                   // propio (a procedure line)
        // A condition a trigger of the rights keeps (derecho, propietario, administradores, produccion).
        bool conditioned() const
        {
            return !requiredRights.isEmpty() || !ownerColumn.isEmpty() || administratorsOnly || production;
        }
        // A procedure line that lets the role run the procedure (execute, derecho, propio).
        bool executable() const { return rights.contains(QStringLiteral("EXECUTE")); }
        bool isDocument() const { return !document.idColumn.isEmpty(); }
        bool isLines() const { return !lines.headerTable.isEmpty(); }
    };
    QString usersTable, usersColumn;
    QList<Limit> limits;
    static RightsPlan parse(const QString &text);   // throws std::runtime_error on a bad line
};

// The name of the trigger that keeps a table's condition.
QString guardTriggerName(const QString &table);
// The name of the trigger that keeps a document table's stored documents (documento, lineas).
QString documentGuardTriggerName(const QString &table);

// What a routine's text (PSQL: a procedure's, function's or trigger's body) writes: the tables and
// views named by its insert, update, delete, merge and update-or-insert statements (upper case, as
// the engine keeps unquoted names), and "WITH LOCK" when it locks rows (select ... with lock, which
// the engine lets only a routine with UPDATE do). Comments and string literals are not read: a
// dynamic statement (execute statement) runs with the user's rights alone, not the routine's.
QStringList routineWrites(const QString &source);

// Grants the plan to `role` (created when missing) in one transaction, and the role to every user
// of the users' table. Runs after every create and upgrade, as the database's owner.
void applyRights(Connection &conn, const QString &role, const RightsPlan &plan);

// Grants the role to one user (the login name as the engine keeps it: upper case).
void grantRoleToUser(Connection &conn, const QString &role, const QString &user);

// An identifier for DDL, quoted, with its inner quotes doubled: names come only from the system
// tables, the rights files and checked user codes.
QString quoteIdentifier(const QString &name);

}  // namespace db
