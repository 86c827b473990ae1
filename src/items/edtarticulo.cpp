/*
 * Puts the item chosen in `articulo_seleccionado` straight into edit and keeps it there: the
 * constructor and cancele() both end in edite(), which stamps the running user before the fields
 * are shown.
 */
#include "items/edtarticulo.h"

#include "shell/dm.h"
#include "shell/entrega.h"

#include <QLineEdit>

Tfedtarticulo::Tfedtarticulo(QWidget *parent)
    : FichaArticulo(QStringLiteral("Tfedtarticulo"), QStringLiteral("Modificar artículo"), parent)
{
    TArticulo->setParam(QStringLiteral("COD"), fdm ? ::tome(fdm->articulo_seleccionado) : QString());
    TArticulo->open();
    edite();
    EdCodigo->setFocus();
    finishCreation();
}

Tfedtarticulo::~Tfedtarticulo() = default;

void Tfedtarticulo::edite()
{
    if (TArticulo->isActive() && !TArticulo->isEmpty() && TArticulo->edit())
        TArticulo->setValue(QStringLiteral("ARTI_USUARIO"), fdm ? fdm->usuario_actual : QString());
    muestre();
}

void Tfedtarticulo::cancele()
{
    // The open edit is dropped before the pending updates.
    TArticulo->cancel();
    TArticulo->cancelUpdates();
    edite();
    EdCodigo->setFocus();
}
