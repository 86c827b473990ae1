#pragma once

// Tfimprnotadbp ("Imprimir Cargos a Cuenta"): prints one supplier debit note ("cargo en cuenta", type 51)
// on the layout its user designed for the note's prefix, with the lines of the voucher that posted it. The
// note's consultation opens it with F2, after writing the note id into Tfdmcxp::id_nota_debito_proveedor
// (taken and cleared here). It reads IMPR_NOTADBPR (id) and IMPR_CONTABILIZACION (51, id). The keywords are
// TImpresionCompra's of the supplier account's documents (docs/impresion_cxpagar.md).

#include "purchasing/dmcxp.h"
#include "purchasing/impresioncompra.h"

#include <QSize>

class QWidget;

class Tfimprnotadbp : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprnotadbp(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCxpagar kDocumento{
        51, NotaDebito, "Imprimir Cargos a Cuenta", "el cargo en cuenta", QSize(375, 140),
        &Tfdmcxp::id_nota_debito_proveedor, "IMPR_NOTADBPR", "NOTAS_DEBITO_PROVEEDOR", "NDPR_ID", "NDPR_ANULADO", true,
        "Cargo acreedor No. ", "Cargos en Cuenta No. ", "Opciones", "Vista preliminar"};
};
