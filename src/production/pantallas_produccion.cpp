#include "production/pantallas_produccion.h"

#include "shell/pantallas.h"

// One line per screen of the area.
void registrar_pantallas_produccion()
{
}
