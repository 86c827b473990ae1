#pragma once

// The supplier screens in the screen registry: the supplier master (new, modify, groups), the
// supplier search, the rating with its criteria and the commitments.

#include <QString>

void registrar_pantallas_proveedores();

// What a supplier field does with "?" + text, or a double click: the supplier search shown modally as
// a picker with `texto` as its search text. The NIT chosen, or empty when the user left without one.
QString elija_proveedor(const QString &texto);
