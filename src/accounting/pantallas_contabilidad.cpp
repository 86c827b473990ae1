/*
 * Ties the name of each accounting screen to its class in the screen registry, so that other
 * screens can open it by name without including its header. The posting review and the interface
 * list are registered apart, by registrar_pantallas_contabiliza().
 */
#include "accounting/pantallas_contabilidad.h"

#include "accounting/activos.h"
#include "accounting/bajaactivo.h"
#include "accounting/buscdep.h"
#include "accounting/buscplantilla.h"
#include "accounting/calculadep.h"
#include "accounting/cataactivos.h"
#include "accounting/centros.h"
#include "accounting/conceptos.h"
#include "accounting/cuentas.h"
#include "accounting/docsact.h"
#include "accounting/edtactivo.h"
#include "accounting/edtmovimien.h"
#include "accounting/gruposact.h"
#include "accounting/imprcomproba.h"
#include "accounting/modcuenta.h"
#include "accounting/movactivo.h"
#include "accounting/nvacuenta.h"
#include "accounting/nvoactivo.h"
#include "accounting/puc.h"
#include "accounting/valactivo.h"
#include "shell/pantallas.h"

// Has to run before a screen is asked for by name: Tfmovactivo, for one, looks up "Tfedtmovimien"
// with existe() and opens nothing when it is not registered. The names are plain strings that the
// compiler does not check against the class, so a renamed class needs its string here and at the
// callers changed together.
void registrar_pantallas_contabilidad()
{
    registre_pantalla<Tfcuentas>("Tfcuentas");
    registre_pantalla<Tfcuentasniif>("Tfcuentasniif");
    registre_pantalla<Tfcentros>("Tfcentros");
    registre_pantalla<Tfpuc>("Tfpuc");
    registre_pantalla<Tfnvacuenta>("Tfnvacuenta");
    registre_pantalla<Tfnvacuentaniif>("Tfnvacuentaniif");
    registre_pantalla<Tfmodcuenta>("Tfmodcuenta");
    registre_pantalla<Tfmodcuentaniif>("Tfmodcuentaniif");
    registre_pantalla<Tfedtmovimien>("Tfedtmovimien");
    registre_pantalla<Tfimprcomproba>("Tfimprcomproba");
    registre_pantalla<Tfbuscplantilla>("Tfbuscplantilla");
    registre_pantalla<Tfconceptos>("Tfconceptos");
    registre_pantalla<Tfvalactivo>("Tfvalactivo");
    registre_pantalla<Tfdocsact>("Tfdocsact");
    // Tfnvodocact has no include named after it; its class comes in with one of the headers above.
    registre_pantalla<Tfnvodocact>("Tfnvodocact");
    registre_pantalla<Tfcataactivos>("Tfcataactivos");
    registre_pantalla<Tfmovactivo>("Tfmovactivo");
    registre_pantalla<Tfactivos>("Tfactivos");
    registre_pantalla<Tfnvoactivo>("Tfnvoactivo");
    registre_pantalla<Tfedtactivo>("Tfedtactivo");
    registre_pantalla<Tfgruposact>("Tfgruposact");
    registre_pantalla<Tfbuscdep>("Tfbuscdep");
    registre_pantalla<Tfcalculadep>("Tfcalculadep");
    registre_pantalla<Tfbajaactivo>("Tfbajaactivo");
}
