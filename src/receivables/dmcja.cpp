/*
 * Creates the record sets of the cash documents, ties their detail sets to their masters by key,
 * and answers questions about tills through fdm's database connection. The first instance built
 * becomes fdmcja and registers the addresses of its hand-off strings with fdm, so fdm has to exist
 * beforehand. Posting requests resolve a document type to a procedure name and then go through the
 * installed contabilidad hooks. Queries caught here report their exception through
 * fdm->ENoManejada and return a fallback value, so callers get an answer and not an exception.
 */
#include "receivables/dmcja.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "receivables/conjuntos_modulo.h"
#include "shell/dm.h"

#include <QStringList>
#include <QVariant>

#include <exception>

// Set by the first instance constructed and reset only by that same instance's destructor; null
// outside that span.
Tfdmcja *fdmcja = nullptr;

namespace {

// Pairs a document type with a pointer to member instead of an address, so one constant table
// serves the instance that registers and later withdraws its own fields.
struct RanuraCaja {
    int tipo;
    QString Tfdmcja::*campo;
};

// Types 54 and 62 share id_egreso, so the string alone does not tell which of the two kinds was
// found. Loops over this table therefore pass that field's address twice.
const RanuraCaja kRanurasCaja[] = {
    {61, &Tfdmcja::id_recibo_caja},
    {54, &Tfdmcja::id_egreso},
    {62, &Tfdmcja::id_egreso},
    {65, &Tfdmcja::id_recibo_provisional},
};

// The found-document slots the number check only clears (their kinds have no screen here).
QString Tfdmcja::*const kRanurasAdicionales[] = {
    &Tfdmcja::id_anticipo_cliente_caja, &Tfdmcja::id_anticipo_proveedor_caja, &Tfdmcja::id_cambio_documentos,
    &Tfdmcja::id_consignacion_tarjetas, &Tfdmcja::id_traslado_caja,          &Tfdmcja::id_arqueo_caja,
};

// The cash documents' postings: each type's procedure (its NIIF twin is the same name followed by
// _NIIF; errors read under the type and under 1000 + the type).
struct PostingCaja {
    int tipo;
    const char *procedimiento;
};

const PostingCaja kPostings[] = {
    {61, "CONTABIL_RECICAJA"},  {65, "CONTABIL_RECIPROV"},    {62, "CONTABIL_EGRESO"},
    {66, "CONTABIL_TRASLACAJA"}, {64, "CONTABIL_CONSIGNATAR"},
};

// Linear search by type; nullptr for a type without a posting. For example 62 gives
// CONTABIL_EGRESO, while 54 has a hand-off slot above but no entry here.
const char *procedimiento_de(int tipo)
{
    for (const PostingCaja &p : kPostings)
        if (p.tipo == tipo)
            return p.procedimiento;
    return nullptr;
}

}  // namespace

