/*
 * Enters the production screens in the registry under text names and calls the registration
 * function of each production document. Other code then creates a screen from its name alone, as
 * the production menu does, so no opener needs the class. Nothing here is reachable by name until
 * this function has run.
 */
#include "production/pantallas_produccion.h"

#include "production/buscdocspro.h"
#include "production/buscordenpro.h"
#include "production/buscplanp.h"
#include "production/calidadprod.h"
#include "production/imprproduccion.h"
#include "production/imprproduccionsal.h"
#include "production/imprplanprod.h"
#include "production/mnuproduc.h"
#include "production/planprcons.h"
#include "production/planproduc.h"
#include "production/produccion.h"
#include "production/produccioncie.h"
#include "production/producciondev.h"
#include "production/produccionent.h"
#include "production/produccionsal.h"
#include "production/reqproduccion.h"
#include "production/supervisor.h"
#include "shell/pantallas.h"

// One line per screen of the area.
void registrar_pantallas_produccion()
{
    // Document registrations are separate from screen registrations: this one, and those for
    // exits, returns, entries and the plan, each stand just ahead of the screens that edit that
    // document.
    produccion::registre_documento_produccion();
    // The text is the key openers pass to the registry. The compiler does not compare it with the
    // template argument, so a misspelt name builds but is not found at run time.
    registre_pantalla<Tfproduccion>("Tfproduccion");
    registre_pantalla<Tfedtproduccion>("Tfedtproduccion");
    registre_pantalla<Tfbuscordenpro>("Tfbuscordenpro");
    registre_pantalla<Tfproduccioncie>("Tfproduccioncie");
    registre_pantalla<Tfmnuproduc>("Tfmnuproduc");
    registre_pantalla<Tfimprproduccion>("Tfimprproduccion");
    registre_pantalla<Tfbuscdocspro>("Tfbuscdocspro");
    registre_pantalla<Tfsupervisor>("Tfsupervisor");
    registre_pantalla<Tfcalidadprod>("Tfcalidadprod");
    registre_pantalla<Tfreqproduccion>("Tfreqproduccion");
    produccionsal::registre_documento_produccionsal();
    registre_pantalla<Tfproduccionsal>("Tfproduccionsal");
    registre_pantalla<Tfedtproduccionsal>("Tfedtproduccionsal");
    registre_pantalla<Tfimprproduccionsal>("Tfimprproduccionsal");
    producciondev::registre_documento_devolucion();
    registre_pantalla<Tfproducciondev>("Tfproducciondev");
    registre_pantalla<Tfedtproducciondev>("Tfedtproducciondev");
    produccionent::registre_documento_produccionent();
    registre_pantalla<Tfproduccionent>("Tfproduccionent");
    registre_pantalla<Tfedtproduccionent>("Tfedtproduccionent");
    registre_pantalla<Tfplanprcons>("Tfplanprcons");
    registre_pantalla<Tfimprplanprod>("Tfimprplanprod");
    plan_produccion::registre_documento_plan();
    registre_pantalla<Tfplanproduc>("Tfplanproduc");
    registre_pantalla<Tfedtplanproduc>("Tfedtplanproduc");
    registre_pantalla<Tfbuscplanp>("Tfbuscplanp");
}
