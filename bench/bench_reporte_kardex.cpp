// The kardex report of the whole catalogue for one month on the large company (empresa_grande.h),
// read to its last row through the program's database layer, against a raw reference read the same
// way in the same run, by turns (medida::turno); the summary prints both medians and their ratio.
//
//   - REP_KARDEX_ARTICULO one row per item (every item of the catalogue, the bounds left open), for
//     the last whole month before the company's last day, against a grouped select of the same ledger
//     rows by item (count, quantity and value of the month's rows of every item). Target 3.
//     The grouped select is measured three ways, each by turns with the report: as the engine plans
//     it (it walks the item index over the whole ledger to group without sorting), with the plan that
//     reads the ledger in the order it lies and sorts the month's rows, and through the item index
//     item by item (each item's month only: what reading the rows the report reads costs, the floor).
//   - The same with a row per ledger row (the detail), and the month a year back, for comparison.

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"

#include "platform/db/engine.h"
#include "support/location.h"

#include <QApplication>
#include <QDate>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::Empresa;
using empresa_grande::empresa;
using empresa_grande::kHasta;
using medida::cronometre;
using medida::mediana;

// The report as a screen asks it: every item (the bounds left open), by code, local book, every branch.
const char kKardex[] =
    "select CODIGO, NOMBRE, DESCORTA, UNIDAD, CODFAMI, NOMFAMI, CODGRUPO, NOMGRUPO, CODSUBG, NOMSUBG, CODMARC, NOMMARC, CODSUBM, "
    "NOMSUBM, CODBOD, SALDOINI, COSTOINI, ENTRADAS, COSTOENT, SALIDAS, COSTOSAL, COSTOTOT, SALDOFIN, COSTOFIN, TIPODOC, PREFIJO, "
    "NUMERO, FECHA, CONCEPTO, NIT, NOMTERC, CONS, CANFINAL, COSFINAL "
    "from REP_KARDEX_ARTICULO(?, ?, ?, null, null, null, null, null, null, 'G', 'C', 'N', 0)";

// The same ledger rows grouped by item: as the engine plans it, reading the ledger in the order it lies
// and sorting, and item by item through the item index.
const char *const kAgrupados[] = {
    "select ARTI_COD, count(*), sum(MVAR_CANT), sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO "
    "where MVAR_FECHA >= ? and MVAR_FECHA <= ? group by ARTI_COD",
    "select ARTI_COD, count(*), sum(MVAR_CANT), sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO "
    "where MVAR_FECHA >= ? and MVAR_FECHA <= ? group by ARTI_COD plan sort (MOVIMIENTO_ARTICULO natural)",
    "select a.ARTI_COD, count(*), sum(m.MVAR_CANT), sum(m.MVAR_VALOR) from ARTICULO a "
    "join MOVIMIENTO_ARTICULO m on m.ARTI_COD = a.ARTI_COD where m.MVAR_FECHA >= ? and m.MVAR_FECHA <= ? "
    "group by a.ARTI_COD plan join (a order PK_ARTICULO, m index (IX_MOVART_ARTICULO))",
};
const char *const kNombresRef[] = {"grouped select, the engine's plan", "grouped select, ledger read in order + sort",
                                   "grouped select, item by item (floor)"};

struct Figura {
    std::string nombre, meta;
    std::vector<double> propio, ref[3];
    qint64 filas = 0, filasRef[3] = {0, 0, 0};
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void kardex(benchmark::State &state, const char *nombre, const char *meta, const char *detalle, const QDate &desde)
{
    Empresa &e = empresa();
    const QDate hasta = desde.addMonths(1).addDays(-1);
    figuras().push_back({nombre, meta, {}, {}, 0, {0, 0, 0}});
    Figura &f = figuras().back();
    int vuelta = 0;
    std::vector<std::function<double()>> pasos{
        [&] { return cronometre([&] { f.filas = lea_todo(e.c, QString::fromLatin1(kKardex), {QString::fromLatin1(detalle), desde, hasta}); }); }};
    for (int r = 0; r < 3; ++r)
        pasos.push_back([&, r] { return cronometre([&] { f.filasRef[r] = lea_todo(e.c, QString::fromLatin1(kAgrupados[r]), {desde, hasta}); }); });
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        f.propio.push_back(t[0]);
        for (int r = 0; r < 3; ++r)
            f.ref[r].push_back(t[r + 1]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(f.filas);
    state.counters["reference rows"] = double(f.filasRef[0]);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    for (int r = 0; r < 3; ++r)
        state.counters["reference " + std::to_string(r + 1) + " ms"] = mediana(f.ref[r]) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref[0]), 1e-9);
}

// The month before kHasta's, whole.
QDate mesAnterior() { return QDate(kHasta.year(), kHasta.month(), 1).addMonths(-1); }

void BM_KardexMes(benchmark::State &state)
{
    kardex(state, "kardex, every item, last whole month", "<= 3", "N", mesAnterior());
}
BENCHMARK(BM_KardexMes)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_KardexMesDetalle(benchmark::State &state)
{
    kardex(state, "kardex with every row, last whole month", "-", "S", mesAnterior());
}
BENCHMARK(BM_KardexMesDetalle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_KardexMesAnioAtras(benchmark::State &state)
{
    kardex(state, "kardex, every item, the month a year back", "-", "N", mesAnterior().addYears(-1));
}
BENCHMARK(BM_KardexMesAnioAtras)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its references measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000;
        std::printf("  %s (%lld rows), target %s: %.1f ms\n", f.nombre.c_str(), f.filas, f.meta.c_str(), p);
        for (int r = 0; r < 3; ++r) {
            const double ref = mediana(f.ref[r]) * 1000;
            std::printf("    %-46s %9.1f ms (%lld rows) | ratio %6.2f\n", kNombresRef[r], ref, f.filasRef[r], ref > 0 ? p / ref : 0.0);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    imprimaResumen();
    benchmark::Shutdown();
    return 0;
}
