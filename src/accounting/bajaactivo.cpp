/*
 * Shows one asset for disposal and saves that disposal. The constructor takes the asset's code
 * from fdmcnt once, looks up its description and leaves the header boxes and buttons to the base
 * class. grabe() then adds the asset to the header the base class reads from those boxes, and
 * closes the screen when the save succeeds.
 */
#include "accounting/bajaactivo.h"

#include "accounting/dmcnt.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tfbajaactivo::Tfbajaactivo(QWidget *parent) : TEncabezadoDepreciacion(parent)
{
    setObjectName(QStringLiteral("Tfbajaactivo"));
    setWindowTitle(QStringLiteral("Baja de activo"));
    if (fdmcnt)
        activo_ = tome_texto(fdmcnt->activo_seleccionado);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *fila = new QHBoxLayout;
    EdActivo = new QLineEdit(activo_, this);
    EdActivo->setObjectName(QStringLiteral("EdActivo"));
    EdDescripcion = new QLineEdit(this);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    for (QLineEdit *e : {EdActivo, EdDescripcion}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    EdActivo->setMaximumWidth(120);
    if (fdmcnt && !activo_.isEmpty()) {
        QString descripcion;
        fdmcnt->desc_activo(activo_, descripcion);
        EdDescripcion->setText(descripcion);
    }
    auto *etiqueta = new QLabel(QStringLiteral("Activo:"), this);
    fila->addWidget(etiqueta);
    fila->addWidget(EdActivo);
    fila->addWidget(EdDescripcion, 1);
    raiz->addLayout(fila);
    cree_encabezado(raiz, 8);
    cree_botones(raiz);
    setFixedSize(Ancho, Alto);
    finishCreation();
}

Tfbajaactivo::~Tfbajaactivo() = default;

// Each check ends the save before guarde() is reached, so the screen stays open with what was
// typed. The class and the asset are set after encabezado() has filled the header, so nothing it
// writes can replace them.
void Tfbajaactivo::grabe()
{
    if (activo_.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el activo que se da de baja."));
        return;
    }
    if (!puede_grabar())
        return;
    depreciacion::Encabezado e;
    if (!encabezado(e))
        return;
    e.clase = QLatin1Char('B');
    e.activo = activo_;
    if (guarde(e, {}))
        close();
}
