#pragma once

// Registers the print screens of the purchase documents (their consultations open them with F2).
void registrar_impresiones_compras();
