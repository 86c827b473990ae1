#pragma once

// Tfhistprecios ("Histórico precios"): the changes of an item's price in one price list since a date
// (CAMBIA_PRECIOS, written by the database on every price set), as a table and as a line chart in
// thousands. The item comes in fdm->articulo_existencias (taken and cleared), the list in
// fdmArt->lista_consulta (read). "Desde:" starts on 1 January of this year; changing it reads again.

#include "items/historia.h"

class Tfhistprecios : public HistoriaArticulo {
    Q_OBJECT
public:
    explicit Tfhistprecios(QWidget *parent = nullptr);
    ~Tfhistprecios() override;

    int lista() const { return lista_; }

protected:
    double neto(const QVariant &valor) const override;
    void prepare_consulta() override;

private:
    int lista_ = 0;
};
