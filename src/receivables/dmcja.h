#pragma once

// Cash data module: cash receipts, disbursements and their postings.

#include "platform/db/decimal.h"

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

    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found. id_recibo_caja also names the receipt the quick receipt of an
    // invoice continues (empty or "0": a new one).
    QString id_recibo_caja;          // 61
    QString id_egreso;               // supplier payment 54, disbursement 62
    QString id_recibo_provisional;   // 65
    // The document a consultation hands to its print screen (which takes it and clears it).
    QString id_recibo_impresion;                // 61
    QString id_recibo_provisional_impresion;    // 65
    // The change handed back on the receipt being made (0 once created), which its print shows.
    db::Decimal cambio_recibo;

    // The cash receipt (RECIBOS_CAJA by parameter ID), with its payment lines (TRecipago,
    // RECIBOS_CAJA_PAGO) and the documents it pays (TRecidetalle, RECIBOS_CAJA_DETALLE) as nested
    // details: written together, in one transaction. Closed until a screen opens it.
    db::ClientDataSet *TRecicja = nullptr;
    db::ClientDataSet *TRecipago = nullptr;
    db::ClientDataSet *TRecidetalle = nullptr;
    // The procedure that gives a new receipt id (output ID).
    static constexpr const char *Sidrecicaja = "CAMBIE_ID_RECICAJA";

    // The receipt the quick receipt of an invoice stored last (written when it closes): its prefix, its
    // prefix followed by its number, its id and its amount.
    QString prefijo_ultimo_recibo;
    QString numero_ultimo_recibo;
    int id_ultimo_recibo = 0;
    db::Decimal valor_ultimo_recibo;

    // The cash interface a receipt of `prefijo` posts with: the lowest of type 61 for the prefix, 0 when
    // there is none (or the database failed, reported). Every value bound.
    int interfaz_recibo(const QString &prefijo) const;
    // Posts cash receipt `id` (type 61) with the lowest cash interface of its prefix: the voucher id,
    // 0 when nothing was posted. No interface: "Interfaz de recibo no encontrada. No se contabilizará el
    // recibo.", fdm->mostrar_contabilizacion cleared, and 0. Posting errors are shown by the posting
    // (the accounting area's, installed in `contabilizador` by the area that stores receipts), which also
    // sets fdm->mostrar_contabilizacion.
    int contabilice_recicaja(int id, const QString &prefijo, const QDate &fecha);
    // The posting of a receipt with a given interface: the voucher id, 0 when nothing was posted.
    static inline std::function<int(int id, int interfaz, const QDate &fecha)> contabilizador;
};

extern Tfdmcja *fdmcja;
