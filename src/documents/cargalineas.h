#pragma once

// What a load of many lines at once (a warehouse's stock brought into a document) keeps while it runs,
// so that each line follows the same rules as a typed one without reading the database line by line:
//   - the items' data the lines need, read for all of them in one set read (in chunks of codes, or
//     beside the load's own rows in the statement that reads them): the answers of the item check
//     (description, base unit, lots, state, free description), the tax rates, the base unit's factor,
//     the average cost at the document's date in the base unit, the stock and reserve in the load's
//     warehouse at that date in the base unit, the stock control marks, the item's minimum there when
//     the company warns of it, and the item's alerts of today and of the document's date, its weight
//     (cost and stock from the balances when nothing of the item is dated after the date);
//   - the document's tallies (what its posted lines take of an item in a warehouse, and of a lot),
//     added as each line is posted, so that a line's stock check does not walk the document.
// Items it has not read (a unit other than the base one, a code it did not find) are left to the
// line-by-line rules.

#include "items/dmart.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace documentos {

struct DatosArticuloCarga {
    QString descripcion;
    QString unidad;             // the base unit
    bool lotes = false;         // kept by lots (ARTI_EXIST "L")
    QString estado;             // ESAR_COD
    bool descripcion_libre = false;
    db::Decimal iva, consumo;
    db::Decimal factor{1};      // base units in one base unit, as FACTOR_UNIDAD_CANT answers it
    db::Decimal costo;          // average cost of one base unit at the document's date
    DatosExistencia existencia; // the stock check's reads, in the base unit, in the load's warehouse
    QString alerta_hoy, alerta_fecha;
    db::Decimal peso;           // ARTI_PESO (none: 0)
};

class CargaLineas {
public:
    CargaLineas(const QString &bodega, const QDate &fecha) : bodega_(bodega), fecha_(fecha) {}

    // One set read of the items' data for `codigos` (each code once, in chunks). False when the
    // database refused it (the error has been shown); the load then goes line by line.
    // With `minimos`, the items' minimum in the warehouse too (the stock check's warning). Without
    // `existencias` the stock and reserve are not read (DatosExistencia::tuvo_existencia stays false):
    // for a load whose lines do not check their stock as they come.
    bool lea_articulos(const QStringList &codigos, bool minimos = false, bool existencias = true);
    // The rows of a load and their items' data in one statement: `origen` is a select of `columnas`
    // columns whose first one is the item's code (its parameters `valores`); each of its rows comes
    // into `filas` as it stands, in the statement's order, and the data of its item is kept as
    // lea_articulos keeps it (a row whose item is not found still comes: its line goes by the rules).
    // False when the database refused it (the error has been shown; `filas` empty).
    bool lea_filas(const QString &origen, const QVariantList &valores, int columnas, QList<db::Row> &filas, bool minimos = false,
                   bool existencias = true);
    // The data read for an item, or null.
    const DatosArticuloCarga *articulo(const QString &codigo) const;

    const QString &bodega() const { return bodega_; }
    const QDate &fecha() const { return fecha_; }
    // The company's stock policy, read once for the whole load.
    PoliticaExistencias politica;

    // The book stock at the load's date of each key (item, warehouse, lot; an empty lot: the item's
    // whole stock in the warehouse), in base units, in one bound set read per chunk of keys
    // (EXISTENCIA_A_FECHA). False when the database refused it (the error has been shown).
    struct ClaveSaldo {
        QString articulo, bodega, lote;
    };
    bool lea_saldos(const QList<ClaveSaldo> &claves);
    // The stock read for a key; false when it was not read.
    bool saldo(const QString &articulo, const QString &bodega, const QString &lote, db::Decimal &saldo) const;

    // The tallies: what the document's posted lines take, in base units.
    void sume(const QString &articulo, const QString &bodega, const QString &lote, const db::Decimal &cantidad_base);
    db::Decimal tomado(const QString &articulo, const QString &bodega, const QString &lote = {}) const;

private:
    // The statements' parts: the items' columns, their joins, the load's constants (table `k`).
    static QString columnas_articulo(bool minimos, bool existencias, bool fecha_hoy);
    static QString uniones_articulo(bool minimos, bool existencias);
    static QString constantes();
    QVariantList valores_constantes() const;
    void tome_articulo(const db::Row &r, int desde, bool minimos);

    QString bodega_;
    QDate fecha_;
    QDate hoy_;   // today, as the read that is running took it (the alerts' first date)
    QHash<QString, DatosArticuloCarga> articulos_;
    QHash<QString, db::Decimal> por_bodega_;
    QHash<QString, db::Decimal> por_lote_;
    QHash<QString, db::Decimal> saldos_;
};

}  // namespace documentos
