/*
 * Looks up supplier account documents and their balances, posts notes and applications, and holds
 * the record sets of the payables documents and interfaces. The first instance becomes fdmcxp and
 * hands fdm the addresses of its id slots; its destructor hands them back under type 0. Both
 * id_doc and valide_doc_cxpagar run the one query CValidedoccxp, closing it before setting
 * parameters and again after reading; the first keeps the amounts in members, the second writes
 * them into the caller's record set. Advances (type 55) get their sign from anticipo_con_egreso,
 * both in valide_doc_cxpagar and in the balance methods.
 */
#include "purchasing/dmcxp.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "purchasing/conjuntos.h"
#include "shell/dm.h"

#include <QVariant>

#include <utility>

Tfdmcxp *fdmcxp = nullptr;

namespace {

// Pairs a document type with a pointer to member, so the constructor and the destructor walk the
// same table and cannot disagree about which slots are registered.
struct Ranura {
    int tipo;
    QString Tfdmcxp::*campo;
};

// The advance is not listed: its slot goes through registre_ranura_adicional, so the constructor
// and the destructor each treat it apart.
const Ranura kRanuras[] = {
    {51, &Tfdmcxp::id_nota_debito_proveedor},
    {52, &Tfdmcxp::id_nota_credito_proveedor},
    {53, &Tfdmcxp::id_aplicacion_proveedor},
};

// The supplier notes' and applications' postings, each with its NIIF twin (errors read under the type
// and under 1000 + the type).
const DocumentoContable kNotaDebito{51, "CONTABIL_NOTADBPR", true, nullptr};
const DocumentoContable kNotaCredito{52, "CONTABIL_NOTACRPR", true, nullptr};
const DocumentoContable kAplicacion{53, "CONTABIL_APLICAPR", true, nullptr};

// The message of each code of the lookup of a payable; none for another code.
QString mensaje_busqueda(int error)
{
    switch (error) {
    case 1: return QStringLiteral("No se encontró el documento indicado.");
    case 2: return QStringLiteral("El documento indicado pertenece a otro Cliente.");
    case 3: return QStringLiteral("La fecha del abono es anterior al documento.");
    case 4: return QStringLiteral("Documento totalmente cancelado.");
    default: return {};
    }
}

// An invalid QDate becomes a null QVariant, so the procedures receive NULL instead of an unusable
// date.
QVariant fecha_o_nula(const QDate &fecha)
{
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

}  // namespace

Tfdmcxp::Tfdmcxp(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcxp"));
    // A second instance stops here: it registers no slots and its record sets stay null, which the
    // lookups test before using CValidedoccxp.
    if (fdmcxp)
        return;
    fdmcxp = this;
    if (!fdm)
        return;
    // fdm receives addresses inside this object, not copies of the ids, so the slots must not
    // outlive it; the destructor takes care of that.
    for (const Ranura &r : kRanuras)
        fdm->registre_ranura(r.tipo, &(this->*r.campo));
    fdm->registre_ranura_adicional(&id_anticipo_proveedor);

    Tnotasdebito = conjunto_lectura(this, QStringLiteral("Tnotasdebito"),
                                    QStringLiteral("SELECT * FROM  NOTAS_DEBITO_PROVEEDOR WHERE NDPR_ID = :ID"),
                                    QStringLiteral("NOTAS_DEBITO_PROVEEDOR"), {QStringLiteral("NDPR_ID")});
    Tnotascredito = conjunto_lectura(this, QStringLiteral("Tnotascredito"),
                                     QStringLiteral("SELECT * FROM NOTAS_CREDITO_PROVEEDOR WHERE NCPR_ID = :ID"),
                                     QStringLiteral("NOTAS_CREDITO_PROVEEDOR"), {QStringLiteral("NCPR_ID")});
    documento_lectura(this, Tmaplicacion, Tdaplicacion, "Tmaplicacion", "Tdaplicacion", "APLICACION_PROVEDOR",
                      "APLICACION_PROVEEDOR_DETALLE", "APPR_ID", "APPD_ITEM");
    TAnticipos = conjunto_lectura(this, QStringLiteral("TAnticipos"), QStringLiteral("SELECT * FROM ANTICIPOS_PROVEEDOR WHERE ANPR_ID = :ID"),
                                  QStringLiteral("ANTICIPOS_PROVEEDOR"), {QStringLiteral("ANPR_ID")});
    TComproprov = conjunto_lectura(this, QStringLiteral("TComproprov"), QStringLiteral("SELECT * FROM COMPROMISOS_PROV WHERE COPR_ID = :ID"),
                                   QStringLiteral("COMPROMISOS_PROV"), {QStringLiteral("COPR_ID")});
    documento_lectura(this, TProgpage, TProgpago, "TProgpage", "TProgpago", "PROGRAMACION_PAGOS_ENC", "PROGRAMACION_PAGOS", "PRPG_ID",
                      "PRPA_ITEM");
    documento_lectura(this, TCausacred, TCausacredet, "TCausacred", "TCausacredet", "CREDITO_CXPAGAR", "CREDITO_CXPAGAR_DET", "CRCX_ID",
                      "CRCD_ITEM");

    TInterfazcx = conjunto_lectura(this, QStringLiteral("TInterfazcx"), QStringLiteral("SELECT * FROM INTERFAZ_CXPAGAR WHERE INCP_ID = :ID"),
                                   QStringLiteral("INTERFAZ_CXPAGAR"), {QStringLiteral("INCP_ID")});
    TInterfazctascx = conjunto_lectura(this, QStringLiteral("TInterfazctascx"),
                                       QStringLiteral("SELECT * FROM INTERFAZ_CXPAGAR_CTAS WHERE INCP_ID = :INCP_ID ORDER BY INCC_ITEM"),
                                       QStringLiteral("INTERFAZ_CXPAGAR_CTAS"), {QStringLiteral("INCP_ID"), QStringLiteral("INCC_ITEM")});
    TInterniif = conjunto_lectura(this, QStringLiteral("TInterniif"), QStringLiteral("SELECT * FROM INTERFAZ_CXPAGAR_NIIF WHERE INCP_ID = :INCP_ID"),
                                  QStringLiteral("INTERFAZ_CXPAGAR_NIIF"), {QStringLiteral("INCP_ID")});
    // Both details are linked by INCP_ID, the name of the parameter in their queries, while the
    // master itself is opened by :ID.
    TInterfazcx->addDetail(TInterfazctascx, {QStringLiteral("INCP_ID")});
    TInterfazcx->addDetail(TInterniif, {QStringLiteral("INCP_ID")});
    CInterfaces = lista_interfaces(this);

    QTipodoc = conjunto_lectura(this, QStringLiteral("QTipodoc"),
                                QStringLiteral("SELECT TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_CXP = 'S' "
                                               "ORDER BY TIDO_COD"),
                                QStringLiteral("TIPO_DOCUMENTO"), {QStringLiteral("TIDO_COD")});
    // The rows come from a selectable procedure, hence no table name and no key. The parameter
    // names must stay the same as those set in id_doc and valide_doc_cxpagar.
    CValidedoccxp = conjunto_lectura(this, QStringLiteral("CValidedoccxp"),
                                     QStringLiteral("SELECT * FROM BUSCA_ID_DOC_CXPAGAR(:TIPO, :PREFIJO, :NUMERO, :NIT, :FECHA, :TODOS)"),
                                     QString(), {});
}

Tfdmcxp::~Tfdmcxp()
{
    // An instance that never became the global registered nothing, so it has nothing to withdraw.
    if (fdmcxp != this)
        return;
    fdmcxp = nullptr;
    if (fdm) {
        for (const Ranura &r : kRanuras)
            fdm->registre_ranura(0, &(this->*r.campo));
        fdm->registre_ranura(0, &id_anticipo_proveedor);
    }
}

// --- the lookup of a payable -------------------------------------------------------------------------

int Tfdmcxp::id_doc(int tipo, const QString &prefijo, const QString &numero, const QString &nit, const QDate &fecha)
{
    // Cleared before any early return, so a failed lookup never leaves the amounts of the previous
    // document behind.
    saldo_documento = rtfte_documento = rtiva_documento = rtica_documento = rcree_documento = db::Decimal();
    if (!CValidedoccxp || numero.trimmed().isEmpty())
        return 0;
    CValidedoccxp->close();
    CValidedoccxp->setParam(QStringLiteral("TIPO"), tipo);
    CValidedoccxp->setParam(QStringLiteral("PREFIJO"), prefijo.trimmed());
    CValidedoccxp->setParam(QStringLiteral("NUMERO"), numero.trimmed());
    CValidedoccxp->setParam(QStringLiteral("NIT"), nit.trimmed());
    CValidedoccxp->setParam(QStringLiteral("FECHA"), fecha_o_nula(fecha));
    CValidedoccxp->setParam(QStringLiteral("TODOS"), 0);
    if (!CValidedoccxp->open())
        return 0;
    int id = 0;
    // An error code is not shown here: with ERROR = 4 the answer is 0 and the five amounts stay at
    // zero. The amounts of an advance are kept with the sign the procedure gave, unlike in
    // valide_doc_cxpagar.
    if (!CValidedoccxp->isEmpty() && CValidedoccxp->value(QStringLiteral("ERROR")).toInt() == 0) {
        auto monto = [this](const char *campo) { return db::toDecimalOrZero(CValidedoccxp->value(QString::fromLatin1(campo))); };
        saldo_documento = monto("SALDO");
        rtfte_documento = monto("RTFTE");
        rtiva_documento = monto("RTIVA");
        rtica_documento = monto("RTICA");
        rcree_documento = monto("RCREE");
        id = CValidedoccxp->value(QStringLiteral("ID")).toInt();
    }
    CValidedoccxp->close();
    return id;
}

int Tfdmcxp::anticipo_con_egreso(int id) const
{
    // Answers 1 when the advance has a disbursement, 0 when EGRE_ID is null or 0, and -1 when
    // there is no such advance. For example, EGRE_ID 345 gives 1. A database exception passes
    // through, so both callers catch it.
    const db::Row fila = fdm->Velquor.selectOne(QStringLiteral("select EGRE_ID from ANTICIPOS_PROVEEDOR where ANPR_ID = ?"), {id});
    if (fila.isEmpty())
        return -1;
    return fila.value(0).toInt() != 0 ? 1 : 0;
}

bool Tfdmcxp::valide_doc_cxpagar(const QString &nit, int tipo, const QString &prefijo, const QString &numero, const QDate &fecha,
                                 const CamposDocumento &campos, int todos)
{
    db::ClientDataSet *datos = campos.datos;
    // A caller names only the fields it has: an empty field name, or no record set at all, skips
    // the write.
    auto escriba = [datos](const QString &campo, const QVariant &valor) {
        if (datos && !campo.isEmpty())
            datos->setValue(campo, valor);
    };
    const QVariant cero = QVariant::fromValue(db::Decimal());
    // Every failed lookup ends here, so the caller's record never keeps the amounts or the id of a
    // document found earlier. It returns false so that the exits can return its result directly.
    auto limpie = [&]() {
        for (const QString *c : {&campos.rtfte, &campos.rtiva, &campos.rtica, &campos.rcree, &campos.dtof, &campos.saldo})
            escriba(*c, cero);
        escriba(campos.numprov, QString());
        escriba(campos.id, 0);
        return false;
    };
    if (!CValidedoccxp || numero.trimmed().isEmpty())
        return limpie();
    CValidedoccxp->close();
    CValidedoccxp->setParam(QStringLiteral("TIPO"), tipo);
    CValidedoccxp->setParam(QStringLiteral("PREFIJO"), prefijo.trimmed());
    CValidedoccxp->setParam(QStringLiteral("NUMERO"), numero.trimmed());
    CValidedoccxp->setParam(QStringLiteral("NIT"), nit.trimmed());
    CValidedoccxp->setParam(QStringLiteral("FECHA"), fecha_o_nula(fecha));
    CValidedoccxp->setParam(QStringLiteral("TODOS"), todos);
    // A query that fails to open and one without rows are treated alike: the fields are cleared
    // and no message is shown from here.
    if (!CValidedoccxp->open() || CValidedoccxp->isEmpty()) {
        CValidedoccxp->close();
        return limpie();
    }
    const int error = CValidedoccxp->value(QStringLiteral("ERROR")).toInt();
    if (error != 0) {
        // Closed before the message, so the shared query is not left open while the dialog waits
        // for the user.
        CValidedoccxp->close();
        const QString mensaje = mensaje_busqueda(error);
        // A code outside 1 to 4 has no text: the fields are still cleared and false returned, but
        // silently.
        if (!mensaje.isEmpty())
            ui::dialogs().information(mensaje);
        return limpie();
    }
    // Everything needed is copied into locals before the close, since the values cannot be read
    // from the query afterwards.
    const int id = CValidedoccxp->value(QStringLiteral("ID")).toInt();
    auto monto = [this](const char *campo) { return db::toDecimalOrZero(CValidedoccxp->value(QString::fromLatin1(campo))); };
    db::Decimal rtfte = monto("RTFTE"), rtiva = monto("RTIVA"), rtica = monto("RTICA"), rcree = monto("RCREE"),
                dtof = monto("DTOF"), saldo = monto("SALDO");
    const QString numprov = CValidedoccxp->text(QStringLiteral("NUMPROV")).trimmed();
    CValidedoccxp->close();
    // An advance paid through a disbursement stands as found; one registered without one, negated; one
    // whose row cannot be read leaves the amounts as they were.
    int egreso = 1;
    // Other types skip this test and keep egreso at 1, so their amounts are written unchanged.
    if (tipo == 55) {
        try {
            egreso = anticipo_con_egreso(id);
        } catch (const std::exception &e) {
            // The failure is reported but does not end the lookup; -1 only keeps the amounts from
            // being written.
            fdm->ENoManejada(e);
            egreso = -1;
        }
    }
    if (egreso >= 0) {
        const bool negado = egreso == 0;
        // Pairs each target field with its amount so that one sign applies to all six. For an
        // advance with EGRE_ID 0, a balance of 500 and a source withholding of 20 are written as
        // -500 and -20.
        for (auto [campo, valor] : {std::pair{&campos.rtfte, rtfte}, std::pair{&campos.rtiva, rtiva}, std::pair{&campos.rtica, rtica},
                                    std::pair{&campos.rcree, rcree}, std::pair{&campos.dtof, dtof}, std::pair{&campos.saldo, saldo}})
            escriba(*campo, QVariant::fromValue(negado ? -valor : valor));
    }
    // These two are written even when egreso is -1, and the lookup still answers true.
    escriba(campos.numprov, numprov);
    escriba(campos.id, id);
    return true;
}

db::Decimal Tfdmcxp::saldo_doc_cxpagar(int tipo, int id, const QDate &fecha)
{
    // Asks for the balance with moneda fixed at 0.
    return saldo_doc_cxpagarm(tipo, id, fecha, 0);
}

db::Decimal Tfdmcxp::saldo_doc_cxpagarm(int tipo, int id, const QDate &fecha, int moneda)
{
    if (!fdm)
        return {};
    // The try covers the advance's lookup too, since anticipo_con_egreso can throw. Zero is also
    // the answer when fdm is null, no row comes back or an error was reported, so a caller cannot
    // tell these from a balance that is really zero.
    try {
        const db::Row fila = fdm->Velquor.selectOne(QStringLiteral("select SALDO from SALDO_DOC_CXPAGAR(?, ?, ?, ?)"),
                                                    {tipo, id, fecha_o_nula(fecha), moneda});
        if (fila.isEmpty())
            return {};
        const db::Decimal valor = db::toDecimalOrZero(fila.value(0));
        if (tipo != 55)
            return valor;
        // Same sign rule as in valide_doc_cxpagar: a balance of 300 stays 300 with a disbursement
        // and becomes -300 without one. Here an advance that is not found gives zero.
        switch (anticipo_con_egreso(id)) {
        case 1: return valor;
        case 0: return -valor;
        default: return {};
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

// --- postings ------------------------------------------------------------------------------------

int Tfdmcxp::contabilice_notadb(int id, int interfaz, const QDate &fecha)
{
    // The constant carries the type, the procedure and the NIIF twin; the caller supplies the
    // interface, which abre_interfaz below can choose.
    return contabilice_documento(kNotaDebito, id, interfaz, fecha);
}

int Tfdmcxp::contabilice_notacr(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kNotaCredito, id, interfaz, fecha);
}

int Tfdmcxp::contabilice_aplicapr(int id, int interfaz, const QDate &fecha)
{
    return contabilice_documento(kAplicacion, id, interfaz, fecha);
}

int Tfdmcxp::abre_interfaz(int tipo, const QString &prefijo, bool elegir)
{
    // ModuloInterfaz::CxPagar selects the payables interfaces for the shared chooser, and the ::
    // reaches that function past this method of the same name.
    return ::abre_interfaz(this, ModuloInterfaz::CxPagar, tipo, prefijo, elegir);
}
