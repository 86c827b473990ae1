// What users wait for from the stock ledger, on a large company: 20,000 items, 10 warehouses, 2 million
// ledger rows over 5 years (velquor-db generate). Every figure is measured by turns with a raw
// reference in the same run, on the same database, and the summary prints the project's median, the
// reference's median and their ratio, against the targets:
//   500-line entry dated today, items spread over the catalogue, committed    <= 35 x a bare insert of its rows
//   the same with 500 consecutive items                                         <= 12 x
//   500-line entry dated a year back, valued at its commit                     <= 50 x (a document's save
//                                                      values after its commit: its clerk's wait is
//                                                      bench_recosteo's)
//   one back-dated line of the busiest item           <= 50 ms and <= 2.5 x reading its rows from that date
//   ten such lines in one document (valued once)      <= 2.5 x the same read
//   stock of one item at any date up to 5 years back  <= 2 ms
//   whole catalogue at any date                       <= 1.5 x the plain join of today's balances with
//                                                      the names it prints (the report's rows and columns)
// Every verdict goes through veredicto.h.
// Documents are committed inside the measured time and removed afterwards, outside it. Each entry is
// also measured, in the same turns, against its floor: the least that any ledger keeping these
// balances and monthly closings writes and reads for the same lines, by bare statements
// (documento_banco.h). Project and references take turns, each first in its turn as often as the other.
//
// The company is empresa_grande.h's, generated once under the build folder, with its balances and
// closings in posting order.

#include "comun.h"
#include "medida.h"
#include "documento_banco.h"
#include "empresa_grande.h"
#include "veredicto.h"

#include "platform/db/rights.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

using empresa_grande::kHasta;

using documento_banco::Forma;

struct Empresa {
    OpcionesGenerador op;
    QString location;
    db::Connection c{QStringLiteral("Velquor")};
    db::Connection dueno{QStringLiteral("dueno")};
    QStringList codigos;        // items with stock control, to ask about
    QStringList dispersa, consecutiva;  // the lines of an entry: 500 items spread over the catalogue, 500 in a row
    QString masMovido;          // the item with most rows in the last year

    const QStringList &documento(Forma f) const { return f == Forma::Dispersa ? dispersa : consecutiva; }

