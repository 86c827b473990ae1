#include "purchasing/impraplicacionp.h"

#include "purchasing/dmcxp.h"

#include <QSize>
#include <QString>

Tfimpraplicacionp::Tfimpraplicacionp(QWidget *parent)
    : TImpresionCompra(53, Aplicacion, QStringLiteral("Imprimir Aplicación"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar la aplicación"), parent,
                       QSize(358, 140))
{
    setObjectName(QStringLiteral("Tfimpraplicacionp"));
    QString ninguno;
    lea_documento(fdmcxp ? fdmcxp->id_aplicacion_proveedor : ninguno, "IMPR_APLIPROV", "APLICACION_PROVEDOR", "APPR_ID", "APPR_ANULADO", true,
                  QStringLiteral("Aplicación de crédito No. "));
    ponga_titulos_cxpagar(QStringLiteral("Aplicación Proveedor No. "), QStringLiteral("Output Options"), QStringLiteral("Report Preview"));
    finishCreation();
}
