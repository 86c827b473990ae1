#pragma once

// The hand-off slots of the purchase documents. An opener writes the document's id into the slot of
// its type, which the billing data module registers with the main data module (Tfdm::ranura: 21, 22, 23,
// 24 are `id_factura`, `id_remision`, `id_pedido`, `id_devolucion`, shared with the sales documents), and the
// consultation takes it. The print screens read theirs from the purchasing data module.

#include <QString>

namespace compras {

// The slot of type `tipo`; while no data module registered one, an empty field of this module's own
// (nothing is opened through it). The supplier account documents' slots are the payables data
// module's (Tfdmcxp: 51, 52, 53 registered by type; the advance's, 55, its `id_anticipo_proveedor`).
QString &ranura(int tipo);
// The print screen's slot of type 21, 22, 23 or 24 (Tfdmcmp::id_factura_compra_impresion ...).
QString &ranura_impresion(int tipo);

}  // namespace compras
