#include "purchasing/imprnotadbp.h"

#include "purchasing/dmcxp.h"

#include <QSize>
#include <QString>

Tfimprnotadbp::Tfimprnotadbp(QWidget *parent)
    : TImpresionCompra(51, NotaDebito, QStringLiteral("Imprimir Cargos a Cuenta"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar el cargo en cuenta"), parent,
                       QSize(375, 140))
{
    setObjectName(QStringLiteral("Tfimprnotadbp"));
    QString ninguno;
    lea_documento(fdmcxp ? fdmcxp->id_nota_debito_proveedor : ninguno, "IMPR_NOTADBPR", "NOTAS_DEBITO_PROVEEDOR", "NDPR_ID", "NDPR_ANULADO", true,
                  QStringLiteral("Cargo acreedor No. "));
    ponga_titulos_cxpagar(QStringLiteral("Cargos en Cuenta No. "), QStringLiteral("Opciones"), QStringLiteral("Vista preliminar"));
    finishCreation();
}
