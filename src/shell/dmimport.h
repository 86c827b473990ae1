#pragma once

// Foreign-trade data module: imports and their helpers.

#include <QObject>

class Tfdmimport : public QObject {
    Q_OBJECT

public:
    explicit Tfdmimport(QObject *parent = nullptr);
    ~Tfdmimport() override;
};

extern Tfdmimport *fdmimport;
