// Inventario Velquor. The suite's main module starts it with
//   velquor-inventario ENTRADA <user> <company> <scrambled password> [<database location>]

#include "cierresenal.h"
#include "programa.h"

#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "shell/aplicacion.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // First of all, before any other thread exists (they inherit the blocked signals), and so that a
    // signal arriving during the start-up waits for the message loop.
    CierrePorSenal::instale();
    db::useEmbeddedEngine();
    // The web view of the customer's location shares the window's graphics contexts: asked before
    // the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    AplicacionVelquor app(argc, argv);
    ui::QtDialogs dialogos;
    ui::setDialogs(&dialogos);
    Programa programa(app.arguments().mid(1));
    return programa.ejecute();
}
