#pragma once

// The maintenance tools of the shell: the balance recalculation, the user procedures, the support
// event and the visit report. Registers their screens in the screen registry.
void registrar_pantallas_mantenimiento();
