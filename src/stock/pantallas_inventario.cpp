#include "stock/pantallas_inventario.h"

#include "stock/ajuste.h"
#include "stock/ajuste_replica.h"
#include "stock/buscajuste.h"
#include "stock/buscordeninv.h"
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
#include "stock/imprordeninv.h"
#include "stock/imprreserva.h"
#include "stock/imprsalida.h"
#include "stock/imprtrasferen.h"
#include "stock/movarti.h"
#include "stock/movlote.h"
#include "stock/movtercero.h"
#include "stock/ordeninvart.h"
#include "stock/importarinv1.h"
#include "stock/importarinv2.h"
#include "stock/importarinv3.h"
#include "stock/ordenmcia.h"
#include "stock/reserva.h"
#include "stock/reservart.h"
#include "stock/salida.h"
#include "stock/traslado.h"

// One line per screen of the area.
void registrar_pantallas_inventario()
{
    // The area's kinds of document: registered with the screens, so that what the program does for
    // every kind (the pending postings at start, among others) reaches each one from the start.
    entradas::registre_documento_entrada();
    salidas::registre_documento_salida();
    traslados::registre_documento_traslado();
    ajustes::registre_documento_ajuste();
    registre_pantalla<Tfbuscentrada>("Tfbuscentrada");
    registre_pantalla<Tfedtentrada>("Tfedtentrada");
    registre_pantalla<Tfimprentrada>("Tfimprentrada");
    registre_pantalla<Tfimprsalida>("Tfimprsalida");
    registre_pantalla<Tfimprtrasferen>("Tfimprtrasferen");
    registre_pantalla<Tfimprajuste>("Tfimprajuste");
    registre_pantalla<Tfimprcompajuste>("Tfimprcompajuste");
    registre_pantalla<Tfentrada>("Tfentrada");
    registre_pantalla<TFExistencias>("TFExistencias");
    registre_pantalla<TFSalidas>("TFSalidas");
    registre_pantalla<Tfbuscsalida>("Tfbuscsalida");
    registre_pantalla<Tfedtsalidas>("Tfedtsalidas");
    registre_pantalla<Tftraslado>("Tftraslado");
    registre_pantalla<Tfbusctraslado>("Tfbusctraslado");
    registre_pantalla<Tfedttraslado>("Tfedttraslado");
    registre_pantalla<Tfajustes>("Tfajustes");
    registre_pantalla<Tfbuscajuste>("Tfbuscajuste");
    registre_pantalla<Tfconsolajuste>("Tfconsolajuste");
    registre_pantalla<Tfedtajuste>("Tfedtajuste");
    registre_pantalla<Tfconsinven>("Tfconsinven");
    registre_pantalla<Tfconsmovcons>("Tfconsmovcons");
    registre_pantalla<Tfimportarinv1>("Tfimportarinv1");
    registre_pantalla<Tfimportarinv2>("Tfimportarinv2");
    registre_pantalla<Tfimportarinv3>("Tfimportarinv3");
    // The movement of an item, a lot or a third party.
    registre_pantalla<Tfmovarti>("Tfmovarti");
    registre_pantalla<Tfmovlote>("Tfmovlote");
    registre_pantalla<Tfmovtercero>("Tfmovtercero");
    // The cost change.
    cambcosto::registre_documento_cambcosto();
    registre_pantalla<Tfcambcosto>("Tfcambcosto");
    registre_pantalla<Tfedtcambcosto>("Tfedtcambcosto");
    registre_pantalla<Tfbusccambcosto>("Tfbusccambcosto");
    registre_pantalla<Tfimprcambcosto>("Tfimprcambcosto");
    // The reservations.
    reservas::registre_documento_reserva();
    registre_pantalla<Tfreservas>("Tfreservas");
    registre_pantalla<Tfedtreservas>("Tfedtreservas");
    registre_pantalla<Tfbuscreserva>("Tfbuscreserva");
    registre_pantalla<Tfreservart>("Tfreservart");
    registre_pantalla<Tfimprreserva>("Tfimprreserva");
    // The orders of an item and the order's print.
    registre_pantalla<Tfordeninvart>("Tfordeninvart");
    registre_pantalla<Tfimprordeninv>("Tfimprordeninv");
    // The inventory orders' search.
    registre_pantalla<Tfbuscordeninv>("Tfbuscordeninv");
    // The inventory orders.
    ordenes_inventario::registre_documento_orden();
    registre_pantalla<Tfordenmcia>("Tfordenmcia");
    registre_pantalla<Tfedtordenmcia>("Tfedtordenmcia");
    // The retry screen's rows of the entries exits wrote into other companies.
    salidas::registre_reintento_entrada();
    // Adjustments are copied into the stock company as adjustments.
    ajustes::registre_replica_ajuste();
}
