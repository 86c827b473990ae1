#pragma once

// Inventory data module: the accounting posting of every inventory document and the stock queries.

#include <QObject>

class TfdmInv : public QObject {
    Q_OBJECT

public:
    explicit TfdmInv(QObject *parent = nullptr);
    ~TfdmInv() override;
};

extern TfdmInv *fdmInv;
