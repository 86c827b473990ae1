// ClientDataSet against the bare client layer:
// - reading 100,000 rows into the set versus walking a Statement cursor, over a narrow table and over
//   a ledger-like one (the stock ledger's columns);
// - the heap a set takes for 100,000 ledger rows versus the bytes of the values themselves;
// - applying 10,000 new rows versus a prepared insert loop in one transaction.
// Each benchmark runs the set and its bare reference by turns in every iteration, so both see the
// same machine, and reports the set's median, the reference's median and their ratio; the summary at
// the end repeats them against what the set is held to (fetch >= 0.9 of the bare rate, memory
// <= 2.5x the raw values, apply within 2x of the bare time).

#include "platform/db/clientdataset.h"
#include "support/tempdb.h"
#include "veredicto.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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
create table MOVIMIENTO (
  MVAR_CONS       bigint not null primary key,
  MVAR_TIPODOC    integer not null,
  MVAR_IDREF      integer not null,
  MVAR_ITEM       integer not null,
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  MVAR_LOTE       varchar(15) default '' not null,
  TERC_NIT        varchar(20),
  MVAR_FECHA      date not null,
  MVAR_CANT       numeric(18,4) not null,
  MVAR_COSTEO     char(1) not null,
  MVAR_COSTO      numeric(18,4) not null,
  MVAR_VALOR      numeric(18,4) not null,
  MVAR_COSTONIIF  numeric(18,4) not null,
  MVAR_VALORNIIF  numeric(18,4) not null,
  MVAR_ANULADO    char(1) not null,
  MVAR_REGISTRO   timestamp
);
set term ^ ;
execute block as
  declare i integer = 1;
begin
  while (i <= 100000) do
  begin
    insert into LECTURA (ID, NOMBRE, CANT, FECHA)
      values (:i, 'Artículo número ' || :i, :i * 1.25, dateadd(mod(:i, 3000) day to date '2015-01-01'));
    insert into MOVIMIENTO values (
      5000000000 + :i, mod(:i, 12) + 1, :i / 7 + 1, mod(:i, 7) + 1,
      '10' || lpad(mod(:i * 37, 9000), 4, '0'), lpad(mod(:i, 5) + 1, 2, '0'),
      iif(mod(:i, 10) = 0, 'L' || mod(:i, 300), ''),
      iif(mod(:i, 3) = 0, null, '900' || lpad(mod(:i, 997), 6, '0')),
      dateadd(mod(:i, 3000) day to date '2015-01-01'),
      (mod(:i, 50) + 1) * 1.5, 'P', 1234.5678 + mod(:i, 1000), (mod(:i, 50) + 1) * 1851.8517,
      1200.25 + mod(:i, 900), (mod(:i, 50) + 1) * 1800.375, iif(mod(:i, 40) = 0, 'S', 'N'),
      dateadd(:i second to timestamp '2016-01-01 08:00:00'));
    i = i + 1;
  end
end^
set term ; ^
)";

const char *kSelect = "select ID, NOMBRE, CANT, FECHA from LECTURA order by ID";
const char *kLedgerSelect = "select * from MOVIMIENTO order by MVAR_CONS";

TempDatabase &database()
{
    static TempDatabase db{QString::fromUtf8(kSchema)};
    return db;
}

// Every sample of one figure (seconds of a run, or bytes); the median is what is compared.
struct Figure {
    std::vector<double> samples;
    double median() const
    {
        if (samples.empty())
            return 0;
        std::vector<double> s = samples;
        std::sort(s.begin(), s.end());
        const size_t n = s.size();
        return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }
    bool empty() const { return samples.empty(); }
};

// The set's figure and its bare reference, sampled by turns.
struct Pair {
    Figure set, bare;
    bool ready() const { return !set.empty() && !bare.empty(); }
};

struct Figures {
    Pair fetch, warmFetch, ledgerFetch, keptFetch;
    Pair ledgerMemory, keptMemory;   // bytes: the set (or the rows kept as QVariants) and the raw values
    Pair apply, applyKeep;
} g_figures;

