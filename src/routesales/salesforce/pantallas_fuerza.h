#pragma once

// The sales force's masters: sellers and collectors, their commission ranges, seller groups, the
// zones each seller covers and salaries.

void registrar_pantallas_fuerza_ventas();
