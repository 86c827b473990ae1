#pragma once

// The item screens in the screen registry, and the few helpers they share to open other screens.

#include <QString>

#include <functional>

class QWidget;

// Registers TFBuscarti, Tflistalotes, Tfarticulos, Tfnvoarticulo and Tfedtarticulo by class name.
void registrar_pantallas_articulos();

// Opens a registered screen: as a child window of the main window (or modally when asked) when the
// main window exists, else as a window of its own. Null when the class is not part of the program,
// and then nothing happens.
QWidget *abra_pantalla_articulos(const QString &clase, bool modal = false);

// A code typed as "?" followed by a text opens the item search looking for that text: true when it
// did (the search then picks the code).
bool busque_articulo_pregunta(const QString &texto);

// Shows a screen as an application-modal window of its own and waits until it closes; answers its
// modal result (the property "resultadoModal", 0 when it set none) and frees the screen.
int ejecute_modal(QWidget *pantalla);

// Calls `activar` when the screen is first shown and every time it becomes the active window again:
// its MDI sub-window, or itself when it is a window of its own. A screen that was closed meanwhile is
// not activated. The main window's activation request (ui::activationRequestEvent) runs it too.
void siga_activacion(QWidget *pantalla, std::function<void()> activar);
