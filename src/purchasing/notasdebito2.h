#pragma once

// Tfnotasdebito2 ("Consulta Cargos en Cuenta"): one supplier debit note (type 51: a charge to the
// supplier's account, which raises what is owed to it) the payables module registered, read only
// (TConsultaNotaProveedor): its supplier, due date, cost centre with the sub-centre's name, the document it
// applies to, the purchase invoice whose cost it adjusts, its amounts with "Total:" and "Neto:" (less the
// CREE withholding while the company did not withhold it itself), the discount, the VAT bases (F5), who
// registered it and, annulled, why. F2 prints it (Tfimprnotadbp) and reads it again; F11 posts it to both
// books through Tfdmcxp::contabilice_notadb when no voucher refers to it yet, or opens its voucher. The
// opener writes the note's id into `id_nota_debito_proveedor` of Tfdmcxp; the screen takes it and clears it.

#include "purchasing/consultacxp.h"

class QWidget;

namespace documentos {
struct Definicion;
}

namespace notas_debito_proveedor {
// The supplier debit note as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace notas_debito_proveedor

class Tfnotasdebito2 : public TConsultaNotaProveedor {
    Q_OBJECT

public:
    explicit Tfnotasdebito2(QWidget *parent = nullptr);
    ~Tfnotasdebito2() override;
};
