/*
 * Ties the class names of the customer classification catalogues to factories, so that the
 * registry can build each screen when it is asked for by name.
 */
#include "parties/pantallas_cls.h"

#include "parties/canal.h"
#include "parties/grupscart.h"
#include "parties/pantallas_terceros.h"
#include "parties/sectores.h"
#include "parties/tiporela.h"
#include "parties/zonas.h"

void registrar_pantallas_cls()
{
    registre_pantalla_terceros<Tfzonas>("Tfzonas");
    registre_pantalla_terceros<TfGrupsCart>("TfGrupsCart");
    registre_pantalla_terceros<Tfcanal>("Tfcanal");
    registre_pantalla_terceros<Tfsectores>("Tfsectores");
    registre_pantalla_terceros<Tftiporela>("Tftiporela");
}
