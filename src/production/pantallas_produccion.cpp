#include "production/pantallas_produccion.h"

#include "production/buscordenpro.h"
#include "production/imprproduccion.h"
#include "production/mnuproduc.h"
#include "production/produccion.h"
#include "production/produccioncie.h"
#include "production/produccionent.h"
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
    produccionent::registre_documento_produccionent();
    registre_pantalla<Tfproduccionent>("Tfproduccionent");
    registre_pantalla<Tfedtproduccionent>("Tfedtproduccionent");
}
