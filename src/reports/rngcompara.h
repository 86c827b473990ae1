#pragma once

// "Comparativo por artículo" (Tfrngcompara), project "movimiento"
// (docs/reportes_movimiento.md): the opening balance, entries, exits and
// closing balance of each item and warehouse in two periods side by side, with
// the increments from the first to the second, through
// COMPARA_MOVIMIENTO_ARTICULO; report "Comparativo". The warehouses are typed
// codes; no branch choice.

#include "reports/rangoreporte.h"

class QCheckBox;
class QLineEdit;

class Tfrngcompara : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngcompara(QWidget *parent = nullptr);

    ui::DateBox *EFecIni1 = nullptr,
                *EFecFin1 = nullptr;  // "Período1 Desde:", "Hasta:"
    ui::DateBox *EFecIni2 = nullptr,
                *EFecFin2 = nullptr;  // "Período2 Desde:", "Hasta:"
    QLineEdit *EBodIni = nullptr, *EBodFin = nullptr;  // "Rango de bodegas "
    QCheckBox *ckMov = nullptr;  // "Incluir artículos sin saldo ni movimiento"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};
