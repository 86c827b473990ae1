/*
 * Binds each class name to a factory for its type, so that these screens can be opened by name
 * alone.
 */
#include "parties/pantallas_act.h"

#include "parties/cliactivo.h"
#include "parties/pantallas_terceros.h"
#include "parties/ubicacli.h"

void registrar_pantallas_act()
{
    registre_pantalla_terceros<Tfcliactivoe>("Tfcliactivoe");
    registre_pantalla_terceros<Tfcliactivor>("Tfcliactivor");
    registre_pantalla_terceros<Tfcliactivoimg>("Tfcliactivoimg");
    registre_pantalla_terceros<Tfubicacli>("Tfubicacli");
}
