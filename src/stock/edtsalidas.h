#pragma once

// Tfedtsalidas ("Consulta de Salidas de mercancía"): the exit screen reading one stored exit, read
// only, with who registered it and, when it is annulled, why and by whom. Its lines show the values
// stored with the exit (the cost of the date it left at), the ones its ledger rows, its voucher, its
// print and its copy carry. From it the exit is printed again (F2), posted to the books when no
// voucher refers to it yet or its voucher opened in the voucher editor (F11), and copied by hand into
// the stock company ("Replicar Inv."). The opener leaves the exit's id in `id_salida` of the inventory
// data module; the screen takes it and clears it.

#include "stock/salida.h"

class Tfedtsalidas : public TFSalidas {
    Q_OBJECT

public:
    explicit Tfedtsalidas(QWidget *parent = nullptr);
    ~Tfedtsalidas() override;
};
