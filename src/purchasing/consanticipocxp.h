#pragma once

// Tfconsanticipocxp ("Consulta Anticipos"): one advance paid to a supplier (type 55, normally through a
// disbursement) the payables module registered, read only (TConsultaCxp): its supplier, its amounts with
// "Total" and "Neto:" (no CREE withholding on advances, whatever the date), the discount, who registered
// it and, annulled, why. Only a holder of option 51 of "C. X PAGAR" opens it. F2 prints it
// (Tfimpranticipoprv) and reads it again; it is not posted from here. The opener writes the advance's id
// into `id_anticipo_proveedor` of Tfdmcxp; the screen takes it and clears it.

#include "purchasing/consultacxp.h"

class QWidget;

namespace documentos {
struct Definicion;
}

namespace anticipos_proveedor {
// The supplier advance as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace anticipos_proveedor

class Tfconsanticipocxp : public TConsultaCxp {
    Q_OBJECT

public:
    explicit Tfconsanticipocxp(QWidget *parent = nullptr);
    ~Tfconsanticipocxp() override;
};
