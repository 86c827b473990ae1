// The production requirements screen's refresh on the large company: "F5: Actualizar" until the grid
// shows the rows, against reading REQUERIMIENTOS_PRODUCCION bare (a plain cursor read to its end with
// the same values, in a read-only transaction of the program's user). Target: at most 1.2 times the bare
// read. Two figures: with "Sólo con requerimiento" ticked (the items production needs) and unticked
// (every item of the catalogue, most of them at 0).
//
// The orders and plans are written once into the company by its owner in one transaction marked as a
// bulk load (prefix "BREQ"), spread over the catalogue: 2,000 production orders of warehouse 01, 1 to 8
// material lines each, one in four with a material exit of its first half, one in ten closed and one in
// fifty annulled; 300 production plans from the company's last month on, 20 consolidated lines each,
// one line in three covered by a document. A later run finds them there. The company is the large one
// of the other benchmarks (empresa_grande.h): point VELQUOR_BENCH_EMPRESA at a copy of it.

#include "empresa_grande.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/recordingdialogs.h"
#include "production/pantallas_produccion.h"
#include "production/reqproduccion.h"
#include "shell/dm.h"
#include "veredicto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using medida::mediana;

// Compares the requirements screen's refresh with a bare read of its procedure, both run in one
// process on the same company. The first benchmark to ask for the environment builds it: test
// orders and plans are written by an owner connection that is then closed, and only afterwards do
// the program's session, the reference connection and the screen open. Each benchmark sets the
// tick box, alternates the two reads and stores its medians in a global figure. The callback given
// to main turns those figures into verdicts and then frees the environment, so a benchmark must
// fill its figure before that point.
const QString kPrefijo = QStringLiteral("BREQ");

// The small company gets a tenth of the orders, and likewise of the plans. These targets also
// decide whether an earlier run's data is enough, so raising one makes genere() write again.
int ordenes_pedidas() { return empresa_grande::pequena() ? 200 : 2000; }
int planes_pedidos() { return empresa_grande::pequena() ? 30 : 300; }
constexpr int kLineasPlan = 20;

