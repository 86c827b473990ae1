#pragma once

// Tfimprtrasferen ("Imprimir trasferencia"): prints one transfer between warehouses (document type 13)
// on the user's layout of type 13 and the transfer's prefix. The opener writes the transfer's TRAN_ID
// as text into the transfer's found-id slot (fdmInv->id_traslado) and shows the screen modally:
//
//     traslados::definicion().ranura() = QString::number(id);
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprtrasferen"), this);
//     static_cast<QDialog *>(w)->exec();   // closes itself after one print run (or Esc)
//
// It draws as the exit's print does (header pass, the transfer's lines, totals pass, the annulled
// stamp on every page; the layout's printer is an installed printer's name), with the transfer's own
// rows and keywords: both warehouses, the values at last cost beside the values at cost, the third
// party's NIT. It prints no posting lines and has no general layout (F10 does nothing).
// docs/impresion_inventario.md lists the keywords.

#include "platform/db/decimal.h"
#include "stock/imprinventario.h"

#include <QWidget>

class Tfimprtrasferen : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprtrasferen(QWidget *parent = nullptr);

    // Of the current row: the document's total less its VAT, at cost and at last cost.
    db::Decimal Subtotal() const;
    db::Decimal SubtotalU() const;
    // Over every row of the transfer (not the page's): the lines' price times their quantity.
    db::Decimal SumPrecio() const { return SumPrecio_; }

private:
    void vocabulario();

    db::Decimal SumPrecio_{0};
};
