#pragma once

// Purchasing data module: purchase orders, invoices, remissions and returns.

#include <QObject>

class Tfdmcmp : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcmp(QObject *parent = nullptr);
    ~Tfdmcmp() override;
};

extern Tfdmcmp *fdmcmp;
