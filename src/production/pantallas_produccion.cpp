#include "production/pantallas_produccion.h"

#include "production/buscordenpro.h"
#include "production/imprproduccion.h"
#include "production/mnuproduc.h"
#include "production/produccion.h"
#include "production/produccioncie.h"
#include "production/producciondev.h"
#include "shell/pantallas.h"

// One line per screen of the area.
void registrar_pantallas_produccion()
{
    produccion::registre_documento_produccion();
    registre_pantalla<Tfproduccion>("Tfproduccion");
    registre_pantalla<Tfedtproduccion>("Tfedtproduccion");
    registre_pantalla<Tfbuscordenpro>("Tfbuscordenpro");
    registre_pantalla<Tfproduccioncie>("Tfproduccioncie");
    registre_pantalla<Tfmnuproduc>("Tfmnuproduc");
    registre_pantalla<Tfimprproduccion>("Tfimprproduccion");
    producciondev::registre_documento_devolucion();
    registre_pantalla<Tfproducciondev>("Tfproducciondev");
    registre_pantalla<Tfedtproducciondev>("Tfedtproducciondev");
}
