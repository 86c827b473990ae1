// The balances of a sample delivery (MUESTRAS_ENTREGADAS), as the search's "F7:Saldos" reads them, for a
// delivery whose seller handed its samples on in 1,000 customer lines. Target: within 2x of one grouped
// select of those customer lines (the cheapest plain statement that gives the same sums).
//
// Both are read by turns through the program's database layer, each in a read-only transaction of its
// own, every row fetched. The company is the demo company with the delivery added (made once under the
// build folder, bench-data/muestras-<n>, and brought to the current schema when the scripts change);
// VELQUOR_BENCH_PEQUENA makes its delivery 100 customer lines, VELQUOR_BENCH_EMPRESA_MUESTRAS the folder.

#include "comun.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/database.h"

#include <QDir>
#include <QString>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kEntrega = 901;

int lineas_clientes() { return qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") ? 100 : 1000; }

// The delivery of 1,000 units of one item to seller 1, and its customer lines of one unit each, written
// through the tables' triggers as the screens write them.
void genere(const QString &ubicacion)
{
    db::Connection c(QStringLiteral("carga"));
    comun::cree_compania(ubicacion, c);
    db::Transaction tr(c);
    const QString articulo = c.selectValue(QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_EXIST <> 'N' and "
                                                          "ARTI_COD not starting '.' order by ARTI_COD"))
                                 .toString()
                                 .trimmed();
    db::Statement cab(tr, QStringLiteral("insert into ENTREGA_MUESTRAS (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, "
                                         "ENMU_USUARIO) values (?, 'EM', '000901', current_date, 1, '01', 'ADMIN')"));
    cab.bindAll({kEntrega});
    cab.execute();
    db::Statement det(tr, QStringLiteral("insert into ENTREGA_MUESTRAS_DETALLE (ENMU_ID, ENMD_ITEM, ARTI_COD, BODE_COD, ENMD_CANT, "
                                         "ENMD_UNIDAD, ENMD_FACTOR) select ?, 1, ARTI_COD, '01', ?, ARTI_UNIDAD, 1 from ARTICULO "
                                         "where ARTI_COD = ?"));
    det.bindAll({kEntrega, lineas_clientes(), articulo});
    det.execute();
    db::Statement cli(tr, QStringLiteral("insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ARTI_COD, ENMC_CANT, "
                                         "ENMC_FACTOR) values (?, 0, '901500100', ?, 1, 1)"));
    for (int i = 0; i < lineas_clientes(); ++i) {
        cli.bindAll({kEntrega, articulo});
        cli.execute();
    }
    tr.commit();
}

struct Entorno {
    db::Connection c{QStringLiteral("bench")};
    Entorno()
    {
        const QString carpeta = qEnvironmentVariable("VELQUOR_BENCH_EMPRESA_MUESTRAS",
                                                     QDir::currentPath() + QStringLiteral("/bench-data/muestras-%1").arg(lineas_clientes()));
        c.params().database = comun::compania_guardada(carpeta, QStringLiteral("the sample delivery"), [&] { genere(carpeta); });
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
    }
};

std::vector<double> g_propio, g_ref;
std::unique_ptr<Entorno> g_entorno;

void BM_Saldos(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    qint64 propias = 0, referencia = 0;
    medida::por_turnos(
        state, [&] { propias = comun::lea_todo(e.c, QStringLiteral("select * from MUESTRAS_ENTREGADAS(?)"), {kEntrega}); },
        [&] {
            referencia = comun::lea_todo(e.c,
                                         QStringLiteral("select ARTI_COD, coalesce(trim(ENMC_LOTE), ''), sum(ENMC_CANT * ENMC_FACTOR) "
                                                        "from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ? group by 1, 2"),
                                         {kEntrega});
        },
        g_propio, g_ref);
    if (propias != 1 || referencia != 1)
        state.SkipWithError("the balances and the grouped select did not give one row each");
}
BENCHMARK(BM_Saldos)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        std::printf("\nSample delivery balances, %d customer lines:\n", lineas_clientes());
        veredicto::razon("MUESTRAS_ENTREGADAS of the delivery", medida::mediana(g_propio) * 1e3,
                         "one grouped select of its customer lines", medida::mediana(g_ref) * 1e3, 2.0);
        g_entorno.reset();
    });
}
