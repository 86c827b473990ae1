#pragma once

// The fleet's screens: vehicles with their catalogues, drivers and delivery routes.

void registrar_pantallas_flota();
