#pragma once

// Tfedtensambles ("Ensamble de productos"): the assembly screen reading one stored assembly, read only:
// its product, quantity, lot, weight, operator, machine, shift and remnant, its components with their
// costs, who registered it and, when it is annulled, why and by whom. From it the assembly is printed
// again (F2, Tfimprensamble), posted to the books when no voucher refers to it yet or its voucher
// opened in the voucher editor ("F11:Contabilidad"); an annulled assembly is not posted. The opener
// leaves the assembly's id in `id_ensamble` of the inventory data module; the screen takes it and
// clears it (docs/busqueda_ensambles.md).

#include "assembly/ensamble.h"

class Tfedtensambles : public Tfensambles {
    Q_OBJECT

public:
    explicit Tfedtensambles(QWidget *parent = nullptr);
    ~Tfedtensambles() override;
};
