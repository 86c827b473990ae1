#pragma once

// Receivables data module: customer documents and their postings.

#include <QObject>

class Tfdmcar : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcar(QObject *parent = nullptr);
    ~Tfdmcar() override;
};

extern Tfdmcar *fdmcar;
