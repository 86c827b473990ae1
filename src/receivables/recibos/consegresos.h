#pragma once

// Tfconsegresos ("Consulta de egresos"): one disbursement (type 62: money paid out of a till or a bank
// account) as the suite's cash module registered it, read only (TConsultaCaja): its till, class, kind,
// beneficiary ("Pagado a:", with the NIT), its accounting lines in the screen's grid, its figures (total,
// withholdings, discount, excess, "De caja:" the sum of its cash lines, "Del Banco:" its bank movement
// with "CHEQUE" or "RETIRO" beside it, "Cruce cuentas:" the customer documents crossed, "Vr.Origen:"
// the total in its currency) and, with GENERAL / GENERAL "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE
// CUENTAS POR PAGAR" = "SI", its currency, rate and "Dif. cambio:".
// The panels: F4 "Pago de caja " (a disbursement with a total above 0), F5 "Pago del Banco " (a bank
// amount above 0), "Ver pago" the payables paid ("Pago cuenta por pagar ", for a supplier only) and
// "F7: Cruce cuentas   " the customer documents crossed ("Pago de Cliente"); the buttons act on a click
// or from the keyboard (Tab, Space), the key F7 does nothing. The cash, payables and crossings panels
// close when the focus leaves them, the bank panel only by its button.
// The accounting grid keeps the registration's editing aids (the account, third party and cost-centre
// checks, the pickers by a double click, a picker's choice taken when the screen becomes active), and
// nothing typed there is ever written. F2 prints it (Tfimpregreso, through Tfdmcja::id_egreso_impresion),
// F11 posts a disbursement not annulled with the cash interface of its prefix or opens its voucher, F12
// its notes. Access: "C. X PAGAR" 31 while that module runs, else "CAJA" 41. The opener writes the id
// into Tfdmcja::id_egreso; the screen takes it and clears it.

#include "receivables/recibos/consultacaja.h"

#include "platform/db/decimal.h"

#include <QString>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace documentos {
struct Definicion;
}
namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class GridFooter;
}

namespace egresos {

constexpr int kTipo = 62;

const documentos::Definicion &definicion();
// The label of a disbursement's kind (EGRE_TIPO "1" .. "5"); empty for another value.
QString nombre_tipo(const QString &tipo);

}  // namespace egresos

class Tfconsegresos : public TConsultaCaja {
    Q_OBJECT

public:
    explicit Tfconsegresos(QWidget *parent = nullptr);
    ~Tfconsegresos() override;

    QLineEdit *EdClase = nullptr, *EdTipo = nullptr, *EdMoneda = nullptr, *EdTrm = nullptr;
    QLabel *LbMoneda = nullptr, *LbTrm = nullptr;
    QLabel *LbExcedente = nullptr, *LbRetCree = nullptr, *LbCaja = nullptr, *LbBanco = nullptr, *LbTipoBanco = nullptr,
           *LbCruce = nullptr, *LbDifCambio = nullptr, *LbVrOrigen = nullptr;
    QWidget *PzDifCambio = nullptr, *PzVrOrigen = nullptr;
    QPushButton *BtCruceCuentas = nullptr;   // "F7: Cruce cuentas   "
    // The accounting lines (the screen's grid, GrPagos of the base) and their record set.
    ui::DataGrid *GrContabilidad = nullptr;
    db::ClientDataSet *CContabilidad = nullptr;
    // "Pago de caja ": the cash lines.
    QGroupBox *PnCaja = nullptr;
    ui::DataGrid *GrCaja = nullptr;
    ui::GridFooter *PieCaja = nullptr;
    // "Pago del Banco ": the bank movement.
    QGroupBox *PnBanco = nullptr;
    ui::DataGrid *GrBanco = nullptr;
    QLabel *LbDocBanco = nullptr;
    // "Pago de Cliente": the customer documents crossed.
    QGroupBox *PnCruces = nullptr;
    ui::DataGrid *GrCruces = nullptr;
    ui::GridFooter *PieCruces = nullptr;

    // The figures worked out for the disbursement shown ("Del Banco:" empty: no bank amount above 0).
    db::Decimal de_caja() const { return de_caja_; }
    QString del_banco() const;
    db::Decimal cruce() const { return cruce_; }
    db::Decimal vr_origen() const { return vr_origen_; }

    void pago_caja();        // F4
    void pago_banco();       // F5
    void cruce_cuentas();    // "F7: Cruce cuentas   "

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    bool tecla_propia(int key) override;
    void activacion_propia() override;

private:
    // The accounting grid's aids: the typed value's checks and the pickers.
    bool revise_contable(const QString &campo, QVariant &valor);
    void doble_clic_contable(const QString &campo);
    // The line the picker's choice goes into: the one being edited, else a new one.
    bool linea_contable();
    void tome_selecciones();

    bool con_moneda_ = false;
    bool con_banco_ = false;
    db::Decimal de_caja_, cruce_, vr_origen_;
};
