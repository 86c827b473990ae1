#pragma once

// The customer search and hub, the account movements of a customer and the customer notes in the
// screen registry.

#include <QString>

void registrar_pantallas_bus();

// What a customer field of another area does with "?" + text: the customer search shown modally as a
// picker (only active customers) with `texto` as its search text. The NIT chosen, or empty when the
// user left without one.
QString elija_cliente(const QString &texto);
