#pragma once

// Billing data module: sales documents and their postings.

#include <QObject>
#include <QString>

class Tfdmfact : public QObject {
    Q_OBJECT

public:
    explicit Tfdmfact(QObject *parent = nullptr);
    ~Tfdmfact() override;

    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found. One slot serves the sales and the purchase document of a kind.
    QString id_factura;            // sales invoice 31, purchase invoice 21
    QString id_remision;           // customer remission 32, supplier remission 22
    QString id_pedido;             // customer order 34, purchase order 23
    QString id_devolucion;         // sales return 33, purchase return 24
    QString id_entrega_muestras;   // sample delivery 48
};

extern Tfdmfact *fdmfact;
