#pragma once

// The billing area's screens in the screen registry: the price revisions (search, new, consultation and
// print), opened by class name from the price lists and the item screens, and the sales invoice's
// consultation, opened by the crossings, movement, cost history and customer screens.

void registrar_pantallas_ventas();
