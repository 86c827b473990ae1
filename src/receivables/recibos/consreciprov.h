#pragma once

// Tfconsreciprov ("Consulta Recibos provisionales"): one provisional receipt (type 65), the customer's
// payment a collector took, read only (TConsultaCaja, CAJA 31): its cash box and collector (named only
// when they are the user's branch's or every branch's, for a user of a branch), prefix, number, date,
// concept and who paid it, how it was paid ("Forma de pago"), its figures (total received, discount,
// withholdings), who registered it and, annulled, why. "Ver pago" shows the collector and the documents
// it paid (a customer's only). F2 prints it (Tfimprreciprov, through
// Tfdmcja::id_recibo_provisional_impresion) and then closes the screen; it has no posting and no notes.
// A receipt that is not there is told ("No se encontró el recibo provisional solicitado.") and the
// screen stays, empty (F2 then does nothing). The opener writes the receipt's id into
// Tfdmcja::id_recibo_provisional; the screen takes it and clears it.

#include "receivables/recibos/consultacaja.h"

class QWidget;

namespace documentos {
struct Definicion;
}

namespace recibos_provisionales {
constexpr int kTipo = 65;
// The provisional receipt as a kind of the document family, registered once.
const documentos::Definicion &definicion();
}  // namespace recibos_provisionales

class Tfconsreciprov : public TConsultaCaja {
    Q_OBJECT

public:
    explicit Tfconsreciprov(QWidget *parent = nullptr);
    ~Tfconsreciprov() override;

protected:
    void configure_campos() override;
    void configure_rejilla() override;
    bool tecla_propia(int key) override;
};
