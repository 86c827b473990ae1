#pragma once

// Ready-made databases for the tests. Making a database from scripts takes seconds; copying its
// files takes milliseconds. A ready-made folder is built once per build folder (test-data/ under
// it) and kept for the next runs, named by a hash of everything it is made from, so a change of
// db/ or of the code that builds databases gives a new one. Test binaries running at the same
// time take turns on a lock file beside it: the first builds it (in a folder of its own, moved into
// place whole) and the others wait and then copy it.

#include <QByteArray>
#include <QString>

#include <functional>

namespace readymade {

// The folder `name`-<hash of key>, built by `build(folder)` when it is not there yet.
QString folder(const QString &name, const QByteArray &key, const std::function<void(const QString &folder)> &build);

// A hash of the database scripts (db/, as the schema runner finds them) and of the code that
// applies them (src/platform/db), plus today's date: rows the scripts stamp with the time of
// creation are never older than a day.
QByteArray schemaKey();

// Copies a folder's files (recursively) to `to`, which is created.
void copyFolder(const QString &from, const QString &to);

}  // namespace readymade
