#pragma once

// The fixed asset handed between screens: the field `activo_seleccionado` of the accounting data
// module, where the asset register (Tfactivos) leaves the asset picked and where the screens about
// one asset read it. The areas below accounting (a customer's lent assets) reach it through here
// without linking that area: the accounting data module installs its field when it is created.

#include <QString>

// Installs the field (not owned; nullptr removes it).
void instale_ranura_activo(QString *ranura);
// The field, or nullptr while no accounting data module is there.
QString *ranura_activo();
// The asset code waiting in the field, taken (the field left empty); empty without a field.
QString tome_activo_elegido();
// Writes `codigo` into the field for the screen about to open; nothing without a field.
void entregue_activo(const QString &codigo);
