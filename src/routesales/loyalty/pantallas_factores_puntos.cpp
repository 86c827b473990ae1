/*
 * Puts the four loyalty parameter screens in the screen registry under their class names, so that
 * another screen can open them by that string.
 */
#include "routesales/loyalty/pantallas_factores_puntos.h"

#include "routesales/loyalty/factorptosv.h"
#include "routesales/loyalty/premios.h"
#include "routesales/loyalty/ptosarti.h"
#include "routesales/loyalty/ptosdiasesp.h"
#include "shell/pantallas.h"

void registrar_pantallas_factores_puntos()
{
    registre_pantalla<Tfpremios>("Tfpremios");
    registre_pantalla<Tfptosarti>("Tfptosarti");
    registre_pantalla<Tfptosdiasesp>("Tfptosdiasesp");
    registre_pantalla<Tffactorptosv>("Tffactorptosv");
}
