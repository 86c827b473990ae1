// The stock report's read on the large company (empresa_grande.h: 20,000 items x 10 warehouses, 2
// million ledger rows): EXISTENCIAS_DESDE_HASTA with the report's default arguments (breakdown by
// warehouse 'B', every bound left open, no zero quantities), every column read to the last row through
// the program's database layer, today and a year back, against the raw reference measured by turns in
// the same run (medida::turno): the plain join of today's balances (SALDOS_BODEGA, every item and
// warehouse) with the item, the warehouse and the family and group names. Target: 1.5, today and a
// year back (a year back the report reads the closings and the months since, which no plain statement
// does for less: the join of today's balances is the reference). Today is also measured against the
// floor of the report's own columns (kPisoHoy). The same read with a family subtotal, with the
// reference's columns only, and by third party, target 1.5 each. Every figure's verdict goes through
// veredicto.h.
//
// The first page (target 0.5 s): the stock screen (Tfrngexistencias) with its defaults on the same
// company, from F2 to its print options, which show once the first page is laid out (the rows are
// read a packet at a time, shell/reportes.h); the options are cancelled and the screen closes. Its
// reference, by turns: the first page's rows (60) of the plain join of today's balances.

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/engine.h"
#include "platform/ui/recordingdialogs.h"
#include "reports/rngexistencias.h"
#include "shell/dm.h"
#include "shell/opcionesimpresion.h"
#include "support/location.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::Empresa;
using empresa_grande::empresa;
using empresa_grande::kHasta;
using medida::cronometre;
using medida::mediana;

// The stock report's call with its defaults: the day after the cut-off, every range open (null),
// order by code, grouping by family, breakdown by warehouse, no reserve, weights, taxes, inactive
// items or NIIF, every branch.
const char kReporte[] =
    "select * from existencias_desde_hasta(?, null, null, null, null, null, null, null, null, 'C', 'G', ?, 'N', 'N', 'N', 'N', "
    "'N', 0) where cant <> 0";
// The same with the subtotal by family, as the screen asks it: the procedure orders the items by
// family first (its nineteenth argument) and nothing is sorted after.
const char kPantalla[] =
    "select * from existencias_desde_hasta(?, null, null, null, null, null, null, null, null, 'C', 'G', 'B', 'N', 'N', 'N', 'N', "
    "'N', 0, 1) where cant <> 0";

