#pragma once

// Tfnotascredito2 ("Consulta Descuentos en Cuenta"): one supplier credit note (type 52: a discount on the
// supplier's account, which lowers what is owed to it) the payables module registered, read only
// (TConsultaNotaProveedor): its supplier, the purchase invoice whose cost it adjusts ("Aplicar al costo
// de factura:"), its amounts with "Total:" and "Neto:", the VAT bases (F5), who registered it and,
// annulled, why. F2 prints it (Tfimprnotacrp) and reads it again; F11 posts it to both books through
// Tfdmcxp::contabilice_notacr when no voucher refers to it yet, or opens its voucher. The opener writes
// the note's id into `id_nota_credito_proveedor` of Tfdmcxp; the screen takes it and clears it.

#include "purchasing/consultacxp.h"

class QWidget;

namespace documentos {
struct Definicion;
}

namespace notas_credito_proveedor {
// The supplier credit note as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace notas_credito_proveedor

class Tfnotascredito2 : public TConsultaNotaProveedor {
    Q_OBJECT

public:
    explicit Tfnotascredito2(QWidget *parent = nullptr);
    ~Tfnotascredito2() override;
};
