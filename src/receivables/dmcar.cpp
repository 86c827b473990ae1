/*
 * Holds the customers' receivables record sets, finds a receivable by type, prefix, number and
 * customer, reads its balance, and passes postings and the choice of interface to installed
 * functions. The two lookups share the record set CValidedoccar, so each closes it before binding
 * new parameters and copies what it needs before closing it again. One leaves its result in the
 * module's own amount fields, the other writes it into the caller's record set and tells the user
 * why a document was refused. Advances, type 45, need a second query that settles the sign of
 * their amounts.
 */
#include "receivables/dmcar.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "receivables/conjuntos_modulo.h"
#include "shell/dm.h"

#include <QStringList>
#include <QVariant>

#include <exception>
#include <utility>

Tfdmcar *fdmcar = nullptr;

namespace {

// Ties a document type to the field that serves as its slot. It holds a pointer to member, not an
// address, because the address depends on the instance being registered or destroyed.
struct Ranura {
    int tipo;
    QString Tfdmcar::*campo;
};

const Ranura kRanuras[] = {
    {41, &Tfdmcar::id_nota_debito_cliente},
    {42, &Tfdmcar::id_nota_credito_cliente},
    {43, &Tfdmcar::id_aplicacion_cliente},
    {44, &Tfdmcar::id_pago_cliente},
};

// The message of each code of the lookup of a receivable; none for another code.
QString mensaje_busqueda(int error)
{
    switch (error) {
    case 1: return QStringLiteral("No se encontró el documento indicado.");
    case 2: return QStringLiteral("El documento indicado pertenece a otro Cliente.");
    case 3: return QStringLiteral("La fecha del abono es anterior al documento.");
    case 4: return QStringLiteral("Documento totalmente cancelado.");
    // The empty text makes valide_doc_cartera refuse the document without opening a dialog.
    default: return {};
    }
}

// Latin-1 conversion suits the plain ASCII names and SQL passed here; texts with accents, such as
// the field captions, go through QStringLiteral instead, since their bytes would be misread.
QString L(const char *texto)
{
    return QString::fromLatin1(texto);
}

// A record set filled by its user (a print row, a one-off select): no fixed text, read only.
db::ClientDataSet *sin_texto(QObject *duenno, const char *nombre)
{
    // With neither table nor key set, the record set has nothing to write back to; its user
    // supplies the SQL before opening it.
    return conjunto_modulo(duenno, L(nombre), L(nombre), QString(), QString(), {}, true);
}

}  // namespace

