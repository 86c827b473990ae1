#pragma once

// Third parties data module: lookups, tax-number check digit, credit and withholding data.

#include <QObject>

class Tfdmter : public QObject {
    Q_OBJECT

public:
    explicit Tfdmter(QObject *parent = nullptr);
    ~Tfdmter() override;
};

extern Tfdmter *fdmter;
