#pragma once

// Tftarifiva ("Tarifas de IVA"): the VAT rates with the accounts of each rate in the local and the
// NIIF charts, in one grid written all or nothing. The sales account is checked as typed ("?" opens
// the chart's picker); a double click on any account opens the picker of its chart.

#include "shell/pantallamaestra.h"

class QPushButton;

namespace db {
class ClientDataSet;
}

class Tftarifiva : public TPantallaMaestra {
    Q_OBJECT

public:
    explicit Tftarifiva(QWidget *parent = nullptr);
    ~Tftarifiva() override;

    db::ClientDataSet *CTarifas = nullptr;
    ui::DataGrid *DgTarifas = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;
};
