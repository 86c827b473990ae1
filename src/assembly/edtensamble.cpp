/*
 * Builds the assembly screen in consultation mode and adds nothing else.
 */
#include "assembly/edtensamble.h"

Tfedtensambles::Tfedtensambles(QWidget *parent) : Tfensambles(Modo::Consulta, parent) {}

Tfedtensambles::~Tfedtensambles() = default;
