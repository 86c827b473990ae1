#include "routesales/salesforce/pantallas_fuerza.h"

void registrar_pantallas_fuerza_ventas()
{
}
