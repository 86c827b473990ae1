// The "Min y Max" report of the main window on the large company (empresa_grande.h): from the panel's
// query to its last row laid out in pages, as the panel reads it, against reading the stock procedure
// once in full (every row of the catalogue at the same date, no layout). Measured by turns; the
// summary prints both medians and their ratio (target <= 1.3). Every warehouse of the company, every
// family and group, dated the company's last day.
//
// One more figure, for comparison only: the same report read as it was before the procedure took a
// warehouse range, one query of the whole catalogue per warehouse, filtered (VELQUOR_BENCH_ANTES=1).

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/engine.h"
#include "platform/report/report.h"
#include "shell/minymax.h"
#include "shell/reportes.h"
#include "support/location.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using empresa_grande::kHasta;
using medida::mediana;

struct Empresa {
    db::Connection c{QStringLiteral("Velquor")};
    QStringList bodegas;
    report::Definition definicion;

    Empresa()
    {
        empresa_grande::abraEmpresa(c);
        for (const db::Row &r : c.select(QStringLiteral("select BODE_COD from BODEGA order by BODE_COD")))
            bodegas << r.text(0);
        QString error;
        auto d = report::Definition::load(
            report::locateDefinition(QString(), QStringLiteral("Inventario/Reportes"), QStringLiteral("minymax")), &error);
        if (!d) {
            std::fprintf(stderr, "the report's definition: %s\n", error.toLocal8Bit().constData());
            std::exit(1);
        }
        definicion = *d;
    }
};

Empresa &empresa()
{
    static Empresa e;
    return e;
}

// The report read from its queries to the last row, pages laid out; answers the rows.
qint64 lea_reporte(Empresa &e, const QList<ConsultaReporte> &consultas)
{
    LecturaReporte lectura(report::Report(e.definicion), e.c, consultas);
    if (!lectura.abra())
        return -1;
    lectura.empiece();
    lectura.espere_fin();
    return lectura.filas();
}

// Every row of the procedure in full, read as a cursor hands them out.
qint64 lea_procedimiento(Empresa &e)
{
    return comun::lea_todo(e.c, QStringLiteral("select * from EXISTENCIAS_MINYMAX(?, '0', 'zz', '0', 'zz', '0', 'zz', 'C', 'G', 'N')"),
                           {kHasta});
}

struct Figura {
    std::string nombre;
    std::vector<double> propio, referencia;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void reporte(benchmark::State &state, const char *nombre, const QList<ConsultaReporte> &consultas)
{
    Empresa &e = empresa();
    figuras().push_back({nombre, {}, {}});
    Figura &f = figuras().back();
    qint64 filas = 0, referencia = 0;
    medida::por_turnos(
        state, [&] { filas = lea_reporte(e, consultas); }, [&] { referencia = lea_procedimiento(e); }, f.propio, f.referencia);
    state.counters["rows"] = double(filas);
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.referencia), 1e-9);
    if (filas != referencia)
        state.SkipWithError("the report and the procedure answer a different number of rows");
}

void BM_MinYMax(benchmark::State &state)
{
    Empresa &e = empresa();
    reporte(state, "Min y Max, to its last row",
            consultas_minymax(kHasta, QStringLiteral("0"), QStringLiteral("zz"), QStringLiteral("0"), QStringLiteral("zz"), e.bodegas));
}
BENCHMARK(BM_MinYMax)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One query of the whole catalogue per warehouse, filtered: what the report did before. Registered
// only when asked for (VELQUOR_BENCH_ANTES=1): it takes ten passes of the procedure.
void BM_MinYMaxPorBodega(benchmark::State &state)
{
    Empresa &e = empresa();
    QList<ConsultaReporte> consultas;
    for (const QString &b : e.bodegas)
        consultas.append({QStringLiteral("select * from existencias_minymax(?, '0', 'zz', '0', 'zz', '0', 'zz', 'C', 'G', 'N') "
                                         "where codbod = ?"),
                          QVariantList{kHasta, b}});
    reporte(state, "Min y Max, one filtered query per warehouse (before)", consultas);
}

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000, r = mediana(f.referencia) * 1000;
        veredicto::razon(f.nombre, p, "reading the stock procedure once in full", r, 1.3);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);   // the pages measure their texts with the fonts
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIntValue("VELQUOR_BENCH_ANTES") == 1)
        benchmark::RegisterBenchmark("BM_MinYMaxPorBodega", BM_MinYMaxPorBodega)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    imprimaResumen();
    benchmark::Shutdown();
    return veredicto::estado();
}
