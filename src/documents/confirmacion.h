#pragma once

// The later confirmation of a document's delivery (a transfer's destination says the goods arrived):
// the consultation's "&Guardar" stores it. It writes only the confirmation (the header's and every
// line's flag) and who confirmed, on a document still unconfirmed and not annulled, in one
// transaction; nothing of the document is valued or moved again (the database's triggers leave the
// stock ledger alone on a confirmation). docs/busqueda_traslados.md.

#include <QString>
#include <QtGlobal>

namespace documentos {

struct Definicion;

// Confirms document `id` of the kind in the name of `usuario`, in one transaction:
//   update <table> set <confirmed> = 'S', <user> = ? where <id> = ? and <confirmed> = 'N' and <annulled> = 'N'
// must change exactly that one row, then every line's confirmation flag is set to 'S'. A document
// confirmed or annulled meanwhile (or not there) is refused with the kind's `no_confirmable` words and
// nothing is written; a database error goes to the error handler and nothing is written either.
// True when this call confirmed it. The columns come only from the definition's fixed text; a kind
// without a confirmation column confirms nothing.
bool confirme_documento(const Definicion &definicion, qint64 id, const QString &usuario);

}  // namespace documentos
