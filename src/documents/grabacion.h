#pragma once

// The save of a document (F2): one fixed sequence of named steps, the same for every kind. Each step
// is a hook with the kind's common behaviour (read from its definition) that a family may extend; the
// sequence itself, and that a document is never written or posted twice, belong to GrabacionDocumento
// alone. It works on the header record set (the lines travel with it as its detail), so a test runs
// it without any screen.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class ClientDataSet;
class Transaction;
}

namespace documentos {

struct Definicion;

enum class Paso {
    CierreLinea,      // the line being typed is posted (or dropped when it has no item)
    Verificacion,     // the document has lines, and whatever else the kind checks
    Interfaz,         // the accounting interface of the type and prefix (none: stop)
    Id,               // an id from the kind's CAMBIE_ID_ procedure
    Escritura,        // header and lines in one transaction, again from the start on an update conflict
    Valoracion,       // the items the lines left waiting to be valued again, in a transaction of their own
    Contabilizacion,  // both books, through the posting contract
    Revision,         // the posting review, when the posting asks for it
    Pendiente,        // the voucher written (CONTABILIZA_PENDIENTE)
    Copia,            // the copy to the stock company's database
    Impresion,        // the print screen
    Siguiente,        // a new document of the same prefix
};
QString nombre_paso(Paso paso);

// What writing header and lines did.
struct ResultadoEscritura {
    bool escrita = false;   // header and lines are in the database
    int id = 0;             // the document's id (taken even when the write failed: F2 writes it again)
    int intentos = 0;       // attempts of the write (more than one when another user held a row)
    QString numero;         // the number the document was stored with
    QString rechazo;        // the check inside the transaction refused the document: its text (nothing committed)
};

// The save's id step: the header posted, and either an id above 0 or the kind's procedure that gives
// one, which the write then runs in its own transaction (a transaction of its own would be one commit
// more, and every commit waits for the disk). False when the header does not post or there is no way
// to an id.
bool toma_id(const Definicion &definicion, db::ClientDataSet &encabezado);

// How many times a save is written whole when it meets another user's change of a row it writes.
// Each attempt that loses has waited for the writer it met, who has committed by then; with several
// clerks saving the same items or prefix at once a save may lose a few rounds in a row, so it is
// given enough of them that a busy moment is never reported as a failure.
inline constexpr int kIntentosConflicto = 10;

// The write step: the amounts brought to the decimals their columns store (so what the set holds is
// what the database holds), then header and lines in one transaction, all or nothing; a write that
// meets another user's write of the same rows is made again from the start. On failure nothing is in
// the database, the record sets keep every change and the id, and the error went to the handler.
//
// In that one transaction, in this order:
//  - an automatic prefix (PREF_AUTO 'S') gives the document its number: the prefix's row is locked and
//    the first number from PREF_ACTUAL on that no stored document of the kind carries is written in
//    the header (so two users saving on one prefix queue on its row and never take the same number);
//    a prefix that is not automatic keeps the number the header has (the user's, checked when typed);
//  - with `interfaz` above 0, the document is marked as pending posting with that interface
//    (MARQUE_PENDIENTE_CONTABLE), the mark its voucher clears;
//  - the header, then the lines in the order of their item, warehouse and lot (whatever their order
//    on screen), so that two saves of common items queue for each other's rows instead of each
//    holding one the other waits for.
//  - `verificacion`, when given, once header and lines are written and before the commit, at every
//    attempt: it sees the document's rows in the database (and holds what they hold). A non-empty
//    answer refuses the document: rolled back, not written again, nothing reaches the error handler,
//    and the text comes back in `rechazo` for the caller to show. A conflict it meets is retried as
//    the write's own.
// The transaction does not value the items its back-dated lines note (DIFIERA_RECOSTEO): the caller
// values them once it has committed (valore_recosteo; the save's Valoracion step).
using VerificacionEscritura = std::function<QString(db::Transaction &tr)>;
ResultadoEscritura escriba(const Definicion &definicion, db::ClientDataSet &encabezado,
                           int intentos_conflicto = kIntentosConflicto, int interfaz = 0,
                           const VerificacionEscritura &verificacion = {});

// The number an automatic prefix gives a document of the kind now, in transaction `tr`, holding the
// prefix's row until `tr` ends. Empty when the prefix is not automatic (or its next number is not one).
QString tome_numero(const Definicion &definicion, db::Transaction &tr, const QString &prefijo);

// The items a document's back-dated lines left noted in RECOSTEO_PENDIENTE are valued right after its
// commit, in a short transaction of their own (VALORE_RECOSTEO, each item held first; run again on a
// conflict with another user's write of an item): the write commits the lines without waiting for it.
// `articulos`: the document's items (those noted are valued); empty: every noted item (the program's
// start, for what a program stopped between the two left). Until it runs every reader of a cost or a
// stock at a date answers as if it had. False when it failed (the error went to the handler; the
// items stay noted, and the next start values them).
bool valore_recosteo(const QStringList &articulos);
bool valore_recosteos_pendientes();
// The items of a document's lines (its definition's item column), in code order.
QStringList articulos_documento(const Definicion &definicion, db::ClientDataSet &encabezado);

// Id, write and the valuation after it in one call (the import and the tests write documents so).
ResultadoEscritura escriba_documento(const Definicion &definicion, db::ClientDataSet &encabezado,
                                     int intentos_conflicto = kIntentosConflicto);

// Whether the kind's documents have a copy in the stock company (its copy letter and the two
// INVENTARIO/EXISTENCIAS "REPLICAR MOVIMIENTOS ..." keys; a kind only consulted here, the first key
// alone), and whether the save makes it at once
// (INVENTARIO/ARTICULOS "REPLICACION INMEDIATA ..." as well).
bool copia_de_movimientos(const Definicion &definicion);
bool replicacion_movimientos(const Definicion &definicion);
// The copy of document `id` in its warehouse's stock company (TReplicador): made, or annulled. Nothing
// when the kind has no copy or the document is not there; what the copy did is shown, and an error
// reading the document reaches the error handler. `avance` hears the progress text.
enum class AccionCopia { Replique, Anule };
void copie_documento(const Definicion &definicion, qint64 id, AccionCopia accion,
                     const std::function<void(const QString &)> &avance = {});

// The documents whose save was stored but whose voucher was not written (the program stopped between
// the two, or the posting found errors): each one the running user may finish is posted as F2 posts
// it, with the interface it was saved with (the review when the posting asks for it, then the
// voucher). The user's own marks, and other users' marks older than half an hour (a save of another
// user still on its way is not taken from it). A document that has its voucher already is only
// unmarked: none is ever posted twice. Errors are shown as F2 shows them and the mark stays.
struct ResultadoPendientes {
    int pendientes = 0;       // marks taken up
    int contabilizados = 0;   // vouchers written now
};
ResultadoPendientes complete_contabilizaciones_pendientes();

// The hooks of the steps. The defaults do what every kind does; a family overrides a step to add to it
// (and calls the default where it keeps it).
class PasosGrabacion {
public:
    // A screen hands its header record set once it has made it (use_encabezado).
    explicit PasosGrabacion(const Definicion &definicion, db::ClientDataSet *encabezado = nullptr);
    virtual ~PasosGrabacion();