// Today's balances of every item and warehouse with the item, the warehouse, the family and the group.
const char kBalances[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, "
    "a.MARC_COD, a.ARTI_SUBM, s.BODE_COD, b.BODE_NOM, s.SABO_CANT, s.SABO_RESERVADO, s.SABO_ORDENADO "
    "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD join BODEGA b on b.BODE_COD = s.BODE_COD "
    "left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD";

// The floor today, what any statement answering the report costs, measured in the same turns: the
// report's columns for the same rows through one plain join of today's balances (item, warehouse,
// names, cost state, first bar code, stand). (A year back, the same columns with each row's stock at
// the date worked out by correlated lookups, kPisoFecha, read slower than the report itself: it is
// measured only when VELQUOR_BENCH_PISO_FECHA is set, and never judged against.)
const char kPisoHoy[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, s.SABO_CANT, sa.SAAR_PROMEDIO, "
    "round(s.SABO_CANT * sa.SAAR_PROMEDIO, 2), sa.SAAR_ULTIMO, s.SABO_RESERVADO, s.SABO_ORDENADO, a.ARTI_CONSUMO, t.TAIV_PORC, "
    "a.ARTI_PRECIO, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, a.ARTI_SUBM, s.BODE_COD, b.BODE_NOM, st.STAND_COD, "
    "cast(null as varchar(15)), cast(null as date), a.ARTI_PESO, cast(0 as numeric(18,4)), a.ESAR_COD, "
    "(select min(o.COBA_COD || '') from BARRAS_ARTICULO o where o.ARTI_COD = a.ARTI_COD and coalesce(o.COBA_ACTIVO, 'S') <> 'N'), "
    "sa.SAAR_FECHA, sa.SAAR_PROMEDIO, f.FAIN_NOM, g.GRIN_NOM, sg.SGIN_NOM, m.MARC_NOM, sm.SUBM_NOM, "
    "cast(null as varchar(20)), cast(null as varchar(60)) "
    "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD join BODEGA b on b.BODE_COD = s.BODE_COD "
    "join SALDOS_ARTICULO sa on sa.ARTI_COD = s.ARTI_COD left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD "
    "left join STANDS st on st.ARTI_COD = s.ARTI_COD and st.STAND_BODEGA = s.BODE_COD "
    "left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
    "left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD "
    "left join MARCAS m on m.MARC_COD = a.MARC_COD "
    "left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM "
    "where s.SABO_CANT <> 0";
const char kPisoFecha[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_DESCORTA, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, "
    "a.MARC_COD, a.ARTI_SUBM, s.BODE_COD, b.BODE_NOM, "
    "iif(s.SABO_FECHA <= cast(? as date), s.SABO_CANT, "
    "    iif(s.SABO_FECHA <= cast(? as date), s.SABO_CANT, "
    "        coalesce((select first 1 c.SAPE_CANT from SALDOS_PERIODO c where c.ARTI_COD = s.ARTI_COD and c.BODE_COD = s.BODE_COD "
    "                  and c.LOTE_NRO = '' and c.SAPE_MES <= cast(? as date) "
    "                  order by c.ARTI_COD desc, c.BODE_COD desc, c.LOTE_NRO desc, c.SAPE_MES desc), 0)) "
    "    + cast(? as smallint) * coalesce((select sum(v.MVAR_CANT) from MOVIMIENTO_ARTICULO v where v.ARTI_COD = s.ARTI_COD "
    "                  and v.MVAR_FECHA >= cast(? as date) and v.MVAR_FECHA <= cast(? as date) and v.BODE_COD = s.BODE_COD "
    "                  and v.MVAR_ANULADO = 'N'), 0)) CANT, "
    "s.SABO_RESERVADO, s.SABO_ORDENADO "
    "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD join BODEGA b on b.BODE_COD = s.BODE_COD "
    "left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD";

struct Figura {
    std::string nombre, meta;
    double objetivo;
    std::vector<double> propio, ref, piso;
    double limite_ms = 0;   // a target in time instead of a ratio
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void mida(benchmark::State &state, const char *nombre, const char *meta, double objetivo, const std::function<qint64()> &propio,
          const std::function<void()> &piso = {})
{
    Empresa &e = empresa();
    figuras().push_back({nombre, meta, objetivo, {}, {}, {}});
    Figura &f = figuras().back();
    qint64 filas = 0, filasRef = 0;
    int vuelta = 0;
    for (auto _ : state) {
        std::vector<std::function<double()>> pasos{
            [&] { return cronometre([&] { filas = propio(); }); },
            [&] { return cronometre([&] { filasRef = lea_todo(e.c, QString::fromLatin1(kBalances), {}); }); }};
        if (piso)
            pasos.push_back([&] { return cronometre(piso); });
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        if (piso)
            f.piso.push_back(t[2]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(filas);
    state.counters["reference rows"] = double(filasRef);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
    if (piso)
        state.counters["floor ms"] = mediana(f.piso) * 1e3;
}

void reporte(benchmark::State &state, int diasAtras, const char *detalle, const char *nombre, const char *meta, double objetivo,
             bool conPiso = false)
{
    const QDate corte = kHasta.addDays(-diasAtras);
    std::function<void()> piso;
    if (conPiso && diasAtras == 0)
        piso = [] { lea_todo(empresa().c, QString::fromLatin1(kPisoHoy), {}); };
    else if (conPiso && qEnvironmentVariableIsSet("VELQUOR_BENCH_PISO_FECHA")) {
        db::Transaction tr(empresa().c, db::Transaction::ReadOnly);
        db::Statement t(tr, QStringLiteral("execute procedure TRAMO_MES(?)"));
        t.bindAll({corte});
        t.execute();
        const db::Row tramo = t.row();
        tr.commit();
        const QVariantList params{corte, tramo.value(0), tramo.value(0), tramo.value(3), tramo.value(1), tramo.value(2)};
        piso = [params] { lea_todo(empresa().c, QString::fromLatin1(kPisoFecha), params); };
    }
    mida(state, nombre, meta, objetivo,
         [=] { return lea_todo(empresa().c, QString::fromLatin1(kReporte), {corte.addDays(1), QString::fromLatin1(detalle)}); }, piso);
}

void BM_ReporteHoy(benchmark::State &state) { reporte(state, 0, "B", "stock report, by warehouse, today", "<= 1.5", 1.5, true); }
BENCHMARK(BM_ReporteHoy)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_ReporteAnio(benchmark::State &state) { reporte(state, 365, "B", "stock report, by warehouse, a year back", "<= 1.5", 1.5, true); }
BENCHMARK(BM_ReporteAnio)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_PantallaHoy(benchmark::State &state)
{
    mida(state, "the same with the subtotal by family, today", "<= 1.5", 1.5, [] {
        return lea_todo(empresa().c, QString::fromLatin1(kPantalla), {kHasta.addDays(1)});
    });
}
BENCHMARK(BM_PantallaHoy)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
// The same rows with only as many columns as the reference reads: what the report's other columns cost.
void BM_ColumnasHoy(benchmark::State &state)
{
    mida(state, "the same, the reference's sixteen columns only, today", "<= 1.5", 1.5, [] {
        return lea_todo(empresa().c,
                        QStringLiteral("select CODIGO, NOMBRE, DESCORTA, UNIDAD, CODFAMI, NOMFAMI, CODGRUPO, NOMGRUPO, CODSUBG, CODMARC, "
                                       "CODSUBM, CODBOD, NOMBOD, CANT, RESERVADO, ORDENADO from existencias_desde_hasta(?, null, null, "
                                       "null, null, null, null, null, null, 'C', 'G', 'B', 'N', 'N', 'N', 'N', 'N', 0) where cant <> 0"),
                        {kHasta.addDays(1)});
    });
}
BENCHMARK(BM_ColumnasHoy)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
void BM_TerceroHoy(benchmark::State &state) { reporte(state, 0, "T", "stock report, by third party, today", "<= 1.5", 1.5); }
BENCHMARK(BM_TerceroHoy)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The program's data module on the large company, as the stock screen reads it.
struct Programa {
    ui::RecordingDialogs dialogs;
    Tfdm dm;

    Programa()
    {
        ui::setDialogs(&dialogs);
        const empresa_grande::Compania g = empresa_grande::prepare();
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, db::DatabaseLocation{g.location}.companyPath(g.op.compania), QStringLiteral("ADMIN"),
                            QStringLiteral("x"));
        empresa_grande::comoElPrograma(dm.Velquor.params());
        dm.Velquor.open();
        dm.cargue_configuracion();
    }
    ~Programa()
    {
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }
};

// Times the print options' showing and cancels them.
class AlMostrarOpciones : public QObject {
public:
    QElapsedTimer reloj;
    double segundos = -1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && segundos < 0)
            if (auto *d = qobject_cast<TdtSetupForm *>(o)) {
                segundos = reloj.nsecsElapsed() / 1e9;
                QTimer::singleShot(0, d, [d] { d->reject(); });
            }
        return false;
    }
};

// F2 on a new stock screen with its defaults, to its print options: the seconds it took (-1: the
// options never showed) and the count of messages the program showed (none expected).
double primera_pagina(Programa &p, int subtotal, qsizetype &avisos)
{
    std::unique_ptr<Tfrngexistencias> w(ui::ScreenBase::create<Tfrngexistencias>());
    w->Subt->setCurrentIndex(subtotal);
    QPointer<Tfrngexistencias> vivo(w.get());
    w->resize(1000, 600);
    w->show();
    QApplication::processEvents();
    AlMostrarOpciones filtro;
    qApp->installEventFilter(&filtro);
    filtro.reloj.start();
    w->imprimirClick();
    qApp->removeEventFilter(&filtro);
    avisos = p.dialogs.texts().size();
    if (!vivo)
        (void)w.release();   // the screen closed itself after the run and is deleted
    return filtro.segundos;
}

void primera(benchmark::State &state, int subtotal, const char *nombre)
{
    static Programa p;
    Empresa &e = empresa();
    figuras().push_back({nombre, "<= 500 ms", 0, {}, {}, {}, 500});
    Figura &f = figuras().back();
    int vuelta = 0;
    bool fallo = false;
    for (auto _ : state) {
        qsizetype avisos = 0;
        double t0 = 0;
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] {
                t0 = primera_pagina(p, subtotal, avisos);
                return std::max(t0, 0.0);
            },
            [&] {
                return cronometre([&] {
                    db::Transaction tr(e.c, db::Transaction::ReadOnly);
                    db::Statement s(tr, QString::fromLatin1(kBalances) + QStringLiteral(" order by s.ARTI_COD, s.BODE_COD"));
                    s.execute();
                    for (int i = 0; i < 60 && s.fetch(); ++i)
                        benchmark::DoNotOptimize(s.row().values());
                    tr.commit();
                });
            }});
        if (t0 < 0 || avisos > 0) {
            fallo = true;
            break;
        }
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        state.SetIterationTime(t[0]);
    }
    if (fallo) {
        state.SkipWithError(("the print options never showed: " + p.dialogs.texts().join(QStringLiteral(" | ")).toStdString()).c_str());
        return;
    }
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
}
void BM_PrimeraPagina(benchmark::State &state) { primera(state, 0, "stock report's first page, the screen (F2 to the options)"); }
BENCHMARK(BM_PrimeraPagina)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_PrimeraPaginaFamilia(benchmark::State &state) { primera(state, 1, "the same, subtotals by family"); }
BENCHMARK(BM_PrimeraPaginaFamilia)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000, r = mediana(f.ref) * 1000;
        if (f.limite_ms > 0)
            veredicto::tiempo(f.nombre, p, f.limite_ms, "the first page's rows of the plain join", r);
        else
            veredicto::razon(f.nombre, p, "plain join of today's balances with the names", r, f.objetivo);
        if (!f.piso.empty()) {
            const double s = mediana(f.piso) * 1000;
            std::printf("    floor (the report's columns, one plain statement) %.1f ms (%.2f x the reference) | ratio to floor %.2f\n",
                        s, r > 0 ? s / r : 0.0, s > 0 ? p / s : 0.0);
        }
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
