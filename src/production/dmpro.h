#pragma once

// Production data module: production orders, material exits, product entries and their postings.

#include <QObject>

class Tfdmpro : public QObject {
    Q_OBJECT

public:
    explicit Tfdmpro(QObject *parent = nullptr);
    ~Tfdmpro() override;
};

extern Tfdmpro *fdmpro;