    Empresa()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        op = g.op;
        location = g.location;
        empresa_grande::conecte(db::DatabaseLocation{location}.companyPath(op.compania), c, dueno);
        documento_banco::prepareReferencia(dueno);
        for (const db::Row &r : c.select("select first 2000 ARTI_COD from ARTICULO where ARTI_COD starting with 'G' and ARTI_EXIST <> 'N' "
                                         "order by ARTI_DES"))
            codigos << r.text(0);
        dispersa = documento_banco::articulos(c, Forma::Dispersa);
        consecutiva = documento_banco::articulos(c, Forma::Consecutiva);
        documento_banco::guardeLineas(dueno, int(Forma::Dispersa), dispersa);
        documento_banco::guardeLineas(dueno, int(Forma::Consecutiva), consecutiva);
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

// Every sample of each figure, in seconds: the project's and its reference, measured by turns.
struct Par {
    std::vector<double> propio, referencia, piso;   // piso: the floor, for the entries only
};

struct Figura {
    std::string nombre, referencia;
    double razon = 0, ms = 0;   // the targets: a ratio to the reference, and (when not 0) a time
    Par par;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

Par &figura(const std::string &nombre, const std::string &referencia, double razon, double ms = 0)
{
    for (Figura &f : figuras())
        if (f.nombre == nombre)
            return f.par;
    figuras().push_back({nombre, referencia, razon, ms, {}});
    return figuras().back().par;
}

void lineas(benchmark::State &state, Par &par)
{
    state.counters["project ms"] = mediana(par.propio) * 1000;
    state.counters["reference ms"] = mediana(par.referencia) * 1000;
    if (!par.referencia.empty() && mediana(par.referencia) > 0)
        state.counters["ratio"] = mediana(par.propio) / mediana(par.referencia);
    if (!par.piso.empty()) {
        state.counters["floor ms"] = mediana(par.piso) * 1000;
        if (mediana(par.piso) > 0)
            state.counters["ratio to floor"] = mediana(par.propio) / mediana(par.piso);
    }
}

// One sample of a figure: the project and its reference by turns (`vuelta` says which goes first).
template <typename Propio, typename Referencia>
void turnoPar(Par &par, int vuelta, Propio &&propio, Referencia &&referencia)
{
    const std::vector<double> t = medida::turno(vuelta, {[&] { return cronometre(propio); }, [&] { return cronometre(referencia); }});
    par.propio.push_back(t[0]);
    par.referencia.push_back(t[1]);
}

// Every row read, as a grid reads them.
qint64 leaTodo(db::Connection &c, const char *sql, const QVariantList &params)
{
    db::Transaction tr(c, db::Transaction::ReadOnly);
    db::Statement s(tr, QString::fromLatin1(sql));
    s.bindAll(params);
    s.execute();
    qint64 n = 0;
    while (s.fetch())
        ++n;
    tr.commit();
    return n;
}

int siguienteDocumento = 900000;

// A 500-line entry of the shape at a date, committed, against the bare insert of the same rows and
// against the floor of the same lines, by turns; each is undone right after it, outside its time.
void entrada(benchmark::State &state, Forma forma, int diasAtras, const char *nombre, double meta)
{
    Empresa &e = empresa();
    const QStringList &documento = e.documento(forma);
    Par &par = figura(nombre, "bare insert of its 500 rows, committed", meta);
    const QDate fecha = kHasta.addDays(-diasAtras);
    const int doc = int(forma);
    int vuelta = 0;
    for (auto _ : state) {
        const int id = ++siguienteDocumento, idPiso = ++siguienteDocumento;
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] {
                const double s = cronometre([&] {
                    db::Transaction tr(e.dueno);
                    db::Statement g(tr, "execute procedure GRABE_MOVIMIENTO(11, ?, ?, ?, '01', null, null, null, ?, 5, 1234.5, null, 'C')");
                    int item = 0;
                    for (const QString &codigo : documento) {
                        g.bindAll({id, ++item, codigo, fecha});
                        g.execute();
                    }
                    tr.commit();
                });
                e.dueno.execute("execute procedure BORRE_MOVIMIENTO(11, ?, null)", {id});
                return s;
            },
            [&] {
                const double s = documento_banco::insercionDesnuda(e.dueno, documento, id, fecha);
                e.dueno.execute("delete from REFERENCIA_MOVIMIENTO");
                return s;
            },
            [&] {
                const double s = cronometre([&] { documento_banco::escribaPiso(e.dueno, doc, idPiso, fecha, diasAtras > 0); });
                documento_banco::deshagaPiso(e.dueno, doc, idPiso, fecha, diasAtras > 0);
                return s;
            },
        });
        state.SetIterationTime(t[0]);
        par.propio.push_back(t[0]);
        par.referencia.push_back(t[1]);
        par.piso.push_back(t[2]);
    }
    state.counters["lines"] = double(documento.size());
    lineas(state, par);
}

void BM_EntradaHoy(benchmark::State &state, Forma forma, const char *nombre, double meta)
{
    entrada(state, forma, 0, nombre, meta);
}
BENCHMARK_CAPTURE(BM_EntradaHoy, dispersa, Forma::Dispersa, "500-line entry dated today, spread items", 35.0)
    ->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntradaHoy, consecutiva, Forma::Consecutiva, "the same dated today, consecutive items", 12.0)
    ->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_EntradaAnioAtras(benchmark::State &state, Forma forma, const char *nombre, double meta)
{
    entrada(state, forma, 365, nombre, meta);
}
BENCHMARK_CAPTURE(BM_EntradaAnioAtras, dispersa, Forma::Dispersa, "500-line entry a year back, spread, valued at commit", 50.0)
    ->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntradaAnioAtras, consecutiva, Forma::Consecutiva, "the same a year back, consecutive items", 50.0)
    ->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// Lines of the busiest item dated a year back in one document, committed, against reading the
