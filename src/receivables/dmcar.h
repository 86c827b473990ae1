#pragma once

// Receivables data module: the customer receivable documents (debit note 41, credit note 42,
// application 43, advance 45), their accounting interfaces and postings, the lookup of a receivable with
// its balance, and the hand-offs of the receivable screens (docs/cartera.md).

#include "platform/db/decimal.h"
#include "receivables/conjuntos_modulo.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace db {
class ClientDataSet;
}

class Tfdmcar : public QObject {
    Q_OBJECT

public:
    // Builds its record sets when the main data module exists (nothing is opened) and hands them to
    // Tfdm::ConfigurarProviders.
    explicit Tfdmcar(QObject *parent = nullptr);
    ~Tfdmcar() override;

    // --- the documents -----------------------------------------------------------------------------
    // Each header by its id (parameter ID), the application with its lines as a detail linked by
    // APCL_ID. Nothing opens them but a screen. Read only: the suite's receivables module registers
    // these documents.
    db::ClientDataSet *tnotadebito = nullptr;    // NOTAS_DEBITO_CLIENTES
    db::ClientDataSet *tnotacredito = nullptr;   // NOTAS_CREDITO_CLIENTES
    db::ClientDataSet *tmaplicacion = nullptr;   // APLICACION_CLIENTE
    db::ClientDataSet *tdaplicacion = nullptr;   // APLICACION_CLIENTE_DETALLE
    db::ClientDataSet *tanticipo = nullptr;      // ANTICIPOS_CLIENTE
    // The credit causations of the receivables module (CAUSA_CREDITO, its lines CAUSA_CREDITO_DET); a
    // company whose receivables module does not keep them has no such tables, and these stay closed.
    db::ClientDataSet *TCausacred = nullptr;
    db::ClientDataSet *TCaucredet = nullptr;
    // The procedures that give each kind a new id (output ID); the receivables module calls them, this
    // program does not.
    static constexpr const char *spcambienidnotadebito = "CAMBIE_ID_NOTADBCLIE";
    static constexpr const char *spcambieidnotacredito = "CAMBIE_ID_NOTACRCLIE";
    static constexpr const char *spcambieidaplicacion = "CAMBIE_ID_APLICLIE";
    static constexpr const char *spcambieidpago = "CAMBIE_ID_PAGOCLIE";
    static constexpr const char *spcambieidanticipo = "CAMBIE_ID_ANTICLIE";
    static constexpr const char *SIdcauscred = "CAMBIE_ID_CAUSCRED";

    // The print rows of the note, application, payment and advance prints: each print screen gives the
    // select over its print procedure (every value bound) and reads the rows by column name.
    db::ClientDataSet *Imprnotadb = nullptr;
    db::ClientDataSet *Impnotacr = nullptr;
    db::ClientDataSet *Impraplica = nullptr;
    db::ClientDataSet *Imprpago = nullptr;
    db::ClientDataSet *Impranticipo = nullptr;
    static constexpr const char *spimpimeaplica = "IMPR_APLICLIE";
    static constexpr const char *spimprimepago = "IMPR_PAGOCLIE";
    // The module's scratch record set for one-off selects (the prints read a document's annulled flag
    // with it); its caller sets the select, with every value bound.
    db::ClientDataSet *CBorrar = nullptr;

    // --- catalogues and lists ----------------------------------------------------------------------
    // The portfolio (receivable) groups, GRUPO_CARTERA by code: GRCA_COD "Código", GRCA_NOMBRE
    // "Nombre", GRCA_DIAS "Dias", GRCA_CARTPOS "Cartera" ("S" / "N"). Closed until a screen opens it;
    // the portfolio groups screen edits the table through it.
    db::ClientDataSet *TGruposCart = nullptr;
    // The point factors by code (COMISIONES_PUNTOS: COPU_COD, COPU_FACTOR, COPU_FACTORCL).
    db::ClientDataSet *TPtosvend = nullptr;
    // The prefixes of a receivable type (parameter TIPO), for the consultation screens.
    db::ClientDataSet *Qprefijos = nullptr;
    // The receivable document types (TIPO_DOCUMENTO with TIDO_CART 'S', by code): TIDO_COD,
    // TIDO_NOMCORTO, TIDO_NOMLARGO. The application's grid names its lines' types with it.
    db::ClientDataSet *QTipodoc = nullptr;

    // --- the receivable interfaces -----------------------------------------------------------------
    // An interface by its id, with its additional accounts and its NIIF accounts as details (read only).
    db::ClientDataSet *TInterfazCar = nullptr;    // INTERFAZ_CARTERA
    db::ClientDataSet *TInterfazctas = nullptr;   // INTERFAZ_CARTERA_CTAS
    db::ClientDataSet *TInterniif = nullptr;      // INTERFAZ_CARTERA_NIIF
    static constexpr const char *SIdinterfazCar = "CAMBIE_ID_INTERCARTERA";
    // The candidates of the interface chooser (ID, NOMBRE), filled by abre_interfaz.
    db::ClientDataSet *CInterfaces = nullptr;

