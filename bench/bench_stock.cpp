// What a document line and the item search ask of the stock ledger, on a large company: 20,000 items,
// 10 warehouses, 2 million ledger rows over 5 years (velquor-db generate). Targets: a line validated
// (item, units, factor, stock, minimum) under 2 ms; a one-word item search under 100 ms; the stock of
// one item at a date under 5 ms; the costs of one item-year valued again after a back-dated entry
// under 50 ms.
//
// The company is generated once and kept under the build folder (bench-data/); generating it takes
// several minutes (the ledger rows go one by one through GRABE_MOVIMIENTO, as documents write them);
// a later change of the schema scripts is applied over it. Delete the folder to generate it again.
// VELQUOR_BENCH_ARTICULOS / _BODEGAS / _MOVIMIENTOS / _ANIOS change the size, VELQUOR_BENCH_EMPRESA the
// folder.

#include "../tools/velquor-db/generador.cpp"

#include "platform/db/engine.h"
#include "support/location.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate kHasta(2026, 12, 12);

// The schema scripts of a company database, as one fingerprint.
QByteArray huellaEsquema()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QDir dir(db::schemaDirectory() + QStringLiteral("/company"));
    for (const QString &archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(archivo));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result().toHex();
}

qint64 entorno(const char *nombre, qint64 porDefecto)
{
    bool ok = false;
    qint64 v = qEnvironmentVariable(nombre).toLongLong(&ok);
    return ok && v > 0 ? v : porDefecto;
}

struct Empresa {
    OpcionesGenerador op;
    QString location;
    db::Connection c{QStringLiteral("Velquor")};
    QStringList codigos;        // items with stock control, to ask about
    QString masMovido;          // the item with most rows in the last year

    Empresa()
    {
        op.articulos = int(entorno("VELQUOR_BENCH_ARTICULOS", 20000));
        op.bodegas = int(entorno("VELQUOR_BENCH_BODEGAS", 10));
        op.movimientos = entorno("VELQUOR_BENCH_MOVIMIENTOS", 2000000);
        op.anios = int(entorno("VELQUOR_BENCH_ANIOS", 5));
        op.hasta = kHasta;
        location = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA");
        if (location.isEmpty())
            location = QStringLiteral(VELQUOR_BINARY_DIR "/bench-data/empresa-%1-%2-%3-%4")
                           .arg(op.articulos).arg(op.bodegas).arg(op.movimientos).arg(op.anios);
        // The mark says the company was generated whole, and with which schema: a later schema is
        // applied over it (velquor-db upgrade), so procedures changed since are measured as they are.
        QString marca = location + QStringLiteral("/completa");
        QByteArray esquema = huellaEsquema();
        QFile f(marca);
        if (!f.open(QIODevice::ReadOnly)) {
            QDir(location).removeRecursively();
            std::fprintf(stderr, "generating %s (once; it is kept for later runs)\n", location.toLocal8Bit().constData());
            ResumenGenerador r = genereEmpresa(location, op, [](const QString &texto) {
                std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
            });
            std::fprintf(stderr, "generated %lld ledger rows in %.0f s\n", r.movimientos, r.segundos);
        } else if (f.readAll() != esquema) {
            f.close();
            std::fprintf(stderr, "upgrading %s to the current schema\n", location.toLocal8Bit().constData());
            db::upgradeLocation(location);
        }
        f.close();
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(esquema);
        f.close();
        c.params().database = db::DatabaseLocation{location}.companyPath(op.compania);
        c.params().user = QStringLiteral("ADMIN");
        c.open();
        for (const db::Row &r : c.select("select first 2000 ARTI_COD from ARTICULO where ARTI_COD starting with 'G' and ARTI_EXIST <> 'N' "
                                         "order by ARTI_DES"))
            codigos << r.text(0);
        masMovido = c.selectValue("select first 1 ARTI_COD from MOVIMIENTO_ARTICULO where MVAR_FECHA > ? "
                                  "group by ARTI_COD order by count(*) desc",
                                  {kHasta.addDays(-365)})
                        .toString();
    }
};

Empresa &empresa()
{
    static Empresa e;
    return e;
}

// A line of an exit: the code typed, the item's units, the factor of the unit chosen, the stock in
// the warehouse at the document's date and the minimum there; each statement prepared and run on
// its own, as the item data module does.
void BM_ValideLinea(benchmark::State &state)
{
    Empresa &e = empresa();
    int i = 0;
    for (auto _ : state) {
        const QString &codigo = e.codigos[i++ % e.codigos.size()];
        QString bodega = QStringLiteral("0%1").arg(1 + i % 3);
        db::Row v = e.c.selectOne("select * from VALIDE_ARTICULO(?)", {codigo});
        QList<db::Row> unidades = e.c.select("select * from UNIDADES(?)", {codigo});
        QString unidad = unidades.last().text(0);
        benchmark::DoNotOptimize(e.c.selectValue("select FACTOR from FACTOR_UNIDAD_CANT(?, ?)", {codigo, unidad}));
        benchmark::DoNotOptimize(e.c.select("select * from EXISTENCIAS_UNIDAD_BOD(?, ?, ?, ?)", {codigo, kHasta, unidad, bodega}));
        benchmark::DoNotOptimize(e.c.select("select * from MINIMO_ARTICULO(?, ?, ?)", {codigo, kHasta, bodega}));
        if (v.value(0).toInt() != 2)
            state.SkipWithError("item not found");
    }
}
BENCHMARK(BM_ValideLinea)->Unit(benchmark::kMillisecond);

