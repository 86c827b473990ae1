// The message poll of the main window runs every ten seconds on the window thread: its usual turn (no
// unread message among many read ones) must cost well under 2 ms. Reference: the same lookup as a bare
// select in a transaction of its own, made by the database's owner (a user reaches the messages only
// through the program's procedures, never the table).

#include "veredicto.h"
#include "medida.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "shell/dm.h"
#include "shell/mensajeria.h"
#include "support/location.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Entorno {
    TestLocation loc;
    Tfdm dm;
    db::Connection dueno{QStringLiteral("dueno")};
    std::unique_ptr<RevisorMensajes> revisor;
    Entorno()
    {
        // 20000 messages already read, among several users.
        loc.exec(loc.companyPath(),
                 QStringLiteral("execute block as declare i integer = 0; begin while (i < 20000) do begin "
                                "insert into MENSAJERIA (MENS_ID, MENS_AUTOR, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, MENS_LEIDO) "
                                "values (0, 'ADMIN', iif(mod(:i, 2) = 0, 'BODEGUERO', 'ADMIN'), 'mensaje ' || :i, 3, 'S'); "
                                "i = i + 1; end end"));
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        dm.Velquor.open();
        dueno.params().database = loc.companyPath();
        dueno.params().user = QStringLiteral("SYSDBA");
        dueno.open();
        revisor = std::make_unique<RevisorMensajes>(nullptr);
    }
    bool turno() { return revisor->no_leidos(QStringLiteral("BODEGUERO")).isEmpty(); }
    bool crudo()
    {
        return dueno
            .selectOne(QStringLiteral("select first 1 MENS_ID from MENSAJERIA where MENS_DESTINO = ? and MENS_LEIDO = 'N'"),
                       {QStringLiteral("BODEGUERO")})
            .isEmpty();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_turno, g_turno_ref;

void BM_TurnoSinMensajes(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    bool bien = true;
    medida::por_turnos(state, [&] { bien &= e.turno(); }, [&] { bien &= e.crudo(); }, g_turno, g_turno_ref);
    if (!bien)
        state.SkipWithError("an unread message was found");
}
BENCHMARK(BM_TurnoSinMensajes)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double p = medida::mediana(g_turno) * 1e3, r = medida::mediana(g_turno_ref) * 1e3;
    veredicto::tiempo("message poll, no unread message", p, 2, "bare select, transaction of its own", r);
    g_entorno.reset();
    benchmark::Shutdown();
    return veredicto::estado();
}
