#include "stock/buscentrada.h"

#include "stock/entrada.h"

Tfbuscentrada::Tfbuscentrada(QWidget *parent) : TBusquedaDocumento(entradas::definicion(), parent) {}

Tfbuscentrada::~Tfbuscentrada() = default;
