// ClientDataSet against the bare client layer: reading 100,000 rows into the set versus walking a
// Statement cursor, and applying 10,000 new rows versus a prepared insert loop in one transaction.
// At the end it prints the two ratios the set is held to (fetch >= 0.8 of the bare rate, apply
// within 2x of the bare time), with two references for the fetch: a bare cursor that keeps its
// rows (the least any in-memory set pays), and both reads again with a heap the process keeps.

#include "platform/db/clientdataset.h"
#include "support/tempdb.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFetchRows = 100000;
constexpr int kApplyRows = 10000;

const char *kSchema = R"(
create table LECTURA (
  ID integer not null primary key,
  NOMBRE varchar(40) not null,
  CANT numeric(18,4),
  FECHA date
);
create table ESCRITURA (
  ID integer not null primary key,
  NOMBRE varchar(40) not null,
  CANT numeric(18,4),
  FECHA date
);
set term ^ ;
execute block as
  declare i integer = 1;
begin
  while (i <= 100000) do
  begin
    insert into LECTURA (ID, NOMBRE, CANT, FECHA)
      values (:i, 'Artículo número ' || :i, :i * 1.25, dateadd(mod(:i, 3000) day to date '2015-01-01'));
    i = i + 1;
  end
end^
set term ; ^
)";

const char *kSelect = "select ID, NOMBRE, CANT, FECHA from LECTURA order by ID";

TempDatabase &database()
{
    static TempDatabase db{QString::fromUtf8(kSchema)};
    return db;
}

// Seconds per run of each side, for the ratios printed at the end.
struct Timings {
    double bareFetch = 0, keptFetch = 0, setFetch = 0, warmBareFetch = 0, warmSetFetch = 0;
    double bareApply = 0, setApply = 0;
    ~Timings()
    {
        auto rate = [](double s) { return kFetchRows / s; };
        if (bareFetch > 0 && setFetch > 0) {
            std::printf("\nFetch of %d rows: bare cursor %.0f rows/s, ClientDataSet %.0f rows/s, ratio %.2f "
                        "(held to >= 0.8)\n",
                        kFetchRows, rate(bareFetch), rate(setFetch), rate(setFetch) / rate(bareFetch));
            if (keptFetch > 0)
                std::printf("  a bare cursor keeping its rows: %.0f rows/s; ClientDataSet against it: %.2f\n",
                            rate(keptFetch), rate(setFetch) / rate(keptFetch));
        }
        if (warmBareFetch > 0 && warmSetFetch > 0)
            std::printf("  with the heap kept by the process: bare %.0f rows/s, ClientDataSet %.0f rows/s, "
                        "ratio %.2f\n",
                        rate(warmBareFetch), rate(warmSetFetch), rate(warmSetFetch) / rate(warmBareFetch));
        if (bareApply > 0 && setApply > 0)
            std::printf("Insert of %d rows: bare prepared loop %.1f ms, applyUpdates %.1f ms, ratio %.2fx "
                        "(held to <= 2x)\n",
                        kApplyRows, bareApply * 1000, setApply * 1000, setApply / bareApply);
    }
} g_timings;

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void rowsPerSecond(benchmark::State &state, int rows)
{
    state.counters["rows/s"] = benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Walks the cursor; with `keep` it also holds every row until the end, as any set in memory must.
void fetchBare(benchmark::State &state, bool keep, double *slot)
{
    db::Connection &c = database().connection();
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            std::vector<QVariantList> kept;
            db::Transaction tr(c, db::Transaction::ReadOnly);
            db::Statement s(tr, QString::fromLatin1(kSelect));
            s.execute();
            int n = 0;
            while (s.fetch()) {
                if (keep)
                    kept.push_back(s.row().values());
                benchmark::DoNotOptimize(s.row());
                ++n;
            }
            tr.commit();
            if (n != kFetchRows)
                state.SkipWithError("wrong row count");
        }
        total += seconds(t0);
    }
    *slot = total / double(state.iterations());
    rowsPerSecond(state, kFetchRows);
}

// Open, read every packet, and let the rows go again: what a screen pays for the whole result.
void fetchDataSet(benchmark::State &state, double *slot)
{
    db::Connection &c = database().connection();
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            db::ClientDataSet ds(c, QStringLiteral("CLectura"));
            ds.setCommandText(QString::fromLatin1(kSelect));
            ds.open();
            ds.fetchAll();
            if (ds.recordCount() != kFetchRows)
                state.SkipWithError("wrong row count");
            benchmark::DoNotOptimize(ds.recordCount());
        }
        total += seconds(t0);
    }
    *slot = total / double(state.iterations());
    rowsPerSecond(state, kFetchRows);
}

