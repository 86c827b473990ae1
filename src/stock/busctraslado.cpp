/*
 * Runs the shared document search unchanged on the transfers' definition.
 */
#include "stock/busctraslado.h"

#include "stock/traslado.h"

Tfbusctraslado::Tfbusctraslado(QWidget *parent) : TBusquedaDocumento(traslados::definicion(), parent) {}

Tfbusctraslado::~Tfbusctraslado() = default;
