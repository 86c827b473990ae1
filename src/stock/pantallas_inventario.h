#pragma once

// The screens of the stock documents and stock queries, registered by class name so that menus,
// buttons and other areas open them without linking this library.

#include "shell/pantallas.h"

void registrar_pantallas_inventario();

