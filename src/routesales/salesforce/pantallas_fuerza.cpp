/*
 * Ties each sales-force screen class to the name it is opened by. Callers pass that name as text,
 * as Tfvendedores::comisiones() does with "Tfcomiventa", so both strings must be changed together.
 */
#include "routesales/salesforce/pantallas_fuerza.h"

#include "routesales/salesforce/cobrador.h"
#include "routesales/salesforce/comicobro.h"
#include "routesales/salesforce/comiventa.h"
#include "routesales/salesforce/grupvend.h"
#include "routesales/salesforce/salariovend.h"
#include "routesales/salesforce/vendedores.h"
#include "routesales/salesforce/zonavend.h"
#include "shell/pantallas.h"

void registrar_pantallas_fuerza_ventas()
{
    registre_pantalla<Tfvendedores>("Tfvendedores");
    registre_pantalla<Tfcobrador>("Tfcobrador");
    registre_pantalla<Tfcomiventa>("Tfcomiventa");
    registre_pantalla<Tfcomicobro>("Tfcomicobro");
    registre_pantalla<Tfgrupvend>("Tfgrupvend");
    registre_pantalla<Tfzonavend>("Tfzonavend");
    registre_pantalla<Tfsalariovend>("Tfsalariovend");
}
