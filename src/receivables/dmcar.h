#pragma once

// Receivables data module: customer documents and their postings.

#include "platform/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace db {
class ClientDataSet;
}

class Tfdmcar : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcar(QObject *parent = nullptr);
    ~Tfdmcar() override;

    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found.
    QString id_nota_debito_cliente;    // 41
    QString id_nota_credito_cliente;   // 42
    QString id_aplicacion_cliente;     // 43
    QString id_pago_cliente;           // 44
    QString id_anticipo_cliente;       // 45: the number check only clears it

    // The portfolio (receivable) groups, GRUPO_CARTERA by code: GRCA_COD "Código", GRCA_NOMBRE
    // "Nombre", GRCA_DIAS "Dias", GRCA_CARTPOS "Cartera" ("S" / "N"). Closed until a screen opens it;
    // the portfolio groups screen edits the table through it.
    db::ClientDataSet *TGruposCart = nullptr;

    // Set by a screen that opens the customer's receivables to have one document chosen there (its
    // type, prefix and number come back in Tfdm's tipo_documento_seleccionado, prefijo_seleccionado
    // and numero_seleccionado); the receivables screen resets it when it closes.
    bool seleccion_documento_cartera = false;

    // The id of the customer's receivable document of this type, prefix and number, dated on or
    // before `fecha` (BUSCA_ID_DOC_CARTERA); 0 when there is none or the database failed (every value
    // bound, nothing reported).
    int id_doc(int tipo, const QString &prefijo, const QDate &fecha, const QString &nit, const QString &numero) const;

    // The answer of BUSCA_ID_DOC_CARTERA for one document: ID, SALDO (what is left to pay), the
    // withholdings still to apply RTFTE, RTIVA, RTICA and RCREE, DTOF (financial discount), SUCURSAL
    // (the customer's branch of the document) and ERROR: 0 found and payable, 1 not found, 2 another
    // customer's, 3 the payment date is earlier than the document, 4 fully paid. Its select is bound;
    // a caller that reads ERROR only may open it with parameters of its own (TIPO, PREFIJO, NUMERO,
    // NIT, FECHA, RECIBO).
    db::ClientDataSet *CValidedoccar = nullptr;

    // What a payment of a receivable document needs of it.
    struct DocumentoCartera {
        int id = 0;
        db::Decimal abono;      // the pending balance
        db::Decimal rtfte, rtiva, rtica, rcree, dtof;
        QString sucursal;
    };
    // Looks the document up through CValidedoccar (type, prefix, number, the customer's tax number, the
    // payment's date; `recibo`: a receipt whose own payment is left out of the balance) and fills
    // `doc`. ERROR 1 to 4 shows "No se encontró el documento indicado.", "El documento indicado
    // pertenece a otro Cliente.", "La fecha del abono es anterior al documento.", "Documento totalmente
    // cancelado." and answers false (doc keeps only the id ERROR 4 gives).
    bool valide_doc_cartera(int tipo, const QString &prefijo, const QString &numero, const QString &nit, const QDate &fecha,
                            DocumentoCartera &doc, int recibo = 0);
    // The receivable balance of document `id` of type `tipo` at `fecha` (SALDO_DOC_CARTERA); 0 when the
    // database failed (reported).
    db::Decimal saldo_doc_cartera(int tipo, int id, const QDate &fecha);
};

extern Tfdmcar *fdmcar;
