#include "routesales/fleet/pantallas_flota.h"

void registrar_pantallas_flota()
{
}
