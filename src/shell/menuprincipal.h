#pragma once

// The main window's menus and buttons: what each entry checks and what it opens.

#include <QList>
#include <QString>

// Something to do before a screen is created (a hand-off field it reads).
enum class Preparacion { Ninguna, ModoConsulta, SinSeleccionReserva, SinSeleccionOrden, SinConsolidadoOrden };

// Actions of the main window that are not screens.
enum class Accion {
    Pantalla,            // open `pantalla` (after the access check)
    ConfigurarImpresora,
    Salir,
    Cortar,
    Copiar,
    Pegar,
    Organizar,
    CerrarVentana,
    Cascada,
    Horizontal,
    Vertical,
    MinimizarTodas,
    Deshabilitada,       // shown disabled
    AcercaDe,
    EnMantenimiento,     // granted: "Opción en mantenimiento. Disculpe la incomidad."
    MenuMantenimiento,   // the maintenance menu, no check
    MinYMax,             // the minimum and maximum panel
};

constexpr int kSinOpcion = -1;            // no access check
constexpr int kSoloAdministrador = -2;    // administrators only; others get nothing at all

struct OpcionMenu {
    QString ruta;         // menu path, "/" between levels ("&Documentos/&Entradas"); empty for buttons
    QString titulo;       // caption with its access key
    QString atajo;        // shortcut in portable text ("Shift+F1"), empty for none
    int opcion = kSinOpcion;
    Accion accion = Accion::Pantalla;
    QString pantalla;     // class name in the screen registry
    bool modal = false;
    Preparacion preparacion = Preparacion::Ninguna;
    // Register entries fall back to their search entry when the register right is missing.
    QString respaldo;
    int opcionRespaldo = kSinOpcion;
    Preparacion preparacionRespaldo = Preparacion::Ninguna;
    QString nombre;       // object name of the action or button, for tests and key handling
    // The program's module whose option the entry asks for (the route sheet legalisation: FACTURACION).
    QString modulo = QStringLiteral("INVENTARIO");
};

// Module of every option of the main window.
inline const QString kModuloInventario = QStringLiteral("INVENTARIO");

// The main menu, in order.
const QList<OpcionMenu> &opciones_menu_principal();
// The buttons of the left panel (top to bottom) and of the top panel.
const QList<OpcionMenu> &botones_panel_izquierdo();
const QList<OpcionMenu> &botones_panel_superior();
// The buttons of the maintenance menu.
const QList<OpcionMenu> &botones_menu_mantenimiento();

// Texts of the main window.
inline const QString kAccesoNoPermitido =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// On the status line when a register the user may not use opens its search instead.
inline const QString kRegistroNoPermitido =
    QStringLiteral("No tiene permiso para registrar este documento: se abre su búsqueda.");
inline const QString kEnMantenimiento = QStringLiteral("Opción en mantenimiento. Disculpe la incomidad.");