// Everything the benchmarks share, built once. Members are destroyed in reverse order, so dialogs,
// declared first, outlives the screen and the session that may still call it.
struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    db::Connection referencia{QStringLiteral("referencia")};
    std::unique_ptr<Tfreqproduccion> pantalla;
    int ordenes = 0, planes = 0;

    Entorno()
    {
        // The order matters from here on: the data is written and committed before the program's
        // session and the reference connection open, and the recording dialogs are installed
        // before anything that could ask the user a question.
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        genere();
        ui::setDialogs(&dialogs);
        dm.agencia_usuario = 1;
        pantalla_banco::entre(dm, base);
        empresa_grande::abraComoPrograma(referencia, base);
        // The screen is created, shown and given its pending events here, so that its construction
        // and first painting stay out of the measured refreshes.
        registrar_pantallas_produccion();
        pantalla.reset(ui::ScreenBase::create<Tfreqproduccion>());
        pantalla->resize(1200, 700);
        pantalla->show();
        QApplication::processEvents();
    }
    ~Entorno()
    {
        // The screen goes first, while the connections are still open. The dialogs pointer is
        // cleared last, before the object it points to dies with this struct.
        pantalla.reset();
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // Takes n consecutive ids in one call and returns the first. gen_id answers with the value
    // after the increase: a sequence at 100 asked for 2000 gives 2100, and 2100 - 2000 + 1 = 101.
    // A sequence is not rolled back with its transaction, so a failed load leaves a gap. The name
    // is pasted into the SQL because an identifier cannot be a parameter; callers pass literals.
    static int reserve(db::Transaction &tr, const char *secuencia, int n)
    {
        db::Statement s(tr, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(QLatin1String(secuencia)).arg(n));
        s.execute();
        s.fetch();
        return s.value(0).toInt() - n + 1;
    }

    // Leaves at once when both counts reach their targets; otherwise it writes whichever half is
    // short, in a single transaction, so a failure midway stores neither. The counts it keeps in
    // ordenes and planes are the ones the summary prints.
    void genere()
    {
        db::Connection dueno(QStringLiteral("dueno"));
        pantalla_banco::abra_dueno(dueno, base);
        auto cuente = [&] {
            ordenes = dueno.selectValue(QStringLiteral("select count(*) from PRODUCCION_ORDEN where PREF_PRE = ?"), {kPrefijo}).toInt();
            planes = dueno.selectValue(QStringLiteral("select count(*) from PLAN_PRODUCCION where PLPR_PREF = ?"), {kPrefijo}).toInt();
        };
        cuente();
        if (ordenes >= ordenes_pedidas() && planes >= planes_pedidos()) {
            dueno.close();
            return;
        }
        // The texts are copied onto orders, plans and their lines, so they are trimmed once here,
        // and the description is cut to 60 characters.
        struct Item {
            QString cod, unidad, des;
        };
        // Sorted by code because the rows below pick items by position: with the same catalogue,
        // the same index gives the same item on each load.
        std::vector<Item> items;
        for (const db::Row &r : dueno.select(QStringLiteral("select ARTI_COD, ARTI_UNIDAD, ARTI_DES from ARTICULO where ARTI_EXIST = 'B' "
                                                            "order by ARTI_COD")))
            items.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed().left(60)});
        // Too small a catalogue to spread the lines over: nothing is written, and the counts stay
        // as first read.
        if (items.size() < 10) {
            dueno.close();
            return;
        }
        std::fprintf(stderr, "writing %d production orders and %d plans into %s (once)\n", ordenes_pedidas(), planes_pedidos(),
                     base.toLocal8Bit().constData());
        const int n = int(items.size());
        db::Transaction tr(dueno);
        auto ejecute = [&tr](const QString &sql, const QVariantList &valores = {}) {
            db::Statement s(tr, sql);
            s.bindAll(valores);
            s.execute();
        };
        // Must run before the inserts, since the mark belongs to this transaction and covers what
        // follows in it.
        ejecute(QStringLiteral("execute procedure MARQUE_TRANSACCION('CARGA', 0)"));
        // Matching on type and prefix updates a row that is already there, so a load that finds
        // the prefixes registered does not fail on a duplicate.
        for (const int tipo : {19, 27})
            ejecute(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) "
                                   "values (?, ?, '000001', 'S', 0, 'S') matching (TIDO_COD, PREF_PRE)"),
                    {tipo, kPrefijo});
        // Pads to six digits: 7 becomes 000007.
        auto numero = [](int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); };
        if (ordenes < ordenes_pedidas()) {
            db::Statement orden(tr, QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_PRODUCTO, "
                                                   "ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, "
                                                   "PROR_ANULADO, PROR_NUMOK, PROR_USUARIO, PROR_DESCARGA) values (?, ?, ?, ?, ?, ?, ?, ?, "
                                                   "?, 1, '01', ?, ?, 'S', 'ADMIN', 'N')"));
            db::Statement linea(tr, QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, "
                                                   "PODE_DESC, PODE_CANT, PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, PODE_ANULADO) values "
                                                   "(?, ?, ?, ?, ?, ?, ?, 1, '01', 'N')"));
            db::Statement salida(tr, QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, "
                                                    "PRSA_NUMERO, PRSA_FECHA, PRSA_ANULADO, PRSA_NUMOK, PRSA_USUARIO, PRSA_BODEGA, "
                                                    "PRSA_CONFIRMA) values (?, ?, ?, ?, ?, ?, 'N', 'S', 'ADMIN', '01', 'S')"));
            db::Statement material(tr, QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, "
                                                      "PRSA_CANT, PRSA_UNIDAD, PRSA_FACTOR, ARTI_COD, PRSA_DESC, PRSA_ANULADO) values "
                                                      "(?, ?, ?, '01', ?, ?, 1, ?, ?, 'N')"));
            const int pedidas = ordenes_pedidas();
            const int id0 = reserve(tr, "GEN_ORDEN_PRODUCCION", pedidas);
            // An upper bound. Of 2000 orders, 500 have an index divisible by 4, and the 20
            // divisible by 100 are annulled and get no exit, so 480 of the 501 reserved ids are
            // used.
            const int salida0 = reserve(tr, "GEN_PRODUCCION_SALIDA", pedidas / 4 + 1);
            int salidas = 0;
            std::vector<int> cerradas;
            for (int i = 0; i < pedidas; ++i) {
                const int id = id0 + i;
                // The fixed step of 7 spreads the products over the catalogue, and the remainder
                // keeps the index inside it. The product is taken in 64 bits so that it cannot
                // overflow.
                const Item &p = items[size_t((qint64(i) * 7) % n)];
                const QDate fecha = empresa_grande::kHasta.addDays(-(i % 90));
                const int cantidad = 10 + i % 50;
                // Only decides which orders end up closed; each one is inserted as active and
                // closed at the end. Indices ending in 5 are never multiples of 50, so no order is
                // both closed and annulled.
                const QString estado = i % 10 == 5 ? QStringLiteral("C") : QStringLiteral("A");
                orden.bindAll({id, kPrefijo, numero(i + 1), fecha, p.cod, p.cod, p.des, cantidad, p.unidad, QStringLiteral("A"),
                               i % 50 == 0 ? QStringLiteral("S") : QStringLiteral("N")});
                if (estado == QLatin1String("C") && i % 50 != 0)
                    cerradas.push_back(id);
                orden.execute();
                const int nLineas = 1 + i % 8;
                // Remembers each line's item for the exit below. The pointers stay valid because
                // items no longer grows.
                std::vector<const Item *> mats;
                for (int k = 0; k < nLineas; ++k) {
                    const Item &m = items[size_t((qint64(i) * 131 + qint64(k) * 1009 + 1) % n)];
                    mats.push_back(&m);
                    // A line asks for one to five times the order's quantity. The exit takes that
                    // quantity once, so it never exceeds the line. Order index 4 has quantity 14
                    // and five lines; the first three ask for 70, 14 and 28, and the exit leaves
                    // 56, 0 and 14 pending.
                    linea.bindAll({id, k + 1, m.cod, m.cod, m.des, cantidad * (1 + (i + k) % 5), m.unidad});
                    linea.execute();
                }
                if (i % 4 == 0 && estado == QLatin1String("A") && i % 50 != 0) {
                    // The counter rises before numero() reads it, so the first exit has id salida0
                    // and number 000001.
                    const int sid = salida0 + salidas++;
                    salida.bindAll({sid, id, p.cod, kPrefijo, numero(salidas), fecha.addDays(1)});
                    salida.execute();
                    // Half the lines, rounded up: five lines give three exit rows, and a single
                    // line gives one.
                    for (int k = 0; k < (nLineas + 1) / 2; ++k) {
                        material.bindAll({sid, k + 1, mats[size_t(k)]->cod, cantidad, mats[size_t(k)]->unidad, mats[size_t(k)]->cod,
                                          mats[size_t(k)]->des});
                        material.execute();
                    }
                }
            }
            // The closings last: no document is made on an order that is no longer active.
            for (const int id : cerradas)
                ejecute(QStringLiteral("update PRODUCCION_ORDEN set PROR_ESTADO = 'C' where PROR_ID = ? and PROR_ESTADO = 'A'"), {id});
        }
        if (planes < planes_pedidos()) {
            db::Statement plan(tr, QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, "
                                                  "PLPR_CONC, PLPR_ANULADO, PLPR_NUMOK, PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES) values "
                                                  "(?, ?, ?, ?, ?, 'PLAN DE PRUEBA', 'N', 'S', 'ADMIN', '01', '01')"));
            db::Statement linea(tr, QStringLiteral("insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CODBAR, PLPC_DESC, "
                                                   "PLPC_CANT, PLPC_UNIDAD, PLPC_FACTOR, PLPC_EXIST, PLPC_ORDENAR, PLPC_ORDENTIPO, "
                                                   "PLPC_ORDENID) values (?, ?, ?, ?, ?, ?, ?, 1, 0, ?, 18, ?)"));
            const int pedidos = planes_pedidos();
            const int id0 = reserve(tr, "GEN_PLAN_PRODUCCION", pedidos);
            for (int i = 0; i < pedidos; ++i) {
                const int id = id0 + i;
                // Starts run from 30 days before the last day to 29 after it, and each plan lasts
                // 15 days, so some are over by that day and others have not begun.
                const QDate inicio = empresa_grande::kHasta.addDays(-30 + i % 60);
                plan.bindAll({id, kPrefijo, numero(i + 1), inicio, inicio.addDays(15)});
                plan.execute();
                for (int k = 0; k < kLineasPlan; ++k) {
                    const Item &m = items[size_t((qint64(i) * 53 + qint64(k) * 577 + 3) % n)];
                    const int cant = 5 + (i + k) % 40;
                    linea.bindAll({id, k + 1, m.cod, m.cod, m.des, cant, m.unidad, cant, k % 3 == 2 ? QVariant(900000 + i) : QVariant()});
                    linea.execute();
                }
            }
        }
        tr.commit();
        // Counted again after the commit, so the summary shows what is stored, including rows from
        // an earlier run.
        cuente();
        dueno.close();
    }
};

