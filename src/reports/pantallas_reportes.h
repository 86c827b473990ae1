#pragma once

// The screens of the inventory reports, registered by class name so that the menus and the main
// window open them without linking this library.

void registrar_pantallas_reportes();
