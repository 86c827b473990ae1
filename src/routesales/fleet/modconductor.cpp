/*
 * Loads one existing driver into the shared form and closes it again after a save. The constructor
 * looks the third party up and records the outcome in encontrado_, on which the show event and the
 * later refreshes of the lists depend.
 */
#include "routesales/fleet/modconductor.h"

#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "routesales/fleet/flota_comun.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

Tfmodconductor::Tfmodconductor(QWidget *parent)
    : FichaConductor(QStringLiteral("Tfmodconductor"), QStringLiteral("Modificar conductor"), true, parent)
{
    setFixedSize(566, 384);
    const QString nit = terceros_comun::tome_nit_consulta().trimmed();
    cargue_listas();
    // An exception here leaves encontrado_ false, so a failed read ends like a missing driver:
    // event() gives the notice and closes the form.
    try {
        encontrado_ = terceros_comun::lea_tercero(TTercero, nit);
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
    EdNit->setReadOnly(true);
    EdNit->setFocusPolicy(Qt::NoFocus);
    if (encontrado_) {
        TTercero->edit();
        muestre();
    }
    BtGrabar->setEnabled(flota::acceso_transporte());
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfmodconductor::~Tfmodconductor() = default;

bool Tfmodconductor::event(QEvent *evento)
{
    const bool r = FichaConductor::event(evento);
    if (evento->type() == QEvent::Show && !encontrado_)
        QMetaObject::invokeMethod(
            this, [this] { terceros_comun::avise_y_cierre(this, avisado_, QStringLiteral("Error. No se encontró el tercero.")); },
            Qt::QueuedConnection);
    return r;
}

void Tfmodconductor::activar()
{
    if (isVisible() && encontrado_)
        cargue_listas();
}

void Tfmodconductor::grabado()
{
    TTercero->close();
    // The qualified call goes straight to the base closing, past any override of leave().
    ui::ScreenBase::leave();
}
