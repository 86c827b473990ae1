#pragma once

// The copies of the sales documents to other company databases, on TReplicador (docs/replicacion.md,
// "Sales documents"):
//   - the stock company's copy of a document's stock movement: an invoice ("F") and a remission ("R")
//     written there as an exit, a return ("D") as an entry, each with the lines that moved stock at the
//     average cost of the item on the document's date (the family's member protocol: target and prefix
//     by the warehouse, queue row, duplicate test, found again silently);
//   - "Replicar Fac.": an invoice copied whole (header, lines, cash payments) to every company of
//     REPLICA_VENTAS of its prefix and point of sale, under the prefix and point of sale given there.
// registre() puts the three members into TReplicador and the retry of the invoice copies into the retry
// screen; the sales screens' registration calls it.

#include "shell/replicador.h"

#include <QString>

#include <functional>

namespace replica_ventas {

void registre();

// Whether the invoice copy is set up: REPLICA_VENTAS's first row has a code.
bool hay_companias_factura();

// "Replicar Fac." of invoice `id`: for each company of its prefix and point of sale, in code order, a
// queue row ("F", the company's code, the database path; one per invoice and company however often it
// is asked for), the copy in one transaction there (nothing
// when it finds an invoice of the copy's prefix and number), the row removed once the copy is there. A
// company not reached gets "No se pudo entablar la conexión con " + the path and keeps its row.
TReplicador::Resultado replique_factura(qint64 id, const std::function<void(const QString &)> &avance = {});

}  // namespace replica_ventas
