// The rotation report's read on the large company (empresa_grande.h: 20,000 items x 10 warehouses, 2
// million ledger rows): REP_DISPONIBILIDAD as the rotation screen (Tfrngrotacion) calls it with its
// defaults (the company's last day, every range open, order by code, no subtotal, branch 0, no items
// without movement), every column read to the last row through the program's database layer, one row
// per item and, as a second figure, with "Incluir detalle por bodega" (one row per item and
// warehouse). Target 2 each, against the raw reference measured by turns in the same run
// (medida::turno): the rotation's three months read in one grouped pass, each item's rows of those
// months through the item index (by item, or by item and warehouse for the detail), the cheapest plain
// statement that reads what the report sums. The same pass in the engine's own plan for the inner
// join (every ledger row read in page order and sorted) is measured beside them for comparison and
// never judged against; so is, per item, the same rows and columns by one plain join (what any statement
// giving the report reads). Every verdict goes through veredicto.h.

#include "comun.h"
#include "empresa_grande.h"
#include "medida.h"
#include "veredicto.h"

#include "platform/db/engine.h"
#include "support/location.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using comun::lea_todo;
using empresa_grande::empresa;
using empresa_grande::kHasta;
using medida::cronometre;
using medida::mediana;

// The rotation screen's call with its defaults; `?` for the cut-off and the detail.
const char kRotacion[] =
    "select * from REP_DISPONIBILIDAD(?, null, null, null, null, null, null, 'C', 'G', 'N', ?, 0, null, null, 'N') "
    "order by CODBOD, codigo";

// The three whole months before the cut-off's month, grouped by item through the item index.
const char kMesesArticulo[] =
    "select a.ARTI_COD, sum(iif(m.MVAR_TIPODOC + 0 in (31, 32, 33), -m.MVAR_CANT, 0)), "
    "sum(iif(m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0, m.MVAR_CANT, 0)), "
    "count(distinct iif(m.MVAR_TIPODOC + 0 in (31, 32) and m.MVAR_CANT < 0, extract(month from m.MVAR_FECHA), null)) "
    "from ARTICULO a left join MOVIMIENTO_ARTICULO m on m.ARTI_COD = a.ARTI_COD and m.MVAR_FECHA >= ? and m.MVAR_FECHA < ? "
    "and m.MVAR_ANULADO = 'N' group by a.ARTI_COD";
// The same by item and warehouse.
const char kMesesBodega[] =
    "select a.ARTI_COD, m.BODE_COD, sum(iif(m.MVAR_TIPODOC + 0 in (31, 32, 33), -m.MVAR_CANT, 0)), "
    "sum(iif(m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0, m.MVAR_CANT, 0)), "
    "count(distinct iif(m.MVAR_TIPODOC + 0 in (31, 32) and m.MVAR_CANT < 0, extract(month from m.MVAR_FECHA), null)) "
    "from ARTICULO a left join MOVIMIENTO_ARTICULO m on m.ARTI_COD = a.ARTI_COD and m.MVAR_FECHA >= ? and m.MVAR_FECHA < ? "
    "and m.MVAR_ANULADO = 'N' group by a.ARTI_COD, m.BODE_COD";
// What any statement answering the report per item reads besides the months: the same rows and columns
// by one plain join, the items with their names, VAT rate and balance, and the three months and the
// date's own month grouped per item through the item index (the latest purchase from the same rows).
// No look back, no figure worked out. Printed beside the verdict, never judged against.
const char kMismasColumnas[] =
    "select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.FAIN_COD, f.FAIN_NOM, a.GRIN_COD, g.GRIN_NOM, a.SGIN_COD, sg.SGIN_NOM, "
    "a.MARC_COD, mc.MARC_NOM, a.ARTI_SUBM, sm.SUBM_NOM, t.TAIV_PORC, a.ARTI_MIN, a.ARTI_MAX, s.SAAR_FECHA, s.SAAR_CANT, "
    "s.SAAR_PROMEDIO, s.SAAR_ULTIMO, v.VENDIDO, v.COMPRADO, v.MESES, v.COMPRA "
    "from ARTICULO a left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD "
    "left join (select m.ARTI_COD, sum(iif(m.MVAR_FECHA < ? and m.MVAR_TIPODOC + 0 in (31, 32, 33), -m.MVAR_CANT, 0)) VENDIDO, "
    "sum(iif(m.MVAR_FECHA < ? and m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0, m.MVAR_CANT, 0)) COMPRADO, "
    "count(distinct iif(m.MVAR_FECHA < ? and m.MVAR_TIPODOC + 0 in (31, 32) and m.MVAR_CANT < 0, extract(month from m.MVAR_FECHA), null)) MESES, "
    "max(iif(m.MVAR_COSTEO = 'C' and m.MVAR_CANT > 0, m.MVAR_FECHA, null)) COMPRA "
    "from MOVIMIENTO_ARTICULO m where m.MVAR_FECHA >= ? and m.MVAR_FECHA <= ? and m.MVAR_ANULADO = 'N' group by m.ARTI_COD) v "
    "on v.ARTI_COD = a.ARTI_COD "
    "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD left join FAMILIA_INVENTARIO f on f.FAIN_COD = a.FAIN_COD "
    "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
    "left join SUBGRUPO_INVENTARIO sg on sg.FAIN_COD = a.FAIN_COD and sg.GRIN_COD = a.GRIN_COD and sg.SGIN_COD = a.SGIN_COD "
    "left join MARCAS mc on mc.MARC_COD = a.MARC_COD left join SUBMARCA sm on sm.MARC_COD = a.MARC_COD and sm.SUBM_COD = a.ARTI_SUBM "
    "where coalesce(a.ARTI_EXIST, 'B') <> 'N' order by a.ARTI_COD";
