#pragma once

// Receivables data module: customer documents and their postings.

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
};

extern Tfdmcar *fdmcar;
