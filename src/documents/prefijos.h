#pragma once

// The prefixes a document screen offers: the active prefixes of the kind's type that the running user
// may use, and the number each one proposes. Every kind's new-document screen reads them the same way.

#include <QString>

namespace db {
class ClientDataSet;
}

namespace documentos {

// What a new-document screen says, before it closes, when the user may use no prefix of its kind.
inline const QString kSinPrefijo = QStringLiteral("Debe crear antes un prefijo válido para el documento.");

// Opens `prefijos` on the active prefixes of document type `tipo` the running user may use, in prefix
// order: with `por_usuario` and INVENTARIO/DOCUMENTOS "FILTRAR PREFIJOS POR USUARIO" = "SI" only those
// given to the user (the login of the connection); a user of a branch sees its branch's prefixes and
// those of every branch. Its rows carry TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC,
// PREF_PROY, PREF_CENTRO, PREF_ACTIVO, PREF_USUARIO, TICO_COD, SUCU_ID and PREF_SUBC. False when it
// could not be read.
bool abra_prefijos_usuario(db::ClientDataSet &prefijos, int tipo, bool por_usuario = true);

// The number `prefijo` proposes (its PREF_ACTUAL) among the rows `prefijos` holds; empty when it holds
// no such prefix.
QString numero_propuesto(db::ClientDataSet &prefijos, int tipo, const QString &prefijo);

}  // namespace documentos
