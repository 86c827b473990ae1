// The kardex report of the whole catalogue for one month on the large company (empresa_grande.h),
// read to its last row through the program's database layer, against a raw reference read the same
// way in the same run, by turns (medida::turno); the summary prints both medians and their ratio.
//
//   - REP_KARDEX_ARTICULO one row per item (every item of the catalogue, the bounds left open), for
//     the last whole month before the company's last day, against a grouped select of the same ledger
//     rows by item (count, quantity and value of the month's rows of every item). Target 3.
//     The grouped select is measured two ways, each by turns with the report: with the plan that
//     reads the ledger in the order it lies and sorts the month's rows, and through the item index
//     item by item (each item's month only: what reading the rows the report reads costs); the
//     verdict takes the cheaper as the reference. (The engine's own plan walks the item index over
//     the whole ledger to group without sorting, 14 to 16 s: no reference.)
//   - The same with a row per ledger row (the detail), and the month a year back.
//   - The kardex of the busiest item over the year to the last day, every row, against its rows read
//     through the item index. Target 1.5. Beside it, never judged against, the same rows with their
//     documents' headers and third parties by one plain join.

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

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

// The same ledger rows grouped by item: reading the ledger in the order it lies and sorting, and item
// by item through the item index.
constexpr int kReferencias = 2;
const char *const kAgrupados[kReferencias] = {
    "select ARTI_COD, count(*), sum(MVAR_CANT), sum(MVAR_VALOR) from MOVIMIENTO_ARTICULO "
    "where MVAR_FECHA >= ? and MVAR_FECHA <= ? group by ARTI_COD plan sort (MOVIMIENTO_ARTICULO natural)",
    "select a.ARTI_COD, count(*), sum(m.MVAR_CANT), sum(m.MVAR_VALOR) from ARTICULO a "
    "join MOVIMIENTO_ARTICULO m on m.ARTI_COD = a.ARTI_COD where m.MVAR_FECHA >= ? and m.MVAR_FECHA <= ? "
    "group by a.ARTI_COD plan join (a order PK_ARTICULO, m index (IX_MOVART_ARTICULO))",
};
const char *const kNombresRef[kReferencias] = {"grouped select, ledger read in order + sort",
                                               "grouped select, item by item"};

