#pragma once

// The accounting screens in the screen registry: Tfcuentas, Tfcuentasniif, Tfcentros, Tfpuc, the
// voucher editor Tfedtmovimien and the voucher print Tfimprcomproba.
void registrar_pantallas_contabilidad();
