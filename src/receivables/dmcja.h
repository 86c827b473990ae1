#pragma once

// Cash data module: the cash documents (cash receipts 61, provisional receipts 65, customer advances 45,
// supplier advances 55), the cash interfaces, the postings of the cash documents, the till checks and the
// hand-offs of the cash screens (docs/caja.md).

#include "platform/db/decimal.h"
#include "receivables/conjuntos_modulo.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

namespace db {
class ClientDataSet;
}

class Tfdmcja : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcja(QObject *parent = nullptr);
    ~Tfdmcja() override;

    // --- hand-offs ---------------------------------------------------------------------------------
    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found. id_recibo_caja also names the receipt the quick receipt of an
    // invoice continues (empty or "0": a new one).
    QString id_recibo_caja;          // 61
    QString id_egreso;               // supplier payment 54, disbursement 62
    QString id_recibo_provisional;   // 65
    // The document a print screen is to print, written by its consultation and cleared by the print.
    QString id_recibo_impresion;               // 61
    QString id_recibo_provisional_impresion;   // 65
    QString id_egreso_impresion;               // 62
    // The found-document slots of the cash module's other kinds: the number check writes and clears
    // them; nothing in this program reads them.
    QString id_anticipo_cliente_caja;    // 45
    QString id_anticipo_proveedor_caja;  // 55
    QString id_cambio_documentos;        // 63
    QString id_consignacion_tarjetas;    // 64
    QString id_traslado_caja;            // 66
    QString id_arqueo_caja;              // 67
    // The change handed back on a cash receipt (printed as "CAMBIO"): 0 when the module is created.
    db::Decimal cambio_recibo;

    // --- the documents -----------------------------------------------------------------------------
    // The cash receipt (RECIBOS_CAJA by parameter ID), with its paid documents (TRecidetalle,
    // RECIBOS_CAJA_DETALLE), its payment lines (TRecipago, RECIBOS_CAJA_PAGO) and the payables crossed
    // against it (TRecicrucec, RECIBOS_CAJA_CRUCEC) as nested details: written together, in one
    // transaction. Closed until a screen opens it.
    db::ClientDataSet *TRecicja = nullptr;
    db::ClientDataSet *TRecipago = nullptr;
    db::ClientDataSet *TRecidetalle = nullptr;
    db::ClientDataSet *TRecicrucec = nullptr;
    // The provisional receipt (RECIBO_PROVISIONAL by parameter ID), with its paid documents and its
    // payment lines as details. Read only: the cash module registers them.
    db::ClientDataSet *TReciprov = nullptr;
    db::ClientDataSet *TReciprovdet = nullptr;
    db::ClientDataSet *TReciprovpago = nullptr;
    // The customer advance (ANTICIPOS_CLIENTE) and the supplier advance (ANTICIPOS_PROVEEDOR), by
    // parameter ID. Read only.
    db::ClientDataSet *TAnticlie = nullptr;
    db::ClientDataSet *TAnticipoprov = nullptr;
    // Every cash interface, with its accounts per form of payment and its NIIF accounts as details.
    db::ClientDataSet *TInterfazcja = nullptr;
    db::ClientDataSet *TInterfazctascja = nullptr;
    db::ClientDataSet *TInterniif = nullptr;
    // The payment-form consolidation (CONSOLIDE_FORMASP by parameter ID).
    db::ClientDataSet *CConsolfp = nullptr;
    // Every till (CAJAS).
    db::ClientDataSet *TCajadest = nullptr;
    // The payment instruments of a receipt and where they went (CRUCES_DOCUMENTOS_CAJA, parameter
    // RECA_ID).
    db::ClientDataSet *QCrucescaja = nullptr;
    // The procedures that give each kind a new id (output ID).
    static constexpr const char *Sidrecicaja = "CAMBIE_ID_RECICAJA";
    static constexpr const char *Sidreciprov = "CAMBIE_ID_RECIPROV";
    static constexpr const char *Sidanticlie = "CAMBIE_ID_ANTICLIE";
    static constexpr const char *SIdanticipoprov = "CAMBIE_ID_ANTIPROV";
    static constexpr const char *SIdinterfazcja = "CAMBIE_ID_INTERCAJA";
    static constexpr const char *IdConsolfp = "CAMBIE_ID_CONSOLFP";

    // The receipt the quick receipt of an invoice stored last (written when it closes): its prefix, its
    // prefix followed by its number, its id and its amount.
    QString prefijo_ultimo_recibo;
    QString numero_ultimo_recibo;
    int id_ultimo_recibo = 0;
    db::Decimal valor_ultimo_recibo;

    // --- postings ----------------------------------------------------------------------------------
    // Each posts one document on the posting contract (docs/contabilidad.md) with the interface given:
    // the local book and, from the NIIF opening year on, the NIIF book. Answers the voucher id, 0 when
    // nothing was posted (no row, errors in either book: shown, and no voucher left); sets
    // fdm->mostrar_contabilizacion. An annulled document is refused by its procedure. The
    // disbursement's, the cash transfer's and the card deposit's procedures come with their documents.
    int contabilice_recibo(int id, int interfaz, const QDate &fecha);       // 61, CONTABIL_RECICAJA
    int contabilice_reciprov(int id, int interfaz, const QDate &fecha);     // 65, CONTABIL_RECIPROV
    int contabilice_egreso(int id, int interfaz, const QDate &fecha);       // 62, CONTABIL_EGRESO
    int contabilice_trascaja(int id, int interfaz, const QDate &fecha);     // 66, CONTABIL_TRASLACAJA
    int contabilice_consignatj(int id, int interfaz, const QDate &fecha);   // 64, CONTABIL_CONSIGNATAR

    // The cash interface a receipt of `prefijo` posts with: the lowest of type 61 for the prefix, 0 when
    // there is none (or the database failed, reported). Every value bound.
    int interfaz_recibo(const QString &prefijo) const;
    // Posts cash receipt `id` with the lowest cash interface of its prefix, without asking: the voucher
    // id, 0 when nothing was posted. No interface: "Interfaz de recibo no encontrada. No se contabilizará
    // el recibo.", fdm->mostrar_contabilizacion cleared, and 0.
    int contabilice_recicaja(int id, const QString &prefijo, const QDate &fecha);

    // The cash interface a document of `tipo` and `prefijo` posts with (the shared chooser over
    // INTERFAZ_CAJA): none, a warning and 0; `elegir` false, 0; one, its id; several, the chooser
    // (cancelled: 0).
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);

    // --- till checks -------------------------------------------------------------------------------
    // The cash balance of till `caja` at `fecha` (SALDO_EN_EFECTIVO of the day after); when the till
    // has no balance, `monto` itself. A till whose balance is enforced (CAJA_VALEF "S") warns "El
    // saldo de efectivo es insuficiente." when `monto` is above the balance (0 without one); nothing
    // is blocked.
    db::Decimal efectivo_caja(int caja, const db::Decimal &monto, const QDate &fecha);
    // Whether the instrument of form `forma` (bank, account, number) is in till `caja` and not taken
    // out. Cash (form 1) or an empty bank, account or number: false without asking.
    bool valide_doc_en_caja(int caja, int forma, const QString &banco, const QString &cuenta, const QString &numero);
    // The amount of that instrument in the till (0 when it is not there); `fecha`, when given, receives
    // its date.
    db::Decimal monto_doc_en_caja(int caja, int forma, const QString &banco, const QString &cuenta, const QString &numero,
                                  QDate *fecha = nullptr);
    // A voucher of `monto` held in a till on `fecha` (VALIDE_BONO): found, its bank, account, number and
    // date are written and the answer is true; none, false and the fields untouched.
    bool valide_bono(QString &banco, QString &cuenta, const QDate &fecha, const db::Decimal &monto, QString &numero,
                     QDate &fecha_bono);
    // The company's date checks on `fecha`, then the till's lock: a date before CAJA_FECBLO says "La
    // fecha indicada es anterior a la fecha de bloqueo de la caja." and becomes the lock date.
    void valide_fecha_caja(int caja, QDate &fecha);

    // --- the accounting area's services ------------------------------------------------------------
    // The posting contract and the interface chooser belong to the accounting area, which lies above
    // this module; it installs them here (contabilizacion.cpp, instale_contabilidad_caja).
    static inline EnlaceContable contabilidad;

private:
    int contabilice(int tipo, int id, int interfaz, const QDate &fecha);
};

extern Tfdmcja *fdmcja;
