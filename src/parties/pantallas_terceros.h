#pragma once

// The screens of third parties in the screen registry, and the picker as code fields use it.

#include "platform/ui/screenbase.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// Registers Tfterceros, Tfnvotercero, Tfmodtercero, the documents of a third party (Tfdocsterc,
// Tfnvodocterc) and the places (Tfciudades, Tfpaises) by class name.
void registrar_pantallas_terceros();

// Registers the screen class `clase`, made by `crear`; a screen opened over a parent is a window of
// its own over it.
void registre_pantalla_terceros(const char *clase, ui::ScreenBase *(*crear)());
template <typename T>
void registre_pantalla_terceros(const char *clase)
{
    registre_pantalla_terceros(clase, []() -> ui::ScreenBase * { return ui::ScreenBase::create<T>(); });
}

// Opens a registered screen as a child window of the main window (or modally when asked); null when
// the class is not part of the program, and then nothing happens.
QWidget *abra_pantalla_terceros(const QString &clase, bool modal = false);
// Opens `clase` about the third party `nit` (handed in nit_consulta); nothing without a NIT.
void abra_sobre_tercero(const QString &nit, const QString &clase);

// The module the access checks of the party screens use: the running module, with "C. X PAGAR"
// checked as "CAJA".
QString modulo_acceso_terceros();

// The rights that let a user save what the customers' card writes and the catalogues it opens with no
// right of their own (relations, sectors): the customers' menu option here (INVENTARIO 134), the
// card's save in billing (FACTURACION 10) and in receivables (CARTERA 0).
QList<QPair<QString, int>> derechos_ficha_cliente();

// What a code field does with "?" + text, or a double click: the picker of third parties shown
// modally with `texto` as its search text. The NIT chosen (and its name in `nombre`), or empty when
// the user left without choosing.
QString elija_tercero(const QString &texto, QString *nombre = nullptr);
