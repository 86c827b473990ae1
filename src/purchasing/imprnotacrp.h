#pragma once

// Tfimprnotacrp ("Imprimir descuento Cuenta"): prints one supplier credit note ("descuento en cuenta", type
// 52) on the layout its user designed for the note's prefix, with the lines of the voucher that posted it.
// The note's consultation opens it with F2, after writing the note id into
// Tfdmcxp::id_nota_credito_proveedor (taken and cleared here). It reads IMPR_NOTACRPR (id) and
// IMPR_CONTABILIZACION (52, id). The keywords are TImpresionCompra's of the supplier account's documents
// (docs/impresion_cxpagar.md).

#include "purchasing/dmcxp.h"
#include "purchasing/impresioncompra.h"

#include <QSize>

class QWidget;

class Tfimprnotacrp : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprnotacrp(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCxpagar kDocumento{
        52, NotaCredito, "Imprimir descuento Cuenta", "el descuento en cuenta", QSize(395, 140),
        &Tfdmcxp::id_nota_credito_proveedor, "IMPR_NOTACRPR", "NOTAS_CREDITO_PROVEEDOR", "NCPR_ID", "NCPR_ANULADO", true,
        "Descuento acreedor No. ", "Abono a Cuenta No. ", "Output Options", "Report Preview"};
};
