/*
 * Sets up the shared assembly search with the definition of disassemblies.
 */
#include "assembly/buscdesensamble.h"

#include "assembly/desensamble.h"

Tfbuscdesensamble::Tfbuscdesensamble(QWidget *parent) : TBusquedaEnsamblaje(desensambles::definicion(), parent) {}

Tfbuscdesensamble::~Tfbuscdesensamble() = default;
