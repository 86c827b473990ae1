#pragma once

// "Disponibilidad del inventario" (Tfrngdisponibilidad) and "Rotación de inventario" (Tfrngrotacion)
// over REP_DISPONIBILIDAD: each item's stock (by warehouse on request), its average exits, the days of
// stock they represent, a suggested quantity to order, costs, purchases and exits. The availability
// report filters by availability and can keep the items to be ordered, valuing the suggestion; the
// rotation report values the stock on hand. Project "existencias", reports "Disponibilidad" and
// "Rotacion". docs/reportes.md.

#include "reports/rangoreporte.h"

#include <QSpinBox>

class QCheckBox;

// A number box that may be left empty (no limit).
class CajaDias : public QSpinBox {
    Q_OBJECT
public:
    explicit CajaDias(QWidget *parent = nullptr);
    bool vacia() const { return cleanText().trimmed().isEmpty(); }

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    // Left empty, the box stays empty (a spin box would put its last value back).
    void focusOutEvent(QFocusEvent *event) override;
};

class TRangoDisponibilidad : public TRangoReporte {
    Q_OBJECT

public:
    QCheckBox *Ckceros = nullptr;    // "Incluir artículos sin movimiento"
    QCheckBox *Ckdetalle = nullptr;  // "Incluir detalle por bodega"
    QCheckBox *ckcosto = nullptr;    // costs with VAT
    QCheckBox *Ckpedir = nullptr;    // "Sólo artículos por pedir" (availability)
    CajaDias *DiasI = nullptr, *DiasF = nullptr;   // "Disponibilidad:" ... "a:" (availability)

protected:
    TRangoDisponibilidad(bool rotacion, QWidget *parent);

    ConsultaReporte consulta() override;
    QString reporte() override;
    void prepare_reporte(report::Report &r) override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;

private:
    bool rotacion_;
};

class Tfrngdisponibilidad : public TRangoDisponibilidad {
    Q_OBJECT
public:
    explicit Tfrngdisponibilidad(QWidget *parent = nullptr);
};

class Tfrngrotacion : public TRangoDisponibilidad {
    Q_OBJECT
public:
    explicit Tfrngrotacion(QWidget *parent = nullptr);
};
