#pragma once

// Tfimpranticipoprv ("Imprimir Anticipo Proveedor"): prints one supplier advance (type 55) on the layout
// its user designed for the advance's prefix; an advance prints no posting lines. The advance's
// consultation opens it with F2, after writing the advance id into Tfdmcxp::id_anticipo_proveedor (taken
// and cleared here). It reads IMPR_ANTIPROV (id). The keywords are TImpresionCompra's of the supplier
// account's documents (docs/impresion_cxpagar.md).

#include "purchasing/dmcxp.h"
#include "purchasing/impresioncompra.h"

#include <QSize>

class QWidget;

class Tfimpranticipoprv : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimpranticipoprv(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCxpagar kDocumento{
        55, Anticipo, "Imprimir Anticipo Proveedor", "el anticipo", QSize(336, 140),
        &Tfdmcxp::id_anticipo_proveedor, "IMPR_ANTIPROV", "ANTICIPOS_PROVEEDOR", "ANPR_ID", "ANPR_ANULADO", false,
        "Anticipo proveedor No. ", "Anticipo Proveedor No. ", "Output Options", "Report Preview"};
};
