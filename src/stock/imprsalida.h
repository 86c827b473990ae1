#pragma once

// Tfimprsalida ("Imprimir salida"): prints one stock exit (document type 12) on the user's layout of
// type 12 and the exit's prefix, or on the general layout "0000" with F10. The opener writes the exit's
// SALI_ID as text into fdmInv->id_salida and shows the screen modally:
//
//     fdmInv->id_salida = QString::number(id);
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprsalida"), this);
//     static_cast<QDialog *>(w)->exec();   // closes itself after one print run (or Esc)
//
// It draws as the entry's print does (header pass, the exit's lines, the lines of the voucher that
// posted it, totals pass, the annulled stamp on every page) with the exit's own rows and keywords, and
// the layout's printer (FORM_IMPRE) is an installed printer's name that holds whatever the print
// options chose. docs/impresion_inventario.md lists the keywords.

#include "stock/imprinventario.h"

class Tfimprsalida : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprsalida(QWidget *parent = nullptr);

    // Worked out over every row of the exit (not the page's), besides the family's sums: the lines'
    // totals at the last cost, at the price and the VAT on the price.
    db::Decimal SumTotult() const { return SumTotult_; }
    db::Decimal SumPrecio() const { return SumPrecio_; }
    db::Decimal SumIvaPre() const { return SumIvaPre_; }

private:
    void vocabulario();

    db::Decimal SumTotult_{0};
    db::Decimal SumPrecio_{0};
    db::Decimal SumIvaPre_{0};
};
