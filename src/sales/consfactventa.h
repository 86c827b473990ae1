#pragma once

// Tfconsfactventa ("Consulta de factura de venta"): one sales invoice (type 31) the billing module
// registered, read whole and read only: header, lines with their net price, totals with the net amount
// after withholdings, its cash payments, who registered it and, annulled, why. F11 posts it to both
// books through Tfdmfact::contabilice_factura when no voucher refers to it yet, or opens its voucher;
// F12 its notes; "Replicar Inv." its stock exit into the stock company and "Replicar Fac." the invoice
// into the replica companies (TConsultaVenta); "Ver en moneda original" its amounts in its own currency; Shift+F8 the weight and
// volume of its lines, Shift+F11 their profit, F5 the current line's detail. The opener writes the
// invoice's id into `id_factura` of the billing data module; the screen takes it and clears it.
// Nothing the screen shows is written back: it is the document family's consultation of a kind only
// consulted here (documentos::Definicion::solo_consulta).

#include "sales/consultaventa.h"

#include "platform/db/decimal.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}
namespace ui {
class DataGrid;
}

namespace facturas_venta {
// The sales invoice as a kind of the document family, registered once.
const documentos::Definicion &definicion();
void registre_documento_factura();
}  // namespace facturas_venta

class Tfconsfactventa : public TConsultaVenta {
    Q_OBJECT

public:
    explicit Tfconsfactventa(QWidget *parent = nullptr);
    ~Tfconsfactventa() override;

    // Header boxes of the invoice's own.
    QLineEdit *EdVence = nullptr;
    QLineEdit *EdNit = nullptr;
    QLineEdit *EdSucursal = nullptr;
    QLineEdit *EdVendedor = nullptr;
    QLineEdit *EdPuntoVenta = nullptr;
    QLineEdit *EdCotizacion = nullptr;
    QLineEdit *EdPedido = nullptr;
    QLineEdit *EdRemision = nullptr;
    QLineEdit *EdNegocio = nullptr;
    QLineEdit *EdDespacho = nullptr;
    QLineEdit *EdTransportador = nullptr;
    QLineEdit *EdTipoEntrega = nullptr;
    QLineEdit *EdReferenciaFactura = nullptr;   // "Referencia factura": FACT_DETCLI and FACT_DETCLINOM
    QCheckBox *ChImpuestos = nullptr;           // "Imptos incluídos"
    QLineEdit *EdBarras = nullptr;              // the current line's bar code or reference
    QLineEdit *EdDescCorta = nullptr;           // the current line's short description

    // Totals, by the figure they show ("Neto a pagar:" is LbNeto ...).
    QLabel *LbSubtotal = nullptr, *LbTituloSubtotal = nullptr, *LbDescuento = nullptr, *LbDescuentoPorc = nullptr,
           *LbAdicional = nullptr, *LbIva = nullptr, *LbExtra = nullptr, *LbTotal = nullptr, *LbRetFuente = nullptr,
           *LbRetIva = nullptr, *LbRetIca = nullptr, *LbRetCree = nullptr, *LbAnticipo = nullptr, *LbNeto = nullptr,
           *LbConsumoNal = nullptr, *LbTerceros = nullptr, *LbDecreto = nullptr, *LbDtoFinanciero = nullptr,
           *LbDescuentos[3] = {nullptr, nullptr, nullptr};
    QWidget *FiConsumoNal = nullptr, *FiTerceros = nullptr, *FiAnticipo = nullptr, *FiDecreto = nullptr,
            *FiDescuentos = nullptr, *FiNegocio = nullptr;
    QWidget *PnPagos = nullptr;   // the cash payments (FACTURAS_CONTADO_PAGO)
    ui::DataGrid *DgPagos = nullptr;

    // The line detail's labels (TConsultaVenta::PnDetalleLinea).
    QLabel *LbDetBodega = nullptr, *LbDetReferencia = nullptr, *LbDetLote = nullptr, *LbDetObs = nullptr;

    // The figures the totals show, as worked out (the document's currency once converted).
    db::Decimal subtotal() const { return subtotal_; }
    db::Decimal neto() const { return neto_; }
    db::Decimal ingresos_terceros() const { return terceros_; }
    db::Decimal consumo_nacional() const { return consumo_nal_; }

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    QString texto_pie() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // In its own currency (the base divided its amounts): the totals shown again from them.
    void moneda_convertida() override { calcule_totales(); }

private:
    void cree_encabezado();
    void cree_totales();
    void calcule_totales();
    void linea_actual();
    void columnas_por_punto_venta();

    // Configuration read at creation.
    bool mostrar_moneda_ = false, descripcion_corta_ = false, por_negocio_ = false, decreto_ = false, consumo_nal_resp_ = false,
         anticipos_ = false, bodega_item_ = false, cajas_ = false, factor_ = false, lote_ = false, descuento_item_ = false,
         descripcion_ = false, ocultar_consumo_ = false, descuentos_adicionales_ = false;
    QString grupo_terceros_, punto_base_;
    db::Decimal subtotal_, neto_, terceros_, consumo_nal_;
};
