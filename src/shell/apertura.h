#pragma once

// Opening the screens of the registry, running a screen modally and following a screen's
// activations: what every area needs to show another area's screens.

#include <QString>

#include <functional>

class QWidget;

// Opens a registered screen: as a child window of the main window (or modally when asked) when the
// main window exists, else as a window of its own. Null when the class is not part of the program,
// and then nothing happens.
QWidget *abra_pantalla(const QString &clase, bool modal = false);

// Opens the consultation `clase` of the document of type `tipo` and id `id`: the id goes into the
// type's hand-off slot (Tfdm::ranura) first, and is taken back when the screen does not open. Null
// (and nothing happens) when the class is empty or not part of the program, or the type has no slot.
QWidget *abra_consulta_documento(const QString &clase, int tipo, const QString &id);

// Shows a screen as an application-modal window of its own and waits until it closes; answers its
// modal result (the property "resultadoModal", 0 when it set none) and frees the screen.
int ejecute_modal(QWidget *pantalla);

// Calls `activar` when the screen is first shown and every time it becomes the active window again:
// its MDI sub-window, or itself when it is a window of its own. A screen that was closed meanwhile is
// not activated. The main window's activation request (ui::activationRequestEvent) runs it too.
void siga_activacion(QWidget *pantalla, std::function<void()> activar);
