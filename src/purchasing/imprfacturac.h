#pragma once

// Tfimprfacturac ("Impresión de facturas"): prints one purchase invoice (type 21) on the layout its
// user designed for the invoice's prefix, with the lines of the voucher that posted it, and on request
// hands the invoice's items to the item label print. The invoice's consultation opens it with F2,
// after writing the invoice id into Tfdmcmp::id_factura_compra_impresion (taken and cleared here).
// It reads IMPR_FACTCOMP (id) and IMPR_CONTABILIZACION (21, id); the purchase vocabulary is
// TImpresionCompra's.
//
// F2 or Enter: the print (or "No se encontró el formato de impresión."), then, with "Imprimir rótulos
// de artículos" ticked, the label print Tfimprarticulo in document mode with the invoice's item codes
// in line order (an item on two lines twice) and its id; then the screen closes.

#include "purchasing/impresioncompra.h"

#include <QStringList>

class QCheckBox;
class QWidget;

class Tfimprfacturac : public TImpresionCompra {
    Q_OBJECT

public:
    explicit Tfimprfacturac(QWidget *parent = nullptr);

    QCheckBox *cklabel = nullptr;   // "Imprimir rótulos de artículos"

    void imprima(bool general) override;

    // The item codes the label print receives: each print row's ARTICULO, in order.
    QStringList articulos_rotulos() const;

private:
    void entregue_rotulos();
};
