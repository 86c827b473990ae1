#pragma once

// Tfconsdevolucion ("Consulta de devolución en ventas"): one sales return (type 33: goods a customer
// gave back) the billing module registered, read whole and read only: header with the returned invoice
// or remission and the reason, lines with their net price and reason, totals with the withholdings and
// the net amount, who registered it and, annulled, why. F11 posts it to both books through
// Tfdmfact::contabilice_devolucion when no voucher refers to it yet, or opens its voucher; F12 its notes;
// Shift+F6 the current item's additional data; Shift+F11 the profit of its lines; F5 the current line's
// detail, which Esc hides before it closes the screen. The documents related to the return
// (DEVOLUCIONES_VENTAS_DOCRELA) are read with it. The opener writes the return's id into
// `id_devolucion` of the billing data module; the screen takes it and clears it. Nothing the screen
// shows is written back.

#include "sales/consultaventa.h"

#include "platform/db/decimal.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace db {
class ClientDataSet;
}
namespace documentos {
struct Definicion;
}

namespace devoluciones_venta {
// The sales return as a kind of the document family, registered once.
const documentos::Definicion &definicion();
void registre_documento_devolucion();
}  // namespace devoluciones_venta

class Tfconsdevolucion : public TConsultaVenta {
    Q_OBJECT

public:
    explicit Tfconsdevolucion(QWidget *parent = nullptr);
    ~Tfconsdevolucion() override;

    QLineEdit *EdNit = nullptr;
    QLineEdit *EdSucursal = nullptr;
    QLineEdit *EdVendedor = nullptr;
    QLineEdit *EdPuntoVenta = nullptr;
    QLineEdit *EdFactura = nullptr;
    QLineEdit *EdRemision = nullptr;
    QLineEdit *EdMotivo = nullptr;        // "Motivo:": the reason's name
    QWidget *FiTrm = nullptr;
    QCheckBox *ChImpuestos = nullptr;     // "Imptos incluídos"
    QCheckBox *ChAplicacion = nullptr;    // "Aplicación": applied to the customer's account
    QCheckBox *ChEgreso = nullptr;        // "Egreso": paid out by a disbursement
    QCheckBox *ChBonoPago = nullptr;      // "Bono Pago": settled by a payment voucher

    // Totals, by the figure they show; the percentages beside their amounts.
    QLabel *LbSubtotal = nullptr, *LbDescuento = nullptr, *LbDescuentoPorc = nullptr, *LbAdicional = nullptr, *LbIva = nullptr,
           *LbExtra = nullptr, *LbTotal = nullptr, *LbRetFuente = nullptr, *LbRetFuentePorc = nullptr, *LbRetIva = nullptr,
           *LbRetIvaPorc = nullptr, *LbRetIca = nullptr, *LbRetIcaPorc = nullptr, *LbRetCree = nullptr, *LbRetCreePorc = nullptr,
           *LbNeto = nullptr, *LbConsumoNal = nullptr, *LbDecreto = nullptr;
    QWidget *FiConsumoNal = nullptr, *FiDecreto = nullptr;

    // The line detail's labels (TConsultaVenta::PnDetalleLinea).
    QLabel *LbDetBodega = nullptr, *LbDetReferencia = nullptr, *LbDetObs = nullptr, *LbDetLote = nullptr;

    // The documents related to the return, read with it and not shown.
    db::ClientDataSet *CDocrela = nullptr;

    // The figures the totals show, as worked out.
    db::Decimal subtotal() const { return subtotal_; }
    db::Decimal neto() const { return neto_; }
    db::Decimal consumo_nacional() const { return consumo_nal_; }

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    QString texto_pie() const override;

private:
    void cree_encabezado();
    void cree_totales();
    void calcule_totales();

    // Configuration read at creation.
    bool lote_ = false, factor_ = false, descuento_item_ = false, ocultar_consumo_ = false, mostrar_trm_ = false,
         descuentos_adicionales_ = false, decreto_ = false, consumo_nal_resp_ = false;
    db::Decimal subtotal_, neto_, consumo_nal_;
};
