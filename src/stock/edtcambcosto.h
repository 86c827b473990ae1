#pragma once

// Tfedtcambcosto ("Cambio de costo (Valor Neto Realizable)", consultation): one stored cost change,
// read only, with who registered it and, when it is annulled, why. F2 prints it again
// (Tfimprcambcosto); F11 posts it when no voucher refers to it yet, with the interface chosen for its
// prefix, or opens its voucher in the voucher editor (CONTABILIDAD 31); Esc closes. Opened with the
// change's id in `id_cambio_costo` of the inventory data module; the user needs INVENTARIO 45.

#include "stock/cambcosto.h"

class QWidget;

class Tfedtcambcosto : public Tfcambcosto {
    Q_OBJECT

public:
    explicit Tfedtcambcosto(QWidget *parent = nullptr);
    ~Tfedtcambcosto() override;
};
