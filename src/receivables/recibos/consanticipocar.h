#pragma once

// Tfconsanticipocar ("Consulta Anticipos"): one advance a customer paid (type 45), registered by the
// receivables or cash module, on its own or with a cash receipt, and read only here (TConsultaCxp over
// the customer's documents): its customer, collector and seller (named only when they are of the user's
// branch or of every branch, for a user of a branch), the customer's branch, concept and remarks, its
// amounts with "Total" (base + VAT) and "Neto:" (less the withholdings), who registered it and,
// annulled, why. Only a holder of option 51 of "CARTERA" opens it, and only while a prefix of type 45
// exists. F2 prints it (Tfimprimeanticiposcar); it is not posted from here. The opener writes the
// advance's id into `id_anticipo_cliente` of Tfdmcar; an id that names none says "No se encuentra la
// Aplicación solicitada " and closes.

#include "receivables/recibos/consultacartera.h"

class QLineEdit;
class QWidget;

namespace documentos {
struct Definicion;
}

namespace anticipos_cliente {
const documentos::Definicion &definicion();
}  // namespace anticipos_cliente

class Tfconsanticipocar : public TConsultaCxp {
    Q_OBJECT

public:
    explicit Tfconsanticipocar(QWidget *parent = nullptr);
    ~Tfconsanticipocar() override;

    QLineEdit *EdCobrador = nullptr, *EdVendedor = nullptr;   // "Cobrador:", "Vendedor:"
    QLineEdit *EdSucursal = nullptr, *EdNomSucursal = nullptr; // "Sucursal:" code and name

protected:
    void muestre_encabezado_propio() override;
};
