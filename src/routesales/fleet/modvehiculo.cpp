/*
 * Loads one existing vehicle into the shared form and closes it again after a save. The
 * constructor decides encontrado_; when it stays false the boxes are not filled, and the first
 * show queues the notice that closes the form.
 */
#include "routesales/fleet/modvehiculo.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QEvent>
#include <QMetaObject>

Tfmodvehiculo::Tfmodvehiculo(QWidget *parent)
    : FichaVehiculo(QStringLiteral("Tfmodvehiculo"), QStringLiteral("Modificar vehículo"), parent)
{
    const QString placa = fdmter ? tome_texto(fdmter->vehiculo_seleccionado) : QString();
    cargue_listas(true);
    try {
        TVehiculo->setParam(QStringLiteral("ID"), placa);
        // The tests run left to right: an empty plate stops before the dataset is opened, and an
        // open dataset without rows also counts as not found.
        encontrado_ = !placa.isEmpty() && TVehiculo->open() && !TVehiculo->isEmpty();
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
    if (encontrado_) {
        // Kept before muestre() fills the boxes, while the row still holds the stored plate.
        placa_original_ = TVehiculo->text(QStringLiteral("VEHI_COD")).trimmed();
        TVehiculo->edit();
        muestre();
    }
    siga_activacion(this, [this] { activar(true); });
    finishCreation();
}

Tfmodvehiculo::~Tfmodvehiculo() = default;

bool Tfmodvehiculo::event(QEvent *evento)
{
    const bool r = FichaVehiculo::event(evento);
    if (evento->type() == QEvent::Show && !encontrado_)
        QMetaObject::invokeMethod(
            this, [this] { terceros_comun::avise_y_cierre(this, avisado_, QStringLiteral("Error. No se encontró el Vehículo.")); },
            Qt::QueuedConnection);
    return r;
}

void Tfmodvehiculo::grabado()
{
    TVehiculo->close();
    // Called by its qualified name to bypass FichaVehiculo::leave, which may ask about changes.
    ui::ScreenBase::leave();
}