struct Figura {
    std::string nombre;
    double meta;
    std::vector<double> propio, ref[kReferencias];
    qint64 filas = 0, filasRef[kReferencias] = {0, 0};
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void kardex(benchmark::State &state, const char *nombre, double meta, const char *detalle, const QDate &desde)
{
    Empresa &e = empresa();
    const QDate hasta = desde.addMonths(1).addDays(-1);
    figuras().push_back({nombre, meta, {}, {}, 0, {0, 0}});
    Figura &f = figuras().back();
    int vuelta = 0;
    std::vector<std::function<double()>> pasos{
        [&] { return cronometre([&] { f.filas = lea_todo(e.c, QString::fromLatin1(kKardex), {QString::fromLatin1(detalle), desde, hasta}); }); }};
    for (int r = 0; r < kReferencias; ++r)
        pasos.push_back([&, r] { return cronometre([&] { f.filasRef[r] = lea_todo(e.c, QString::fromLatin1(kAgrupados[r]), {desde, hasta}); }); });
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        f.propio.push_back(t[0]);
        for (int r = 0; r < kReferencias; ++r)
            f.ref[r].push_back(t[r + 1]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(f.filas);
    state.counters["reference rows"] = double(f.filasRef[0]);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    for (int r = 0; r < kReferencias; ++r)
        state.counters["reference " + std::to_string(r + 1) + " ms"] = mediana(f.ref[r]) * 1e3;
}

// The item with the most ledger rows, found once.
const QString &articuloMasMovido()
{
    static const QString a = empresa().c.selectValue(QStringLiteral(
        "select first 1 ARTI_COD from MOVIMIENTO_ARTICULO group by ARTI_COD order by count(*) desc")).toString();
    return a;
}

struct FiguraArticulo {
    std::vector<double> propio, ref, conDocumentos;
    qint64 filas = 0, filasRef = 0;
};
FiguraArticulo &figuraArticulo()
{
    static FiguraArticulo f;
    return f;
}

// The month before kHasta's, whole.
QDate mesAnterior() { return QDate(kHasta.year(), kHasta.month(), 1).addMonths(-1); }

void BM_KardexMes(benchmark::State &state)
{
    kardex(state, "kardex, every item, last whole month", 3, "N", mesAnterior());
}
BENCHMARK(BM_KardexMes)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_KardexMesDetalle(benchmark::State &state)
{
    kardex(state, "kardex with every row, last whole month", 3, "S", mesAnterior());
}
BENCHMARK(BM_KardexMesDetalle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_KardexMesAnioAtras(benchmark::State &state)
{
    kardex(state, "kardex, every item, the month a year back", 3, "N", mesAnterior().addYears(-1));
}
BENCHMARK(BM_KardexMesAnioAtras)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The busiest item's kardex over the year to the last day, every row, as the report asks it for one
// item, against the same rows read through the item index in the order it values them.
void BM_KardexArticuloAnio(benchmark::State &state)
{
    Empresa &e = empresa();
    const QString arti = articuloMasMovido();
    const QDate desde = kHasta.addYears(-1).addDays(1);
    FiguraArticulo &f = figuraArticulo();
    const QString reporte = QStringLiteral(
        "select CODIGO, NOMBRE, DESCORTA, UNIDAD, CODFAMI, NOMFAMI, CODGRUPO, NOMGRUPO, CODSUBG, NOMSUBG, CODMARC, NOMMARC, CODSUBM, "
        "NOMSUBM, CODBOD, SALDOINI, COSTOINI, ENTRADAS, COSTOENT, SALIDAS, COSTOSAL, COSTOTOT, SALDOFIN, COSTOFIN, TIPODOC, PREFIJO, "
        "NUMERO, FECHA, CONCEPTO, NIT, NOMTERC, CONS, CANFINAL, COSFINAL "
        "from REP_KARDEX_ARTICULO('S', ?, ?, ?, ?, null, null, null, null, 'G', 'C', 'N', 0)");
    const QString filas = QStringLiteral(
        "select MVAR_CONS, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, BODE_COD, MVAR_LOTE, TERC_NIT, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, "
        "MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF from MOVIMIENTO_ARTICULO where ARTI_COD = ? and MVAR_FECHA >= ? and "
        "MVAR_FECHA <= ? and MVAR_ANULADO = 'N' order by ARTI_COD, MVAR_FECHA, MVAR_CONS");
    // The same rows with what the report prints of each besides its valuation, by one plain join: the
    // document's header (the four stock documents by key) and the third party's name. Printed beside
    // the verdict, never judged against.
    const QString conDocumentos = QStringLiteral(
        "select m.MVAR_CONS, m.MVAR_TIPODOC, m.MVAR_IDREF, m.MVAR_ITEM, m.BODE_COD, m.MVAR_LOTE, m.TERC_NIT, m.MVAR_FECHA, m.MVAR_CANT, "
        "m.MVAR_COSTEO, m.MVAR_COSTO, m.MVAR_VALOR, m.MVAR_COSTONIIF, m.MVAR_VALORNIIF, "
        "coalesce(e.PREF_PRE, s.PREF_PRE, t.PREF_PRE, j.PREF_PRE), coalesce(e.ENTR_NUMERO, s.SALI_NUMERO, t.TRAN_NUMERO, j.AJUS_NUMERO), "
        "coalesce(e.ENTR_CONC, s.SALI_CONC, t.TRAN_CONC, j.AJUS_CONC), c.TERC_NOM "
        "from MOVIMIENTO_ARTICULO m "
        "left join ENTRADAS e on m.MVAR_TIPODOC = 11 and e.ENTR_ID = m.MVAR_IDREF "
        "left join SALIDAS s on m.MVAR_TIPODOC = 12 and s.SALI_ID = m.MVAR_IDREF "
        "left join TRASFERENCIAS t on m.MVAR_TIPODOC = 13 and t.TRAN_ID = m.MVAR_IDREF "
        "left join AJUSTES j on m.MVAR_TIPODOC = 14 and j.AJUS_ID = m.MVAR_IDREF "
        "left join TERCEROS c on c.TERC_NIT = m.TERC_NIT "
        "where m.ARTI_COD = ? and m.MVAR_FECHA >= ? and m.MVAR_FECHA <= ? and m.MVAR_ANULADO = 'N' "
        "order by m.ARTI_COD, m.MVAR_FECHA, m.MVAR_CONS");
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(
            vuelta++, {[&] { return cronometre([&] { f.filas = lea_todo(e.c, reporte, {desde, kHasta, arti, arti}); }); },
                       [&] { return cronometre([&] { f.filasRef = lea_todo(e.c, filas, {arti, desde, kHasta}); }); },
                       [&] { return cronometre([&] { lea_todo(e.c, conDocumentos, {arti, desde, kHasta}); }); }});
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        f.conDocumentos.push_back(t[2]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(f.filas);
    state.counters["reference rows"] = double(f.filasRef);
}
BENCHMARK(BM_KardexArticuloAnio)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty() && figuraArticulo().propio.empty())
        return;
    std::printf("\nMedians, each figure and its references measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000;
        int mejor = 0;
        for (int r = 1; r < kReferencias; ++r)
            if (mediana(f.ref[r]) < mediana(f.ref[mejor]))
                mejor = r;
        veredicto::razon(f.nombre + " (" + std::to_string(f.filas) + " rows)", p,
                         std::string(kNombresRef[mejor]) + " (" + std::to_string(f.filasRef[mejor]) + " rows)",
                         mediana(f.ref[mejor]) * 1000, f.meta);
        for (int r = 0; r < kReferencias; ++r)
            if (r != mejor)
                std::printf("    (%s %.1f ms)\n", kNombresRef[r], mediana(f.ref[r]) * 1000);
    }
    const FiguraArticulo &a = figuraArticulo();
    if (!a.propio.empty())
        veredicto::razon("kardex of the busiest item (" + articuloMasMovido().toStdString() + ") over the year, every row (" +
                             std::to_string(a.filas) + " rows)",
                         mediana(a.propio) * 1000, "its rows through the item index (" + std::to_string(a.filasRef) + " rows)",
                         mediana(a.ref) * 1000, 1.5);
    if (!a.conDocumentos.empty()) {
        const double p = mediana(a.propio) * 1000, d = mediana(a.conDocumentos) * 1000, r = mediana(a.ref) * 1000;
        std::printf("    the same rows with their documents' headers and third parties by one plain join %.1f ms | ratio to it %.2f, "
                    "it to the reference %.2f\n",
                    d, d > 0 ? p / d : 0.0, r > 0 ? d / r : 0.0);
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
    return veredicto::estado();
}
