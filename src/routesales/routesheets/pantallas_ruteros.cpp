#include "routesales/routesheets/pantallas_ruteros.h"

#include "routesales/routesheets/buscrutero.h"
#include "routesales/routesheets/factrutero.h"
#include "routesales/routesheets/imprrutero.h"
#include "routesales/routesheets/rngruteros.h"
#include "routesales/routesheets/rutero.h"
#include "routesales/routesheets/ruteroart.h"
#include "routesales/routesheets/ruteros.h"
#include "shell/pantallas.h"

void registrar_pantallas_ruteros()
{
    ruteros::registre_documento_rutero();
    registre_pantalla<Tfruteros>("Tfruteros");
    registre_pantalla<Tfbuscrutero>("Tfbuscrutero");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tffactrutero"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tffactrutero>(parent);
    });
    registre_pantalla<Tfruteroart>("Tfruteroart");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimpruteroart"), [](QWidget *parent) -> QWidget * { return ui::DialogBase::create<Tfimpruteroart>(parent); });
    registre_pantalla<Tfrngruteros>("Tfrngruteros");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprutero"), [](QWidget *parent) -> QWidget * { return ui::DialogBase::create<Tfimprutero>(parent); });
}
