#pragma once

// The purchasing area's consultations in the screen registry, with their kinds and their copies into the
// stock company: the purchase invoice (Tfconsfactcomp), the supplier remission (Tfconsremiprov), the
// purchase return (Tfconsdevolcomp) and the purchase order (Tfconsordencomp), opened by class name from
// the stock movement screens, the cost history, the orders of an item, the document crossings and the
// number check, each through its type's slot; and the supplier account documents of the payables module:
// the debit and credit notes (Tfnotasdebito2, Tfnotascredito2), the application (Tfconsaplicacxp) and the
// advance (Tfconsanticipocxp), each through its slot of the payables data module.

void registrar_pantallas_compras();
