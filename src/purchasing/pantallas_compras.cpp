#include "purchasing/pantallas_compras.h"

#include "documents/definicion.h"
#include "purchasing/consdevolcomp.h"
#include "purchasing/consfactcomp.h"
#include "purchasing/consordencomp.h"
#include "purchasing/consremiprov.h"
#include "purchasing/replica_compras.h"
#include "shell/pantallas.h"

void registrar_pantallas_compras()
{
    // The kinds are known before the login (their pending postings are finished at start-up).
    facturas_compra::definicion();
    remisiones_proveedor::definicion();
    devoluciones_compra::definicion();
    ordenes_compra::definicion();
    replica_compras::registre();
    registre_pantalla<Tfconsfactcomp>("Tfconsfactcomp");
    registre_pantalla<Tfconsremiprov>("Tfconsremiprov");
    registre_pantalla<Tfconsdevolcomp>("Tfconsdevolcomp");
    registre_pantalla<Tfconsordencomp>("Tfconsordencomp");
}