void BM_FetchBareCursor(benchmark::State &state) { fetchBare(state, false, &g_timings.bareFetch); }
BENCHMARK(BM_FetchBareCursor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FetchBareCursorKeepingRows(benchmark::State &state) { fetchBare(state, true, &g_timings.keptFetch); }
BENCHMARK(BM_FetchBareCursorKeepingRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FetchClientDataSet(benchmark::State &state) { fetchDataSet(state, &g_timings.setFetch); }
BENCHMARK(BM_FetchClientDataSet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The table is emptied between runs, outside the timing, and read once so the engine clears the
// deleted versions before the next run writes.
void emptyWriteTable()
{
    db::Connection &c = database().connection();
    c.execute(QStringLiteral("delete from ESCRITURA"));
    c.selectValue(QStringLiteral("select count(*) from ESCRITURA"));
}

QVariantList applyRow(int i)
{
    return {i, QStringLiteral("Nuevo artículo %1").arg(i), QVariant::fromValue(db::Decimal::fromRaw(i * 12345LL)),
            QDate(2016, 11, 1).addDays(i % 400)};
}

void BM_InsertBareLoop(benchmark::State &state)
{
    db::Connection &c = database().connection();
    std::vector<QVariantList> rows;
    for (int i = 1; i <= kApplyRows; ++i)
        rows.push_back(applyRow(i));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyWriteTable();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        db::Transaction tr(c);
        db::Statement s(tr, QStringLiteral("insert into ESCRITURA (ID, NOMBRE, CANT, FECHA) values (?, ?, ?, ?)"));
        for (const QVariantList &r : rows) {
            for (int k = 0; k < 4; ++k)
                s.bind(k, r[k]);
            s.execute();
        }
        tr.commit();
        total += seconds(t0);
    }
    g_timings.bareApply = total / double(state.iterations());
    rowsPerSecond(state, kApplyRows);
}
BENCHMARK(BM_InsertBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// Only applyUpdates is timed; the rows are typed into the set beforehand.
void applyBenchmark(benchmark::State &state, int maxErrors, double *slot)
{
    db::Connection &c = database().connection();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyWriteTable();
        db::ClientDataSet ds(c, QStringLiteral("CEscritura"));
        ds.setCommandText(QStringLiteral("select ID, NOMBRE, CANT, FECHA from ESCRITURA where 1 = 0"));
        ds.setUpdateTable(QStringLiteral("ESCRITURA"));
        ds.setKeyFields({QStringLiteral("ID")});
        ds.open();
        for (int i = 1; i <= kApplyRows; ++i) {
            const QVariantList r = applyRow(i);
            ds.append();
            for (int k = 0; k < 4; ++k)
                ds.setValue(k, r[k]);
            ds.post();
        }
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        int failed = ds.applyUpdates(maxErrors);
        total += seconds(t0);
        if (failed != 0 || ds.changeCount() != 0)
            state.SkipWithError("apply failed");
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    if (slot)
        *slot = total / double(state.iterations());
    rowsPerSecond(state, kApplyRows);
}

void BM_ApplyAllOrNothing(benchmark::State &state) { applyBenchmark(state, 0, &g_timings.setApply); }
BENCHMARK(BM_ApplyAllOrNothing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_ApplyKeepWhatSucceeds(benchmark::State &state) { applyBenchmark(state, -1, nullptr); }
BENCHMARK(BM_ApplyKeepWhatSucceeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The same two reads once glibc keeps freed memory in the process instead of handing it back after
// every run: each run then reuses pages instead of faulting fresh ones in, as in a program that has
// been running a while. Registered last, since the setting stays for the rest of the process.
void keepHeap()
{
    static bool done = [] {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)done;
}

void BM_WarmHeapFetchBareCursor(benchmark::State &state)
{
    keepHeap();
    fetchBare(state, false, &g_timings.warmBareFetch);
}
BENCHMARK(BM_WarmHeapFetchBareCursor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WarmHeapFetchClientDataSet(benchmark::State &state)
{
    keepHeap();
    fetchDataSet(state, &g_timings.warmSetFetch);
}
BENCHMARK(BM_WarmHeapFetchClientDataSet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