// item's rows from that date.
void masMovido(benchmark::State &state, int lineasDoc, const char *nombre, double ms)
{
    Empresa &e = empresa();
    Par &par = figura(nombre, "reading the item's rows from that date", 2.5, ms);
    const QDate fecha = kHasta.addDays(-365);
    qint64 filas = 0;
    int vuelta = 0;
    for (auto _ : state) {
        const int id = ++siguienteDocumento;
        turnoPar(par, vuelta++, [&] {
            db::Transaction tr(e.dueno);
            db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(11, ?, ?, ?, '01', null, null, null, ?, 5, 1234.5, null, 'C')");
            for (int item = 1; item <= lineasDoc; ++item) {
                s.bindAll({id, item, e.masMovido, fecha});
                s.execute();
            }
            tr.commit();
        },
        [&] {
            filas = leaTodo(e.c, "select MVAR_CONS, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, MVAR_ANULADO "
                                 "from MOVIMIENTO_ARTICULO where ARTI_COD = ? and MVAR_FECHA >= ? order by ARTI_COD, MVAR_FECHA, MVAR_CONS",
                            {e.masMovido, fecha});
        });
        state.SetIterationTime(par.propio.back());
        e.dueno.execute("execute procedure BORRE_MOVIMIENTO(11, ?, null)", {id});
    }
    state.counters["rows from the date"] = double(filas);
    lineas(state, par);
}

