/*
 * Hands flota::CatalogoFlota the table, key column and name column that define this catalogue.
 */
#include "routesales/fleet/asegura.h"

Tfasegura::Tfasegura(QWidget *parent)
    : flota::CatalogoFlota({"Tfasegura", "Aseguradoras ", "ASEGURADORA", "ASEG_NIT", "NIT", false, 20, "ASEG_NOMBRE", "Nombre", 60},
                           parent)
{
}

Tfasegura::~Tfasegura() = default;
