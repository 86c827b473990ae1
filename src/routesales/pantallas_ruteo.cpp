/*
 * Gathers the registration of the route sales screens behind one call, which passes control to
 * each group's own function in turn; a new group needs its include and its call added here.
 */
#include "routesales/pantallas_ruteo.h"

#include "routesales/fleet/pantallas_flota.h"
#include "routesales/loyalty/pantallas_factores_puntos.h"
#include "routesales/loyalty/pantallas_ptoscli.h"
#include "routesales/loyalty/redencion.h"
#include "routesales/routesheets/pantallas_ruteros.h"
#include "routesales/salesforce/pantallas_fuerza.h"
#include "routesales/salesforce/pantallas_metas.h"

void registrar_pantallas_ruteo()
{
    registrar_pantallas_flota();
    registrar_pantallas_fuerza_ventas();
    registrar_pantallas_metas();
    registrar_pantallas_ruteros();
    registrar_pantallas_factores_puntos();
    registrar_pantallas_ptoscli();
    registrar_pantallas_redenciones();
}
