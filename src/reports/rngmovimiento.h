#pragma once

// The movement of items in a period, project "movimiento" (docs/reportes.md):
//
// "Movimiento por artículo" (Tfrngcomprarti, REP_MOVIMIENTO_X_ARTICULO): for each item (and warehouse)
// the balance at the start, the quantities in and out and the balance at the end, in units and weight;
// with every document line, or by lot with its expiry. Reports "Articulocons" and "Articulodet".
//
// "Kardex por artículo" (Tfrngkardexarti, REP_KARDEX_ARTICULO): the valued card of each item, opening
// quantity and cost, entries at their cost, exits at the average, closing quantity and cost, with the
// documents on request, at NIIF costs on request; `Dif` is the difference of the two closing costs
// the procedure answers. Reports "Kardexcons" and "Kardexdet".

#include "reports/rangoreporte.h"

class QCheckBox;

class Tfrngcomprarti : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngcomprarti(QWidget *parent = nullptr);

    QCheckBox *Ckdetalle = nullptr;    // "Incluir detalle del movimiento"
    QCheckBox *Ckdetallel = nullptr;   // "Incluir detalle por lote"
    QCheckBox *ckMov = nullptr;        // "Incluir artículos sin movimiento"
    QCheckBox *ckbodega = nullptr;     // "Incluir detalle por bodega"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    void prepare_reporte(report::Report &r) override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};

class Tfrngkardexarti : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngkardexarti(QWidget *parent = nullptr);

    QCheckBox *Ckdetalle = nullptr;    // "Incluir detalle del movimiento"
    QCheckBox *CkSinmov = nullptr;     // "Incluir artículos sin movimiento"
    QCheckBox *ckniif = nullptr;       // "Costos NIIF"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};

namespace reportes {
// The bands of the classification that keep their group key with a subtotal choice.
QStringList bandas_conservadas(int subtotal, const QString &grupo, const QString &subgrupo, const QString &marca);
}
