/*
 * Builds the purchase return's print dialog: the base constructor sets up the window and
 * vocabulary, then lea_documento loads the return.
 */
#include "purchasing/imprdevolucionc.h"

#include "purchasing/dmcmp.h"

Tfimprdevolucionc::Tfimprdevolucionc(QWidget *parent)
    : TImpresionCompra(24, Devolucion, QStringLiteral("Imprimir devolución"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar la devolución"), parent,
                       QSize(337, 140))
{
    setObjectName(QStringLiteral("Tfimprdevolucionc"));
    QString ninguno;
    // Without the data module the empty local string stands in, and no document is loaded.
    lea_documento(fdmcmp ? fdmcmp->id_devolucion_compra_impresion : ninguno, "IMPR_DEVOLPROV", "DEVOLUCIONES_COMPRAS",
                  "DVCO_ID", "DVCO_ANULADO", true, QStringLiteral("Devolucion proveedor No. "));
    finishCreation();
}
