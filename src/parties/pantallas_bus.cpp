/*
 * Registers the customer search, movement and note screens, and runs the search as a modal picker
 * for code fields. The picker and its caller share fields of `fdm` and `fdmter`: the text goes in,
 * the NIT comes out.
 */
#include "parties/pantallas_bus.h"

#include "parties/buscclie.h"
#include "parties/buscnotas.h"
#include "parties/dmter.h"
#include "parties/modnotacliente.h"
#include "parties/movcliente.h"
#include "parties/notascliente.h"
#include "parties/pantallas_terceros.h"
#include "platform/ui/screenbase.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

void registrar_pantallas_bus()
{
    registre_pantalla_terceros<Tfbuscclie>("Tfbuscclie");
    registre_pantalla_terceros<Tfmovcliente>("Tfmovcliente");
    registre_pantalla_terceros<Tfbuscnotas>("Tfbuscnotas");
    registre_pantalla_terceros<Tfnotascliente>("Tfnotascliente");
    registre_pantalla_terceros<Tfmodnotacliente>("Tfmodnotacliente");
}

QString elija_cliente(const QString &texto)
{
    if (!fdm || !fdmter)
        return {};
    fdmter->nombre_seleccionado = texto;
    fdm->modo_consulta = false;
    fdm->seleccion_modal = true;
    auto *pantalla = ui::ScreenBase::create<Tfbuscclie>();
    const int resultado = ejecute_modal(pantalla);
    // Taken before the result is looked at, so that no NIT stays behind for the next reader.
    const QString nit = tome(fdmter->nit_seleccionado);
    return resultado == 1 ? nit : QString();
}
