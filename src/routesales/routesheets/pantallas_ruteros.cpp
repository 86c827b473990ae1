#include "routesales/routesheets/pantallas_ruteros.h"

#include "routesales/routesheets/buscrutero.h"
#include "routesales/routesheets/factrutero.h"
#include "routesales/routesheets/rutero.h"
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
}
