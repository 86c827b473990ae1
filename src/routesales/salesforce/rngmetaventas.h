#pragma once

// Tfrngmetaventas ("Cumplimiento metas de ventas"): the goals of a range of sellers and dates against
// the sales reached and the commission earned (REP_METAS_VENTAS), printed on the report "Metaventas"
// of Facturacion/Reportes or exported. Sellers "Desde:" / "Hasta:" list code and name by name (the
// user's branch and branch 0 for a user of a branch); both empty mean 0 .. 999999, a "Desde:" alone is
// copied into "Hasta:", a "Hasta:" alone runs from 0. The dates open on the current month.

#include "reports/rangoreporte.h"

class QComboBox;

class Tfrngmetaventas : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngmetaventas(QWidget *parent = nullptr);
    ~Tfrngmetaventas() override;

    QComboBox *CbVendDesde = nullptr, *CbVendHasta = nullptr;
    // The seller codes of the last run.
    QString vendedor_desde() const { return desde_; }
    QString vendedor_hasta() const { return hasta_; }

protected:
    void antes_de_consulta() override;
    ConsultaReporte consulta() override;
    QString reporte() override { return QStringLiteral("Metaventas"); }
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;

private:
    static QString codigo(const QComboBox *caja);
    static void ponga_codigo(QComboBox *caja, const QString &codigo);
    QString desde_, hasta_;
};
