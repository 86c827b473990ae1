// The shell services screens call all the time: an access check (one indexed read of a prepared
// query) and a configuration lookup (memory). Target: under 0.2 ms each.

#include "platform/db/engine.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct Entorno {
    TestLocation loc;
    Tfdm dm;
    Entorno()
    {
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

void BM_ValideAcceso(benchmark::State &state)
{
    Tfdm &dm = entorno().dm;
    bool ok = true;
    for (auto _ : state)
        ok &= dm.valide_acceso(QStringLiteral("INVENTARIO"), 11);
    if (!ok)
        state.SkipWithError("access refused");
}
BENCHMARK(BM_ValideAcceso)->Unit(benchmark::kMicrosecond);

void BM_Configuracion(benchmark::State &state)
{
    Tfdm &dm = entorno().dm;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                  QStringLiteral("DURACION DE LAS BUSQUEDAS")));
}
BENCHMARK(BM_Configuracion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
