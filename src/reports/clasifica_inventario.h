#pragma once

// The classification of the item catalogue from the ABC analysis ("Clasificar el inventario
// automaticamente"): the database's CLASIFICA_INVENTARIO writes each item's ABC class of the exits of
// `dias` days up to `fecha` into ARTI_CLASE (db/company/72_abc_inventario.sql). The ABC screen runs it
// after its report was read and that read closed.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace reportes {

// Runs CLASIFICA_INVENTARIO(fecha, dias) in a transaction of its own on `conexion` and commits it.
// When another user holds one of the items being written (an item card being saved), the write waits
// for it and, on the update conflict that follows its commit, runs again from the start in a new
// transaction (db::retryOnConflict), which sees that user's change. Returns how many items changed
// class. Throws db::DbError when it fails for another reason or the conflicts go on.
int clasifique_inventario(db::Connection &conexion, const QDate &fecha, int dias);

// The days the box "Periodo de tiempo en dias para análizar" holds: its digits, blanks around them
// ignored ("  7" is 7); an empty box, or one without a number of at least 1, is 1 day.
int dias_de_texto(const QString &texto);

}  // namespace reportes
