#pragma once

// The copies of the purchase documents into the stock company, on TReplicador (docs/replicacion.md,
// "Purchase documents"): a purchase invoice ("C") and a supplier remission ("P") written there as an
// entry, a purchase return ("V") as an exit, each with the lines that moved stock here, through the
// family's member protocol (target and prefix by the warehouse, queue row under the document's id,
// duplicate test by the document it comes from, one transaction there, the row removed once the copy
// is there or was found). The invoice's copy tells a copy found there and an unreachable company in
// its own words; the retry screen leaves the three letters' rows (the copy is asked for again from the
// document's consultation). registre() puts the three members into TReplicador; the purchasing
// screens' registration calls it.

namespace replica_compras {

void registre();

}  // namespace replica_compras
