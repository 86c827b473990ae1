#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace db {

// The role every program user connects through.
inline constexpr const char *ProgramRole = "VELQUOR_USUARIO";

// The rights of the program's users on one database, read from a rights file beside the schema
// (db/<database>/derechos.conf):
//
//   usuarios TABLE COLUMN          the users who receive the role
//   TABLE right right ...          a table the role may only read or write so far
//                                  (select, insert, update, delete, update(COL, ...); "-" = none)
//   PROCEDURE -                    a procedure closed to the role: only the views, triggers,
//                                  procedures and functions that call it may run it
//
// Every other table and view gets every right; procedures get execute, sequences and exceptions
// usage. The procedures, triggers and views that depend on a limited table get every right on it,
// and those that call a closed procedure get execute on it.
// Nothing is granted to PUBLIC (what older versions granted there is revoked).
struct RightsPlan {
    struct Limit {
        QString table;
        QStringList rights;   // already in SQL form: "SELECT", "UPDATE (FECCON)"
    };
    QString usersTable, usersColumn;
    QList<Limit> limits;
    static RightsPlan parse(const QString &text);   // throws std::runtime_error on a bad line
};

// Grants the plan to `role` (created when missing) in one transaction, and the role to every user
// of the users' table. Runs after every create and upgrade, as the database's owner.
void applyRights(Connection &conn, const QString &role, const RightsPlan &plan);

// Grants the role to one user (the login name as the engine keeps it: upper case).
void grantRoleToUser(Connection &conn, const QString &role, const QString &user);

// An identifier for DDL, quoted, with its inner quotes doubled: names come only from the system
// tables, the rights files and checked user codes.
QString quoteIdentifier(const QString &name);

}  // namespace db