Tfdmcja::Tfdmcja(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcja"));
    cambio_recibo = db::Decimal(0);
    // Without fdm the record set pointers keep their null defaults, so code using them depends on
    // the main data module having been created first.
    if (fdm) {
        const auto L = [](const char *t) { return QString::fromLatin1(t); };
        // The four receipt sets leave out the final true argument that the other sets of this
        // constructor pass, among them the provisional receipts and advances that the header calls
        // read only. Keep that difference when adding a set: the receipt is the document written
        // from here.
        TRecicja = conjunto_modulo(this, L("CRecicaja"), L("TRecicja"), L("SELECT * FROM RECIBOS_CAJA WHERE RECA_ID = :ID"),
                            L("RECIBOS_CAJA"), {L("RECA_ID")});
        // A detail's parameter carries the name of the linking column (RECA_ID), unlike the
        // master's plain ID, and matches the field given to addDetail below. The key adds the item
        // number because one receipt has several lines.
        TRecipago = conjunto_modulo(this, L("CRecipago"), L("TRecipago"),
                             L("SELECT * FROM RECIBOS_CAJA_PAGO WHERE RECA_ID = :RECA_ID ORDER BY RCPA_ITEM"),
                             L("RECIBOS_CAJA_PAGO"), {L("RECA_ID"), L("RCPA_ITEM")});
        TRecidetalle = conjunto_modulo(this, L("CRecidetalle"), L("TRecidetalle"),
                                L("SELECT * FROM RECIBOS_CAJA_DETALLE WHERE RECA_ID = :RECA_ID ORDER BY RCDE_ITEM"),
                                L("RECIBOS_CAJA_DETALLE"), {L("RECA_ID"), L("RCDE_ITEM")});
        TRecicrucec = conjunto_modulo(this, L("CRecicrucec"), L("TRecicrucec"),
                               L("SELECT * FROM RECIBOS_CAJA_CRUCEC WHERE RECA_ID = :RECA_ID ORDER BY RCCR_ITEM"),
                               L("RECIBOS_CAJA_CRUCEC"), {L("RECA_ID"), L("RCCR_ITEM")});
        // The paid documents first: the save's steps take the first detail as the document's lines.
        TRecicja->addDetail(TRecidetalle, {L("RECA_ID")});
        TRecicja->addDetail(TRecipago, {L("RECA_ID")});
        TRecicja->addDetail(TRecicrucec, {L("RECA_ID")});

        TReciprov = conjunto_modulo(this, L("CReciprov"), L("TReciprov"), L("SELECT * FROM RECIBO_PROVISIONAL WHERE RCPR_ID = :ID"),
                             L("RECIBO_PROVISIONAL"), {L("RCPR_ID")}, true);
        TReciprovdet = conjunto_modulo(this, L("CReciprovdet"), L("TReciprovdet"),
                                L("SELECT * FROM RECIBO_PROVISIONAL_DETALLE WHERE RCPR_ID = :RCPR_ID ORDER BY RPDE_ITEM"),
                                L("RECIBO_PROVISIONAL_DETALLE"), {L("RCPR_ID"), L("RPDE_ITEM")}, true);
        TReciprovpago = conjunto_modulo(this, L("CReciprovpago"), L("TReciprovpago"),
                                 L("SELECT * FROM RECIBO_PROVISIONAL_PAGO WHERE RCPR_ID = :RCPR_ID ORDER BY RPPA_ITEM"),
                                 L("RECIBO_PROVISIONAL_PAGO"), {L("RCPR_ID"), L("RPPA_ITEM")}, true);
        TReciprov->addDetail(TReciprovdet, {L("RCPR_ID")});
        TReciprov->addDetail(TReciprovpago, {L("RCPR_ID")});

        TAnticlie = conjunto_modulo(this, L("CAnticlie"), L("TAnticlie"), L("SELECT * FROM ANTICIPOS_CLIENTE WHERE ANCL_ID = :ID"),
                             L("ANTICIPOS_CLIENTE"), {L("ANCL_ID")}, true);
        TAnticipoprov = conjunto_modulo(this, L("CAnticipoprov"), L("TAnticipoprov"),
                                 L("SELECT * FROM ANTICIPOS_PROVEEDOR WHERE ANPR_ID = :ID"), L("ANTICIPOS_PROVEEDOR"),
                                 {L("ANPR_ID")}, true);

        TInterfazcja = conjunto_modulo(this, L("CInterfazcja"), L("TInterfazcja"), L("SELECT * FROM INTERFAZ_CAJA ORDER BY INCJ_ID"),
                                L("INTERFAZ_CAJA"), {L("INCJ_ID")}, true);
        TInterfazctascja = conjunto_modulo(this, L("CInterfazctascja"), L("TInterfazctascja"),
                                    L("SELECT * FROM INTERFAZ_CAJA_CTAS WHERE INCJ_ID = :INCJ_ID ORDER BY FOPA_ID"),
                                    L("INTERFAZ_CAJA_CTAS"), {L("INCJ_ID"), L("FOPA_ID")}, true);
        TInterniif = conjunto_modulo(this, L("CInterniif"), L("TInterniif"), L("SELECT * FROM INTERFAZ_CAJA_NIIF WHERE INCJ_ID = :INCJ_ID"),
                              L("INTERFAZ_CAJA_NIIF"), {L("INCJ_ID")}, true);
        TInterfazcja->addDetail(TInterfazctascja, {L("INCJ_ID")});
        TInterfazcja->addDetail(TInterniif, {L("INCJ_ID")});

        CConsolfp = conjunto_modulo(this, L("CConsolfp"), L("TConsolfp"),
                             L("SELECT COFP_ID, COFP_ITEM, FOPA_ID, COFP_BCO, COFP_CTA, COFP_NUM FROM CONSOLIDE_FORMASP "
                               "WHERE COFP_ID = :ID ORDER BY COFP_ITEM"),
                             L("CONSOLIDE_FORMASP"), {L("COFP_ID"), L("COFP_ITEM")}, true);
        TCajadest = conjunto_modulo(this, L("CCajadest"), L("TCajadest"), L("SELECT * FROM CAJAS ORDER BY CAJA_ID"), L("CAJAS"),
                             {L("CAJA_ID")}, true);
        // The rows come from a stored procedure, so there is no table name or key to give; both
        // stay empty.
        QCrucescaja = conjunto_modulo(this, L("CCrucescaja"), L("QCrucescaja"), L("select * from cruces_documentos_caja(:RECA_ID)"), {}, {},
                               true);
    }
    // A further instance gets its own record sets but leaves the global pointer and the registered
    // slots with the first one.
    if (!fdmcja) {
        fdmcja = this;
        if (fdm) {
            // fdm receives the addresses of members of this object, not copies, so they must not
            // outlive it; the destructor goes through the same two tables for that reason.
            for (const RanuraCaja &r : kRanurasCaja)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
            for (QString Tfdmcja::*campo : kRanurasAdicionales)
                fdm->registre_ranura_adicional(&(this->*campo));
        }
    }
}

