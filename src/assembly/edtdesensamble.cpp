/*
 * Builds the disassembly screen in consultation mode and adds nothing else.
 */
#include "assembly/edtdesensamble.h"

Tfedtdesensamble::Tfedtdesensamble(QWidget *parent) : Tfdesensambles(Modo::Consulta, parent) {}

Tfedtdesensamble::~Tfedtdesensamble() = default;