// The summary: each figure's medians and their verdicts (veredicto.h). A fetch is held to at least 0.9
// of the bare cursor's rate (its time at most 1 / 0.9 of the cursor's), the memory to 2.5 times the raw
// values, an apply to 2 times the bare prepared loop.
void summary()
{
    auto ms = [](const Figure &f) { return f.median() * 1000; };
    auto fetchLine = [&](const std::string &what, const Pair &p, const std::string &reference, bool held) {
        if (!p.ready())
            return;
        if (held)
            veredicto::razon(what, ms(p.set), reference, ms(p.bare), 1 / 0.9);
        else
            std::printf("    (%s: ClientDataSet %.2f ms, %s %.2f ms, ratio %.2f)\n", what.c_str(), ms(p.set), reference.c_str(),
                        ms(p.bare), ms(p.set) / ms(p.bare));
    };
    std::printf("\nMedians of every run; each figure's reference was run by turns with it:\n");
    fetchLine("Fetch of 100000 rows (4 columns) into a ClientDataSet", g_figures.fetch, "bare cursor", true);
    fetchLine("the same with the heap kept by the process", g_figures.warmFetch, "bare cursor", false);
    fetchLine("the same against a bare cursor keeping its rows", g_figures.keptFetch, "bare cursor keeping its rows", false);
    fetchLine("Fetch of 100000 ledger rows (17 columns) into a ClientDataSet", g_figures.ledgerFetch, "bare cursor", true);
    if (g_figures.ledgerMemory.ready()) {
        const double set = g_figures.ledgerMemory.set.median(), raw = g_figures.ledgerMemory.bare.median();
        veredicto::razon("Memory of 100000 ledger rows in a ClientDataSet (" + std::to_string(int(set / kFetchRows)) + " bytes a row)",
                         set / 1e6, "the raw values (" + std::to_string(int(raw / kFetchRows)) + " bytes a row)", raw / 1e6, 2.5, "MB");
    }
    if (g_figures.keptMemory.ready())
        std::printf("    (the same rows kept as QVariant lists: %.1f MB, %.2fx the raw values)\n",
                    g_figures.keptMemory.set.median() / 1e6, g_figures.keptMemory.set.median() / g_figures.keptMemory.bare.median());
    if (g_figures.apply.ready())
        veredicto::razon("Insert of " + std::to_string(kApplyRows) + " rows by applyUpdates, all or nothing", ms(g_figures.apply.set),
                         "bare prepared insert loop, one transaction", ms(g_figures.apply.bare), 2.0);
    if (g_figures.applyKeep.ready())
        veredicto::razon("Insert of " + std::to_string(kApplyRows) + " rows by applyUpdates, keeping what succeeds",
                         ms(g_figures.applyKeep.set), "bare prepared insert loop, one transaction", ms(g_figures.applyKeep.bare), 2.0);
}

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The benchmark's own line: the set's median, the reference's, and their ratio as the summary gives
// it (the set's rate over the reference's for a read, the set's time over the reference's for a write).
void timeCounters(benchmark::State &state, const Pair &p, int rows)
{
    if (!p.ready())
        return;
    state.counters["set ms"] = p.set.median() * 1000;
    state.counters["bare ms"] = p.bare.median() * 1000;
    if (rows > 0)
        state.counters["rate ratio"] = p.bare.median() / p.set.median();
    else
        state.counters["time ratio"] = p.set.median() / p.bare.median();
}

