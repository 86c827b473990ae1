// The inventory query by warehouse and the monthly consolidated movement on the large company
// (empresa_grande.h), each read to its last row through the program's database layer, against a raw
// reference read the same way in the same run, by turns (medida::turno); the summary prints both
// medians and their ratio.
//
//   - The inventory query of every item over every warehouse ("Todas", the eighteen arguments the
//     screen sends, " WHERE CANT <> 0"), today and a year back, against the plain join of today's
//     balances (SALDOS_BODEGA, every item and warehouse) with the item, family, group, sub-group,
//     brand, sub-brand and warehouse names and the item's costs. Targets: 1.5 today, 3 a year back.
//   - A month's consolidated movement (the last whole month), in units over every warehouse and in
//     values, against reading that month's ledger rows through the item index and each item's
//     closing before the month (COSTOS_ARTICULO). Target 2. The current month and one warehouse are
//     printed too, for comparison.

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/engine.h"
#include "support/location.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::Empresa;
using empresa_grande::empresa;
using empresa_grande::kHasta;
using medida::cronometre;
using medida::mediana;

// The inventory query as the screen sends it for "Todas".
const char kInventario[] =
    "select CODIGO, NOMBRE, CODBAR, CODFAMI, CODGRUPO, CODSUBG, CODMARC, CODSUBM, STAND, CANT, RESERVADO, ORDENADO, UNIDAD, "
    "COSTO, ULTCOSTO, COSTOTOT, FECHACOSTO, COSTO_LOTE, ESTADO, NOMFAMI, NOMGRUPO, NOMSUBG, NOMMARC, NOMSUBM, CODBOD, LOTE, "
    "NOMBOD, CONSUMO, IVA, PESOUNIT, PESOTOTAL, PRECIO "
    "from existencias_desde_hasta(?, '', 'zz', '', 'zz', '', 'zz', '0', '0', 'C', 'G', 'N', 'N', 'N', 'N', 'N', 'N', 0) "
    "WHERE CANT <> 0";