Tfdmcar::Tfdmcar(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcar"));
    // Without fdm there is no connection to build on, so the record sets are not created; the
    // methods that use CValidedoccar test it for that reason.
    if (fdm) {
        tnotadebito = conjunto_modulo(this, L("tnotadebito"), L("tnotadebito"),
                                      L("SELECT * FROM NOTAS_DEBITO_CLIENTES  WHERE NDCL_ID = :ID"), L("NOTAS_DEBITO_CLIENTES"),
                                      {L("NDCL_ID")}, true);
        tnotacredito = conjunto_modulo(this, L("tnotacredito"), L("tnotacredito"),
                                       L("SELECT * FROM  NOTAS_CREDITO_CLIENTES WHERE NCCL_ID = :ID"), L("NOTAS_CREDITO_CLIENTES"),
                                       {L("NCCL_ID")}, true);
        tmaplicacion = conjunto_modulo(this, L("tmaplicacion"), L("tmaplicacion"), L("SELECT * FROM APLICACION_CLIENTE WHERE APCL_ID = :ID"),
                                       L("APLICACION_CLIENTE"), {L("APCL_ID")}, true);
        tdaplicacion = conjunto_modulo(this, L("tdaplicacion"), L("tdaplicacion"),
                                       L("SELECT * FROM APLICACION_CLIENTE_DETALLE WHERE APCL_ID = :APCL_ID ORDER BY ACDE_ITEM"),
                                       L("APLICACION_CLIENTE_DETALLE"), {L("APCL_ID"), L("ACDE_ITEM")}, true);
        // The master must exist before it can take a detail. The detail's :APCL_ID parameter has
        // the name of the linking column, so renaming one means renaming the other.
        tmaplicacion->addDetail(tdaplicacion, {L("APCL_ID")});
        tanticipo = conjunto_modulo(this, L("tanticipo"), L("tanticipo"), L("SELECT * FROM ANTICIPOS_CLIENTE WHERE ANCL_ID = :ID"),
                                    L("ANTICIPOS_CLIENTE"), {L("ANCL_ID")}, true);
        TCausacred = conjunto_modulo(this, L("TCausacred"), L("TCausacred"), L("SELECT * FROM CAUSA_CREDITO WHERE CACR_ID = :ID"),
                                     L("CAUSA_CREDITO"), {L("CACR_ID")}, true);
        TCaucredet = conjunto_modulo(this, L("TCaucredet"), L("TCaucredet"),
                                     L("SELECT * FROM CAUSA_CREDITO_DET WHERE CACR_ID = :CACR_ID"), L("CAUSA_CREDITO_DET"),
                                     {L("CACR_ID")}, true);
        TCausacred->addDetail(TCaucredet, {L("CACR_ID")});

        Imprnotadb = sin_texto(this, "Imprnotadb");
        Impnotacr = sin_texto(this, "Impnotacr");
        Impraplica = sin_texto(this, "Impraplica");
        Imprpago = sin_texto(this, "Imprpago");
        Impranticipo = sin_texto(this, "Impranticipo");
        CBorrar = sin_texto(this, "CBorrar");

        // This set and TPtosvend are the two created here without the read only argument, so they
        // accept edits; their table and key are what an update needs to find its row.
        TGruposCart = conjunto_modulo(this, L("TGruposCart"), L("TGruposCart"),
                                      L("SELECT GRCA_COD, GRCA_NOMBRE, GRCA_DIAS, GRCA_CARTPOS FROM GRUPO_CARTERA ORDER BY GRCA_COD"),
                                      L("GRUPO_CARTERA"), {L("GRCA_COD")});
        TGruposCart->addField(L("GRCA_COD"), db::FieldType::Integer, 0, true).displayName = QStringLiteral("Código");
        TGruposCart->addField(L("GRCA_NOMBRE"), db::FieldType::Text, 30, true).displayName = QStringLiteral("Nombre");
        TGruposCart->addField(L("GRCA_DIAS"), db::FieldType::Integer).displayName = QStringLiteral("Dias");
        TGruposCart->addField(L("GRCA_CARTPOS"), db::FieldType::Text, 1).displayName = QStringLiteral("Cartera");
        TPtosvend = conjunto_modulo(this, L("TPtosvend"), L("TPtosvend"),
                                    L("SELECT COPU_COD, COPU_FACTOR, COPU_FACTORCL FROM COMISIONES_PUNTOS ORDER BY COPU_COD"),
                                    L("COMISIONES_PUNTOS"), {L("COPU_COD")});
        Qprefijos = conjunto_modulo(this, L("Qprefijos"), L("Qprefijos"),
                                    L("SELECT * FROM PREFIJOS WHERE TIDO_COD = :TIPO ORDER BY PREF_PRE"), L("PREFIJOS"),
                                    {L("TIDO_COD"), L("PREF_PRE")}, true);
        QTipodoc = conjunto_modulo(this, L("QTipodoc"), L("QTipodoc"),
                                   L("SELECT TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_CART = 'S' "
                                     "ORDER BY TIDO_COD"),
                                   L("TIPO_DOCUMENTO"), {L("TIDO_COD")}, true);

        TInterfazCar = conjunto_modulo(this, L("TInterfazCar"), L("TInterfazCar"), L("SELECT * FROM INTERFAZ_CARTERA WHERE INCA_ID = :ID"),
                                       L("INTERFAZ_CARTERA"), {L("INCA_ID")}, true);
        // Accounts are keyed by interface and item because one interface has several lines,
        // ordered by INCC_ITEM; the NIIF set below is keyed by the interface alone.
        TInterfazctas = conjunto_modulo(this, L("TInterfazctas"), L("TInterfazctas"),
                                        L("SELECT * FROM INTERFAZ_CARTERA_CTAS WHERE INCA_ID = :INCA_ID ORDER BY INCC_ITEM"),
                                        L("INTERFAZ_CARTERA_CTAS"), {L("INCA_ID"), L("INCC_ITEM")}, true);
        TInterniif = conjunto_modulo(this, L("TInterniif"), L("TInterniif"),
                                     L("SELECT * FROM INTERFAZ_CARTERA_NIIF WHERE INCA_ID = :INCA_ID"), L("INTERFAZ_CARTERA_NIIF"),
                                     {L("INCA_ID")}, true);
        TInterfazCar->addDetail(TInterfazctas, {L("INCA_ID")});
        TInterfazCar->addDetail(TInterniif, {L("INCA_ID")});
        CInterfaces = conjunto_modulo(this, L("CInterfaces"), L("CInterfaces"), QString(), QString(), {}, true);
        // There is no SQL to take columns from, so the two columns are declared by hand.
        CInterfaces->addField(L("ID"), db::FieldType::Integer);
        CInterfaces->addField(L("NOMBRE"), db::FieldType::Text, 60);

        // Used by both id_doc and valide_doc_cartera. The parameter names here must match the ones
        // those methods bind, and the procedure reports a refusal in its ERROR column rather than
        // by returning no row.
        CValidedoccar = conjunto_modulo(this, L("CValidedoccar"), L("CValidedoccar"),
                                        L("select * from BUSCA_ID_DOC_CARTERA(:TIPO, :PREFIJO, :NUMERO, :NIT, :FECHA, :RECIBO)"), QString(),
                                        {}, true);
        CSaldodoc = conjunto_modulo(this, L("CSaldodoc"), L("CSaldodoc"), L("select SALDO from SALDO_DOC_CARTERA(:TIPO, :ID, :FECHA, :RECIBO)"),
                                    QString(), {}, true);
        // Packets, status text and the shared error handlers for every record set of the module.
        fdm->ConfigurarProviders(this);
    }
    // Only the first instance takes the global and the slots. A second one would otherwise
    // redirect the hand-offs to its own fields while the screens still read them through fdmcar.
    if (!fdmcar) {
        fdmcar = this;
        if (fdm) {
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(r.tipo, &(this->*r.campo));
            // The advance's slot is registered without a type number, which is why it is not in
            // kRanuras.
            fdm->registre_ranura_adicional(&id_anticipo_cliente);
        }
    }
}

