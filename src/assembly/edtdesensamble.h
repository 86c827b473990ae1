#pragma once

// Tfedtdesensamble ("Desensamble de productos"): the disassembly screen reading one stored disassembly,
// read only: its product, quantity, unit and lot, the components obtained with their warehouses, lots,
// costs and totals, who registered it and, when it is annulled, why and by whom. From it the
// disassembly is printed again (F2, Tfimprdesensamble), posted to the books when no voucher refers to it
// yet or its voucher opened in the voucher editor ("F11:Contabilidad"); an annulled disassembly is not
// posted. The opener leaves the id in `id_desensamble` of the inventory data module; the screen takes
// it and clears it (docs/busqueda_ensambles.md).

#include "assembly/desensamble.h"

class Tfedtdesensamble : public Tfdesensambles {
    Q_OBJECT

public:
    explicit Tfedtdesensamble(QWidget *parent = nullptr);
    ~Tfedtdesensamble() override;
};
