#include "production/pantallas_produccion.h"

#include "production/buscordenpro.h"
#include "production/produccioncie.h"
#include "shell/pantallas.h"

// One line per screen of the area.
void registrar_pantallas_produccion()
{
    registre_pantalla<Tfbuscordenpro>("Tfbuscordenpro");
    registre_pantalla<Tfproduccioncie>("Tfproduccioncie");
}
