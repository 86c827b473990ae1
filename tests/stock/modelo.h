#pragma once

// The stock ledger's rules written again, plainly, from docs/stock.md: what the tests expect the
// database to hold. Quantities and values are the program's Decimal (four decimals), products and
// quotients rounded half to even like the ledger's own functions, never the database's figures.

#include "platform/db/decimal.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace modelo {

using db::Decimal;

struct Efecto {
    qint64 cons = 0;
    int tipo = 0, id = 0, item = 0;
    QString arti, bode, lote;
    QDate fecha;
    Decimal cant;
    char costeo = 'P';
    Decimal costo, costoNiif;   // as written (entries at their cost, revaluations)
    bool anulado = false;
};

struct Estado {
    Decimal cant, valor, valorNiif, promedio, promNiif, ultimo, ultNiif;
    bool operator==(const Estado &) const = default;
};

struct Valorado {
    Decimal costo, costoNiif, valor, valorNiif;
};

// The ledger's products and quotients (PRODUCTO_4, COCIENTE_4): ties to even, by name.
inline Decimal producto_4(Decimal a, Decimal b) { return a.multiply(b, db::Rounding::HalfEven); }
inline Decimal cociente_4(Decimal a, Decimal b) { return a.divide(b, db::Rounding::HalfEven); }

// One row of the weighted average.
inline Valorado costee(Estado &e, const Efecto &f)
{
    Valorado v;
    Decimal nueva = e.cant;
    if (f.costeo == 'C') {
        v.costo = f.costo;
        v.costoNiif = f.costoNiif;
        v.valor = producto_4(f.cant, v.costo);
        v.valorNiif = producto_4(f.cant, v.costoNiif);
        if (f.cant > Decimal()) {
            e.ultimo = v.costo;
            e.ultNiif = v.costoNiif;
        }
        nueva = e.cant + f.cant;
    } else if (f.costeo == 'V') {
        v.costo = f.costo;
        v.costoNiif = f.costoNiif;
        v.valor = producto_4(e.cant, v.costo) - e.valor;
        v.valorNiif = producto_4(e.cant, v.costoNiif) - e.valorNiif;
    } else {
        v.costo = e.promedio;
        v.costoNiif = e.promNiif;
        nueva = e.cant + f.cant;
        if (nueva.isZero()) {
            v.valor = -e.valor;
            v.valorNiif = -e.valorNiif;
        } else {
            v.valor = producto_4(f.cant, v.costo);
            v.valorNiif = producto_4(f.cant, v.costoNiif);
        }
    }
    e.cant = nueva;
    e.valor += v.valor;
    e.valorNiif += v.valorNiif;
    if (f.costeo == 'V') {
        e.promedio = v.costo;
        e.promNiif = v.costoNiif;
    } else if (e.cant > Decimal()) {
        e.promedio = cociente_4(e.valor, e.cant);
        e.promNiif = cociente_4(e.valorNiif, e.cant);
    }
    return v;
}

struct Repaso {
    std::map<qint64, Valorado> filas;       // by ledger number, the rows that count
    std::map<QDate, Estado> fechas;         // the state at the end of every date with rows that count
};

// Replays every effect of one item that counts, in date order and, within a date, in the order they
// were written.
inline Repaso repase(std::vector<Efecto> efectos)
{
    std::sort(efectos.begin(), efectos.end(),
              [](const Efecto &a, const Efecto &b) { return std::tie(a.fecha, a.cons) < std::tie(b.fecha, b.cons); });
    Repaso r;
    Estado e;
    for (const Efecto &f : efectos) {
        if (f.anulado)
            continue;
        r.filas[f.cons] = costee(e, f);
        r.fechas[f.fecha] = e;
    }
    return r;
}

// The state at the end of a date: that of the latest date with rows at or before it.
inline Estado estadoAl(const Repaso &r, const QDate &fecha)
{
    auto it = r.fechas.upper_bound(fecha);
    return it == r.fechas.begin() ? Estado() : std::prev(it)->second;
}

}  // namespace modelo
