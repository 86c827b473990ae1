// Inventario Velquor. The suite's main module starts it with
//   velquor-inventario ENTRADA <user> <company> <scrambled password> [<database location>]

#include "programa.h"

#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "shell/aplicacion.h"

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    AplicacionVelquor app(argc, argv);
    ui::QtDialogs dialogos;
    ui::setDialogs(&dialogos);
    Programa programa(app.arguments().mid(1));
    return programa.ejecute();
}
