#pragma once

// Tfconsdevolcomp ("Consulta devolución en compra"): one purchase return (type 24: goods sent back to a
// supplier, against a purchase invoice or a supplier remission) the purchasing module registered, read
// whole and read only: header with the supplier's number of the invoice returned against ("N.Prov:"),
// lines, totals with the withholdings and the net amount, who registered it and, annulled, why
// (TConsultaCompra). F11 posts it to both books through Tfdmcmp::contabilice_devolucionc when no voucher
// refers to it yet, or opens its voucher; F2 prints it (Tfimprdevolucionc); F12 its notes; Shift+F6 the
// line item's data; F5 the line panel; "Replicar Inv." copies it as a stock exit into the stock company,
// valued at the items' average cost. The opener writes the return's id into the slot of type 24
// (`id_devolucion` of the billing data module); the screen takes it and clears it.

#include "purchasing/consultacompra.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace devoluciones_compra {
// The purchase return as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace devoluciones_compra

class Tfconsdevolcomp : public TConsultaCompra {
    Q_OBJECT

public:
    explicit Tfconsdevolcomp(QWidget *parent = nullptr);
    ~Tfconsdevolcomp() override;

    QLineEdit *EdFactura = nullptr;   // "Factura:"
    QLineEdit *EdNumProv = nullptr;   // "N.Prov:" the supplier's number of that invoice
    QLabel *LbDetBodega = nullptr, *LbDetObs = nullptr, *LbDetLote = nullptr;

protected:
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
    bool bodega_en_lineas() const override;
};
