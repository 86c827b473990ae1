#pragma once

// The purchasing area's consultations in the screen registry, with their kinds and their copies into the
// stock company: the purchase invoice (Tfconsfactcomp), the supplier remission (Tfconsremiprov), the
// purchase return (Tfconsdevolcomp) and the purchase order (Tfconsordencomp), opened by class name from
// the stock movement screens, the cost history, the orders of an item, the document crossings and the
// number check, each through its type's slot.

void registrar_pantallas_compras();