    // --- the lookup of a receivable ----------------------------------------------------------------
    // The answer of BUSCA_ID_DOC_CARTERA (TIPO, PREFIJO, NUMERO, NIT, FECHA, RECIBO): ID, SALDO, RTFTE,
    // RTIVA, RTICA, DTOF, ERROR (0 found, 1 not found, 2 another customer's, 3 the payment is dated
    // before the document, 4 fully paid), RCREE, SUCURSAL. Its select is bound; a caller that reads
    // ERROR only may open it with parameters of its own.
    db::ClientDataSet *CValidedoccar = nullptr;
    // The answer of SALDO_DOC_CARTERA (TIPO, ID, FECHA, RECIBO): SALDO.
    db::ClientDataSet *CSaldodoc = nullptr;

    // The balance and withholdings of the document the last id_doc found; all 0 after a failed one.
    db::Decimal saldo_documento, retefuente_documento, reteiva_documento, reteica_documento, retecree_documento;

    // The id of the customer's receivable document of this type, prefix and number, checked against a
    // payment dated `fecha`; 0 when it is not usable (not found, another customer's, dated after the
    // payment, nothing left) or the lookup failed, silently. Fills the five fields above.
    int id_doc(int tipo, const QString &prefijo, const QDate &fecha, const QString &nit, const QString &numero);

    // Where valide_doc_cartera writes what it found: fields of the current record of `datos`, by name
    // (an empty name is left alone). The id is written as an integer, the amounts as decimals, the
    // branch as text.
    struct CamposDocumento {
        db::ClientDataSet *datos = nullptr;
        QString id, rtfte, rtiva, rtica, rcree, dtof, saldo, sucursal;
    };
    // Validates the receivable of `tipo`, `prefijo` and `numero` against a payment of the customer `nit`
    // dated `fecha` (`extra`, the lookup's sixth argument: a cash receipt whose own payment is left out
    // of the balance, 0 none). Found and usable: true, the id written, and the withholdings, the
    // discount and the balance written as found; for an advance, as found when it came with a cash
    // receipt, negated when it was registered on its own, untouched when its row cannot be read; then
    // the branch of its ledger row, when it has one. Otherwise false, the id 0 and the amounts 0, after
    // the message of the lookup's code ("No se encontró el documento indicado.", "El documento indicado
    // pertenece a otro Cliente.", "La fecha del abono es anterior al documento.", "Documento totalmente
    // cancelado."; none when the lookup answered nothing).
    bool valide_doc_cartera(const QString &nit, int tipo, const QString &prefijo, const QString &numero, const QDate &fecha,
                            const CamposDocumento &campos, int extra = 0);

    // The balance of document `id` of `tipo` at `fecha` (SALDO_DOC_CARTERA); the second with the
    // procedure's fourth argument given. An advance answers its balance as found when it came with a
    // cash receipt, negated when it was registered on its own, 0 when its row is missing. Database
    // errors are reported and answer 0.
    db::Decimal saldo_doc_cartera(int tipo, int id, const QDate &fecha);
    db::Decimal saldo_doc_carteram(int tipo, int id, const QDate &fecha, int cuarto);

    // --- postings ----------------------------------------------------------------------------------
    // Each posts one document on the posting contract (docs/contabilidad.md): the local book and, from
    // the NIIF opening year on, the NIIF book, in one transaction. Answers the voucher id, 0 when
    // nothing was posted; sets fdm->mostrar_contabilizacion. An annulled document is refused by its
    // procedure.
    int contabilice_notadb(int id, int interfaz, const QDate &fecha);   // 41, CONTABIL_NOTADBCL
    int contabilice_notacr(int id, int interfaz, const QDate &fecha);   // 42, CONTABIL_NOTACRCL
    int contabilice_aplica(int id, int interfaz, const QDate &fecha);   // 43, CONTABIL_APLICACL

    // The receivable interface a document of `tipo` and `prefijo` posts with (the shared chooser over
    // INTERFAZ_CARTERA): none, a warning and 0; `elegir` false, 0; one, its id; several, the chooser
    // (cancelled: 0).
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);

    // The posting contract and the interface chooser, installed by the accounting area, which lies
    // above this module (contabilizacion.cpp, instale_contabilidad_caja).
    static inline EnlaceContable contabilidad;

    // --- hand-offs ---------------------------------------------------------------------------------
    // The id of the document a consultation or print screen is to show; the number check leaves in
    // them the id of the document it found.
    QString id_nota_debito_cliente;    // 41
    QString id_nota_credito_cliente;   // 42
    QString id_aplicacion_cliente;     // 43
    QString id_pago_cliente;           // 44
    QString id_anticipo_cliente;       // 45: the number check only clears it
    QString id_causacion_credito;      // 50: no screen here reads it
    // The returned cheque (77) the consultation of returned cheques shows.
    QString id_devolucion_cheque;

    // Set by a screen that opens the customer's receivables to have one document chosen there (its
    // type, prefix and number come back in Tfdm's tipo_documento_seleccionado, prefijo_seleccionado
    // and numero_seleccionado); the receivables screen resets it when it closes.
    bool seleccion_documento_cartera = false;

private:
    // How an advance's amounts are answered: 1 as found (it came with a cash receipt), -1 negated
    // (registered on its own), 0 its row is missing.
    int signo_anticipo(int id) const;
    int contabilice(int tipo, const char *procedimiento, int id, int interfaz, const QDate &fecha);
};

extern Tfdmcar *fdmcar;
