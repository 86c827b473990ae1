#pragma once

// Tfedtentrada ("Consulta de Entradas de mercancía"): the entry screen reading one stored entry, read
// only, with who registered it and, when it is annulled, why and by whom. From it the entry is printed
// again (F2), posted to the books when no voucher refers to it yet or its voucher opened in the
// voucher editor (F11), and copied by hand into the stock company ("Replicar Inv."). The opener leaves
// the entry's id in `id_entrada` of the inventory data module; the screen takes it and clears it.

#include "stock/entrada.h"

class Tfedtentrada : public Tfentrada {
    Q_OBJECT

public:
    explicit Tfedtentrada(QWidget *parent = nullptr);
    ~Tfedtentrada() override;
};
