#pragma once

// Tfequivaleart ("Equivalencias"): the items that can replace an item, numbered within it, with the
// description of each. The item itself is refused ("El código equivalente no puede ser igual al
// artículo.") and the cell emptied. A double click opens the item search; the item picked there (or
// a scanned code) goes into a new row when the screen is activated again.

#include "items/subarticulo.h"

class QPushButton;

class Tfequivaleart : public SubpantallaArticulo {
    Q_OBJECT
public:
    explicit Tfequivaleart(QWidget *parent = nullptr);
    ~Tfequivaleart() override;

    db::ClientDataSet *CEquivale = nullptr;
    ui::DataGrid *DgEquivale = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
    int ultimo_numero() const { return ultimo_; }

protected:
    void codigo_recibido(const QString &codigo) override;

private:
    QString descripcion(const QString &codigo) const;
    int ultimo_ = 0;
};
