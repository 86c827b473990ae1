#pragma once

// The points ledgers in the screen registry: the customers' (Tfptoscliente, opened by the customer
// search's "F7:Puntos"), the sellers' (Tfptosvend, opened by the sellers master's "F9: Puntos") and the
// seller points report (Tfrngptosvend).

void registrar_pantallas_ptoscli();
