#pragma once

// Registers the print screens of the cash documents (Tfimprrecicaja, Tfimprreciprov), of the returned
// cheque (Tfimprdevcheque) and of the customer account's documents (Tfimprimenotadebitocar,
// Tfimprimenotacreditocar, Tfimprimeplicacion, Tfimprimeanticiposcar) under their class names, which
// their consultations open.
void registrar_impresiones_caja();
