#pragma once

// Later confirmations of a stored document, from its consultation.
//
// A transfer's delivery (confirme_documento): the destination says the goods arrived; only the
// confirmation flags and who confirmed are written, nothing is valued or moved again.
//
// A document stored without effect (cab.sin_efecto holding cab.valor_sin_efecto: a count's "S", a price
// revision's "N" until confirmed) may be written again while it stays
// so (escriba_de_nuevo: its header and lines as the consultation edited them) and put into effect
// later (confirme_con_efecto): the database's triggers then move its stock, and the save's later
// steps post and copy it. Once in effect it is never written again (the database refuses it), only
// annulled. docs/busqueda_traslados.md, docs/busqueda_ajustes.md.

#include "documents/grabacion.h"

#include <QString>
#include <QtGlobal>

namespace db {
class ClientDataSet;
}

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

// What writing a stored document again did.
struct ResultadoReescritura {
    bool escrita = false;      // the changes (and the confirmation, when asked) are committed
    bool confirmada = false;   // this write put the document into effect
    int intentos = 0;
    QString rechazo;           // refused inside the transaction (nothing committed): the text to show
};

// Writes again stored document `encabezado` (its header record set, lines as its detail) of a kind
// with cab.sin_efecto, in one transaction, all or nothing, again from the start on an update conflict:
//  - the header's changes and the lines' deletes, inserts and updates (lines in item, warehouse, lot
//    order), the header still without effect (the record set's flag is put back to its value without
//    effect first: a line
//    written after the header went into effect would be refused by the database, and the old lines
//    would have taken effect instead of the edited ones);
//  - with `confirmar`, then, in the same transaction:
//      update <table> set <sin_efecto> = <in effect>, <user> = ? where <id> = ? and <sin_efecto> = <without>
//        and <annulled> = 'N'
//    (the user left out for a kind with usuario_conservado) which must change exactly that row (else the document was confirmed or annulled meanwhile: refused
//    with the kind's no_confirmable words, nothing committed); the header's trigger puts every line into
//    effect; with `interfaz` above 0 the pending posting mark (MARQUE_PENDIENTE_CONTABLE) goes with it;
//  - `verificacion`, when given, last (a non-empty answer refuses the write, as the save's).
// A kind with Definicion::consulta_editable and no cab.sin_efecto is written again the same way without
// the flag (never confirmed; only an annulment refuses it), its verification run even when the record
// sets hold no change.
// The number is never taken again (the document keeps its own). Back-dated lines leave their items to
// be valued after the commit (the caller: valore_recosteo). A database error goes to the handler and
// nothing is committed; the record sets keep every change.
ResultadoReescritura escriba_de_nuevo(const Definicion &definicion, db::ClientDataSet &encabezado, const QString &usuario,
                                      bool confirmar, int interfaz = 0, const VerificacionEscritura &verificacion = {},
                                      int intentos_conflicto = kIntentosConflicto);

// Confirmation with effect, later: the document of `pasos` (its header record set, as the
// consultation edited it) written again and put into effect with escriba_de_nuevo(confirmar, interfaz,
// the kind's verifique_en_escritura), then the save's later steps through the same hooks F2 uses:
// the valuation of back-dated items, the posting of both books with `interfaz`, its review, the voucher
// completed (the pending mark cleared), the copy to the stock company. Refusals are shown (the kind's
// rechazo_en_escritura). `al_paso` hears each step as it starts. `grabada` is true when this call put
// the document into effect; `detenida` tells where it stopped.
ResultadoGrabacion confirme_con_efecto(PasosGrabacion &pasos, const QString &usuario, int interfaz,
                                       const std::function<void(Paso)> &al_paso = {});

}  // namespace documentos
