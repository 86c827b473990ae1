/*
 * Enters new vehicles one after another: the constructor opens the dataset and appends a row, and
 * each save reopens it and appends the next.
 */
#include "routesales/fleet/nvovehiculo.h"

#include "platform/db/clientdataset.h"
#include "shell/apertura.h"

#include <QLineEdit>

Tfnvovehiculo::Tfnvovehiculo(QWidget *parent) : FichaVehiculo(QStringLiteral("Tfnvovehiculo"), QStringLiteral("Nuevo vehículo"), parent)
{
    TVehiculo->onNewRecord = [](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("VEHI_ACTIVO"), QStringLiteral("S")); };
    cargue_listas(true);
    TVehiculo->setParam(QStringLiteral("ID"), QString());
    TVehiculo->open();
    nueva_fila();
    // With false the insurers are not asked for again on return; the constructor's read included
    // them.
    siga_activacion(this, [this] { activar(false); });
    finishCreation();
}

Tfnvovehiculo::~Tfnvovehiculo() = default;

void Tfnvovehiculo::nueva_fila()
{
    TVehiculo->append();
    muestre();
}

void Tfnvovehiculo::grabado()
{
    TVehiculo->close();
    TVehiculo->open();
    nueva_fila();
    EdPlaca->setFocus();
}
