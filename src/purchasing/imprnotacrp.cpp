#include "purchasing/imprnotacrp.h"

#include "purchasing/dmcxp.h"

#include <QSize>
#include <QString>

Tfimprnotacrp::Tfimprnotacrp(QWidget *parent)
    : TImpresionCompra(52, NotaCredito, QStringLiteral("Imprimir descuento Cuenta"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar el descuento en cuenta"), parent,
                       QSize(395, 140))
{
    setObjectName(QStringLiteral("Tfimprnotacrp"));
    QString ninguno;
    lea_documento(fdmcxp ? fdmcxp->id_nota_credito_proveedor : ninguno, "IMPR_NOTACRPR", "NOTAS_CREDITO_PROVEEDOR", "NCPR_ID", "NCPR_ANULADO", true,
                  QStringLiteral("Descuento acreedor No. "));
    ponga_titulos_cxpagar(QStringLiteral("Abono a Cuenta No. "), QStringLiteral("Output Options"), QStringLiteral("Report Preview"));
    finishCreation();
}
