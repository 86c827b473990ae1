#pragma once

// The posting review (Tfcontabiliza) and the inventory interface list (Tfinterfaces) in the screen
// registry.
void registrar_pantallas_contabiliza();
