/*
 * Enters each screen class of the area in the registry under a text name, and registers the
 * assembly and disassembly documents, each ahead of its own screens.
 */
#include "assembly/pantallas_ensambles.h"

#include "assembly/buscdesensamble.h"
#include "assembly/buscensamble.h"
#include "assembly/desensamble.h"
#include "assembly/edtdesensamble.h"
#include "assembly/edtensamble.h"
#include "assembly/ensamble.h"
#include "assembly/imprdesensamble.h"
#include "assembly/imprensamble.h"
#include "assembly/maestros.h"
#include "shell/pantallas.h"

// One line per screen of the area.
void registrar_pantallas_ensambles()
{
    ensambles::registre_documento_ensamble();
    // The compiler does not compare the class with its text. The document search does nothing when
    // its consultation screen's name is unknown, so a misspelling can pass without an error.
    registre_pantalla<Tfensambles>("Tfensambles");
    registre_pantalla<Tfedtensambles>("Tfedtensambles");
    registre_pantalla<Tfbuscensamble>("Tfbuscensamble");
    // Same text as the clase field in this master's kDefinicion; a rename has to change both.
    registre_pantalla<Tfoperarios>("Tfoperarios");
    registre_pantalla<Tfmaquinas>("Tfmaquinas");
    registre_pantalla<Tfturnos>("Tfturnos");
    registre_pantalla<Tfimprensamble>("Tfimprensamble");
    desensambles::registre_documento_desensamble();
    registre_pantalla<Tfdesensambles>("Tfdesensambles");
    registre_pantalla<Tfedtdesensamble>("Tfedtdesensamble");
    registre_pantalla<Tfbuscdesensamble>("Tfbuscdesensamble");
    registre_pantalla<Tfimprdesensamble>("Tfimprdesensamble");
}