Tfdmcja::~Tfdmcja()
{
    // Only the instance that registered has slots to give back. This runs in the destructor body,
    // while the strings still exist, and passes the same addresses with type 0. A field added to
    // either table is covered here without further change.
    if (fdmcja == this) {
        fdmcja = nullptr;
        if (fdm) {
            for (const RanuraCaja &r : kRanurasCaja)
                fdm->registre_ranura(0, &(this->*r.campo));
            for (QString Tfdmcja::*campo : kRanurasAdicionales)
                fdm->registre_ranura(0, &(this->*campo));
        }
    }
}

// --- postings ------------------------------------------------------------------------------------

int Tfdmcja::contabilice(int tipo, int id, int interfaz, const QDate &fecha)
{
    const char *procedimiento = procedimiento_de(tipo);
    // Needs both a procedure for the type and a posting hook already installed. Otherwise the flag
    // is cleared, so that it does not keep the value of an earlier posting, and 0 means no
    // voucher.
    if (!procedimiento || !contabilidad.contabilice) {
        if (fdm)
            fdm->mostrar_contabilizacion = false;
        return 0;
    }
    return contabilidad.contabilice(tipo, procedimiento, id, interfaz, fecha);
}

// These wrappers fix the document type, which in turn selects the procedure, so a caller cannot
// pair a document with another kind's procedure.
int Tfdmcja::contabilice_recibo(int id, int interfaz, const QDate &fecha) { return contabilice(61, id, interfaz, fecha); }
int Tfdmcja::contabilice_reciprov(int id, int interfaz, const QDate &fecha) { return contabilice(65, id, interfaz, fecha); }
int Tfdmcja::contabilice_egreso(int id, int interfaz, const QDate &fecha) { return contabilice(62, id, interfaz, fecha); }
int Tfdmcja::contabilice_trascaja(int id, int interfaz, const QDate &fecha) { return contabilice(66, id, interfaz, fecha); }
int Tfdmcja::contabilice_consignatj(int id, int interfaz, const QDate &fecha) { return contabilice(64, id, interfaz, fecha); }

