/*
 * Gives the base catalogue the table, columns and captions to work on, nothing more.
 */
#include "routesales/fleet/vehimarca.h"

Tfvehimarca::Tfvehimarca(QWidget *parent)
    : flota::CatalogoFlota({"Tfvehimarca", "Vehículo marcas", "VEHICULO_MARCA", "VHMA_COD", "Código", false, 3, "VHMA_NOM", "Nombre", 60},
                           parent)
{
}

Tfvehimarca::~Tfvehimarca() = default;
