#pragma once

// The screens that keep the parameters of loyalty points: the prize plan (Tfpremios), the points per
// item (Tfptosarti), the special days (Tfptosdiasesp) and the factors by code (Tffactorptosv). The
// customer and seller points screens open them by class name.

void registrar_pantallas_factores_puntos();
