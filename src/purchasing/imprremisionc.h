#pragma once

// Tfimprremisionc ("Imprimir remisión"): prints one supplier remission (type 22) on the layout its
// user designed for the remission's prefix. The remission's consultation opens it with F2, after
// writing the remission id into Tfdmcmp::id_remision_proveedor_impresion (taken and cleared here). It
// reads IMPR_REMIPROV (id); a remission prints no posting lines. The purchase vocabulary is
// TImpresionCompra's.

#include "purchasing/impresioncompra.h"

class QWidget;

class Tfimprremisionc : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprremisionc(QWidget *parent = nullptr);
};
