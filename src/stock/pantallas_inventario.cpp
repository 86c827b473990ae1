#include "stock/pantallas_inventario.h"

#include "stock/ajuste.h"
#include "stock/ajuste_replica.h"
#include "stock/buscajuste.h"
#include "stock/buscentrada.h"
#include "stock/busccambcosto.h"
#include "stock/cambcosto.h"
#include "stock/consinven.h"
#include "stock/consmovcons.h"
#include "stock/consolajuste.h"
#include "stock/buscsalida.h"
#include "stock/busctraslado.h"
#include "stock/edtajuste.h"
#include "stock/edtcambcosto.h"
#include "stock/edtentrada.h"
#include "stock/edtsalidas.h"
#include "stock/edttraslado.h"
#include "stock/entrada.h"
#include "stock/existencias.h"
#include "stock/imprajuste.h"
#include "stock/imprcambcosto.h"
#include "stock/imprcompajuste.h"
#include "stock/imprentrada.h"
#include "stock/imprsalida.h"
#include "stock/imprtrasferen.h"
#include "stock/movarti.h"
#include "stock/movlote.h"
#include "stock/movtercero.h"
#include "stock/importarinv1.h"
#include "stock/importarinv2.h"
#include "stock/importarinv3.h"
#include "stock/salida.h"
#include "stock/traslado.h"

// One line per screen of the area.
void registrar_pantallas_inventario()
{
    registre_pantalla_inventario<Tfbuscentrada>("Tfbuscentrada");
    registre_pantalla_inventario<Tfedtentrada>("Tfedtentrada");
    registre_pantalla_inventario<Tfimprentrada>("Tfimprentrada");
    registre_pantalla_inventario<Tfimprsalida>("Tfimprsalida");
    registre_pantalla_inventario<Tfimprtrasferen>("Tfimprtrasferen");
    registre_pantalla_inventario<Tfimprajuste>("Tfimprajuste");
    registre_pantalla_inventario<Tfimprcompajuste>("Tfimprcompajuste");
    registre_pantalla_inventario<Tfentrada>("Tfentrada");
    registre_pantalla_inventario<TFExistencias>("TFExistencias");
    registre_pantalla_inventario<TFSalidas>("TFSalidas");
    registre_pantalla_inventario<Tfbuscsalida>("Tfbuscsalida");
    registre_pantalla_inventario<Tfedtsalidas>("Tfedtsalidas");
    registre_pantalla_inventario<Tftraslado>("Tftraslado");
    registre_pantalla_inventario<Tfbusctraslado>("Tfbusctraslado");
    registre_pantalla_inventario<Tfedttraslado>("Tfedttraslado");
    registre_pantalla_inventario<Tfajustes>("Tfajustes");
    registre_pantalla_inventario<Tfbuscajuste>("Tfbuscajuste");
    registre_pantalla_inventario<Tfconsolajuste>("Tfconsolajuste");
    registre_pantalla_inventario<Tfedtajuste>("Tfedtajuste");
    registre_pantalla_inventario<Tfconsinven>("Tfconsinven");
    registre_pantalla_inventario<Tfconsmovcons>("Tfconsmovcons");
    registre_pantalla_inventario<Tfimportarinv1>("Tfimportarinv1");
    registre_pantalla_inventario<Tfimportarinv2>("Tfimportarinv2");
    registre_pantalla_inventario<Tfimportarinv3>("Tfimportarinv3");
    // The movement of an item, a lot or a third party.
    registre_pantalla_inventario<Tfmovarti>("Tfmovarti");
    registre_pantalla_inventario<Tfmovlote>("Tfmovlote");
    registre_pantalla_inventario<Tfmovtercero>("Tfmovtercero");
    // The cost change.
    cambcosto::registre_documento_cambcosto();
    registre_pantalla_inventario<Tfcambcosto>("Tfcambcosto");
    registre_pantalla_inventario<Tfedtcambcosto>("Tfedtcambcosto");
    registre_pantalla_inventario<Tfbusccambcosto>("Tfbusccambcosto");
    registre_pantalla_inventario<Tfimprcambcosto>("Tfimprcambcosto");
    // The retry screen's rows of the entries exits wrote into other companies.
    salidas::registre_reintento_entrada();
    // Adjustments are copied into the stock company as adjustments.
    ajustes::registre_replica_ajuste();
}
