#pragma once

#include <QString>

namespace db {

// Points the Firebird client library at the program's own configuration folder before the first
// database call: the system's Firebird root with ServerMode = SuperClassic, so that several
// programs (the inventory, the database tool, other users' sessions) share one embedded database.
// Returns the folder. Does nothing when FIREBIRD is set already by the caller's environment.
QString useEmbeddedEngine();

}  // namespace db