void BM_UnaLineaMasMovido(benchmark::State &state)
{
    masMovido(state, 1, "one back-dated line of the busiest item", 50);
}
BENCHMARK(BM_UnaLineaMasMovido)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_DiezLineasMasMovido(benchmark::State &state)
{
    masMovido(state, 10, "ten back-dated lines of the busiest item, one document (valued once)", 0);
}
BENCHMARK(BM_DiezLineasMasMovido)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The stock of the busiest item in every warehouse at dates from today to five years back (the
// stock popup's question), against reading its balance rows.
void BM_ExistenciaFecha(benchmark::State &state)
{
    Empresa &e = empresa();
    Par &par = figura("stock of the busiest item at any date up to 5 years back", "reading its balance rows", 0, 2);
    int i = 0;
    int vuelta = 0;
    for (auto _ : state) {
        QDate fecha = kHasta.addDays(-(i++ * 37) % 1826);
        turnoPar(par, vuelta++, [&] { leaTodo(e.c, "select * from EXISTENCIAS_UNIDAD(?, ?, 'UND')", {e.masMovido, fecha}); },
        [&] {
            leaTodo(e.c, "select BODE_COD, SABO_CANT, SABO_RESERVADO, SABO_ORDENADO from SALDOS_BODEGA where ARTI_COD = ?", {e.masMovido});
        });
        state.SetIterationTime(par.propio.back());
    }
    lineas(state, par);
}
BENCHMARK(BM_ExistenciaFecha)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// The report's rows and columns through one plain join of today's balances (what any query answering
// the report costs); at a past date, the same join with each row's stock at the date worked out in the
// statement itself, from the warehouse's closing at the nearer end of the date's month and its effects
// between (TRAMO_MES), as any query answering a past date must read them.
const char kConsultaPlana[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, "
    "s.BODE_COD, b.BODE_NOM, s.SABO_CANT, a.ARTI_MIN, a.ARTI_MAX, s.SABO_CANT - a.ARTI_MIN, s.SABO_CANT - a.ARTI_MAX "
    "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD join BODEGA b on b.BODE_COD = s.BODE_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
    "left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD "
    "left join MARCAS m on m.MARC_COD = a.MARC_COD";

const char kConsultaPlanaFecha[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, sg.SGIN_NOM, a.MARC_COD, m.MARC_NOM, "
    "s.BODE_COD, b.BODE_NOM, "
    "iif(s.SABO_FECHA <= cast(? as date), s.SABO_CANT, "
    "    iif(s.SABO_FECHA <= cast(? as date), s.SABO_CANT, "
    "        coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c where c.ARTI_COD = s.ARTI_COD and c.BODE_COD = s.BODE_COD "
    "                  and c.LOTE_NRO = '' and c.SAPE_MES <= cast(? as date) "
    "                  order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0)) "
    "    + cast(? as smallint) * coalesce((select sum(v.MVAR_CANT) from MOVIMIENTO_ARTICULO v where v.ARTI_COD = s.ARTI_COD "
    "                  and v.MVAR_FECHA >= cast(? as date) and v.MVAR_FECHA <= cast(? as date) and v.BODE_COD = s.BODE_COD "
    "                  and v.MVAR_ANULADO = 'N'), 0)) CANT, "
    "a.ARTI_MIN, a.ARTI_MAX "
    "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD join BODEGA b on b.BODE_COD = s.BODE_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
    "left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD "
    "left join MARCAS m on m.MARC_COD = a.MARC_COD";

// The whole catalogue at a date (the minimum and maximum report), against the plain join of today's
// balances with the names the report prints (its rows and columns: what any query answering it
// reads); at a past date also against the plain statement above, printed beside it.
void catalogo(benchmark::State &state, int diasAtras, const char *nombre)
{
    Empresa &e = empresa();
    Par &par = figura(nombre, "the report's rows and columns, one plain join of today's balances", 1.5);
    const QDate fecha = kHasta.addDays(-diasAtras);
    db::Row tramo;
    {
        db::Transaction tr(e.c, db::Transaction::ReadOnly);
        db::Statement t(tr, "execute procedure TRAMO_MES(?)");
        t.bindAll({fecha});
        t.execute();
        tramo = t.row();
        tr.commit();
    }
    const QVariantList plana{fecha, tramo.value(0), tramo.value(0), tramo.value(3), tramo.value(1), tramo.value(2)};
    qint64 filas = 0;
    int vuelta = 0;
    for (auto _ : state) {
        std::vector<std::function<double()>> pasos{
            [&] {
                return cronometre([&] {
                    filas = leaTodo(e.c, "select * from EXISTENCIAS_MINYMAX(?, '', 'ZZZZZZZZZZZZZZZ', '', 'ZZ', '', 'ZZZ', 'C', 'G', 'N')",
                                    {fecha});
                });
            },
            [&] { return cronometre([&] { leaTodo(e.c, kConsultaPlana, {}); }); },
        };
        if (diasAtras > 0)
            pasos.push_back([&] { return cronometre([&] { leaTodo(e.c, kConsultaPlanaFecha, plana); }); });
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        par.propio.push_back(t[0]);
        par.referencia.push_back(t[1]);
        if (diasAtras > 0)
            par.piso.push_back(t[2]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(filas);
    lineas(state, par);
}

void BM_CatalogoHoy(benchmark::State &state) { catalogo(state, 0, "whole catalogue today"); }
BENCHMARK(BM_CatalogoHoy)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_CatalogoAnio(benchmark::State &state) { catalogo(state, 365 - 17, "whole catalogue a year back"); }
BENCHMARK(BM_CatalogoAnio)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_CatalogoCuatroAnios(benchmark::State &state) { catalogo(state, 4 * 365 - 9, "whole catalogue four years back"); }
BENCHMARK(BM_CatalogoCuatroAnios)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.par.propio) * 1000, r = mediana(f.par.referencia) * 1000;
        if (f.razon > 0)
            veredicto::razon(f.nombre, p, f.referencia, r, f.razon);
        if (f.ms > 0)
            veredicto::tiempo(f.nombre, p, f.ms, f.referencia, r);
        if (!f.par.piso.empty()) {
            const double s = mediana(f.par.piso) * 1000;
            std::printf("    floor %.2f ms (%.2f x the reference) | ratio to floor %.2f\n", s, r > 0 ? s / r : 0.0, s > 0 ? p / s : 0.0);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, imprimaResumen);
}
