#pragma once

// The screens of assemblies (and, later, disassemblies, reservations and inventory orders), registered
// by class name so that menus, buttons and other areas open them without linking this library.

void registrar_pantallas_ensambles();
