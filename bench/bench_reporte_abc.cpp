// The ABC analysis of the inventory on the large company (empresa_grande.h: 20,000 items, 10
// warehouses, 2 million ledger rows over 5 years): REP_ABC_INVENTARIO over every item, branch and
// warehouse for a year's exits, read to its last row as the report screen reads it, against the raw
// reference: one grouped select of the same ledger rows by item (the year's rows that count, summed
// by item), read in the order of the table's pages and sorted, read to its end. Measured by turns;
// the summary prints both medians, their ratio and the verdict (target <= 3). (Left to its own plan
// the engine walks the item index over the whole ledger for the grouping, 14 to 16 s: no reference.)
//   - the 365 days up to the company's last day (the usual run: today's ABC; the costs are the
//     current ones);
//   - the calendar year 2025 (the cut-off ends a closed month: the costs come from that month's
//     closings).
// VELQUOR_BENCH_EMPRESA names a copy of the company to work on.

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::Empresa;
using empresa_grande::empresa;
using empresa_grande::kHasta;
using medida::mediana;

// The report's run: every bound open, grouping by family, ties by code, every branch.
qint64 lea_abc(Empresa &e, const QDate &corte, int dias)
{
    return lea_todo(e.c, QStringLiteral("select * from REP_ABC_INVENTARIO(?, null, null, null, null, null, null, 'G', 'C', ?, 0)"),
                    {corte, dias});
}

// The same ledger rows grouped by item, on the code as an expression: the engine reads the table in
// the order its pages lie and sorts the year's rows, the fastest way a plain statement has to these
// sums.
qint64 lea_referencia_natural(Empresa &e, const QDate &corte, int dias)
{
    return lea_todo(e.c,
                    QStringLiteral("select ARTI_COD || '', sum(iif(MVAR_TIPODOC in (29, 33) or (MVAR_CANT < 0 and MVAR_TIPODOC not in "
                                   "(13, 14, 24)), -MVAR_VALOR, 0)) from MOVIMIENTO_ARTICULO "
                                   "where MVAR_FECHA between ? and ? and MVAR_ANULADO = 'N' group by 1"),
                    {corte.addDays(1 - dias), corte});
}

struct Figura {
    std::string nombre;
    std::vector<double> propio, natural;
    qint64 filas = 0, grupos = 0;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void abc(benchmark::State &state, const char *nombre, const QDate &corte, int dias)
{
    Empresa &e = empresa();
    figuras().push_back({nombre, {}, {}});
    Figura &f = figuras().back();
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(
            vuelta++, {[&] { return medida::cronometre([&] { f.filas = lea_abc(e, corte, dias); }); },
                       [&] { return medida::cronometre([&] { f.grupos = lea_referencia_natural(e, corte, dias); }); }});
        state.SetIterationTime(t[0]);
        f.propio.push_back(t[0]);
        f.natural.push_back(t[1]);
    }
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.natural) * 1e3;
    state.counters["rows"] = double(f.filas);
    state.counters["items moved"] = double(f.grupos);
    if (f.filas < f.grupos)
        state.SkipWithError("the report lists fewer items than moved in the year");
}

void BM_AbcUltimoAnio(benchmark::State &state) { abc(state, "ABC, the 365 days to the last day", kHasta, 365); }
BENCHMARK(BM_AbcUltimoAnio)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_AbcAnio2025(benchmark::State &state) { abc(state, "ABC, the year 2025 (closed months)", QDate(2025, 12, 31), 365); }
BENCHMARK(BM_AbcAnio2025)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras())
        veredicto::razon(f.nombre + " (" + std::to_string(f.filas) + " rows)", mediana(f.propio) * 1000,
                         "the year's ledger rows grouped by item, read in page order and sorted (" + std::to_string(f.grupos) +
                             " items)",
                         mediana(f.natural) * 1000, 3);
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, imprimaResumen);
}
