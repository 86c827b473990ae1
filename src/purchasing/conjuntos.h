#pragma once

// The read-only record sets the purchasing and payables data modules hold over the company database:
// a table by its key, a document's header by ID with its lines, and the interface chooser's list. Their
// SQL is fixed by the callers' constants.

#include <QString>
#include <QStringList>

class QObject;

namespace db {
class ClientDataSet;
}

// A read-only record set named `nombre` (also its provider's name) over `tabla`, keyed by `clave`.
db::ClientDataSet *conjunto_lectura(QObject *duenno, const QString &nombre, const QString &sql, const QString &tabla,
                                    const QStringList &clave);

// A document's header by ID and its lines (ordered by `item`) linked by the header's id column.
void documento_lectura(QObject *duenno, db::ClientDataSet *&cabecera, db::ClientDataSet *&lineas, const char *nombre,
                       const char *nombreLineas, const char *tabla, const char *tablaLineas, const char *id, const char *item);

// The interface chooser's candidates (ID, NOMBRE): the shared chooser finds them by this name among
// the module's own children.
db::ClientDataSet *lista_interfaces(QObject *duenno);
