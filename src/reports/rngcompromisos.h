#pragma once

// What is committed or on its way, item by item at a cut-off: "Reservas por artículo" (Tfrngreservas,
// RESERVAS_ARTICULO), "Ordenes por artículo" (Tfrngordenes, ORDENES_ARTICULO) and "Mercancía en
// tránsito" (Tfrngtransito, MERCANCIA_EN_TRANSITO, per destination warehouse). The procedure takes the
// cut-off and "Incluir detalle" only; every range is a condition on its rows. Project "existencias",
// reports "Reservas", "Ordenes", "Transito" and "Transitodet" (the goods in transit with the detail).
// docs/existencias_reportes.md.

#include "reports/rangoreporte.h"

#include <QString>
#include <QStringList>

class QCheckBox;

class TRangoCompromisos : public TRangoReporte {
    Q_OBJECT

public:
    enum class Clase { Reservas, Ordenes, Transito };

    QCheckBox *CkDetalle = nullptr;   // "Incluir detalle"

    Clase clase() const { return clase_; }

protected:
    TRangoCompromisos(Clase clase, QWidget *parent);

    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;

private:
    Clase clase_;
};

class Tfrngreservas : public TRangoCompromisos {
    Q_OBJECT
public:
    explicit Tfrngreservas(QWidget *parent = nullptr);
};

class Tfrngordenes : public TRangoCompromisos {
    Q_OBJECT
public:
    explicit Tfrngordenes(QWidget *parent = nullptr);
};

class Tfrngtransito : public TRangoCompromisos {
    Q_OBJECT
public:
    explicit Tfrngtransito(QWidget *parent = nullptr);
};