    const Definicion &definicion() const { return def_; }
    db::ClientDataSet &encabezado() const;
    db::ClientDataSet &detalle() const;

    // The prefix and date of the document as they stand in the header.
    virtual QString prefijo_documento() const;
    virtual QDate fecha_documento() const;

    virtual bool cierre_linea();
    // The document has lines (unless the kind lets this one go without: lineas_requeridas), and
    // whatever else the kind checks.
    virtual bool verifique_lineas();
    // Whether F2 needs at least one line (a count's recount may be saved without; a kind with
    // Definicion::lineas_opcionales never needs one).
    virtual bool lineas_requeridas() const;
    // Whether the document takes effect when saved: moves stock, is marked pending posting, is
    // posted, reviewed and copied. A kind with cab.sin_efecto: not while its header holds the
    // column's value without effect (cab.valor_sin_efecto; a count is stored, printed and followed by
    // the next document, nothing else). Asked once the header holds what the screen shows (after
    // antes_de_escribir).
    virtual bool en_efecto() const;
    virtual int interfaz();
    // The interface of the document's type and prefix: chosen among several when `elegir`, else only
    // looked up (with its warning when there is none). 0: none to use.
    int busque_interfaz(bool elegir) const;
    // Before the id: what the screen shows goes into the header record set.
    virtual void antes_de_escribir() {}
    // Inside the write's transaction, after header and lines are written and before the commit, at
    // every attempt of the write (a conflict starts it again): what must be checked with the
    // document's rows in (and other users' rows it waited for), e.g. that no stock fell below zero.
    // A non-empty answer refuses the save with that text: nothing is committed, the write is not
    // tried again, the save stops at Paso::Escritura and rechazo_en_escritura shows the text once,
    // after the transaction has ended. A database error raised here is the write's error.
    virtual QString verifique_en_escritura(db::Transaction &tr);
    // Shows the refusal of verifique_en_escritura (the default: an information box with the text); a
    // kind may also move the screen to the line the text names.
    virtual void rechazo_en_escritura(const QString &mensaje);
    // Right after the write, before the posting (the price copy of the entries).
    virtual void despues_de_escribir(int id) {}
    // The number the document was stored with (an automatic prefix gives it at the write).
    virtual void numero_dado(const QString &numero) {}
    virtual int contabilice(int id, int interfaz);
    virtual void revise(int id, int idc);
    virtual void complete_pendiente(int idc);
    virtual void copie(int id);
    virtual void imprima(int id);
    virtual void siguiente() {}

    int intentos_conflicto = kIntentosConflicto;

protected:
    void use_encabezado(db::ClientDataSet *encabezado) { encabezado_ = encabezado; }

private:
    const Definicion &def_;
    db::ClientDataSet *encabezado_ = nullptr;
};

struct ResultadoGrabacion {
    bool grabada = false;             // this F2 wrote the document
    Paso detenida = Paso::Siguiente;  // the step that stopped it (Siguiente when it ran through)
    int id = 0;
    int idc = 0;                      // the posting's voucher (0: none)
    int intentos = 0;
    QString numero;                   // the number it was stored with
};

class GrabacionDocumento {
public:
    explicit GrabacionDocumento(PasosGrabacion &pasos) : pasos_(pasos) {}

    // F2. Once the document is written, a second F2 writes and posts nothing: it only starts the next
    // document. An F2 while one runs (a message box of the first waits) does nothing.
    ResultadoGrabacion ejecute();

    bool guardada() const { return guardada_; }
    bool en_curso() const { return en_curso_; }
    // A new document on the screen: the next F2 saves again.
    void reinicie() { guardada_ = false; }

    // Hears each step as it starts (the tests follow the sequence with it, and stop the program at a
    // step by throwing from it: whatever is thrown leaves ejecute() as it is, as if the program died).
    std::function<void(Paso)> al_paso;

private:
    PasosGrabacion &pasos_;
    bool guardada_ = false;
    bool en_curso_ = false;
};

}  // namespace documentos
