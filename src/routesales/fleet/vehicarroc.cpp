/*
 * Hands the base catalogue its table, columns and captions, and adds no behaviour of its own.
 */
#include "routesales/fleet/vehicarroc.h"

Tfvehicarroc::Tfvehicarroc(QWidget *parent)
    : flota::CatalogoFlota({"Tfvehicarroc", "Carrocería vehículos", "VEHICULO_CARROCERIA", "VHCA_ID", "Código", true, 0, "VHCA_NOM", "Nombre", 60},
                           parent)
{
}

Tfvehicarroc::~Tfvehicarroc() = default;
