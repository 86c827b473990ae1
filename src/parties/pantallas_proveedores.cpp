/*
 * Registers the supplier screens and gives the item area two ways to get a supplier without
 * depending on this code. One callback takes the NIT that a search already left in `fdmter`; the
 * other opens the search modally through `elija_proveedor` and waits for the answer.
 */
#include "parties/pantallas_proveedores.h"

#include "parties/artxprov.h"
#include "parties/buscprove.h"
#include "parties/calificacion.h"
#include "parties/compromisos.h"
#include "parties/fichaproveedor.h"
#include "items/catalogos_comun.h"
#include "items/nuevoarti.h"
#include "parties/dmter.h"
#include "parties/gruprov.h"
#include "parties/pantallas_terceros.h"
#include "platform/ui/screenbase.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

void registrar_pantallas_proveedores()
{
    registre_pantalla_terceros<Tfnvoproveedor>("Tfnvoproveedor");
    registre_pantalla_terceros<Tfmodproveedor>("Tfmodproveedor");
    registre_pantalla_terceros<Tfgruprov>("Tfgruprov");
    registre_pantalla_terceros<Tfbuscprove>("Tfbuscprove");
    registre_pantalla_terceros<Tfcriteriosprv>("Tfcriteriosprv");
    registre_pantalla_terceros<Tfcalificaprov>("Tfcalificaprov");
    registre_pantalla_terceros<Tfbusccomproprv>("Tfbusccomproprv");
    registre_pantalla_terceros<Tfcompromisoprov>("Tfcompromisoprov");
    registre_pantalla_terceros<TFartxprov>("TFartxprov");
    // The catalogues of the item area take the supplier picked in the search through here.
    catalogos::instale_toma_proveedor([] {
        // Without `fdmter` the answer is an empty NIT, just as when no supplier is waiting there.
        if (!fdmter)
            return QString();
        const QString nit = tome(fdmter->nit_seleccionado);
        return nit;
    });
    // The new-item card's supplier panel picks its supplier in the modal picker of suppliers.
    TFNuevoarti::elija_proveedor = [] { return elija_proveedor(QString()); };
}

QString elija_proveedor(const QString &texto)
{
    if (!fdm || !fdmter)
        return {};
    // The text and both flags are in place before the screen is created, so they already hold when
    // its constructor runs.
    fdmter->nombre_seleccionado = texto;
    fdm->modo_consulta = false;
    fdm->seleccion_modal = true;
    auto *pantalla = ui::ScreenBase::create<Tfbuscprove>();
    const int resultado = ejecute_modal(pantalla);
    // Taken even when the result is not 1, so that a NIT cannot linger and pass for a later
    // choice.
    const QString nit = tome(fdmter->nit_seleccionado);
    return resultado == 1 ? nit : QString();
}
