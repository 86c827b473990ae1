// The shell services screens call all the time: an access check (one indexed read of a prepared
// query) and a configuration lookup (memory). Target: under 0.2 ms each.
//
// Each is measured by turns in the same run with its raw reference: for the access check, a bare
// prepared select of the user's ACCESO_USUARIO row by its key in a read-only transaction kept for it
// (another attachment of the same user); for the configuration, the same key made of its three texts
// and looked up in a hash of the CONFIGURACION rows. A sample is a batch of calls, the time of one
// call its share.

#include "comun.h"
#include "medida.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "shell/dm.h"
#include "support/location.h"
#include "veredicto.h"

#include <QApplication>
#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using medida::mediana;

constexpr int kLote = 200;   // calls per sample

struct Entorno {
    TestLocation loc;
    Tfdm dm;
    db::Connection referencia{QStringLiteral("referencia")};
    std::unique_ptr<db::Transaction> trRef;
    std::unique_ptr<db::Statement> acceso;
    QHash<QString, QString> configuracion;

    Entorno()
    {
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        dm.prepare_conexion(referencia, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        referencia.open();
        {
            // The settings' rows as the owner reads them (the program's users read them through the module).
            db::Connection dueno(QStringLiteral("dueno"));
            dueno.params().database = loc.companyPath();
            dueno.params().user = QStringLiteral("SYSDBA");
            dueno.open();
            for (const db::Row &r : dueno.select(
                     QStringLiteral("select CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR from CONFIGURACION")))
                configuracion.insert(r.text(0) + QChar(0x1f) + r.text(1) + QChar(0x1f) + r.text(2), r.text(3));
        }
        trRef = std::make_unique<db::Transaction>(referencia, db::Transaction::ReadOnly);
        acceso = std::make_unique<db::Statement>(
            *trRef, QStringLiteral("select ACUS_SI from ACCESO_USUARIO where USER_COD = ? and ACUS_MODULO = ? and ACUS_OPCION = ?"));
    }
    ~Entorno()
    {
        acceso.reset();
        trRef.reset();
        referencia.close();
    }

    bool acceso_crudo()
    {
        acceso->bindAll({QStringLiteral("BODEGUERO"), QStringLiteral("INVENTARIO"), 11});
        acceso->execute();
        const bool si = acceso->fetch() && acceso->row().text(0) == QLatin1String("S");
        acceso->closeCursor();
        return si;
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

std::vector<double> g_acceso, g_acceso_ref, g_conf, g_conf_ref;

void BM_ValideAcceso(benchmark::State &state)
{
    Entorno &e = entorno();
    bool ok = true, okRef = true;
    medida::por_turnos(
        state,
        [&] {
            for (int i = 0; i < kLote; ++i)
                ok &= e.dm.valide_acceso(QStringLiteral("INVENTARIO"), 11);
        },
        [&] {
            for (int i = 0; i < kLote; ++i)
                okRef &= e.acceso_crudo();
        },
        g_acceso, g_acceso_ref);
    if (!ok || !okRef)
        state.SkipWithError("access refused");
}
BENCHMARK(BM_ValideAcceso)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_Configuracion(benchmark::State &state)
{
    Entorno &e = entorno();
    const QString modulo = QStringLiteral("GENERAL"), categoria = QStringLiteral("GENERAL"),
                  propiedad = QStringLiteral("DURACION DE LAS BUSQUEDAS");
    medida::por_turnos(
        state,
        [&] {
            for (int i = 0; i < kLote; ++i)
                benchmark::DoNotOptimize(e.dm.configuracion(modulo, categoria, propiedad));
        },
        [&] {
            for (int i = 0; i < kLote; ++i)
                benchmark::DoNotOptimize(e.configuracion.value(modulo + QChar(0x1f) + categoria + QChar(0x1f) + propiedad));
        },
        g_conf, g_conf_ref);
}
BENCHMARK(BM_Configuracion)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nMedians of one call, measured by turns in this run:\n");
    // A sample is kLote calls: a call's microseconds are the sample's milliseconds * 1000 / kLote.
    const double us = 1e6 / kLote;
    if (!g_acceso.empty())
        veredicto::tiempo("access check (valide_acceso, a user of no administrator)", mediana(g_acceso) * us, 200.0,
                          "bare prepared select of its ACCESO_USUARIO row, kept read-only transaction", mediana(g_acceso_ref) * us,
                          "us");
    if (!g_conf.empty())
        veredicto::tiempo("configuration lookup (configuracion)", mediana(g_conf) * us, 200.0,
                          "the same key looked up in a hash of the CONFIGURACION rows", mediana(g_conf_ref) * us, "us");
    benchmark::Shutdown();
    return veredicto::estado();
}