int Tfdmcja::interfaz_recibo(const QString &prefijo) const
{
    if (!fdm)
        return 0;
    try {
        // min over no matching rows still yields one row holding null, which becomes 0 below. With
        // interfaces 4 and 9 for the prefix the answer is 4.
        const QVariant id = fdm->Velquor.selectValue(
            QStringLiteral("select min(INCJ_ID) from INTERFAZ_CAJA where TIDO_COD = 61 and PREF_PRE = ?"), {prefijo.trimmed()});
        return id.isNull() ? 0 : id.toInt();
    } catch (const std::exception &e) {
        // A failed query also answers 0, so contabilice_recicaja then shows its missing interface
        // message after the reported error.
        fdm->ENoManejada(e);
        return 0;
    }
}

int Tfdmcja::contabilice_recicaja(int id, const QString &prefijo, const QDate &fecha)
{
    const int interfaz = interfaz_recibo(prefijo);
    if (interfaz == 0) {
        ui::dialogs().information(QStringLiteral("Interfaz de recibo no encontrada. No se contabilizará el recibo."));
        fdm->mostrar_contabilizacion = false;
        return 0;
    }
    return contabilice_recibo(id, interfaz, fecha);
}

int Tfdmcja::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    // Until the accounting area installs the chooser the answer is 0, the same value as a
    // cancelled choice.
    if (!contabilidad.abre_interfaz)
        return 0;
    return contabilidad.abre_interfaz(this, tipo, prefijo, elegir);
}

// --- till checks ---------------------------------------------------------------------------------

db::Decimal Tfdmcja::efectivo_caja(int caja, const db::Decimal &monto, const QDate &fecha)
{
    if (!fdm)
        return monto;
    try {
        // The procedure is asked for the following day: for 31 January it receives 1 February. An
        // invalid date is passed on as an empty one.
        const QList<db::Row> filas = fdm->Velquor.select(QStringLiteral("select SALDO from SALDO_EN_EFECTIVO(?, ?)"),
                                                         {caja, fecha_o_nula(fecha.isValid() ? fecha.addDays(1) : QDate())});
        // Keeps a missing row apart from a balance of zero. With monto 50 and no row, the check
        // below compares against 0 but the method returns 50; with a row of 30 it returns 30.
        const bool hay_saldo = !filas.isEmpty();
        const db::Decimal saldo = hay_saldo ? db::toDecimalOrZero(filas.first().value(0)) : db::Decimal(0);
        const QString valida = fdm->Velquor.selectValue(QStringLiteral("select CAJA_VALEF from CAJAS where CAJA_ID = ?"), {caja})
                                   .toString()
                                   .trimmed();
        // Strictly greater: an amount equal to the balance gives no warning. The message does not
        // alter the result, so a caller wanting to stop must compare the amounts itself.
        if (valida == QLatin1String("S") && monto > saldo)
            ui::dialogs().information(QStringLiteral("El saldo de efectivo es insuficiente."));
        return hay_saldo ? saldo : monto;
    } catch (const std::exception &e) {
        // An error in either query ends here, so a balance already read is dropped when reading
        // CAJA_VALEF fails, and monto is returned.
        fdm->ENoManejada(e);
        return monto;
    }
}

