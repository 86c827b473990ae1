#pragma once

// Tfimprrecicaja ("Imprimir recibo de caja"): prints one cash receipt (type 61) on the layout its user
// designed for the receipt's prefix (F10: the general layout "0000"), or sends it to the customer as a
// PDF (F12). The receipt's consultation opens it with F2, after writing the receipt id into
// Tfdmcja::id_recibo_impresion (taken and cleared here). It reads IMPR_RECICAJA (id), IMPR_FORMAPAGO
// (61, id), IMPR_CRUCES (61, id) and IMPR_CONTABILIZACION (61, id); the keywords and blocks are
// TImpresionCaja's (docs/impresion_caja.md).

#include "receivables/dmcja.h"
#include "receivables/impresioncaja.h"

class QWidget;

class Tfimprrecicaja : public TImpresionCaja {
    Q_OBJECT

public:
    explicit Tfimprrecicaja(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCaja kDocumento{61, "Imprimir recibo de caja", &Tfdmcja::id_recibo_impresion, "IMPR_RECICAJA",
                                              "RECIBOS_CAJA", "RECA_ID", "RECA_ANULADO", "Recibo de caja No. ", true};
};
