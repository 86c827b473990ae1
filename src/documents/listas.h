#pragma once

// The drop-down lists of a document's header that offer rows of a table (routes, cash boxes,
// warehouses, the prefixes of a kind): filled from a statement with the key as each entry's data, a
// value of the document chosen by its key, the chosen key read back.

#include <QString>
#include <QVariant>
#include <QVariantList>

class QComboBox;

namespace db {
class Transaction;
}

namespace documentos {

// `lista` filled with the rows (key, name) of `sql` read in `tr` with `valores` bound: the key as the
// entry's data, the name without blanks around it as its text; with `vacio` a first empty entry
// (nothing chosen). The entry chosen before stays chosen when its key is still offered, else the first
// entry is chosen (none when there is none).
void llene_lista(db::Transaction &tr, QComboBox *lista, const QString &sql, const QVariantList &valores = {}, bool vacio = true);

// The entry whose key is `valor` (keys compared without blanks around them). Not offered, or null: the
// empty entry of a list that has one, else no entry.
void elija_lista(QComboBox *lista, const QVariant &valor);

// The key of the entry chosen; null for the empty entry or none.
QVariant dato_lista(const QComboBox *lista);

// The condition that keeps a user of a branch to the rows of that branch and of every branch (branch
// 0) of a table with the column `columna`: " and (columna = ? or columna = 0)" with the user's branch
// bound, or nothing for a user of no branch.
struct FiltroSucursal {
    QString sql;
    QVariantList valores;
};
FiltroSucursal filtro_sucursal(const QString &columna = QStringLiteral("SUCU_ID"));

// `lista` filled with the active prefixes of document type `tipo` the user's branch may use (the
// filter above), in prefix order, each prefix its own text.
void llene_prefijos_sucursal(db::Transaction &tr, QComboBox *lista, int tipo, bool vacio = false);

}  // namespace documentos
