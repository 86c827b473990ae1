#pragma once

// Tfconsremision ("Consulta de remisiones a clientes"): one remission to a customer (type 32: goods sent
// ahead of or without an invoice) the billing module registered, read whole and read only: header,
// lines with their net price, subtotal, VAT and total, who registered it and, annulled, why. F11 posts
// it through Tfdmfact::contabilice_remiclie when no voucher refers to it yet, or opens its voucher;
// "Replicar Inv." copies its stock exit into the stock company; Shift+F8 the weight and volume of its lines, Shift+F11 their profit, F5 the current line's detail
// (TConsultaVenta). The opener writes the remission's id into `id_remision` of the billing data module;
// the screen takes it and clears it. Nothing the screen shows is written back.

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

namespace remisiones_venta {
// The customer remission as a kind of the document family, registered once.
const documentos::Definicion &definicion();
void registre_documento_remision();
}  // namespace remisiones_venta

class Tfconsremision : public TConsultaVenta {
    Q_OBJECT

public:
    explicit Tfconsremision(QWidget *parent = nullptr);
    ~Tfconsremision() override;

    QLineEdit *EdNit = nullptr;
    QLineEdit *EdSucursal = nullptr;
    QLineEdit *EdVendedor = nullptr;
    QLineEdit *EdPuntoVenta = nullptr;
    QLineEdit *EdFactura = nullptr;
    QLineEdit *EdPedido = nullptr;
    QLineEdit *EdCotizacion = nullptr;
    QLineEdit *EdDespacho = nullptr;      // "Despachar a"
    QLineEdit *EdTransportador = nullptr;
    QCheckBox *ChImpuestos = nullptr;     // "Imptos incluídos"
    QLineEdit *EdBarras = nullptr;        // "Ref:": the current line's bar code or reference

    QLabel *LbSubtotal = nullptr, *LbIva = nullptr, *LbTotal = nullptr;
    QLabel *LbDetReferencia = nullptr, *LbDetObs = nullptr, *LbDetLote = nullptr;

    db::Decimal subtotal() const { return subtotal_; }

protected:
    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    QString texto_pie() const override;
    bool tecla_propia(int key) override;
    void doble_clic_linea(const QString &columna) override;

private:
    void cree_encabezado();
    void cree_totales();
    void linea_actual();
    // The stock popup of the current line's item (F8, with the line's warehouse) and the item search (F9).
    void existencias_linea(bool con_bodega);
    void busque_item();

    bool mostrar_moneda_ = false, bodega_item_ = false, cajas_ = false, factor_ = false, lote_ = false, descuento_item_ = false,
         ocultar_consumo_ = false;
    db::Decimal subtotal_;
};
