#pragma once

// The rows a document keeps besides its lines (an order's set-up processes, the quality readings of a
// production entry or exit): a record set of the screen, written again with the document inside the
// save's one transaction, so that header, lines and these rows commit together. The table's rows of
// the document go, and every row of the record set whose required column is filled is inserted for
// the document's id. Table and column names are the kind's fixed text; every value is bound.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class ClientDataSet;
class Transaction;
}

namespace documentos {

struct FilasDocumento {
    QString tabla;          // PRODUCCION_ENTRADA_CALIDAD
    QString columna_id;     // PRDE_ID: the document's id
    QStringList columnas;   // the record set's columns written, besides the id
    QString requerida;      // a row without it is not written (empty: every row is)
    // The columns that, with the id, make a row's key: two rows of one key are written as one (the
    // later one's values). Empty: every row is inserted.
    QStringList clave;
    // The value written for a column the row leaves empty (its default in the table).
    QHash<QString, QVariant> omision;
};

void escriba_filas(db::Transaction &tr, db::ClientDataSet &filas, const FilasDocumento &f, const QVariant &id);

}  // namespace documentos
