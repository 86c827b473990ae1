// The clerk's wait for a back-dated document on the large company (empresa_grande.h): 500 lines
// dated a year back, the save's way (the lines commit with their items noted, and a short transaction
// right after values them: the clerk waits for both before the screen takes the next document),
// against the bare insert of the same rows into a plain table; and, for comparison, the lines valued
// at their commit (the transaction's own commit trigger values them). Each, by turns in every
// iteration; the documents are removed afterwards, outside the measured time. Two sets of lines: 500
// items spread over the catalogue, as a real purchase has them, and 500 consecutive codes. Target:
// the clerk's wait, lines and valuation, at most 50 times the bare insert (veredicto.h).

#include "comun.h"
#include "medida.h"
#include "documento_banco.h"
#include "empresa_grande.h"
#include "veredicto.h"

#include "platform/db/retry.h"
#include "platform/db/rights.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

struct Empresa {
    OpcionesGenerador op;
    db::Connection c{QStringLiteral("Velquor")};
    db::Connection dueno{QStringLiteral("dueno")};
    QStringList repartidos;    // the benchmarks' documents (documento_banco.h): spread over the catalogue
    QStringList seguidos;      // and consecutive

    Empresa()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        op = g.op;
        empresa_grande::conecte(db::DatabaseLocation{g.location}.companyPath(op.compania), c, dueno);
        documento_banco::prepareReferencia(dueno);
        repartidos = documento_banco::articulos(c, documento_banco::Forma::Dispersa);
        seguidos = documento_banco::articulos(c, documento_banco::Forma::Consecutiva);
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

void quite(Empresa &e, int id)
{
    e.dueno.execute("execute procedure BORRE_MOVIMIENTO(11, ?, null)", {id});
    e.dueno.execute("delete from REFERENCIA_MOVIMIENTO");
}

struct Fila {
    std::string nombre;
    double alConfirmar, espera, despues, desnuda;
};

std::vector<Fila> &filas()
{
    static std::vector<Fila> f;
    return f;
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
                const double l = cronometre([&] { lineas(e, items, id, fecha, true); });
                const double v = cronometre([&] { valoracion(e, items); });
                espera.push_back(l + v);
                despues.push_back(v);
                quite(e, id);
                break;
            }
            default: {
                const int id = ++siguienteDocumento;
                desnuda.push_back(documento_banco::insercionDesnuda(e.dueno, items, id, fecha));
                quite(e, id);
            }
            }
        }
        ++vuelta;
        state.SetIterationTime(espera.back());
    }
    const double ref = mediana(desnuda);
    filas().push_back({repartida ? "500 spread items" : "500 consecutive items", mediana(alConfirmar), mediana(espera),
                       mediana(despues), ref});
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

void imprimaResumen()
{
    if (!filas().empty())
        std::printf("\nMedians, by turns in this run (500 lines a year back):\n");
    for (const Fila &f : filas()) {
        veredicto::razon(f.nombre + ": the clerk's wait, lines committed and valued", f.espera * 1000, "bare insert of its rows",
                         f.desnuda * 1000, 50);
        std::printf("    of it the valuation after the commit %.1f ms; valued at its commit instead %.1f ms (ratio %.2f)\n",
                    f.despues * 1000, f.alConfirmar * 1000, f.desnuda > 0 ? f.alConfirmar / f.desnuda : 0.0);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, imprimaResumen);
}