namespace {

// The instrument of a till named by its form, bank, account and number, while it is in the till.
QList<db::Row> documento_en_caja(int caja, int forma, const QString &banco, const QString &cuenta, const QString &numero)
{
    // Both outgoing columns at 0 mark an instrument that has not left the till. The values are
    // bound in placeholder order, with the till last although it is the first parameter. fdm is
    // used unchecked and exceptions pass through, so callers test fdm and catch, as both methods
    // below do.
    return fdm->Velquor.select(QStringLiteral("select DPCA_MONTO, DPCA_FECHA from DOCUMENTOS_PAGO_CAJA where FOPA_ID = ? "
                                              "and DPCA_BANCO = ? and DPCA_CUENTA = ? and DPCA_NUMERO = ? and CAJA_ID = ? "
                                              "and DPCA_TIPOSAL = 0 and DPCA_IDSAL = 0"),
                               {forma, banco, cuenta, numero, caja});
}

}  // namespace

bool Tfdmcja::valide_doc_en_caja(int caja, int forma, const QString &banco, const QString &cuenta, const QString &numero)
{
    // These tests come before the query, so cash and incomplete instruments never reach the
    // database.
    if (forma == 1 || banco.isEmpty() || cuenta.isEmpty() || numero.isEmpty() || !fdm)
        return false;
    try {
        return !documento_en_caja(caja, forma, banco, cuenta, numero).isEmpty();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// Unlike valide_doc_en_caja, this queries for whatever form and texts it is given. Zero can mean
// not found, a failure or a stored zero, so use the other method to test presence. The date is
// written only when a row is found; otherwise the caller's value stays.
db::Decimal Tfdmcja::monto_doc_en_caja(int caja, int forma, const QString &banco, const QString &cuenta, const QString &numero,
                                       QDate *fecha)
{
    if (!fdm)
        return {};
    try {
        const QList<db::Row> filas = documento_en_caja(caja, forma, banco, cuenta, numero);
        if (filas.isEmpty())
            return {};
        if (fecha)
            *fecha = filas.first().value(1).toDate();
        return db::toDecimalOrZero(filas.first().value(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

bool Tfdmcja::valide_bono(QString &banco, QString &cuenta, const QDate &fecha, const db::Decimal &monto, QString &numero,
                          QDate &fecha_bono)
{
    if (!fdm)
        return false;
    try {
        // Only the date and the amount are sent; banco and cuenta are purely outputs, despite
        // being passed by reference like inputs. Columns are read by position below, so the select
        // list and the indexes 0 to 3 must change together.
        const QList<db::Row> filas = fdm->Velquor.select(QStringLiteral("select BANCO, CUENTA, NUMERO, FECHA from VALIDE_BONO(?, ?)"),
                                                         {fecha_o_nula(fecha), QVariant::fromValue(monto)});
        // Leaving before the first assignment keeps the caller's four values intact when there is
        // no voucher.
        if (filas.isEmpty())
            return false;
        const db::Row &f = filas.first();
        banco = f.text(0).trimmed();
        cuenta = f.text(1).trimmed();
        numero = f.text(2).trimmed();
        fecha_bono = f.value(3).toDate();
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

void Tfdmcja::valide_fecha_caja(int caja, QDate &fecha)
{
    if (!fdm)
        return;
    // Runs first, so the till's lock is compared with the date as this check leaves it. It stands
    // outside the try, so an exception from it would reach the caller.
    fdm->valide_fecha(fecha);
    try {
        const QDate bloqueo = fdm->Velquor.selectValue(QStringLiteral("select CAJA_FECBLO from CAJAS where CAJA_ID = ?"), {caja}).toDate();
        // A null lock converts to an invalid date and imposes no limit. The lock day itself is
        // accepted: with a lock on 10 May, 8 May becomes 10 May and 10 May stays.
        if (bloqueo.isValid() && fecha.isValid() && fecha < bloqueo) {
            ui::dialogs().information(QStringLiteral("La fecha indicada es anterior a la fecha de bloqueo de la caja."));
            fecha = bloqueo;
        }
    } catch (const std::exception &e) {
        // When the lock cannot be read, the date keeps the value it had after the company's
        // checks.
        fdm->ENoManejada(e);
    }
}
