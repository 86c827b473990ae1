#pragma once

// Payables data module: supplier documents and their postings.

#include <QObject>

class Tfdmcxp : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcxp(QObject *parent = nullptr);
    ~Tfdmcxp() override;
};

extern Tfdmcxp *fdmcxp;
