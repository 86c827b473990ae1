/*
 * Fills the shell's screen registry with the route sheet screens, so that they can be opened by
 * class name. The document definition is registered ahead of the screens. Plain screens go through
 * registre_pantalla, dialogs through a factory that hands the parent to DialogBase::create, and
 * the legalisation entry through a factory of its own that wraps the search.
 */
#include "routesales/routesheets/pantallas_ruteros.h"

#include "routesales/routesheets/buscrutero.h"
#include "routesales/routesheets/factrutero.h"
#include "routesales/routesheets/imprrutero.h"
#include "routesales/routesheets/legruteros.h"
#include "routesales/routesheets/rngruteros.h"
#include "routesales/routesheets/rutero.h"
#include "routesales/routesheets/ruteroart.h"
#include "routesales/routesheets/ruteros.h"
#include "sales/dmfact.h"
#include "shell/pantallas.h"

void registrar_pantallas_ruteros()
{
    ruteros::registre_documento_rutero();
    registre_pantalla<Tfruteros>("Tfruteros");
    registre_pantalla<Tfbuscrutero>("Tfbuscrutero");
    registre_pantalla<Tflegruteros>("Tflegruteros");
    // The main menu's way to the legalisation: the search in its legalisation mode, whose confirmed
    // sheets open in Tflegruteros.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tflegalizarruteros"), [](QWidget *parent) -> QWidget * {
        // The flag is up only while create runs, so the search has to pick up its mode in there.
        // Lowering it straight afterwards keeps the next ordinary search out of legalisation mode.
        if (fdmfact)
            fdmfact->modo_legalizacion = true;
        auto *w = ui::ScreenBase::create<Tfbuscrutero>();
        if (fdmfact)
            fdmfact->modo_legalizacion = false;
        // The search was created without a parent. Qt::Window keeps it a separate window while the
        // parent still owns and deletes it.
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tffactrutero"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tffactrutero>(parent);
    });
    registre_pantalla<Tfruteroart>("Tfruteroart");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimpruteroart"), [](QWidget *parent) -> QWidget * { return ui::DialogBase::create<Tfimpruteroart>(parent); });
    registre_pantalla<Tfrngruteros>("Tfrngruteros");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprutero"), [](QWidget *parent) -> QWidget * { return ui::DialogBase::create<Tfimprutero>(parent); });
}
