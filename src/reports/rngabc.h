#pragma once

// "ABC del inventario" (Tfrngabcinventa): the items of the ranges ordered by the value of their exits
// averaged over a number of days before a cut-off, each with its class "A", "B", "C" (and "D" below
// C), as REP_ABC_INVENTARIO gives them; printed (project "existencias", report "ABC"), exported, or
// drawn as a pie ("F5:Gráfico", Tfgraficorep). On request the run then classifies the whole catalogue
// (CLASIFICA_INVENTARIO, after the report's reading is closed). docs/reportes.md.

#include "reports/rangoreporte.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

class Tfrngabcinventa : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngabcinventa(QWidget *parent = nullptr);

    QSpinBox *dia = nullptr;              // "Periodo de tiempo en dias para análizar"
    QCheckBox *Ckclasifica = nullptr;     // "Clasificar el inventario automaticamente"
    QCheckBox *Ckmenorc = nullptr;        // "Incluir productos menores que C"
    QPushButton *SpeedButton1 = nullptr;  // "F5:Gráfico"
    bool mostrar_grafico = false;

    // "F5:Gráfico": the run, drawn as a chart.
    void SpeedButton1Click();
    bool functionKey(int key) override;
    // What the last run classified (-1: it did not).
    int clasificados() const { return clasificados_; }

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
    bool con_salida_propia() const override { return mostrar_grafico; }
    bool salida_propia(const QList<db::Row> &filas) override;
    void despues_de_correr() override;

private:
    int clasificados_ = -1;
};
