// The movement of an item (Tfmovarti, MOVARTI_CANTIDADES) on the large company (empresa_grande.h):
// the busiest item over four years to the company's last day, every row fetched as the screen fetches
// it (its record set, all packets), against reading the same rows of the ledger through the item
// index with a bare cursor. Measured by turns; the summary prints both medians and their ratio
// (target <= 2). Two more figures: the procedure read through a bare cursor (the database's part
// alone) and the movement of a user of one branch.

#include "comun.h"
#include "medida.h"
#include "veredicto.h"
#include "empresa_grande.h"

#include "platform/db/clientdataset.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::kHasta;
using medida::mediana;

struct Empresa {
    db::Connection c{QStringLiteral("Velquor")};
    QString articulo;
    QDate desde;
    qint64 filasLibro = 0;

    Empresa()
    {
        empresa_grande::abraEmpresa(c);
        desde = kHasta.addYears(-4);
        // The busiest item: the most ledger rows in the span.
        db::Row r = c.selectOne(QStringLiteral("select first 1 ARTI_COD, count(*) from MOVIMIENTO_ARTICULO where MVAR_FECHA between ? and ? "
                                               "group by ARTI_COD order by 2 desc"),
                                {desde, kHasta});
        articulo = r.text(0);
        std::fprintf(stderr, "busiest item %s: %lld rows from %s to %s\n", articulo.toLocal8Bit().constData(),
                     r.value(1).toLongLong(), desde.toString(Qt::ISODate).toLocal8Bit().constData(),
                     kHasta.toString(Qt::ISODate).toLocal8Bit().constData());
    }
};

Empresa &empresa()
{
    static Empresa e;
    return e;
}

// As the screen reads it: its record set over the procedure, every packet.
qint64 lea_pantalla(Empresa &e, int sucursal)
{
    db::ClientDataSet d(e.c, QStringLiteral("CMovimiento"));
    d.setReadOnly(true);
    d.setCommandText(QStringLiteral("select * from MOVARTI_CANTIDADES(:ARTI, :DESDE, :HASTA, :SUCURSAL)"));
    d.setParam(QStringLiteral("ARTI"), e.articulo);
    d.setParam(QStringLiteral("DESDE"), e.desde);
    d.setParam(QStringLiteral("HASTA"), kHasta);
    d.setParam(QStringLiteral("SUCURSAL"), sucursal);
    if (!d.open())
        return -1;
    d.fetchAll();
    const qint64 n = d.recordCount();
    d.close();
    return n;
}

// The rows of the item in the span through its index, with what a movement row needs of each.
qint64 lea_libro(Empresa &e)
{
    return lea_todo(e.c,
                    QStringLiteral("select MVAR_TIPODOC, MVAR_IDREF, MVAR_FECHA, MVAR_CANT, BODE_COD from MOVIMIENTO_ARTICULO "
                                   "where ARTI_COD = ? and MVAR_FECHA between ? and ? and MVAR_ANULADO = 'N' "
                                   "order by ARTI_COD, MVAR_FECHA, MVAR_CONS"),
                    {e.articulo, e.desde, kHasta});
}

struct Figura {
    std::string nombre;
    std::vector<double> propio, referencia;
    qint64 filas = 0;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

template <typename Propio>
void figura(benchmark::State &state, const char *nombre, Propio &&propio, bool mismas_filas)
{
    Empresa &e = empresa();
    figuras().push_back({nombre, {}, {}, 0});
    Figura &f = figuras().back();
    qint64 filas = 0, referencia = 0;
    medida::por_turnos(state, [&] { filas = propio(e); }, [&] { referencia = lea_libro(e); }, f.propio, f.referencia);
    f.filas = filas;
    state.counters["rows"] = double(filas);
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.referencia), 1e-9);
    if (filas < 0 || (mismas_filas && filas != referencia))
        state.SkipWithError("the movement and the ledger answer a different number of rows");
}

void BM_MovimientoArticulo(benchmark::State &state)
{
    figura(state, "busiest item, four years, as the screen reads it", [](Empresa &e) { return lea_pantalla(e, 0); }, true);
}
BENCHMARK(BM_MovimientoArticulo)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_MovimientoArticuloCursor(benchmark::State &state)
{
    figura(
        state, "busiest item, four years, the procedure by a bare cursor",
        [](Empresa &e) {
            return lea_todo(e.c, QStringLiteral("select * from MOVARTI_CANTIDADES(?, ?, ?, 0)"), {e.articulo, e.desde, kHasta});
        },
        true);
}
BENCHMARK(BM_MovimientoArticuloCursor)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_MovimientoArticuloSucursal(benchmark::State &state)
{
    figura(state, "busiest item, four years, a user of branch 1", [](Empresa &e) { return lea_pantalla(e, 1); }, false);
}
BENCHMARK(BM_MovimientoArticuloSucursal)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000, r = mediana(f.referencia) * 1000;
        veredicto::razon(f.nombre + " (" + std::to_string(f.filas) + " rows)", p, "its rows through the item index", r, 2);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, imprimaResumen);
}
