/*
 * Describes the remission to the shared purchase print screen, which does the printing.
 */
#include "purchasing/imprremisionc.h"

#include "purchasing/dmcmp.h"

Tfimprremisionc::Tfimprremisionc(QWidget *parent)
    : TImpresionCompra(22, Remision, QStringLiteral("Imprimir remisión"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar la remisión"), parent)
{
    setObjectName(QStringLiteral("Tfimprremisionc"));
    // A named string, so the conditional yields an lvalue and the slot itself reaches
    // lea_documento.
    QString ninguno;
    lea_documento(fdmcmp ? fdmcmp->id_remision_proveedor_impresion : ninguno, "IMPR_REMIPROV", "REMISION_PROVEEDOR",
                  "REPR_ID", "REPR_ANULADO", false, QStringLiteral("Remision proveedor No. "));
    finishCreation();
}
