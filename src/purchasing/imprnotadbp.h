#pragma once

// Tfimprnotadbp ("Imprimir Cargos a Cuenta"): prints one supplier debit note ("cargo en cuenta", type 51) on the layout its user designed for the note's
// prefix, with the lines of the voucher that posted it. The note's consultation opens it with F2, after
// writing the note id into Tfdmcxp::id_nota_debito_proveedor (taken and cleared here). It reads
// IMPR_NOTADBPR (id) and IMPR_CONTABILIZACION (51, id).
// The keywords are TImpresionCompra's of the supplier account's documents (docs/impresion_cxpagar.md).

#include "purchasing/impresioncompra.h"

class QWidget;

class Tfimprnotadbp : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprnotadbp(QWidget *parent = nullptr);
};
