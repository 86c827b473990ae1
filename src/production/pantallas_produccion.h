#pragma once

// The screens of production (the production menu, orders, their search, closing and print, and the
// documents made on an order), registered by class name so that menus, buttons and other areas open
// them without linking this library.

void registrar_pantallas_produccion();
