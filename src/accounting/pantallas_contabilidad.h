#pragma once

// The accounting screens in the screen registry: Tfcuentas, Tfcuentasniif, Tfcentros and Tfpuc.
void registrar_pantallas_contabilidad();
