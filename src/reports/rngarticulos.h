#pragma once

// "Rango de artículos" (Tfrngarticulos): the item catalogue of a code, family, group, subgroup,
// manufacturer and brand range with the items' master data (REP_ARTICULOS_CONTABIL), as a list, a list
// by manufacturer and brand, one sheet per item with its picture, or with the item's accounts (local
// or NIIF chart). Its four reports stand in Inventario/Reportes itself: "articontable",
// "PRESENTARTICULOS", "LISTAARTICULOS" and "LISTAARTICULOSM"; a user adapts one by copying the shipped
// file into the installation folder. docs/catalogos_reportes.md.

#include "reports/rangoreporte.h"

class QCheckBox;
class QGroupBox;

class Tfrngarticulos : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngarticulos(QWidget *parent = nullptr);

    QGroupBox *GbOtras = nullptr;       // "Otras opciones"
    QCheckBox *CKInactivos = nullptr;   // "Incluir inactivos"
    QCheckBox *CkConta = nullptr;       // "Incluir información contable"
    QCheckBox *CkPresenta = nullptr;    // "Una hoja por artículo"
    QCheckBox *ckniif = nullptr;        // "Cuentas NIIF"

    // The report a run prints with the choices as they stand.
    QString plantilla() const;

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    void prepare_reporte(report::Report &r) override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};
