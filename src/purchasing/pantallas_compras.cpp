/*
 * Makes the purchasing consultations known to the program in two ways: each document kind through
 * its definicion call, and each screen class under its name. The purchase documents come first,
 * then the supplier account's. Nothing is opened here.
 */
#include "purchasing/pantallas_compras.h"

#include "documents/definicion.h"
#include "purchasing/consanticipocxp.h"
#include "purchasing/consaplicacxp.h"
#include "purchasing/consdevolcomp.h"
#include "purchasing/consfactcomp.h"
#include "purchasing/consordencomp.h"
#include "purchasing/consremiprov.h"
#include "purchasing/notascredito2.h"
#include "purchasing/notasdebito2.h"
#include "purchasing/replica_compras.h"
#include "shell/pantallas.h"

void registrar_pantallas_compras()
{
    // The kinds are known before the login (their pending postings are finished at start-up).
    facturas_compra::definicion();
    // The returned definition is dropped; the call is made for the registration it causes.
    remisiones_proveedor::definicion();
    devoluciones_compra::definicion();
    ordenes_compra::definicion();
    replica_compras::registre();
    // The text is the key openers use, so it must change together with the class name.
    registre_pantalla<Tfconsfactcomp>("Tfconsfactcomp");
    registre_pantalla<Tfconsremiprov>("Tfconsremiprov");
    registre_pantalla<Tfconsdevolcomp>("Tfconsdevolcomp");
    registre_pantalla<Tfconsordencomp>("Tfconsordencomp");
    // The supplier account documents the payables module registers.
    notas_debito_proveedor::definicion();
    notas_credito_proveedor::definicion();
    aplicaciones_proveedor::definicion();
    anticipos_proveedor::definicion();
    registre_pantalla<Tfnotasdebito2>("Tfnotasdebito2");
    registre_pantalla<Tfnotascredito2>("Tfnotascredito2");
    registre_pantalla<Tfconsaplicacxp>("Tfconsaplicacxp");
    registre_pantalla<Tfconsanticipocxp>("Tfconsanticipocxp");
}