std::unique_ptr<Entorno> g_entorno;
// Medians in seconds, turned into milliseconds when printed. hecha stays false for a benchmark
// left out by a filter, and the summary then skips it.
struct Cifra {
    double proyecto = 0, referencia = 0;
    int filas = 0;
    bool hecha = false;
};
Cifra g_con, g_todos;

// Built on first use, so a run whose filter leaves out both benchmarks never prepares the company
// or writes to it.
Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

// "F5: Actualizar" until the grid shows its rows, against the procedure read bare with the same values.
void refresque(benchmark::State &state, bool solo_con_requerimiento, Cifra &cifra)
{
    Entorno &e = entorno();
    Tfreqproduccion &w = *e.pantalla;
    w.ckDifcero->setChecked(solo_con_requerimiento);
    QApplication::processEvents();
    // The bare read must return the rows the grid keeps, so the tick box's condition is repeated
    // here. Change one without the other and the row check below fails.
    QString sql = QStringLiteral("select * from REQUERIMIENTOS_PRODUCCION(?, ?, ?, ?, ?, ?, ?)");
    if (solo_con_requerimiento)
        sql += QStringLiteral(" where CANT <> 0");
    // Taken once, before the turns, and passed to each bare read; the screen's inputs must
    // therefore stay untouched while the loop runs.
    const QVariantList valores = w.valores_consultados();
    qint64 filas_referencia = 0;
    std::vector<double> p, q;
    medida::por_turnos(
        state,
        [&] {
            w.SpeedButton3Click();
            // Inside the timed step on purpose: the repaint queued by the click counts as part of
            // the refresh.
            QApplication::processEvents();
        },
        [&] { filas_referencia = comun::lea_todo(e.referencia, sql, valores); }, p, q);
    cifra.proyecto = mediana(p);
    cifra.referencia = mediana(q);
    cifra.filas = w.CMovimes->recordCount();
    cifra.hecha = true;
    state.counters["filas"] = cifra.filas;
    // A ratio between reads of different size would mean nothing, so the last refresh and the last
    // bare read must agree on the number of rows.
    if (cifra.filas != filas_referencia)
        state.SkipWithError("the screen and the bare read gave different rows");
}

void BM_ConRequerimiento(benchmark::State &state) { refresque(state, true, g_con); }
void BM_Todos(benchmark::State &state) { refresque(state, false, g_todos); }

// Manual time, because an iteration also holds the bare read, which must not count as the
// screen's.
BENCHMARK(BM_ConRequerimiento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Todos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (g_entorno) {
            std::printf("\nProduction requirements refresh on %s company, %d orders and %d plans of the benchmark\n",
                        empresa_grande::pequena() ? "the small" : "the large", g_entorno->ordenes, g_entorno->planes);
            for (const auto &[nombre, c] : {std::pair{"\"Sólo con requerimiento\" ticked", &g_con}, std::pair{"unticked, every item", &g_todos}})
                if (c->hecha)
                    veredicto::razon(std::string("F5: Actualizar until the grid shows, ") + nombre + " (" + std::to_string(c->filas) + " rows)",
                                     c->proyecto * 1e3, "REQUERIMIENTOS_PRODUCCION read bare with the same values", c->referencia * 1e3,
                                     1.2);
            std::fflush(stdout);
        }
        // Freed here rather than at static destruction after main returns, since it owns a widget
        // and open connections.
        g_entorno.reset();
    });
}
