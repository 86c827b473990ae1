#pragma once

// Registers the print screens of the cash documents (Tfimprrecicaja, Tfimprreciprov) under their class
// names, which their consultations open.
void registrar_impresiones_caja();