Tfdmcar::~Tfdmcar()
{
    // Mirrors the test in the constructor: an instance that does not own the global registered no
    // slots, so it has none to give back.
    if (fdmcar == this) {
        fdmcar = nullptr;
        if (fdm) {
            // The members are still alive while the destructor's body runs, so these addresses are
            // valid. They must be passed here, before the fields are destroyed.
            for (const Ranura &r : kRanuras)
                fdm->registre_ranura(0, &(this->*r.campo));
            fdm->registre_ranura(0, &id_anticipo_cliente);
        }
    }
}

// --- the lookup of a receivable ----------------------------------------------------------------------

int Tfdmcar::id_doc(int tipo, const QString &prefijo, const QDate &fecha, const QString &nit, const QString &numero)
{
    // Cleared before anything can return, so a blank number or a refused document does not leave
    // the amounts of the previous lookup on show.
    saldo_documento = retefuente_documento = reteiva_documento = reteica_documento = retecree_documento = db::Decimal();
    if (!CValidedoccar || numero.trimmed().isEmpty())
        return 0;
    int id = 0;
    try {
        CValidedoccar->close();
        CValidedoccar->setParam(QStringLiteral("TIPO"), tipo);
        CValidedoccar->setParam(QStringLiteral("PREFIJO"), prefijo.trimmed());
        CValidedoccar->setParam(QStringLiteral("NUMERO"), numero.trimmed());
        CValidedoccar->setParam(QStringLiteral("NIT"), nit.trimmed());
        CValidedoccar->setParam(QStringLiteral("FECHA"), fecha_o_nula(fecha));
        // This lookup passes 0 as the receipt; valide_doc_cartera lets its caller choose it
        // through `extra`.
        CValidedoccar->setParam(QStringLiteral("RECIBO"), 0);
        if (!CValidedoccar->open())
            return 0;
        // A null ERROR converts to 0 and so counts as found. With any other code the id stays 0
        // and the amounts stay cleared, with no message to the user.
        if (!CValidedoccar->isEmpty() && CValidedoccar->value(QStringLiteral("ERROR")).toInt() == 0) {
            auto monto = [this](const char *campo) { return db::toDecimalOrZero(CValidedoccar->value(L(campo))); };
            saldo_documento = monto("SALDO");
            retefuente_documento = monto("RTFTE");
            reteiva_documento = monto("RTIVA");
            reteica_documento = monto("RTICA");
            retecree_documento = monto("RCREE");
            id = CValidedoccar->value(QStringLiteral("ID")).toInt();
        }
    } catch (const std::exception &) {
        // A failed query is treated like a document that was not found: the caller sees 0 and no
        // error is shown.
        id = 0;
    }
    CValidedoccar->close();
    return id;
}

