/*
 * Registers the two points ledgers and the seller report, tying each class name, as a string, to
 * its widget class.
 */
#include "routesales/loyalty/pantallas_ptoscli.h"

#include "routesales/loyalty/ptoscliente.h"
#include "routesales/loyalty/ptosvend.h"
#include "routesales/loyalty/rngptosvend.h"
#include "shell/pantallas.h"

void registrar_pantallas_ptoscli()
{
    registre_pantalla<Tfptoscliente>("Tfptoscliente");
    registre_pantalla<Tfptosvend>("Tfptosvend");
    registre_pantalla<Tfrngptosvend>("Tfrngptosvend");
}
