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
//   PROCEDURE -                    a procedure closed to the role: only the views, triggers,
//                                  procedures and functions that call it may run it
//
// Default deny: a table or view the file does not name is read-only to the role, so a table added
// later is safe before anyone names it. Procedures get execute, sequences and exceptions usage. The
// database's own code (every procedure, trigger, view and function) gets every right on the tables it
// names, and those that call a closed procedure get execute on it. A condition is kept by a trigger
// the rights make (`DER$` + the table), which steps aside for the owner and for a write the
// database's own code marked (ESCRITURA_INTERNA, in the transaction, for the length of that write).
// Nothing is granted to PUBLIC (what older versions granted there is revoked).
struct RightsPlan {
    struct Limit {
        QString table;
        QStringList rights;   // already in SQL form: "SELECT", "UPDATE (FECCON)"
        QList<QPair<QString, int>> requiredRights;   // derecho(MOD OPT, ...): module and option
        QString ownerColumn;                         // propietario(COL)
        bool conditioned() const { return !requiredRights.isEmpty() || !ownerColumn.isEmpty(); }
    };
    QString usersTable, usersColumn;
    QList<Limit> limits;
    static RightsPlan parse(const QString &text);   // throws std::runtime_error on a bad line
};

// The name of the trigger that keeps a table's condition.
QString guardTriggerName(const QString &table);

// Grants the plan to `role` (created when missing) in one transaction, and the role to every user
// of the users' table. Runs after every create and upgrade, as the database's owner.
void applyRights(Connection &conn, const QString &role, const RightsPlan &plan);

// Grants the role to one user (the login name as the engine keeps it: upper case).
void grantRoleToUser(Connection &conn, const QString &role, const QString &user);

// An identifier for DDL, quoted, with its inner quotes doubled: names come only from the system
// tables, the rights files and checked user codes.
QString quoteIdentifier(const QString &name);

}  // namespace db
