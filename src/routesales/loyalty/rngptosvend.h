#pragma once

// Tfrngptosvend ("Puntos vendedor"): the documents and receipts that gave points to a range of sellers
// over a period (PUNTOS_VENDEDOR_FECHAS), printed on the report "Puntosvend" of Facturacion/Reportes
// or exported ("Puntosvend"). Sellers "Desde:" / "Hasta:" list code and name by name; both empty mean
// 0 .. 99999, a "Desde:" alone is copied into "Hasta:", a "Hasta:" alone runs from 0. The dates open
// on the current month. The title left empty is "Vendedores:" + from + "..." + to + " Fechas:" +
// start + "..." + end, with the seller boxes as chosen (empty boxes give empty codes).

#include "reports/rangoreporte.h"

class QComboBox;

class Tfrngptosvend : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngptosvend(QWidget *parent = nullptr);
    ~Tfrngptosvend() override;

    QComboBox *CbVendDesde = nullptr, *CbVendHasta = nullptr;
    // The seller codes of the last run.
    QString vendedor_desde() const { return desde_; }
    QString vendedor_hasta() const { return hasta_; }

protected:
    void antes_de_consulta() override;
    ConsultaReporte consulta() override;
    QString reporte() override { return QStringLiteral("Puntosvend"); }
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;

private:
    static QString codigo(const QComboBox *caja);
    QString desde_, hasta_;
    QString desde_titulo_, hasta_titulo_;
};
