/*
 * Opens the cost change screen Tfcambcosto in consultation mode and adds nothing else.
 */
#include "stock/edtcambcosto.h"

Tfedtcambcosto::Tfedtcambcosto(QWidget *parent) : Tfcambcosto(Modo::Consulta, parent) {}

Tfedtcambcosto::~Tfedtcambcosto() = default;
