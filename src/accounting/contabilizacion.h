#pragma once

// The one contract by which every document is posted to the company's books (docs/contabilidad.md):
// the posting of a document through its CONTABIL_<doc> procedure and its NIIF twin, the steps every
// caller takes after it, and the choice of the accounting interface a document posts with.

#include <QDate>
#include <QString>

class QObject;

namespace db {
class ClientDataSet;
}

// A document's posting procedures. `procedimiento` is the fixed name of its local procedure
// (CONTABIL_ENTRADA ...); the NIIF one is the same name followed by _NIIF. Names come from the
// posting members' own constants, never from what a user typed.
struct DocumentoContable {
    int tipo = 0;                  // TIDO_COD
    const char *procedimiento = nullptr;
    bool niif = true;              // false: the document has no NIIF posting
    const char *procedimiento_niif = nullptr;   // the NIIF procedure; null: procedimiento + "_NIIF"
};

// Posts one document: runs its local procedure and, when its year is the NIIF opening year or later,
// the NIIF one, both in one transaction. Answers the local posting's IDC, 0 when there is nothing to
// carry on with: no row, errors in either book (shown in one message per book; no voucher is left
// in either book and the document can be posted later), or a NIIF opening year that is not a year.
// Sets fdm->mostrar_contabilizacion from VER of the last row read. A posting that will not be
// reviewed (VER not "S", or no review screen) gets its voucher in the same transaction
// (CONTABILIZA_PENDIENTE), and the caller's contabilice_pendiente then has nothing left to do.
// Database errors are reported by the program's handler and answer 0. `documento_nombre`, when given,
// opens the errors' message (the start-up's pending postings name the document they are posting).
int contabilice_documento(const DocumentoContable &documento, int id, int interfaz, const QDate &fecha,
                          const QString &documento_nombre = {});

// What every caller does with the answer of contabilice_documento: with a posting, the review when it
// was asked for (Tfcontabiliza, modal), then CONTABILIZA_PENDIENTE, which writes the voucher (done
// already when no review was to be shown).
void complete_contabilizacion(int tipo, int id, int idc);
// Its two steps: the review (when the posting asked for it), and the pending posting written.
void revise_contabilizacion(int tipo, int id, int idc);
void contabilice_pendiente(int idc);

// The interface tables of the modules that choose interfaces.
enum class ModuloInterfaz { Inventario, Ventas, CxPagar, Caja, Cartera, Compras, Produccion };

// The interface to post a document of `tipo` and `prefijo` with; 0 when there is none to use. None
// defined: the warning, and 0. With `elegir` false it only warns and answers 0. One interface: its
// id. Several: Tfpreginterfaz over the module's candidate list (a child record set "CInterfaces" of
// `modulo`, fields ID and NOMBRE), and the chosen row's id, or 0 when the user cancelled.
int abre_interfaz(QObject *modulo, ModuloInterfaz tabla, int tipo, const QString &prefijo, bool elegir);

// Hands the cash and receivables data modules (which lie below this area) the posting contract and the
// interface chooser their posting operations use (Tfdmcja::contabilidad, Tfdmcar::contabilidad). Called
// when the areas that post cash or receivable documents register their screens; calling it again
// changes nothing.
void instale_contabilidad_caja();