// The engine's own plan for the months grouped by item and warehouse: every ledger row in page order.
const char kMesesNatural[] =
    "select ARTI_COD, BODE_COD, sum(iif(MVAR_TIPODOC + 0 in (31, 32, 33), -MVAR_CANT, 0)), "
    "sum(iif(MVAR_COSTEO = 'C' and MVAR_CANT > 0, MVAR_CANT, 0)), "
    "count(distinct iif(MVAR_TIPODOC + 0 in (31, 32) and MVAR_CANT < 0, extract(month from MVAR_FECHA), null)) "
    "from MOVIMIENTO_ARTICULO where MVAR_FECHA >= ? and MVAR_FECHA < ? and MVAR_ANULADO = 'N' group by ARTI_COD, BODE_COD";

struct Figura {
    std::string nombre, referencia;
    std::vector<double> propio, ref, natural, columnas;
};

std::vector<Figura> &figuras()
{
    static std::vector<Figura> f;
    return f;
}

void rotacion(benchmark::State &state, bool detalle, const char *nombre)
{
    db::Connection &c = empresa().c;
    const QDate ini(kHasta.year(), kHasta.month(), 1);
    const QVariantList meses{ini.addMonths(-3), ini};
    const char *ref = detalle ? kMesesBodega : kMesesArticulo;
    figuras().push_back({nombre,
                         detalle ? "the three months grouped by item and warehouse, through the item index"
                                 : "the three months grouped by item, through the item index",
                         {}, {}, {}, {}});
    Figura &f = figuras().back();
    qint64 filas = 0, filasRef = 0;
    int vuelta = 0;
    std::vector<std::function<double()>> pasos{
        [&] {
            return cronometre([&] {
                filas = lea_todo(c, QString::fromLatin1(kRotacion), {kHasta, detalle ? QStringLiteral("S") : QStringLiteral("N")});
            });
        },
        [&] { return cronometre([&] { filasRef = lea_todo(c, QString::fromLatin1(ref), meses); }); },
        [&] { return cronometre([&] { lea_todo(c, QString::fromLatin1(kMesesNatural), meses); }); }};
    if (!detalle)
        pasos.push_back([&] {
            return cronometre([&] { lea_todo(c, QString::fromLatin1(kMismasColumnas), {ini, ini, ini, ini.addMonths(-3), kHasta}); });
        });
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, pasos);
        f.propio.push_back(t[0]);
        f.ref.push_back(t[1]);
        f.natural.push_back(t[2]);
        if (!detalle)
            f.columnas.push_back(t[3]);
        state.SetIterationTime(t[0]);
    }
    state.counters["rows"] = double(filas);
    state.counters["reference rows"] = double(filasRef);
    state.counters["project ms"] = mediana(f.propio) * 1e3;
    state.counters["reference ms"] = mediana(f.ref) * 1e3;
    state.counters["ratio"] = mediana(f.propio) / std::max(mediana(f.ref), 1e-9);
}

void BM_Rotacion(benchmark::State &state) { rotacion(state, false, "rotation, one row per item (the screen's defaults)"); }
BENCHMARK(BM_Rotacion)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
void BM_RotacionBodegas(benchmark::State &state) { rotacion(state, true, "rotation with the detail by warehouse"); }
BENCHMARK(BM_RotacionBodegas)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void imprimaResumen()
{
    if (figuras().empty())
        return;
    std::printf("\nMedians, each figure and its reference measured by turns in this run:\n");
    for (const Figura &f : figuras()) {
        const double p = mediana(f.propio) * 1000, r = mediana(f.ref) * 1000, n = mediana(f.natural) * 1000;
        veredicto::razon(f.nombre, p, f.referencia, r, 2.0);
        std::printf("    the months grouped in the engine's own plan (every ledger row, sorted) %.1f ms | ratio to it %.2f\n", n,
                    n > 0 ? p / n : 0.0);
        if (!f.columnas.empty()) {
            const double m = mediana(f.columnas) * 1000;
            std::printf("    the same rows and columns by one plain join (names, VAT, balance, the months grouped) %.1f ms | "
                        "ratio to it %.2f, it to the reference %.2f\n",
                        m, m > 0 ? p / m : 0.0, r > 0 ? m / r : 0.0);
        }
    }
}

}  // namespace

int main(int argc, char **argv) { return comun::principal(argc, argv, imprimaResumen); }
