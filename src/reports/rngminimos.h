#pragma once

// "Existencias bajo mínimo" (Tfrngminimos) and "Existencias sobre máximo" (Tfrngmaximos): the stock of
// each item in each warehouse at a cut-off date against its limits, what is missing to reach the
// minimum (EXISTENCIAS_BAJO_MINIMO) or what exceeds the maximum with its value and days of stock
// (EXISTENCIAS_SOBRE_MAXIMO). Project "existencias", reports "Minimos" and "Maximos". docs/reportes.md.

#include "reports/rangoreporte.h"

class QCheckBox;

class TRangoLimites : public TRangoReporte {
    Q_OBJECT

public:
    QCheckBox *cktodos = nullptr;   // "Incluir todos los artículos "

protected:
    TRangoLimites(bool maximos, QWidget *parent);

    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;

private:
    bool maximos_;
};

class Tfrngminimos : public TRangoLimites {
    Q_OBJECT
public:
    explicit Tfrngminimos(QWidget *parent = nullptr);
};

class Tfrngmaximos : public TRangoLimites {
    Q_OBJECT
public:
    explicit Tfrngmaximos(QWidget *parent = nullptr);
};
