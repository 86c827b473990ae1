#pragma once

// Tfconsremiprov ("Consulta de remisión proveedor"): one supplier remission (type 22: goods a supplier
// delivered with its delivery note) the purchasing module registered, read whole and read only: header,
// lines, totals, who registered it and, annulled, why (TConsultaCompra). F11 posts it to both books
// through Tfdmcmp::contabilice_remiprov when no voucher refers to it yet, or opens its voucher; F2 prints
// it (Tfimprremisionc) and closes the consultation; F12 its notes; Shift+F6 the line item's data; F5
// the line panel; "Replicar Inv." copies it as a stock entry into the stock company. The opener writes
// the remission's id into the slot of type 22 (`id_remision` of the billing data module); the screen
// takes it and clears it.

#include "purchasing/consultacompra.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace remisiones_proveedor {
// The supplier remission as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace remisiones_proveedor

class Tfconsremiprov : public TConsultaCompra {
    Q_OBJECT

public:
    explicit Tfconsremiprov(QWidget *parent = nullptr);
    ~Tfconsremiprov() override;

    QLineEdit *EdCotizacion = nullptr, *EdOrden = nullptr, *EdNumProv = nullptr, *EdFactura = nullptr;
    QCheckBox *ChAprobada = nullptr, *ChActualizaCostos = nullptr;
    QLabel *LbDetBodega = nullptr, *LbDetObs = nullptr, *LbDetLote = nullptr;

protected:
    void configure_campos() override;
    void configure_rejilla() override;
    void muestre_encabezado_propio() override;
};
