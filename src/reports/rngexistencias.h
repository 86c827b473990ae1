#pragma once

// The reports over EXISTENCIAS_DESDE_HASTA: the stock at the end of a cut-off date for ranges of items,
// families, groups, subgroups, manufacturers, brands, stands and warehouses and for one branch or all,
// broken down by warehouse, lot or third party. docs/reportes.md.
//
// TRangoExistencias holds what both screens share: the breakdown "Detalle:", the zero quantities, the
// stand order and range, the inactive items and the lots' expiry range, and the conditions they add.
//
// "Existencias artículos" (Tfrngexistencias): the stock, and the physical count sheet, the stock list
// with boxes for what the counters find ("Planilla", with the quantity on hand "Planillac"). Project
// "existencias": the reports "Existencias", "Existenciasc", "Existenciastand", "ExistePeso",
// "Planilla" and "Planillac".
//
// "Costo inventario" (Tfrngcostos): the stock valued, at the last cost, with taxes, without the
// reserved goods, at NIIF costs, subtotalled also by VAT rate ("Tarifa IVA"). Reports "Costos" and
// "Costoscons" (the consumption tax apart).

#include "reports/rangoreporte.h"

class QCheckBox;

class TRangoExistencias : public TRangoReporte {
    Q_OBJECT

public:
    QComboBox *Det = nullptr;            // "Detalle:" Ninguno / Bodega / Lote / Tercero (N, B, L, T)
    QCheckBox *ckcero = nullptr;         // the zero quantities too
    QCheckBox *ckStand = nullptr;        // "Ordenar por Stand"
    QLineEdit *Standi = nullptr, *Standf = nullptr;   // "Stands:"
    QCheckBox *ckInactivos = nullptr;    // "Incluir artículos inactivos"
    QLabel *LbVence = nullptr;           // "Vencimientos:"
    ui::DateBox *VenIni = nullptr, *VenFin = nullptr;
    QCheckBox *ckVence = nullptr;        // "Validar rango"

    // The key of the breakdown chosen: "N", "B", "L" or "T".
    QString detalle() const;
    bool por_lote() const { return detalle() == QLatin1String("L"); }

protected:
    // `cero`: the caption of the zero-quantities box; `detalle`: the breakdown the screen opens with.
    TRangoExistencias(reportes::Marco marco, const QString &cero, int detalle, QWidget *parent);

    QCheckBox *casilla(const QString &texto, const char *nombre);
    void antes_de_consulta() override;
    // The statement over the procedure with its eighteen values (13 to 17 the leaf's flags), and the
    // conditions shared: subgroup, zero quantities (unless `sin_ceros` is false), stand, expiry.
    // `orden_propio`: the rows are wanted in the procedure's own order, within the screen's subtotal
    // (its nineteenth value), so the leaf sorts nothing.
    ConsultaReporte consulta_existencias(const QString &reserva, const QString &peso, const QString &impuestos,
                                         const QString &niif, QStringList &condiciones, bool orden_propio = false);
    // " where " and the conditions (nothing without them).
    static QString donde(const QStringList &condiciones);
    bool rango_stands() const;

private:
    void detalle_cambiado();
    reportes::Rango stands_;
};

class Tfrngexistencias : public TRangoExistencias {
    Q_OBJECT

public:
    explicit Tfrngexistencias(QWidget *parent = nullptr);

    QCheckBox *CkNeg = nullptr;          // "Sólo artículos en negativo"
    QCheckBox *CkPlanilla = nullptr;     // "Incluir casillas para conteo"
    QCheckBox *ckpeso = nullptr;         // "Incluir peso de los artículos"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    void prepare_reporte(report::Report &r) override;
    QStringList columnas_exportacion() const override;
};

class Tfrngcostos : public TRangoExistencias {
    Q_OBJECT

public:
    explicit Tfrngcostos(QWidget *parent = nullptr);

    QCheckBox *ckultimo = nullptr;   // "Artículos a último costo"
    QCheckBox *CkMasiva = nullptr;   // "Sumar impuestos"
    QCheckBox *CkReserva = nullptr;  // "Descontar mcia reservada"
    QCheckBox *Ckconsumo = nullptr;  // "Discriminar impoconsumo"
    QCheckBox *ckNiif = nullptr;     // "Costos NIIF"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    void prepare_reporte(report::Report &r) override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
};
