#include "stock/pantallas_inventario.h"

// One line per screen of the area.
void registrar_pantallas_inventario()
{
}