// Today's balances of every item and warehouse with the names and costs the query shows.
const char kBalancesConNombres[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, sg.SGIN_NOM, "
    "a.MARC_COD, m.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, s.BODE_COD, b.BODE_NOM, s.SABO_CANT, s.SABO_RESERVADO, s.SABO_ORDENADO, "
    "sa.SAAR_PROMEDIO, sa.SAAR_ULTIMO, sa.SAAR_FECHA "
    "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD join BODEGA b on b.BODE_COD = s.BODE_COD "
    "join SALDOS_ARTICULO sa on sa.ARTI_COD = s.ARTI_COD "
    "left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
    "left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD "
    "left join MARCAS m on m.MARC_COD = a.MARC_COD "
    "left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM";

const char kColumnasMes[] =
    "CODIGO, DESCRIPCION, CODFAM, CODGRP, CODSUBG, CODMARCA, CODSUBM, IVA, UNIDAD, INICIAL, ENTRADA, SALIDA, TRASLADO, AJUSTE, "
    "ENSAMBLE, DESENSAMBLE, COMPRA, REMCOMP, DEVCOMP, VENTA, REMCLIE, DEVCLIE, NOTADB, NOTACR, FINAL";

// The month's rows of every item through the item index (the plan says so: left to itself the engine
// reads the whole ledger in the order it lies, 2 million rows, for a month's 33,000), and each item's
// closing before the month.
double referenciaMes(Empresa &e, const QDate &desde, const QDate &hasta)
{
    return cronometre([&] {
        lea_todo(e.c,
                 QStringLiteral("select a.ARTI_COD, m.MVAR_FECHA, m.MVAR_TIPODOC, m.MVAR_CANT, m.MVAR_COSTEO, m.MVAR_COSTO "
                                "from ARTICULO a join MOVIMIENTO_ARTICULO m on m.ARTI_COD = a.ARTI_COD "
                                "where m.MVAR_FECHA >= ? and m.MVAR_FECHA <= ? and m.MVAR_ANULADO = 'N' "
                                "plan join (a natural, m index (IX_MOVART_ARTICULO))"),
                 {desde, hasta});
        lea_todo(e.c,
                 QStringLiteral("select a.ARTI_COD, (select first 1 c.COST_CANT || ' ' || c.COST_VALOR from COSTOS_ARTICULO c "
                                "where c.ARTI_COD = a.ARTI_COD and c.COST_FECHA < ? order by c.ARTI_COD desc, c.COST_FECHA desc) "
                                "from ARTICULO a"),
                 {desde});
    });
}

struct Figura {
    std::string nombre, referencia, meta;
    std::vector<double> propio, ref;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void mida(benchmark::State &state, const char *nombre, const char *referencia, const char *meta,
          const std::function<qint64()> &propio, const std::function<double()> &ref)
{
    figuras().push_back({nombre, referencia, meta, {}, {}});
    Figura &f = figuras().back();
    qint64 filas = 0;
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {[&] { return cronometre([&] { filas = propio(); }); }, ref});
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(filas);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
}

void inventario(benchmark::State &state, int diasAtras, const char *nombre, const char *meta)
{
    Empresa &e = empresa();
    const QDate corte = kHasta.addDays(-diasAtras);
    mida(state, nombre, "plain join of today's balances with the names", meta,
         [&] { return lea_todo(e.c, QString::fromLatin1(kInventario), {corte.addDays(1)}); },
         [&] { return cronometre([&] { lea_todo(e.c, QString::fromLatin1(kBalancesConNombres), {}); }); });
}

void BM_InventarioHoy(benchmark::State &state) { inventario(state, 0, "inventory query, every item, today", "<= 1.5"); }
BENCHMARK(BM_InventarioHoy)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_InventarioAnio(benchmark::State &state) { inventario(state, 365, "inventory query, every item, a year back", "<= 3"); }
BENCHMARK(BM_InventarioAnio)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The month before kHasta's, whole; and kHasta's month so far.
QDate inicioMesAnterior() { return QDate(kHasta.year(), kHasta.month(), 1).addMonths(-1); }

void mes(benchmark::State &state, const char *nombre, const char *meta, const QString &sql, const QVariantList &extra,
         const QDate &desde, const QDate &hasta)
{
    Empresa &e = empresa();
    QVariantList params{desde, hasta};
    params += extra;
    mida(state, nombre, "the month's rows and each item's closing before it", meta,
         [&] { return lea_todo(e.c, sql, params); }, [&] { return referenciaMes(e, desde, hasta); });
}

const QString kUnidades = QStringLiteral("select %1 from movimiento_inventario_mes(?, ?, ?, ?, ?)").arg(QLatin1String(kColumnasMes));
const QString kValores = QStringLiteral("select %1 from kardex_inventario_mes(?, ?)").arg(QLatin1String(kColumnasMes));

void BM_MesUnidades(benchmark::State &state)
{
    const QDate d = inicioMesAnterior();
    mes(state, "a month's movement in units, every warehouse", "<= 2", kUnidades,
        {0, QStringLiteral("0"), QStringLiteral("zz")}, d, d.addMonths(1).addDays(-1));
}
BENCHMARK(BM_MesUnidades)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_MesValores(benchmark::State &state)
{
    const QDate d = inicioMesAnterior();
    mes(state, "a month's movement in values", "<= 2", kValores, {}, d, d.addMonths(1).addDays(-1));
}
BENCHMARK(BM_MesValores)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_MesUnidadesUnaBodega(benchmark::State &state)
{
    const QDate d = inicioMesAnterior();
    mes(state, "a month's movement in units, warehouse 01", "<= 2", kUnidades,
        {0, QStringLiteral("01"), QStringLiteral("01")}, d, d.addMonths(1).addDays(-1));
}
BENCHMARK(BM_MesUnidadesUnaBodega)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
void BM_MesActualValores(benchmark::State &state)
{
    const QDate d(kHasta.year(), kHasta.month(), 1);
    mes(state, "the current month in values", "<= 2", kValores, {}, d, d.addMonths(1).addDays(-1));
}
BENCHMARK(BM_MesActualValores)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000, r = mediana(f.ref) * 1000;
        // The targets are written "<= N".
        veredicto::razon(f.nombre, p, f.referencia, r, std::stod(f.meta.substr(f.meta.find_first_of("0123456789"))));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    imprimaResumen();
    benchmark::Shutdown();
    return veredicto::estado();
}
