/*
 * Registers the fleet's screens under the names by which others open them, and connects the route
 * picker to the customer forms.
 */
#include "routesales/fleet/pantallas_flota.h"

#include "routesales/fleet/asegura.h"
#include "routesales/fleet/busconductor.h"
#include "routesales/fleet/modconductor.h"
#include "routesales/fleet/modvehiculo.h"
#include "routesales/fleet/nvoconductor.h"
#include "routesales/fleet/nvovehiculo.h"
#include "routesales/fleet/rutas.h"
#include "routesales/fleet/tipovehi.h"
#include "routesales/fleet/vehicarroc.h"
#include "routesales/fleet/vehiculos.h"
#include "routesales/fleet/vehilinea.h"
#include "routesales/fleet/vehimarca.h"
#include "parties/fichacliente.h"
#include "sales/dmfact.h"
#include "shell/pantallas.h"

#include <QString>

void registrar_pantallas_flota()
{
    // The text is the key used to open the screen, so it must match the callers' spelling: Tfrutas
    // passes "Tfvehiculos" to abra_pantalla.
    registre_pantalla<Tfvehiculos>("Tfvehiculos");
    registre_pantalla<Tfnvovehiculo>("Tfnvovehiculo");
    registre_pantalla<Tfmodvehiculo>("Tfmodvehiculo");
    registre_pantalla<Tftipovehi>("Tftipovehi");
    registre_pantalla<Tfvehimarca>("Tfvehimarca");
    registre_pantalla<Tfvehilinea>("Tfvehilinea");
    registre_pantalla<Tfvehicarroc>("Tfvehicarroc");
    registre_pantalla<Tfasegura>("Tfasegura");
    registre_pantalla<Tfbusconductor>("Tfbusconductor");
    registre_pantalla<Tfnvoconductor>("Tfnvoconductor");
    registre_pantalla<Tfmodconductor>("Tfmodconductor");
    registre_pantalla<Tfrutas>("Tfrutas");
    // The customer forms take the route their routes picker chose.
    FichaCliente::tome_ruta_elegida = [] {
        if (!fdmfact)
            return QString();
        const QString ruta = fdmfact->ruta_seleccionada;
        // Cleared after copying, so that a choice is handed over once: with "12" stored, the first
        // call returns "12" and the next returns an empty text until another route is chosen.
        fdmfact->ruta_seleccionada.clear();
        return ruta;
    };
}
