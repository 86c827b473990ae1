#pragma once

// The accounting screens in the screen registry: Tfcuentas, Tfcuentasniif and Tfcentros.
void registrar_pantallas_contabilidad();
