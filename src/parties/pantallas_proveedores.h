#pragma once

// The supplier screens in the screen registry: the supplier master (new, modify, groups), the
// supplier search, the rating with its criteria and the commitments.

void registrar_pantallas_proveedores();
