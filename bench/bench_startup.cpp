// Process start to main window ready, on the demo databases: the real program, offscreen, logged in as
// ADMIN in company 001, closing itself as soon as its first activation has run.

#include "platform/db/engine.h"
#include "platform/db/schema.h"
#include "platform/files/scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString program()
{
    return QStringLiteral(VELQUOR_BINARY_DIR "/app/velquor-inventario");
}

void BM_StartToMainWindowReady(benchmark::State &state)
{
    QTemporaryDir dir;
    QString loc = dir.path() + QStringLiteral("/loc");
    db::createLocation(loc, QStringLiteral("001"), true);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELQUOR_SALIR_AL_ESTAR_LISTO"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
    QStringList args = {QStringLiteral("ENTRADA"), QStringLiteral("ADMIN"), QStringLiteral("001"),
                        files::scramblePassword(QStringLiteral("velquor")), loc};
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program(), args);
        p.waitForFinished(30000);
        if (p.exitCode() != 0) {
            state.SkipWithError("the program did not start well");
            break;
        }
    }
}
BENCHMARK(BM_StartToMainWindowReady)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
