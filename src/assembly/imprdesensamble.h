#pragma once

// Tfimprdesensamble ("Imprimir desensamble"): prints one disassembly (document type 16) on the user's
// layout of type 16 and the disassembly's prefix: the product taken apart with its quantity, lot and
// warehouse, one row per component obtained, and the lines of the voucher that posted it. The opener
// writes the disassembly's DESE_ID as text into fdmInv->id_desensamble and shows the screen modally
// (the disassembly's save, its consultation's "F2: Imprimir", the layout editor's preview of type 16).
// It draws as the assembly's print does, with the disassembly's rows (IMPR_DESENSAMBLE) and keywords:
// "TOTAL" is the disassembly's total; the assembly's own keywords ("TOTAL ENSAMBLE", "OPERARIO",
// "MAQUINA", the remnant's, "PESO TOTAL", "PESO ITEM") and the account's and party's names of the
// voucher lines print nothing. docs/desensambles.md lists the keywords.

#include "assembly/imprensamble.h"

#include <QWidget>

// The assembly's print with the disassembly's document type, texts, rows and keywords (Totitcon,
// SumConsumo and observaciones as there).
class Tfimprdesensamble : public Tfimprensamble {
    Q_OBJECT

public:
    explicit Tfimprdesensamble(QWidget *parent = nullptr);
};
