#pragma once

// A large company for trying the program and measuring it: the demo location with many more items
// (units, bar codes, prices, lots) over the demo's families, groups and brands, more warehouses, and
// years of stock documents written through the stock ledger (GRABE_MOVIMIENTO / ANULE_MOVIMIENTO), so
// that balances and costs are the database's own. The same options and seed give the same company.

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

struct OpcionesGenerador {
    int articulos = 20000;
    int bodegas = 10;            // in all, the demo's three included
    qint64 movimientos = 2000000;
    int anios = 5;
    quint64 semilla = 20261212;
    QString compania = QStringLiteral("001");
    QDate hasta;                 // last date of the documents; today when not given
    // Load the ledger in bulk (rows as they are, balances and costs built from them at the end) rather
    // than through GRABE_MOVIMIENTO row by row; both end in the same balances, closings and costs.
    bool masiva = true;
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

// Fills a company database that already holds the schema and the demo rows.
ResumenGenerador genereEnBase(db::Connection &conn, const OpcionesGenerador &opciones,
                              const ProgresoGenerador &progreso = {});
