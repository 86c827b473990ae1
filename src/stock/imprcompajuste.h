#pragma once

// Tfimprcompajuste ("Imprimir comparativo ajuste de saldos"): prints, for one day, warehouse and stand or
// zone, the items whose first and second count differ, side by side, on the user's layout of type 1400
// (a layout type of its own, not a document type) and the prefix of the first count. The search of
// adjustments hands the count over in TfdmInv (fecha_conteo, bodega_conteo, stand_conteo; the screen
// takes and clears them) and shows the screen modally:
//
//     fdmInv->fecha_conteo = fecha;
//     fdmInv->bodega_conteo = bodega;
//     fdmInv->stand_conteo = stand;
//     QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfimprcompajuste"), this);
//     static_cast<QDialog *>(w)->exec();   // closes itself after one print run (or Esc)
//
// The rows are IMPR_DIFERENCIAS_CONTEO's. F2 and Enter print, Esc closes, F10 does nothing. Rows beyond
// the layout's FORM_NROITEMS go on new pages (header again) only when its FORM_PAGINAS is "S"; otherwise
// the first page is all that prints. docs/impresion_inventario.md lists the keywords.

#include "stock/imprinventario.h"

#include <QDate>
#include <QString>
#include <QWidget>

class Tfimprcompajuste : public TImpresionInventario {
    Q_OBJECT

public:
    explicit Tfimprcompajuste(QWidget *parent = nullptr);

    // The count compared, as handed over.
    QDate fecha;
    QString bodega;
    QString stand;

private:
    void vocabulario();
};