// Gives the factor for an advance's amounts: 1 when it has a receipt id, -1 when RECA_ID is 0 or
// null, and 0 when the advance has no row. It catches nothing itself; both callers run it inside
// their own try block.
int Tfdmcar::signo_anticipo(int id) const
{
    const db::Row fila = fdm->Velquor.selectOne(QStringLiteral("select RECA_ID from ANTICIPOS_CLIENTE where ANCL_ID = ?"), {id});
    if (fila.isEmpty())
        return 0;
    return fila.value(0).toInt() != 0 ? 1 : -1;
}

// Checks the document and fills the fields of the caller's record set named in `campos`. True
// means it was found, even if reading the advance's sign or the branch failed later; false means
// the id and amounts were reset, while the branch field is left untouched.
bool Tfdmcar::valide_doc_cartera(const QString &nit, int tipo, const QString &prefijo, const QString &numero, const QDate &fecha,
                                 const CamposDocumento &campos, int extra)
{
    db::ClientDataSet *datos = campos.datos;
    // A null record set or an empty field name is skipped, so a caller can leave out the fields
    // its screen does not have.
    auto escriba = [datos](const QString &campo, const QVariant &valor) {
        if (datos && !campo.isEmpty())
            datos->setValue(campo, valor);
    };
    // Returns false so that each refusal can clear the fields and leave in a single statement,
    // which keeps a rejected number from staying beside the amounts of an earlier one.
    auto limpie = [&]() {
        const QVariant cero = QVariant::fromValue(db::Decimal());
        for (const QString *c : {&campos.rtfte, &campos.rtiva, &campos.rtica, &campos.rcree, &campos.dtof, &campos.saldo})
            escriba(*c, cero);
        escriba(campos.id, 0);
        return false;
    };
    if (!CValidedoccar)
        return limpie();
    CValidedoccar->close();
    CValidedoccar->setParam(QStringLiteral("TIPO"), tipo);
    CValidedoccar->setParam(QStringLiteral("PREFIJO"), prefijo.trimmed());
    CValidedoccar->setParam(QStringLiteral("NUMERO"), numero.trimmed());
    CValidedoccar->setParam(QStringLiteral("NIT"), nit.trimmed());
    CValidedoccar->setParam(QStringLiteral("FECHA"), fecha_o_nula(fecha));
    CValidedoccar->setParam(QStringLiteral("RECIBO"), extra);
    if (!CValidedoccar->open() || CValidedoccar->isEmpty()) {
        CValidedoccar->close();
        return limpie();
    }
    const int error = CValidedoccar->value(QStringLiteral("ERROR")).toInt();
    if (error != 0) {
        // The code is already copied, so the shared set is closed before the dialog waits for the
        // user.
        CValidedoccar->close();
        const QString mensaje = mensaje_busqueda(error);
        if (!mensaje.isEmpty())
            ui::dialogs().information(mensaje);
        return limpie();
    }
    const int id = CValidedoccar->value(QStringLiteral("ID")).toInt();
    auto monto = [this](const char *campo) { return db::toDecimalOrZero(CValidedoccar->value(L(campo))); };
    // All amounts are copied now because the set is closed next, before the sign of an advance is
    // known.
    const db::Decimal rtfte = monto("RTFTE"), rtiva = monto("RTIVA"), rtica = monto("RTICA"), rcree = monto("RCREE"),
                      dtof = monto("DTOF"), saldo = monto("SALDO");
    CValidedoccar->close();
    // Written outside the sign test below, so an advance whose row is missing still gets its id
    // although its amounts are not touched.
    escriba(campos.id, id);
    try {
        // An advance that came with a cash receipt stands as found; one registered on its own, negated;
        // one whose row is missing leaves the amounts as they were.
        const int signo = tipo == 45 ? signo_anticipo(id) : 1;
        if (signo != 0) {
            // A balance of 150 on an advance without a receipt is written as -150, and its
            // withholdings and discount change sign with it; any other document keeps 150.
            for (auto [campo, valor] : {std::pair{&campos.rtfte, rtfte}, std::pair{&campos.rtiva, rtiva}, std::pair{&campos.rtica, rtica},
                                        std::pair{&campos.rcree, rcree}, std::pair{&campos.dtof, dtof}, std::pair{&campos.saldo, saldo}})
                escriba(*campo, QVariant::fromValue(signo < 0 ? -valor : valor));
        }
        // The document's branch, where its ledger names one; otherwise the field stays as it was.
        const db::Row fila = fdm->Velquor.selectOne(
            QStringLiteral("select first 1 MVCL_SUCURSAL from MOVIMIENTO_CLIENTES where MVCL_TIPOREF = ? and MVCL_IDREF = ?"), {tipo, id});
        // A ledger row whose branch is null still counts as found and writes an empty text; only
        // the absence of a row keeps the old value.
        if (!fila.isEmpty())
            escriba(campos.sucursal, fila.value(0).toString().trimmed());
    } catch (const std::exception &e) {
        // Reported through the shared handler without undoing the result: the document was already
        // found and its id written.
        fdm->ENoManejada(e);
    }
    return true;
}