// The same line read in one read-only transaction: such a transaction commits without a write, so
// nothing waits for the disk.
void BM_ValideLineaSoloLectura(benchmark::State &state)
{
    Empresa &e = empresa();
    int i = 0;
    for (auto _ : state) {
        const QString &codigo = e.codigos[i++ % e.codigos.size()];
        QString bodega = QStringLiteral("0%1").arg(1 + i % 3);
        db::Transaction tr(e.c, db::Transaction::ReadOnly);
        auto lea = [&](const char *sql, const QVariantList &params) {
            db::Statement s(tr, QString::fromLatin1(sql));
            s.bindAll(params);
            s.execute();
            QList<db::Row> filas;
            while (s.fetch())
                filas << s.row();
            return filas;
        };
        QList<db::Row> v = lea("select * from VALIDE_ARTICULO(?)", {codigo});
        QList<db::Row> unidades = lea("select * from UNIDADES(?)", {codigo});
        QString unidad = unidades.last().text(0);
        benchmark::DoNotOptimize(lea("select FACTOR from FACTOR_UNIDAD_CANT(?, ?)", {codigo, unidad}));
        benchmark::DoNotOptimize(lea("select * from EXISTENCIAS_UNIDAD_BOD(?, ?, ?, ?)", {codigo, kHasta, unidad, bodega}));
        benchmark::DoNotOptimize(lea("select * from MINIMO_ARTICULO(?, ?, ?)", {codigo, kHasta, bodega}));
        tr.commit();
        if (v.isEmpty() || v[0].value(0).toInt() != 2)
            state.SkipWithError("item not found");
    }
}
BENCHMARK(BM_ValideLineaSoloLectura)->Unit(benchmark::kMillisecond);

// The item search with one word, every row fetched, as the search screen's grid reads them.
void BM_BusqueUnaPalabra(benchmark::State &state, const char *palabra, int columna)
{
    Empresa &e = empresa();
    qint64 filas = 0;
    for (auto _ : state) {
        QList<db::Row> r = e.c.select("select * from CONSULTA_ARTICULOS_VTAS(?, 'C', 'INVENTARIO', 1, ?, 'S', ?, '', '', '', '') "
                                      "order by DES",
                                      {kHasta, QString::fromLatin1(palabra), columna});
        filas = r.size();
    }
    state.counters["filas"] = double(filas);
}
BENCHMARK_CAPTURE(BM_BusqueUnaPalabra, descripcion, "%detergente%", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusqueUnaPalabra, descripcion_comun, "%limon%", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusqueUnaPalabra, codigo, "%G0123%", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusqueUnaPalabra, barras, "%77099000123%", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusqueUnaPalabra, adicional, "%premium%", 2)->Unit(benchmark::kMillisecond);

// The stock of one item at a date a year back, in every warehouse (the stock popup's question).
void BM_ExistenciaFecha(benchmark::State &state)
{
    Empresa &e = empresa();
    int i = 0;
    for (auto _ : state) {
        const QString &codigo = e.codigos[i++ % e.codigos.size()];
        benchmark::DoNotOptimize(e.c.select("select * from EXISTENCIAS_UNIDAD(?, ?, 'UND')", {codigo, kHasta.addDays(-365)}));
    }
}
BENCHMARK(BM_ExistenciaFecha)->Unit(benchmark::kMillisecond);

// An entry dated a year back: the item's costs of that year are valued again. The transaction is
// rolled back outside the measured time, so the company stays as generated.
void recostee(benchmark::State &state, const QStringList &articulos)
{
    Empresa &e = empresa();
    int i = 0;
    qint64 filas = 0;
    for (auto _ : state) {
        const QString &codigo = articulos[i++ % articulos.size()];
        db::Transaction tr(e.c);
        db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(11, 999999, 1, ?, '01', null, null, null, ?, 5, 1234.5, null, 'C')");
        s.bindAll({codigo, kHasta.addDays(-365)});
        s.execute();
        state.PauseTiming();
        filas += e.c.selectValue("select count(*) from MOVIMIENTO_ARTICULO where ARTI_COD = ? and MVAR_FECHA >= ?",
                                 {codigo, kHasta.addDays(-365)})
                     .toLongLong();
        tr.rollback();
        state.ResumeTiming();
    }
    state.counters["filas_revaluadas"] = benchmark::Counter(double(filas), benchmark::Counter::kAvgIterations);
}

void BM_RecosteoAnio(benchmark::State &state)
{
    Empresa &e = empresa();
    recostee(state, e.codigos.mid(0, 200));
}
BENCHMARK(BM_RecosteoAnio)->Unit(benchmark::kMillisecond);

void BM_RecosteoAnioMasMovido(benchmark::State &state)
{
    Empresa &e = empresa();
    recostee(state, {e.masMovido});
}
BENCHMARK(BM_RecosteoAnioMasMovido)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    QCoreApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
