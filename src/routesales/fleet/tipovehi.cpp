/*
 * Supplies only the table, columns and captions; the behaviour comes from flota::CatalogoFlota.
 */
#include "routesales/fleet/tipovehi.h"

Tftipovehi::Tftipovehi(QWidget *parent)
    : flota::CatalogoFlota({"Tftipovehi", "Tipos vehículo", "TIPO_VEHICULO", "TIVH_COD", "Tipo", true, 0, "TICH_NOM", "Nombre", 30},
                           parent)
{
}

Tftipovehi::~Tftipovehi() = default;
