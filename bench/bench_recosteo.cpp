// The clerk's wait for a back-dated document on the large company (empresa_grande.h): 500 lines
// dated a year back, committed, with the valuation of their items at the commit (the transaction's
// own commit trigger values them) against the save's way, where the lines commit with their items
// noted and a short transaction right after values them. Each way, and the bare insert of the same
// rows into a plain table, by turns in every iteration; the documents are removed afterwards,
// outside the measured time. Two sets of lines: 500 items spread over the catalogue, as a real
// purchase has them, and 500 consecutive codes.

#include "medida.h"
#include "empresa_grande.h"

#include "platform/db/engine.h"
#include "platform/db/retry.h"
#include "platform/db/rights.h"
#include "support/location.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

struct Empresa {
    OpcionesGenerador op;
    db::Connection c{QStringLiteral("Velquor")};
    db::Connection dueno{QStringLiteral("dueno")};
    QStringList repartidos;    // 500 items kept by warehouse, spread over the catalogue, in code order
    QStringList seguidos;      // 500 consecutive codes

    Empresa()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        op = g.op;
        c.params().database = db::DatabaseLocation{g.location}.companyPath(op.compania);
        c.params().user = QStringLiteral("ADMIN");
        empresa_grande::comoElPrograma(c.params());
        c.params().role = QString::fromLatin1(db::ProgramRole);
        c.open();
        dueno.params().database = c.params().database;
        dueno.params().user = QStringLiteral("SYSDBA");
        empresa_grande::comoElPrograma(dueno.params());
        dueno.open();
        if (dueno.selectValue("select count(*) from rdb$relations where rdb$relation_name = 'REFERENCIA_MOVIMIENTO'").toInt() == 0)
            dueno.executeImmediate(QStringLiteral(
                "create table REFERENCIA_MOVIMIENTO (MVAR_CONS bigint, MVAR_TIPODOC integer, MVAR_IDREF integer, MVAR_ITEM integer, "
                "ARTI_COD varchar(15), BODE_COD char(2), MVAR_LOTE varchar(15), TERC_NIT varchar(20), MVAR_FECHA date, "
                "MVAR_CANT numeric(18,4), MVAR_COSTEO char(1), MVAR_COSTO numeric(18,4), MVAR_VALOR numeric(18,4), "
                "MVAR_COSTONIIF numeric(18,4), MVAR_VALORNIIF numeric(18,4), MVAR_ANULADO char(1), MVAR_REGISTRO timestamp)"));
        dueno.execute(QStringLiteral("delete from REFERENCIA_MOVIMIENTO"));
        QStringList todos;
        for (const db::Row &r : c.select("select ARTI_COD from ARTICULO where ARTI_EXIST = 'B' order by ARTI_COD"))
            todos << r.text(0);
        const int paso = std::max<int>(1, int(todos.size() / 500));
        for (int i = 0; i < todos.size() && repartidos.size() < 500; i += paso)
            repartidos << todos.at(i);
        seguidos = todos.mid(todos.size() / 3, 500);
    }
};

Empresa &empresa()
{
    static Empresa e;
    return e;
}

int siguienteDocumento = 950000;

// The lines of an entry through the ledger procedure, in one transaction; `diferida`: its items are
// valued after the commit (what a document's save does), not at it.
void lineas(Empresa &e, const QStringList &items, int id, const QDate &fecha, bool diferida)
{
    db::Transaction tr(e.dueno);
    if (diferida) {
        db::Statement d(tr, "execute procedure DIFIERA_RECOSTEO");
        d.execute();
    }
    db::Statement s(tr, "execute procedure GRABE_MOVIMIENTO(11, ?, ?, ?, '01', null, null, null, ?, 5, 1234.5, null, 'C')");
    int item = 0;
    for (const QString &codigo : items) {
        s.bindAll({id, ++item, codigo, fecha});
        s.execute();
    }
    tr.commit();
}

// What the save runs after the commit: the noted items of the document valued, each held first.
void valoracion(Empresa &e, const QStringList &items)
{
    db::retryOnConflict(e.c, [&](db::Transaction &tr) {
        db::Statement v(tr, "execute procedure VALORE_RECOSTEO(?, ?)");
        for (const QString &a : items) {
            v.bindAll({a, a});
            v.execute();
        }
    });
}

double insercionDesnuda(Empresa &e, const QStringList &items, int id, const QDate &fecha)
{
    return cronometre([&] {
        db::Transaction tr(e.dueno);
        db::Statement s(tr, "insert into REFERENCIA_MOVIMIENTO (MVAR_CONS, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, "
                            "MVAR_LOTE, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF, "
                            "MVAR_ANULADO, MVAR_REGISTRO) values (?, 11, ?, ?, ?, '01', '', ?, 5, 'C', 1234.5, 6172.5, 1234.5, 6172.5, "
                            "'N', current_timestamp)");
        int item = 0;
        for (const QString &codigo : items) {
            s.bindAll({qint64(id) * 1000 + item, id, ++item, codigo, fecha});
            s.execute();
        }
        tr.commit();
    });
}

void quite(Empresa &e, int id)
{
    e.dueno.execute("execute procedure BORRE_MOVIMIENTO(11, ?, null)", {id});
    e.dueno.execute("delete from REFERENCIA_MOVIMIENTO");
}

void BM_EntradaAtrasada(benchmark::State &state, bool repartida)
{
    Empresa &e = empresa();
    const QStringList &items = repartida ? e.repartidos : e.seguidos;
    const QDate fecha = empresa_grande::kHasta.addDays(-365);
    std::vector<double> alConfirmar, espera, despues, desnuda;
    int vuelta = 0;
    for (auto _ : state) {
        // The three in a turning order, so none always runs on what another left warm.
        for (int k = 0; k < 3; ++k) {
            switch ((vuelta + k) % 3) {
            case 0: {
                const int id = ++siguienteDocumento;
                alConfirmar.push_back(cronometre([&] { lineas(e, items, id, fecha, false); }));
                quite(e, id);
                break;
            }
            case 1: {
                const int id = ++siguienteDocumento;
                espera.push_back(cronometre([&] { lineas(e, items, id, fecha, true); }));
                despues.push_back(cronometre([&] { valoracion(e, items); }));
                quite(e, id);
                break;
            }
            default: {
                const int id = ++siguienteDocumento;
                desnuda.push_back(insercionDesnuda(e, items, id, fecha));
                quite(e, id);
            }
            }
        }
        ++vuelta;
        state.SetIterationTime(espera.back());
    }
    const double ref = mediana(desnuda);
    state.counters["valued at commit ms"] = mediana(alConfirmar) * 1000;
    state.counters["clerk's wait ms"] = mediana(espera) * 1000;
    state.counters["valuation after ms"] = mediana(despues) * 1000;
    state.counters["bare insert ms"] = ref * 1000;
    if (ref > 0) {
        state.counters["ratio before"] = mediana(alConfirmar) / ref;
        state.counters["ratio wait"] = mediana(espera) / ref;
    }
}
BENCHMARK_CAPTURE(BM_EntradaAtrasada, spread_items, true)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntradaAtrasada, consecutive_items, false)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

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
