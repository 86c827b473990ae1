#pragma once

// Tfconsrecicaja ("Consulta de recibos de caja"): one cash receipt (type 61) as it was registered, read
// only (TConsultaCaja): its cash box, prefix, number, date, concept and who paid it ("Recibido de:"), the
// provisional receipt it came from ("Provisional:", only when it has one), how it was paid (the grid
// "Forma de pago"), its figures (total received, withholdings, discount, excess, "Cruce cuentas:" the sum
// of the payables crossed against it, "Vr.Origen:" the total in the receipt's currency when it has a
// rate, and with GENERAL / GENERAL "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CARTERA" = "SI" the
// currency, its rate and "Dif. cambio:"), with CAJA / RECIBOS "PREGUNTAR FECHA DE APLICACION DEL PAGO
// QUE SE USA EN COMISIONES" = "SI" its "Fecha aplicación:", who registered it and, annulled, why.
// "Ver pago" shows the collector and the documents it paid (a customer's only); "F7:Cruce cuentas" the
// payables crossed ("Pago cuenta por pagar "); "F8: Cruces" where its cheques and other instruments went
// (CRUCES_DOCUMENTOS_CAJA, "Cruces de formas de pago", "Salir" hides it). The keys F7 and F8 do nothing.
// F2 prints it (Tfimprrecicaja, through Tfdmcja::id_recibo_impresion) and the screen stays; F11 posts a
// receipt not annulled ("N") that no voucher refers to, with the cash interface of its prefix (the
// chooser among several), or opens its voucher; F12 its notes. The opener writes the receipt's id into
// Tfdmcja::id_recibo_caja; the screen takes it and clears it.

#include "receivables/recibos/consultacaja.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class GridFooter;
}

class Tfconsrecicaja : public TConsultaCaja {
    Q_OBJECT

public:
    explicit Tfconsrecicaja(QWidget *parent = nullptr);
    ~Tfconsrecicaja() override;

    QLineEdit *EdProvisional = nullptr, *EdMoneda = nullptr, *EdTrm = nullptr, *EdFechaAplicacion = nullptr;
    QLabel *LbProvisional = nullptr, *LbMoneda = nullptr, *LbTrm = nullptr, *LbFechaAplicacion = nullptr;
    QLabel *LbExcedente = nullptr, *LbRetCree = nullptr, *LbCruce = nullptr, *LbDifCambio = nullptr, *LbVrOrigen = nullptr;
    QWidget *PzDifCambio = nullptr;          // "Dif. cambio:" with its figure
    QPushButton *BtCruceCuentas = nullptr;   // "F7:Cruce cuentas"
    QPushButton *BtCrucesFp = nullptr;       // "F8: Cruces"
    // "Pago cuenta por pagar ": the payables crossed against the receipt.
    QGroupBox *PnCruceCuentas = nullptr;
    ui::DataGrid *GrCruces = nullptr;
    ui::GridFooter *PieCruces = nullptr;
    // "Cruces de formas de pago": the instruments and the documents that took them out of the till.
    QGroupBox *PnCrucesFp = nullptr;
    ui::DataGrid *GrCrucesFp = nullptr;
    db::ClientDataSet *QCrucescaja = nullptr;

    // The figures worked out for the receipt shown.
    db::Decimal vr_origen() const { return vr_origen_; }
    db::Decimal suma_cruce() const { return suma_cruce_; }

    void cruce_cuentas();   // "F7:Cruce cuentas"
    void cruces();          // "F8: Cruces"

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    void panel_cambiado(QGroupBox *panel) override;

private:
    bool con_moneda_ = false;
    bool con_fecha_aplicacion_ = false;
    db::Decimal vr_origen_, suma_cruce_;
};
