#include "stock/pantallas_inventario.h"

#include "stock/existencias.h"
#include "stock/imprentrada.h"

// One line per screen of the area.
void registrar_pantallas_inventario()
{
    registre_pantalla_inventario<Tfimprentrada>("Tfimprentrada");
    registre_pantalla_inventario<TFExistencias>("TFExistencias");
}
