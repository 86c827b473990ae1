#pragma once

// A large company for trying the program and measuring it: the demo location with many more items
// (units, bar codes, prices, lots) over the demo's families, groups and brands, more warehouses, its
// suppliers and customers, and years of stock and sales documents (entries, exits, transfers,
// adjustments; invoices, customer remissions and sales returns) written through the stock ledger
// (GRABE_MOVIMIENTO / ANULE_MOVIMIENTO), so that balances and costs are the database's own, and the
// route sheets that carried the invoices to the customers, the suppliers' account documents and the
// cash receipts that paid most invoices (written through their tables, so that the payables and the
// receivable ledgers are their triggers'). The same options and seed give the same company.

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

// What the generator writes, as a number: a company made by an older generator lacks something a
// newer one writes (2: the documents' headers and the third parties of entries and exits; 3: their
// lines, nothing dated after the last day, an item counted once per adjustment; 4: the customers'
// rows and the sales documents; 5: the customers' branches and delivery routes, the items' weights, the
// fleet and the route sheets; 6: the supplier account documents and their payables ledger; 7: the cash
// receipts that paid the invoices, and their receivable rows), and the benchmarks make theirs again when
// it differs.
constexpr int VersionGenerador = 7;

struct OpcionesGenerador {
    int articulos = 20000;
    int bodegas = 10;            // in all, the demo's three included
    qint64 movimientos = 2000000;
    int anios = 5;
    // The customers written (third parties with their customer row); below 0, as many as a company
    // of this many items deals with (one per hundred items, 20 to 250).
    int clientes = -1;
    // The supplier account documents written (debit and credit notes, advances, applications); below
    // 0, one per four items (100 to 20000).
    int documentosCxp = -1;
    quint64 semilla = 20261212;
    QString compania = QStringLiteral("001");
    QDate hasta;                 // last date of the documents, the demo's own too; today when not given
    // Load the ledger in bulk (rows as they are, balances and costs built from them at the end) rather
    // than through GRABE_MOVIMIENTO row by row; both end in the same balances, closings and costs.
    bool masiva = true;
    // The route sheets written in one transaction before it is committed and another begun.
    int ruterosPorTransaccion = 2000;
};

struct ResumenGenerador {
    int articulos = 0;
    int bodegas = 0;
    qint64 movimientos = 0;      // ledger rows written (annulled ones included)
    qint64 anulados = 0;
    double segundos = 0;
};

using ProgresoGenerador = std::function<void(const QString &)>;

// Creates the demo location at `location` (it must not hold the company yet) and fills the company.
ResumenGenerador genereEmpresa(const QString &location, const OpcionesGenerador &opciones,
                               const ProgresoGenerador &progreso = {});

// Writes the balance and closing rows of a company loaded in bulk again in the order daily posting
// leaves them in its pages (a bulk load builds them item by item, which no posting does): the same
// rows, on other pages. Run by the owner; `conn` should not wait for the disk at each page write.
void ordeneComoGrabacion(db::Connection &conn, const ProgresoGenerador &progreso = {});
// The same on the company `compania` of an existing location, which is left waiting for the disk at
// every page write again and swept.
void ordeneEmpresaComoGrabacion(const QString &location, const QString &compania, const ProgresoGenerador &progreso = {});

// Fills a company database that already holds the schema and the demo rows.
ResumenGenerador genereEnBase(db::Connection &conn, const OpcionesGenerador &opciones,
                              const ProgresoGenerador &progreso = {});
