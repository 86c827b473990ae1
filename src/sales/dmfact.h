#pragma once

// Billing data module: sales documents and their postings.

#include <QObject>

class Tfdmfact : public QObject {
    Q_OBJECT

public:
    explicit Tfdmfact(QObject *parent = nullptr);
    ~Tfdmfact() override;
};

extern Tfdmfact *fdmfact;
