#pragma once

// Cash data module: cash receipts, disbursements and their postings.

#include <QObject>
#include <QString>

class Tfdmcja : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcja(QObject *parent = nullptr);
    ~Tfdmcja() override;

    // The id of the document a consultation screen is to show; the number check leaves in them the
    // id of the document it found.
    QString id_recibo_caja;          // 61
    QString id_egreso;               // supplier payment 54, disbursement 62
    QString id_recibo_provisional;   // 65
};

extern Tfdmcja *fdmcja;
