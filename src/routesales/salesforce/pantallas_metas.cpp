#include "routesales/salesforce/pantallas_metas.h"

void registrar_pantallas_metas()
{
}