// Bytes the process holds from the heap (the main arena and the blocks glibc maps on their own).
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// Walks the cursor; with `keep` it also holds every row until the end, as any set in memory must.
// Answers the seconds it took.
double walkBare(benchmark::State &state, const char *select, bool keep)
{
    db::Connection &c = database().connection();
    auto t0 = std::chrono::steady_clock::now();
    {
        std::vector<QVariantList> kept;
        db::Transaction tr(c, db::Transaction::ReadOnly);
        db::Statement s(tr, QString::fromLatin1(select));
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
    return seconds(t0);
}

// Open, read every packet, and let the rows go again: what a screen pays for the whole result.
double readIntoSet(benchmark::State &state, const char *select)
{
    db::Connection &c = database().connection();
    auto t0 = std::chrono::steady_clock::now();
    {
        db::ClientDataSet ds(c, QStringLiteral("CLectura"));
        ds.setCommandText(QString::fromLatin1(select));
        ds.open();
        ds.fetchAll();
        if (ds.recordCount() != kFetchRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(ds.recordCount());
    }
    return seconds(t0);
}

// Each iteration reads into the set and walks the reference cursor, in turns; the iteration's time
// is the set's.
void fetchPair(benchmark::State &state, const char *select, bool keep, Pair *pair)
{
    bool setFirst = true;
    for (auto _ : state) {
        double set = 0, bare = 0;
        if (setFirst) {
            set = readIntoSet(state, select);
            bare = walkBare(state, select, keep);
        } else {
            bare = walkBare(state, select, keep);
            set = readIntoSet(state, select);
        }
        setFirst = !setFirst;
        pair->set.samples.push_back(set);
        pair->bare.samples.push_back(bare);
        state.SetIterationTime(set);
    }
    state.counters["rows/s"] = benchmark::Counter(double(kFetchRows) / pair->set.median());
    timeCounters(state, *pair, kFetchRows);
}

void BM_Fetch(benchmark::State &state) { fetchPair(state, kSelect, false, &g_figures.fetch); }
BENCHMARK(BM_Fetch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

void BM_FetchAgainstKeptRows(benchmark::State &state) { fetchPair(state, kSelect, true, &g_figures.keptFetch); }
BENCHMARK(BM_FetchAgainstKeptRows)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_FetchLedger(benchmark::State &state) { fetchPair(state, kLedgerSelect, false, &g_figures.ledgerFetch); }
BENCHMARK(BM_FetchLedger)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);

// --- memory ----------------------------------------------------------------------------------
//
// The raw size of a row is the bytes of its values: 4 for an integer and a date, 8 for a bigint, a
// NUMERIC(18,4), a double and a timestamp, 1 for a boolean, the bytes of a text in the database's
// one-byte character set (its characters), nothing for a NULL.

double rawBytes(const QVariant &v)
{
    if (!v.isValid())
        return 0;
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<QString>())
        return double(v.toString().size());
    if (t == QMetaType::fromType<QByteArray>())
        return double(v.toByteArray().size());
    if (t == QMetaType::fromType<int>() || t == QMetaType::fromType<QDate>() || t == QMetaType::fromType<QTime>())
        return 4;
    if (t == QMetaType::fromType<bool>())
        return 1;
    return 8;   // bigint, Decimal, double, timestamp
}

// The raw bytes of the ledger's rows as a bare cursor reads them, and the heap the same rows take
// kept as the cursor hands them over (a QVariant list a row).
void measureRawLedger(benchmark::State &state, double *raw, double *kept)
{
    db::Connection &c = database().connection();
    malloc_trim(0);
    const double before = heapInUse();
    *raw = 0;
    std::vector<QVariantList> rows;
    rows.reserve(kFetchRows);
    db::Transaction tr(c, db::Transaction::ReadOnly);
    db::Statement s(tr, QString::fromLatin1(kLedgerSelect));
    s.execute();
    while (s.fetch()) {
        for (const QVariant &v : s.row().values())
            *raw += rawBytes(v);
        rows.push_back(s.row().values());
    }
    tr.commit();
    *kept = heapInUse() - before;
    if (rows.size() != size_t(kFetchRows))
        state.SkipWithError("wrong row count");
}

// What the set holding every ledger row adds to the heap: rows, fields, statement.
double measureSetLedger(benchmark::State &state)
{
    db::Connection &c = database().connection();
    malloc_trim(0);
    const double before = heapInUse();
    db::ClientDataSet ds(c, QStringLiteral("CMovimiento"));
    ds.setCommandText(QString::fromLatin1(kLedgerSelect));
    ds.open();
    ds.fetchAll();
    if (ds.recordCount() != kFetchRows)
        state.SkipWithError("wrong row count");
    return heapInUse() - before;
}

void BM_MemoryLedger(benchmark::State &state)
{
    Pair &memory = g_figures.ledgerMemory;
    for (auto _ : state) {
        double raw = 0, kept = 0;
        measureRawLedger(state, &raw, &kept);
        memory.bare.samples.push_back(raw);
        memory.set.samples.push_back(measureSetLedger(state));
        g_figures.keptMemory.set.samples.push_back(kept);
        g_figures.keptMemory.bare.samples.push_back(raw);
    }
    state.counters["set MB"] = memory.set.median() / 1e6;
    state.counters["raw MB"] = memory.bare.median() / 1e6;
    state.counters["ratio"] = memory.set.median() / memory.bare.median();
    state.counters["set bytes/row"] = memory.set.median() / kFetchRows;
}
BENCHMARK(BM_MemoryLedger)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- applying --------------------------------------------------------------------------------

// The table is emptied before each run, outside the timing, and read once so the engine clears the
// deleted versions before the run writes.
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

// The reference: a prepared insert bound and executed for every row, in one transaction.
double insertBare(const std::vector<QVariantList> &rows)
{
    db::Connection &c = database().connection();
    emptyWriteTable();
    auto t0 = std::chrono::steady_clock::now();
    db::Transaction tr(c);
    db::Statement s(tr, QStringLiteral("insert into ESCRITURA (ID, NOMBRE, CANT, FECHA) values (?, ?, ?, ?)"));
    for (const QVariantList &r : rows) {
        for (int k = 0; k < 4; ++k)
            s.bind(k, r[k]);
        s.execute();
    }
    tr.commit();
    return seconds(t0);
}

// Only applyUpdates is timed; the rows are typed into the set beforehand.
double applySet(benchmark::State &state, const std::vector<QVariantList> &rows, int maxErrors)
{
    db::Connection &c = database().connection();
    emptyWriteTable();
    db::ClientDataSet ds(c, QStringLiteral("CEscritura"));
    ds.setCommandText(QStringLiteral("select ID, NOMBRE, CANT, FECHA from ESCRITURA where 1 = 0"));
    ds.setUpdateTable(QStringLiteral("ESCRITURA"));
    ds.setKeyFields({QStringLiteral("ID")});
    ds.open();
    for (const QVariantList &r : rows) {
        ds.append();
        for (int k = 0; k < 4; ++k)
            ds.setValue(k, r[k]);
        ds.post();
    }
    auto t0 = std::chrono::steady_clock::now();
    int failed = ds.applyUpdates(maxErrors);
    const double took = seconds(t0);
    if (failed != 0 || ds.changeCount() != 0)
        state.SkipWithError("apply failed");
    return took;
}

void applyBenchmark(benchmark::State &state, int maxErrors, Pair *pair)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= kApplyRows; ++i)
        rows.push_back(applyRow(i));
    Pair local;
    Pair &p = pair ? *pair : local;
    bool setFirst = true;
    for (auto _ : state) {
        double set = 0, bare = 0;
        if (setFirst) {
            set = applySet(state, rows, maxErrors);
            bare = insertBare(rows);
        } else {
            bare = insertBare(rows);
            set = applySet(state, rows, maxErrors);
        }
        setFirst = !setFirst;
        p.set.samples.push_back(set);
        p.bare.samples.push_back(bare);
        state.SetIterationTime(set);
    }
    timeCounters(state, p, 0);
}

void BM_ApplyAllOrNothing(benchmark::State &state) { applyBenchmark(state, 0, &g_figures.apply); }
BENCHMARK(BM_ApplyAllOrNothing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_ApplyKeepWhatSucceeds(benchmark::State &state) { applyBenchmark(state, -1, &g_figures.applyKeep); }
BENCHMARK(BM_ApplyKeepWhatSucceeds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The fetch again once glibc keeps freed memory in the process instead of handing it back after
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

void BM_WarmHeapFetch(benchmark::State &state)
{
    keepHeap();
    fetchPair(state, kSelect, false, &g_figures.warmFetch);
}
BENCHMARK(BM_WarmHeapFetch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    summary();
    benchmark::Shutdown();
    return veredicto::estado();
}
