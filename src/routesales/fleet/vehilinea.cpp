/*
 * Describes its table, columns and captions to the base catalogue, which does the rest.
 */
#include "routesales/fleet/vehilinea.h"

Tfvehilinea::Tfvehilinea(QWidget *parent)
    : flota::CatalogoFlota({"Tfvehilinea", "Linea vehículos", "VEHICULO_LINEA", "VHLI_COD", "Código", false, 3, "VHLI_NOM", "Nombre", 60},
                           parent)
{
}

Tfvehilinea::~Tfvehilinea() = default;
