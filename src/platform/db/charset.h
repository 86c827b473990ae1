#pragma once

// The character set of the program's databases.
//
// Databases and connections use WIN1252: one byte a character (keys and records keep their size)
// and it holds everything typed or pasted in Spanish, accents, ñ, ¿¡, the euro sign, typographic
// quotes, dashes and the ellipsis. The first databases were made with ISO8859_1, which has none of
// the last ones; convertToWin1252 brings such a database over without losing rows.

#include "platform/db/database.h"

#include <QSet>
#include <QString>

namespace db {

// What convertToWin1252 did (empty lists: the database was WIN1252 already).
struct CharsetConversion {
    QStringList domains;        // CHAR / VARCHAR domains changed in place (a column's own too)
    QStringList keys;           // primary, unique and foreign keys dropped and made again around them
    QStringList blobs;          // text blobs copied to a new column ("TABLE.COLUMN")
    QStringList dropped;        // procedures and triggers dropped because they read such a blob
    QStringList computed;       // computed columns declared again
    QStringList indexes;        // other indexes rebuilt over the changed columns
    bool defaultChanged = false;
    bool changed() const
    {
        return defaultChanged || !domains.isEmpty() || !blobs.isEmpty() || !computed.isEmpty();
    }
};

// Converts every ISO8859_1 text of the user's tables to WIN1252, and the database's default
// character set. Every character of ISO8859_1 that a user can type is in WIN1252 with the same
// byte, so rows keep their text.
//
// Firebird 3 changes a CHAR / VARCHAR column's character set only through its domain (ALTER
// DOMAIN; ALTER TABLE ... TYPE keeps the old set), refuses that on a column of a primary, unique or
// foreign key (those are dropped and added again, with their names, indexes and rules), and cannot
// change a blob at all: a text blob is copied to a new column with the table's triggers inactive,
// and the old column dropped. A procedure or trigger that reads such a blob must be dropped first;
// `recreated` names (upper case) those the caller creates again right after (the schema scripts):
// any other such reader stops the conversion before anything is changed.
//
// `conn` must be attached with the WIN1252 character set. Throws DbError or std::runtime_error.
CharsetConversion convertToWin1252(Connection &conn, const QSet<QString> &recreated);

// The procedures and triggers a schema script creates (CREATE [OR ALTER] / RECREATE), upper case.
QSet<QString> psqlObjectsOf(const QString &script);

}  // namespace db
