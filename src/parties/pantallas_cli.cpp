/*
 * Registers the customer's new and modify screens by class name, then the customer copy.
 */
#include "parties/pantallas_cli.h"

#include "parties/cliente.h"
#include "parties/fichacliente.h"
#include "parties/pantallas_terceros.h"

void registrar_pantallas_cli()
{
    registre_pantalla_terceros<Tfnvocliente>("Tfnvocliente");
    registre_pantalla_terceros<Tfmodcliente>("Tfmodcliente");
    cliente::registre_copia_cliente();
}
