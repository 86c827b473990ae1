#pragma once

// The customer master's screens in the screen registry: Tfnvocliente and Tfmodcliente, and the
// customer copy ("T") of the retry screen.
void registrar_pantallas_cli();
