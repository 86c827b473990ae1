#pragma once

// Tfimprajuste ("Imprimir ajuste de saldos"): prints one stock adjustment or physical count (document
// type 14) on the user's layout of type 14 and the adjustment's prefix: each line's book stock before,
// the count and the difference, with their cost, and the lines of the voucher that posted it. The
// opener writes the adjustment's AJUS_ID as text into the adjustment's found-id slot
// (fdmInv->id_ajuste, through ajustes::definicion().ranura()) and shows the screen modally:
//
//     ajustes::definicion().ranura() = QString::number(id);
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprajuste"), this);
//     static_cast<QDialog *>(w)->exec();   // closes itself after one print run (or Esc)
//
// It draws as the entry's print does (header pass, the lines, the posting lines, totals pass, the
// annulled stamp on every page; the layout's printer is a logical name), with the adjustment's own rows
// and keywords. It has no general layout (F10 does nothing), its observations print as one line and its
// posting lines carry no names of accounts or third parties. docs/impresion_inventario.md lists the
// keywords.

#include "platform/db/decimal.h"
#include "stock/imprinventario.h"

#include <QVariant>
#include <QWidget>

class Tfimprajuste : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprajuste(QWidget *parent = nullptr);

    // Over every row of the adjustment (not the page's): the sum of the lines' TOTAL.
    db::Decimal SumTotal() const { return SumTotal_; }
    // The observations as one line: their line breaks become blanks.
    QVariant observaciones() const;

private:
    void vocabulario();

    db::Decimal SumTotal_{0};
};
