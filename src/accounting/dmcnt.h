#pragma once

// Accounting data module: charts of accounts, interfaces, posting review and vouchers.

#include <QObject>

class Tfdmcnt : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcnt(QObject *parent = nullptr);
    ~Tfdmcnt() override;
};

extern Tfdmcnt *fdmcnt;
