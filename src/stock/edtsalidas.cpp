/*
 * Runs the TFSalidas screen in consultation mode, adding no behaviour here.
 */
#include "stock/edtsalidas.h"

Tfedtsalidas::Tfedtsalidas(QWidget *parent) : TFSalidas(Modo::Consulta, parent) {}

Tfedtsalidas::~Tfedtsalidas() = default;
