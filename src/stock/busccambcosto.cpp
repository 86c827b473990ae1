/*
 * Runs the generic document search on the definition of cost changes.
 */
#include "stock/busccambcosto.h"

#include "stock/cambcosto.h"

Tfbusccambcosto::Tfbusccambcosto(QWidget *parent) : TBusquedaDocumento(cambcosto::definicion(), parent) {}

Tfbusccambcosto::~Tfbusccambcosto() = default;
