#include "receivables/recibos/pantallas_recibos.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "receivables/recibos/consdevcheque.h"
#include "receivables/recibos/consegresos.h"
#include "receivables/recibos/consanticipocar.h"
#include "receivables/recibos/consaplicacar.h"
#include "receivables/recibos/consnotacar.h"
#include "receivables/recibos/consrecicaja.h"
#include "receivables/recibos/consreciprov.h"
#include "sales/recicajarut.h"
#include "shell/pantallas.h"

void registrar_pantallas_recibos()
{
    // The kinds are known before the login.
    recibos_caja::definicion();
    recibos_provisionales::definicion();
    egresos::definicion();
    devoluciones_cheque::definicion();
    // The receipts are posted from their consultation through the cash data module, which the
    // accounting area serves.
    instale_contabilidad_caja();
    registre_pantalla<Tfconsrecicaja>("Tfconsrecicaja");
    registre_pantalla<Tfconsreciprov>("Tfconsreciprov");
    registre_pantalla<Tfconsegresos>("Tfconsegresos");
    registre_pantalla<Tfconsdevolucioncheque>("Tfconsdevolucioncheque");
    // The customer account documents the receivables module registers.
    notas_debito_cliente::definicion();
    notas_credito_cliente::definicion();
    aplicaciones_cliente::definicion();
    anticipos_cliente::definicion();
    registre_pantalla<Tfconsnotadebicar>("Tfconsnotadebicar");
    registre_pantalla<Tfconsnotacredcar>("Tfconsnotacredcar");
    registre_pantalla<TfconsaplicaCar>("TfconsaplicaCar");
    registre_pantalla<Tfconsanticipocar>("Tfconsanticipocar");
}
