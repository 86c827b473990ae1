#pragma once

// Payables data module: supplier documents and their postings.

#include <QObject>
#include <QString>

class Tfdmcxp : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcxp(QObject *parent = nullptr);
    ~Tfdmcxp() override;

    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found.
    QString id_nota_debito_proveedor;    // 51
    QString id_nota_credito_proveedor;   // 52
    QString id_aplicacion_proveedor;     // 53
    QString id_anticipo_proveedor;       // 55: the number check only clears it
};

extern Tfdmcxp *fdmcxp;
