#pragma once

// Receivables data module: customer documents and their postings.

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
    // The returned cheque (77) the consultation of returned cheques shows.
    QString id_devolucion_cheque;

    // Set by a screen that opens the customer's receivables to have one document chosen there (its
    // type, prefix and number come back in Tfdm's tipo_documento_seleccionado, prefijo_seleccionado
    // and numero_seleccionado); the receivables screen resets it when it closes.
    bool seleccion_documento_cartera = false;

    // The id of the customer's receivable document of this type, prefix and number, dated on or
    // before `fecha` (BUSCA_ID_DOC_CARTERA); 0 when there is none or the database failed (every value
    // bound, nothing reported).
    int id_doc(int tipo, const QString &prefijo, const QDate &fecha, const QString &nit, const QString &numero) const;
};

extern Tfdmcar *fdmcar;
