#pragma once

// Tfimprentrada ("Imprimir entrada"): prints one stock entry (document type 11) on the user's layout
// of type 11 and the entry's prefix, or on the general layout "0000" with F10. The opener writes the
// entry's ENTR_ID as text into fdmInv->id_entrada and shows the screen modally:
//
//     fdmInv->id_entrada = QString::number(id);
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada"), this);
//     static_cast<QDialog *>(w)->exec();   // closes itself after one print run (or Esc)
//
// The drawing order is the header pass, the entry's lines, the lines of the voucher that posted the
// entry, the totals pass; an annulled entry gets the annulled stamp on every page. The keywords are
// listed in docs/impresion_inventario.md.

#include "stock/imprinventario.h"

class Tfimprentrada : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprentrada(QWidget *parent = nullptr);

    // The third party's NIT with its check digit ("900888777-1"); the NIT alone when it has none.
    QString nit_tercero() const;

private:
    void vocabulario();

};
