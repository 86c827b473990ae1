// Process start to main window ready: the real program, offscreen, logged in as ADMIN in company 001,
// on the demo databases and on the large company (empresa_grande.h: generated once under the build
// folder, or VELQUOR_BENCH_EMPRESA). The program says "listo" on its standard output when its first
// activation has run and then closes itself; the time to that line is the start-up, the time to the
// end of the process is printed beside it.
//
// The raw reference, measured by turns in the same run: a bare process (this program again, with
// --solo-conexion) that attaches to the same company database as its owner, with the page cache the
// database keeps, reads one row and says "listo". Target: the main window ready within half a second
// of the process's start (docs/architecture.md, "Start-up"); the verdict goes beside the reference and
// the ratio.

#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/schema.h"
#include "platform/files/scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kSoloConexion[] = "--solo-conexion";

QString program()
{
    return QStringLiteral(VELQUOR_BINARY_DIR "/app/velquor-inventario");
}

struct Medida {
    double listo = 0;   // seconds to the "listo" line
    double fin = 0;     // seconds to the end of the process
    bool bien = false;
};

// Starts `programa`, waits for its "listo" line and for its end.
Medida cronometre_proceso(const QString &programa, const QStringList &args, const QProcessEnvironment &env)
{
    Medida m;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    const auto t0 = std::chrono::steady_clock::now();
    p.start(programa, args);
    QByteArray salida;
    while (!salida.contains("listo") && p.waitForReadyRead(30000))
        salida += p.readAllStandardOutput();
    m.listo = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.waitForFinished(30000);
    m.fin = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    salida += p.readAllStandardOutput();
    m.bien = salida.contains("listo") && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return m;
}

// Each place's medians (seconds), printed with their verdicts at the end.
struct Figura {
    std::string nombre;
    double listo = 0, fin = 0, referencia = 0;
};
std::vector<Figura> g_figuras;

constexpr double kMetaMs = 500;

struct Ubicacion {
    QString location;
    QProcessEnvironment env;
    QStringList args;
};

Ubicacion prepare_ubicacion(const QString &location, const QString &config)
{
    Ubicacion u;
    u.location = location;
    u.env = QProcessEnvironment::systemEnvironment();
    u.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    u.env.insert(QStringLiteral("VELQUOR_SALIR_AL_ESTAR_LISTO"), QStringLiteral("1"));
    u.env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    u.args = {QStringLiteral("ENTRADA"), QStringLiteral("ADMIN"), QStringLiteral("001"),
              files::scramblePassword(QStringLiteral("velquor")), location};
    return u;
}

// The program and the bare attach by turns; the iteration's time is the program's start-up.
void mida(benchmark::State &state, const Ubicacion &u, const char *nombre)
{
    const QString propio = QCoreApplication::applicationFilePath();
    const QStringList solo = {QString::fromLatin1(kSoloConexion),
                              db::DatabaseLocation{u.location}.companyPath(QStringLiteral("001"))};
    std::vector<double> listos, fines, referencias;
    int i = 0;
    bool bien = true;
    for (auto _ : state) {
        Medida p, r;
        if (++i % 2) {
            p = cronometre_proceso(program(), u.args, u.env);
            r = cronometre_proceso(propio, solo, u.env);
        } else {
            r = cronometre_proceso(propio, solo, u.env);
            p = cronometre_proceso(program(), u.args, u.env);
        }
        if (!p.bien || !r.bien) {
            bien = false;
            state.SkipWithError(p.bien ? "the bare attach did not read its row" : "the program did not start well");
            break;
        }
        state.SetIterationTime(p.listo);
        listos.push_back(p.listo);
        fines.push_back(p.fin);
        referencias.push_back(r.listo);
    }
    if (!bien)
        return;
    const double l = medida::mediana(listos), f = medida::mediana(fines), r = medida::mediana(referencias);
    state.counters["ready ms"] = l * 1e3;
    state.counters["exit ms"] = f * 1e3;
    state.counters["bare attach ms"] = r * 1e3;
    state.counters["ratio"] = r > 0 ? l / r : 0;
    g_figuras.push_back({nombre, l, f, r});
}

QTemporaryDir &carpeta()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_StartToMainWindowReady_Demo(benchmark::State &state)
{
    static Ubicacion u = [] {
        QString loc = carpeta().path() + QStringLiteral("/demo");
        db::createLocation(loc, QStringLiteral("001"), true);
        return prepare_ubicacion(loc, carpeta().path() + QStringLiteral("/config"));
    }();
    mida(state, u, "demo");
}
BENCHMARK(BM_StartToMainWindowReady_Demo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

void BM_StartToMainWindowReady_LargeCompany(benchmark::State &state)
{
    static Ubicacion u = [] {
        empresa_grande::Compania g = empresa_grande::prepare();
        return prepare_ubicacion(g.location, carpeta().path() + QStringLiteral("/config"));
    }();
    mida(state, u, "large company");
}
BENCHMARK(BM_StartToMainWindowReady_LargeCompany)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

// The raw reference's process: attach, one row, "listo".
int solo_conexion(const char *ruta)
{
    try {
        db::Connection c(QStringLiteral("referencia"));
        c.params().database = QString::fromLocal8Bit(ruta);
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
        QVariant revision = c.selectValue(QStringLiteral("select REVI_FECHA from REVISION"));
        std::printf("listo %s\n", revision.toString().toLatin1().constData());
        std::fflush(stdout);
        c.close();
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    if (argc == 3 && std::strcmp(argv[1], kSoloConexion) == 0)
        return solo_conexion(argv[2]);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nMedians, measured by turns in this run:\n");
    for (const Figura &f : g_figuras) {
        veredicto::tiempo("process start to main window ready, " + f.nombre, f.listo * 1e3, kMetaMs,
                          "a bare process that attaches and reads one row", f.referencia * 1e3);
        std::printf("    (the program's process ended at %.0f ms)\n", f.fin * 1e3);
    }
    benchmark::Shutdown();
    return veredicto::estado();
}
