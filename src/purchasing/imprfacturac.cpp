#include "purchasing/imprfacturac.h"

#include "items/dmart.h"
#include "purchasing/dmcmp.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QVBoxLayout>

Tfimprfacturac::Tfimprfacturac(QWidget *parent)
    : TImpresionCompra(21, Factura, QStringLiteral("Impresión de facturas"),
                       QStringLiteral("Prepare la impresora y presione Imprimir para generar la factura"), parent)
{
    setObjectName(QStringLiteral("Tfimprfacturac"));
    cklabel = new QCheckBox(QStringLiteral("Imprimir rótulos de artículos"), this);
    cklabel->setObjectName(QStringLiteral("cklabel"));
    cklabel->setFocusPolicy(Qt::NoFocus);
    if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
        capa->insertWidget(1, cklabel);
    QString ninguno;
    lea_documento(fdmcmp ? fdmcmp->id_factura_compra_impresion : ninguno, "IMPR_FACTCOMP", "FACTURAS_COMPRA", "FACO_ID",
                  "FACO_ANULADO", true, QStringLiteral("Factura de compra No. "));
    finishCreation();
}

QStringList Tfimprfacturac::articulos_rotulos() const
{
    QStringList codigos;
    for (const TImpresorFormato::Fila &f : impresor->filas()) {
        const QString codigo = f.value(QStringLiteral("ARTICULO")).toString().trimmed();
        if (!codigo.isEmpty())
            codigos << codigo;
    }
    return codigos;
}

void Tfimprfacturac::imprima(bool general)
{
    ponga_impreso(impresor->imprima(general));
    // The labels whether or not the invoice had a layout.
    if (cklabel->isChecked())
        entregue_rotulos();
    accept();
}

void Tfimprfacturac::entregue_rotulos()
{
    if (!fdmArt || !RegistroPantallas::instancia().existe(QStringLiteral("Tfimprarticulo")))
        return;
    // The label print takes the codes in memory and lists them in its own transaction, where no other
    // user's list can reach them; the invoice's id goes with them.
    fdmArt->articulos_rotulos = articulos_rotulos();
    fdmArt->documento_rotulos = id_documento.isEmpty() ? QStringLiteral("0") : id_documento;
    fdmArt->lista_rotulos.clear();
    fdmArt->rotulos_por_documento = true;
    abra_pantalla(QStringLiteral("Tfimprarticulo"), true);
}
