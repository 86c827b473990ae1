#pragma once

// Cash data module: cash receipts, disbursements and their postings.

#include <QObject>

class Tfdmcja : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcja(QObject *parent = nullptr);
    ~Tfdmcja() override;
};

extern Tfdmcja *fdmcja;