db::Decimal Tfdmcar::saldo_doc_cartera(int tipo, int id, const QDate &fecha)
{
    // The plain balance is the general one with 0 as the procedure's fourth argument, the receipt.
    return saldo_doc_carteram(tipo, id, fecha, 0);
}

// Reads the balance at `fecha`, with an invalid date bound as null, and applies the same sign rule
// to advances as valide_doc_cartera. No main data module, no row or a failed query all give a
// default Decimal, so the caller cannot tell these from a settled document.
db::Decimal Tfdmcar::saldo_doc_carteram(int tipo, int id, const QDate &fecha, int cuarto)
{
    if (!fdm)
        return {};
    try {
        const db::Row fila = fdm->Velquor.selectOne(QStringLiteral("select SALDO from SALDO_DOC_CARTERA(?, ?, ?, ?)"),
                                                    {tipo, id, fecha_o_nula(fecha), cuarto});
        if (fila.isEmpty())
            return {};
        const db::Decimal valor = db::toDecimalOrZero(fila.value(0));
        // Only an advance costs the second query.
        if (tipo != 45)
            return valor;
        // For a balance of 80 the result is 80 with a receipt and -80 without one. A missing
        // advance gives the default value here, whereas valide_doc_cartera leaves its fields as
        // they were.
        switch (signo_anticipo(id)) {
        case 1: return valor;
        case -1: return -valor;
        default: return {};
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

// --- postings ----------------------------------------------------------------------------------------

int Tfdmcar::contabilice(int tipo, const char *procedimiento, int id, int interfaz, const QDate &fecha)
{
    // The posting function is installed from outside, so it may be absent. The flag is then
    // lowered, since nothing was posted and a value left by an earlier posting would mislead its
    // reader.
    if (!contabilidad.contabilice) {
        if (fdm)
            fdm->mostrar_contabilizacion = false;
        return 0;
    }
    return contabilidad.contabilice(tipo, procedimiento, id, interfaz, fecha);
}

int Tfdmcar::contabilice_notadb(int id, int interfaz, const QDate &fecha)
{
    // Type and procedure name travel together; this wrapper and the two below fix each pair so
    // that callers cannot mix them.
    return contabilice(41, "CONTABIL_NOTADBCL", id, interfaz, fecha);
}

int Tfdmcar::contabilice_notacr(int id, int interfaz, const QDate &fecha)
{
    return contabilice(42, "CONTABIL_NOTACRCL", id, interfaz, fecha);
}

int Tfdmcar::contabilice_aplica(int id, int interfaz, const QDate &fecha)
{
    return contabilice(43, "CONTABIL_APLICACL", id, interfaz, fecha);
}

int Tfdmcar::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    // Until a chooser is installed the answer is 0, the same value contabilice returns when it has
    // no function to call.
    if (!contabilidad.abre_interfaz)
        return 0;
    // Passes the module itself, so the shared chooser can work with this module's interfaces;
    // unlike the banks module, no bank account takes part in the choice.
    return contabilidad.abre_interfaz(this, tipo, prefijo, elegir);
}
