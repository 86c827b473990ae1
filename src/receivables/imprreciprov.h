#pragma once

// Tfimprreciprov ("Imprimir recibo provisional"): prints one provisional receipt (type 65) on the layout
// its user designed for its prefix: its header, the documents it paid, its payment lines (counted on the
// paid documents' counter) and its totals, moved down by the payment lines of the last page. No general
// layout, no e-mail. The provisional receipt's consultation opens it with F2, after writing the id into
// Tfdmcja::id_recibo_provisional_impresion (taken and cleared here). It reads IMPR_RECIPROV (id) and
// IMPR_FORMAPAGO (65, id); the keywords are TImpresionCaja's (docs/impresion_caja.md).

#include "receivables/dmcja.h"
#include "receivables/impresioncaja.h"

class QWidget;

class Tfimprreciprov : public TImpresionCaja {
    Q_OBJECT

public:
    explicit Tfimprreciprov(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCaja kDocumento{65,
                                              "Imprimir recibo provisional",
                                              &Tfdmcja::id_recibo_provisional_impresion,
                                              "IMPR_RECIPROV",
                                              "RECIBO_PROVISIONAL",
                                              "RCPR_ID",
                                              "RCPR_ANULADO",
                                              "Recibo provisional No. ",
                                              false};
};
