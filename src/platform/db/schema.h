#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>

namespace db {

// Applies a schema script so that it can run again over a database that already holds it: a
// CREATE TABLE / SEQUENCE / INDEX / DOMAIN / EXCEPTION of an object that exists, or an ALTER TABLE
// ADD of a column or constraint that exists, is passed over; everything else (CREATE OR ALTER,
// UPDATE OR INSERT, ...) runs as written. Each statement is committed on its own.
void applySchema(Connection &conn, const QString &script);

// The program's users work through one role: every object is granted to it, less on the tables
// the folder's derechos.conf limits (rights.h). Runs after every schema apply.
void grantProgramRights(Connection &conn, const QString &schemaFolder);

// A database location: <location>/datos/general.fdb and <location>/datos/<company>/velquor.fdb.
struct DatabaseLocation {
    QString location;
    QString generalPath() const;
    QString companyPath(const QString &company) const;
    QStringList companies() const;   // the company folders that hold a velquor.fdb
};

// The folder holding general/, company/ and demo/: $VELQUOR_SCHEMA_DIR, else beside the program
// (../share/velquor/db), else the source tree it was built from.
QString schemaDirectory();

// The date of the schema the program carries; written to REVISION by every create and upgrade.
QDate schemaRevision();

// Creates the general database (when missing) and the company database of `company`, applies the
// schema and, with `demo`, the demo rows, dated back from `demoToday` (invalid: the program's today).
// Fails when the company database exists already.
void createLocation(const QString &location, const QString &company, bool demo, const QString &owner = QStringLiteral("SYSDBA"),
                    const QDate &demoToday = QDate());

// Brings the general database and every company database of the location to the current schema,
// keeping their rows; a database still in ISO8859_1 is converted to WIN1252 first (charset.h).
void upgradeLocation(const QString &location, const QString &owner = QStringLiteral("SYSDBA"));

}  // namespace db
