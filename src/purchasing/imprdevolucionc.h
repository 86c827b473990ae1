#pragma once

// Tfimprdevolucionc ("Imprimir devolución"): prints one purchase return (type 24) on the layout its
// user designed for the return's prefix, with the lines of the voucher that posted it. The return's
// consultation opens it with F2, after writing the return id into
// Tfdmcmp::id_devolucion_compra_impresion (taken and cleared here). It reads IMPR_DEVOLPROV (id) and
// IMPR_CONTABILIZACION (24, id); the purchase vocabulary is TImpresionCompra's.

#include "purchasing/impresioncompra.h"

class QWidget;

class Tfimprdevolucionc : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprdevolucionc(QWidget *parent = nullptr);
};
