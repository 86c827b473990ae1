#pragma once

// Payables data module: the supplier account documents (debit note 51, credit note 52, application 53,
// advance 55), their accounting interfaces and postings, the lookup of a payable with its balance, and
// the hand-offs of the payables screens (docs/cxpagar.md).

#include "platform/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace db {
class ClientDataSet;
}

class Tfdmcxp : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcxp(QObject *parent = nullptr);   // touches no database
    ~Tfdmcxp() override;

    // --- the documents -----------------------------------------------------------------------------
    // Each header by its id (parameter ID), the application with its lines as a detail linked by
    // APPR_ID. Created with the module when the main data module exists; nothing opens them but a
    // screen. Read only: the suite's payables module registers these documents.
    db::ClientDataSet *Tnotasdebito = nullptr;    // NOTAS_DEBITO_PROVEEDOR
    db::ClientDataSet *Tnotascredito = nullptr;   // NOTAS_CREDITO_PROVEEDOR
    db::ClientDataSet *Tmaplicacion = nullptr;    // APLICACION_PROVEDOR
    db::ClientDataSet *Tdaplicacion = nullptr;    // APLICACION_PROVEEDOR_DETALLE
    db::ClientDataSet *TAnticipos = nullptr;      // ANTICIPOS_PROVEEDOR
    db::ClientDataSet *TComproprov = nullptr;     // COMPROMISOS_PROV
    db::ClientDataSet *TProgpage = nullptr;       // PROGRAMACION_PAGOS_ENC
    db::ClientDataSet *TProgpago = nullptr;       // PROGRAMACION_PAGOS
    db::ClientDataSet *TCausacred = nullptr;      // CREDITO_CXPAGAR
    db::ClientDataSet *TCausacredet = nullptr;    // CREDITO_CXPAGAR_DET
    // The procedures that give each kind a new id (output ID); the payables module calls them, this
    // program does not.
    static constexpr const char *spcambieidnotadebito = "CAMBIE_ID_NOTADBPROV";
    static constexpr const char *spcambieidnotacredito = "CAMBIE_ID_NOTACRPROV";
    static constexpr const char *spcambieidaplicacion = "CAMBIE_ID_APLIPROV";
    static constexpr const char *SIdProgpago = "CAMBIE_ID_PROGPAGO";
    static constexpr const char *SIdCred = "CAMBIE_ID_CAUSCREDCXP";

    // --- the payables interfaces -------------------------------------------------------------------
    // Every interface, with its additional accounts and its NIIF accounts as details (read only).
    db::ClientDataSet *TInterfazcx = nullptr;       // INTERFAZ_CXPAGAR
    db::ClientDataSet *TInterfazctascx = nullptr;   // INTERFAZ_CXPAGAR_CTAS
    db::ClientDataSet *TInterniif = nullptr;        // INTERFAZ_CXPAGAR_NIIF
    static constexpr const char *SIdinterfaz = "CAMBIE_ID_INTERCXPAGAR";
    // The candidates of the interface chooser (ID, NOMBRE), filled by abre_interfaz.
    db::ClientDataSet *CInterfaces = nullptr;

    // The document types of the payables (TIPO_DOCUMENTO with TIDO_CXP 'S', by code): TIDO_COD,
    // TIDO_NOMCORTO, TIDO_NOMLARGO. The application's grid names its lines' types with it.
    db::ClientDataSet *QTipodoc = nullptr;

    // --- the lookup of a payable --------------------------------------------------------------------
    // The answer of BUSCA_ID_DOC_CXPAGAR (TIPO, PREFIJO, NUMERO, NIT, FECHA, TODOS): ID, SALDO, RTFTE,
    // RTIVA, RTICA, DTOF, ERROR, NUMPROV, RCREE. Every value bound.
    db::ClientDataSet *CValidedoccxp = nullptr;

    // The balance and withholdings of the document the last id_doc found; all 0 after a failed one.
    db::Decimal saldo_documento, rtfte_documento, rtiva_documento, rtica_documento, rcree_documento;

    // The id of the payable of `tipo`, `prefijo` and `numero` of the supplier `nit`, checked against a
    // payment dated `fecha`; 0 when it is not usable (not found, another supplier's, dated after the
    // payment, nothing left) or the lookup failed. Fills the five fields above.
    int id_doc(int tipo, const QString &prefijo, const QString &numero, const QString &nit, const QDate &fecha);

    // Where valide_doc_cxpagar writes what it found: fields of the current record of `datos` (the id an
    // integer, the amounts decimals, the supplier's number text), by name.
    struct CamposDocumento {
        db::ClientDataSet *datos = nullptr;
        QString id, rtfte, rtiva, rtica, rcree, dtof, saldo, numprov;
    };
    // Validates the payable of `tipo`, `prefijo` and `numero` against a payment of the supplier `nit`
    // dated `fecha` (`todos` is passed on to the lookup: 1 also answers a document with nothing left).
    // Found and usable: true, and the id, the withholdings, the discount, the balance and the supplier's
    // number written (an advance not paid through a disbursement, EGRE_ID 0, gets its amounts
    // negated; one whose disbursement cannot be read keeps its amounts as they were). Otherwise false,
    // the id 0, the amounts 0 and the number empty, after the message of the lookup's code ("No se
    // encontró el documento indicado.", "El documento indicado pertenece a otro Cliente.", "La fecha del
    // abono es anterior al documento.", "Documento totalmente cancelado."; none for another code, an
    // empty number or a lookup that answered nothing).
    bool valide_doc_cxpagar(const QString &nit, int tipo, const QString &prefijo, const QString &numero, const QDate &fecha,
                            const CamposDocumento &campos, int todos = 0);

    // The balance of document `id` of `tipo` at `fecha` (SALDO_DOC_CXPAGAR), in pesos; the second with
    // the currency selector passed on (1 the document's foreign currency). 0 for a document the ledger
    // does not know; an advance not paid through a disbursement answers its balance negated, one whose
    // advance row cannot be read 0. Database errors are reported and answer 0.
    db::Decimal saldo_doc_cxpagar(int tipo, int id, const QDate &fecha);
    db::Decimal saldo_doc_cxpagarm(int tipo, int id, const QDate &fecha, int moneda);

    // --- postings ----------------------------------------------------------------------------------
    // Each posts one document on the posting contract (docs/contabilidad.md): the local book and, from
    // the NIIF opening year on, the NIIF book, in one transaction. Answers the voucher id, 0 when
    // nothing was posted; sets fdm->mostrar_contabilizacion. An annulled document is refused by its
    // procedure.
    int contabilice_notadb(int id, int interfaz, const QDate &fecha);     // 51, CONTABIL_NOTADBPR
    int contabilice_notacr(int id, int interfaz, const QDate &fecha);     // 52, CONTABIL_NOTACRPR
    int contabilice_aplicapr(int id, int interfaz, const QDate &fecha);   // 53, CONTABIL_APLICAPR

    // The payables interface a document of `tipo` and `prefijo` posts with (the shared chooser over
    // INTERFAZ_CXPAGAR): none, a warning and 0; `elegir` false, 0; one, its id; several, the chooser
    // (cancelled: 0). The chosen id is answered as it is (an interface of id 0 gives 0, silently).
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);

    // --- hand-offs ---------------------------------------------------------------------------------
    // The id of the document a consultation or print screen is to show; the number check leaves in
    // them the id of the document it found.
    QString id_nota_debito_proveedor;    // 51
    QString id_nota_credito_proveedor;   // 52
    QString id_aplicacion_proveedor;     // 53
    QString id_anticipo_proveedor;       // 55: the number check only clears it
    // Set by a screen that opens the supplier's payables to have one document chosen there.
    bool seleccion_documento_cxpagar = false;
    // The supplier commitment the commitment screen edits; "0" a new one.
    QString id_compromiso_proveedor = QStringLiteral("0");

private:
    // Whether the advance `id` was paid through a disbursement: 1 yes, 0 no, -1 its row cannot be read.
    int anticipo_con_egreso(int id) const;
};

extern Tfdmcxp *fdmcxp;
