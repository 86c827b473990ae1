/*
 * Registers the goals, budget and history screens under the names that Tfvendedores and
 * Tfnvopresup pass to abra_pantalla(), so the strings must stay equal.
 */
#include "routesales/salesforce/pantallas_metas.h"

#include "routesales/salesforce/histoventas.h"
#include "routesales/salesforce/metasventas.h"
#include "routesales/salesforce/nvopresup.h"
#include "routesales/salesforce/rngmetaventas.h"
#include "shell/pantallas.h"

void registrar_pantallas_metas()
{
    registre_pantalla<Tfmetasventas>("Tfmetasventas");
    registre_pantalla<Tfrngmetaventas>("Tfrngmetaventas");
    registre_pantalla<Tfnvopresup>("Tfnvopresup");
    registre_pantalla<Tfhistoventas>("Tfhistoventas");
}
