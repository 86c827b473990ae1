#pragma once

// Item data module: item validation, units and factors, lots, stock sufficiency, costs, prices and
// taxes. Holds the connection to the company configured for stock queries.

#include "platform/db/database.h"

#include <QObject>

class TfdmArt : public QObject {
    Q_OBJECT

public:
    explicit TfdmArt(QObject *parent = nullptr);
    ~TfdmArt() override;

    db::Connection Compania2{QStringLiteral("Compania2")};
};

extern TfdmArt *fdmArt;
