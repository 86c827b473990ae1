#include "purchasing/impranticipoprv.h"

#include "purchasing/dmcxp.h"

#include <QSize>
#include <QString>

Tfimpranticipoprv::Tfimpranticipoprv(QWidget *parent)
    : TImpresionCompra(55, Anticipo, QStringLiteral("Imprimir Anticipo Proveedor"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar el anticipo"), parent,
                       QSize(336, 140))
{
    setObjectName(QStringLiteral("Tfimpranticipoprv"));
    QString ninguno;
    lea_documento(fdmcxp ? fdmcxp->id_anticipo_proveedor : ninguno, "IMPR_ANTIPROV", "ANTICIPOS_PROVEEDOR", "ANPR_ID", "ANPR_ANULADO", false,
                  QStringLiteral("Anticipo proveedor No. "));
    ponga_titulos_cxpagar(QStringLiteral("Anticipo Proveedor No. "), QStringLiteral("Output Options"), QStringLiteral("Report Preview"));
    finishCreation();
}
