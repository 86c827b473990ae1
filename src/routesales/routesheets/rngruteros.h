#pragma once

// Tfrngruteros ("Reporte de ruteros"): the live route sheets of a period (REP_RUTEROS) with ranges of
// vehicles, vehicle owners and routes and the branch, one row per sheet ("RuterosTot") or, with
// "Detalle de comprobantes", one per invoice of each sheet ("RuterosDet"), printed on the reports of
// Facturacion/Reportes or exported. The period opens on the current month. A pair of boxes left empty
// is the whole range (vehicles and owners "" .. "zz", routes 0 .. 9999); a pair with one end typed is
// sent as it stands, so an empty end admits nothing. A double click on a box opens its picker (the
// vehicles, the third parties, the routes), whose choice fills that box when the screen is active
// again. The title left empty becomes " Fechas:<from>...<to>".

#include "reports/rangoreporte.h"

class QCheckBox;
class QLineEdit;

class Tfrngruteros : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngruteros(QWidget *parent = nullptr);
    ~Tfrngruteros() override;

    QCheckBox *CkDetalle = nullptr;   // "Detalle de comprobantes"
    QLineEdit *EdVehiDesde = nullptr, *EdVehiHasta = nullptr, *EdPropDesde = nullptr, *EdPropHasta = nullptr,
              *EdRutaDesde = nullptr, *EdRutaHasta = nullptr;

    // The values of the last run, in the procedure's order (dates, vehicles, owners, detail, routes,
    // branch).
    QVariantList argumentos() const { return argumentos_; }
    // The box a picker opened from (nullptr: none pending).
    QLineEdit *destino_seleccion() const { return destino_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void antes_de_consulta() override;
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;

private:
    void abra_picker(QLineEdit *caja);
    void tome_seleccion();

    QLineEdit *destino_ = nullptr;
    QVariantList argumentos_;
};
