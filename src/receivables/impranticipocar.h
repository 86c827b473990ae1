#pragma once

// Tfimprimeanticiposcar ("Imprimir Anticipo Proveedor", as the screen has always been captioned): prints
// one customer advance (type 45) on the layout its user designed for the advance's prefix, in one pass on
// one page (every item and drawing, whatever its totals mark), on the current printer and its paper. The
// advance's consultation opens it with F2, after writing the id into Tfdmcar::id_anticipo_cliente (taken
// and cleared here). It reads IMPR_ANTICLIE (id). The keywords are TImpresionCartera's
// (docs/impresion_cartera.md).

#include "receivables/dmcar.h"
#include "receivables/impresioncartera.h"

#include <QSize>

class QWidget;

class Tfimprimeanticiposcar : public TImpresionCartera {
    Q_OBJECT

public:
    explicit Tfimprimeanticiposcar(QWidget *parent = nullptr);

private:
    static constexpr DocumentoCartera kDocumento{
        45, Anticipo, "Imprimir Anticipo Proveedor", "el anticipo", QSize(357, 176), &Tfdmcar::id_anticipo_cliente,
        "IMPR_ANTICLIE", "ANTICIPOS_CLIENTE", "ANCL_ID", "ANCL_ANULADO", nullptr, "Anticipo Cliente No. ",
        "Anticipo Cliente No. ", nullptr, nullptr, nullptr};
};
