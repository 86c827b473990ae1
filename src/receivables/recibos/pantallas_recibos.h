#pragma once

// The cash documents' consultations in the screen registry, with their kinds: the cash receipt
// (Tfconsrecicaja, type 61: its kind is the quick receipt's, src/sales/recicajarut.h) and the provisional
// receipt (Tfconsreciprov, type 65), opened by class name from the customer's movements, the document
// crossings and the number check, each through its slot of the cash data module (Tfdmcja); and the
// customer account documents' consultations (Tfconsnotadebicar 41, Tfconsnotacredcar 42, TfconsaplicaCar
// 43, Tfconsanticipocar 45), each through its slot of the receivables data module (Tfdmcar).

void registrar_pantallas_recibos();
