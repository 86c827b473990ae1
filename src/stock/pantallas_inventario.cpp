#include "stock/pantallas_inventario.h"

#include "stock/existencias.h"

// One line per screen of the area.
void registrar_pantallas_inventario()
{
    registre_pantalla_inventario<TFExistencias>("TFExistencias");
}
