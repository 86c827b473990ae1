#pragma once

// Registers the print screens of the cash documents (Tfimprrecicaja, Tfimprreciprov) and of the returned
// cheque (Tfimprdevcheque) under their class names, which their consultations open.
void registrar_impresiones_caja();
