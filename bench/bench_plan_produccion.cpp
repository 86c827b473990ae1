// The consolidation of a production plan on the large company, as the plan's save runs it: a plan of 500
// products, each with a bill of 20 components spread over the whole catalogue, consolidated by
// CONSOLIDE_PRODUCCION (the earlier lines deleted, one line per item with its stock in the origin
// warehouse, what is to be ordered and the kind of document) in a transaction of the program's user,
// committed. Target: at most 3 times its raw reference.
//
// The raw reference, measured by turns in the same run: the same lines written bare in one transaction
// of the owner, committed: the plan's earlier lines deleted and one insert from a select of the plan's
// products and their bills exploded, grouped by item, with each item's description, unit, stock in the
// origin warehouse and whether it has a bill. One bare select of the program's user exploding the same
// bills grouped by component, read to the end (the reference the figure had before), is measured by
// turns as well and printed beside it.
//
// The products (PB-PLAN-001 ... PB-PLAN-500), their bills and the plan are written once, outside the
// measure, and stay in the company (they are written again when missing).

#include "empresa_grande.h"
#include "medida.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "support/location.h"
#include "veredicto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::mediana;

constexpr int kProductos = 500;
constexpr int kComponentes = 20;
const QString kConcepto = QStringLiteral("BENCH PLAN DE PRODUCCION");

QString producto(int k) { return QStringLiteral("PB-PLAN-%1").arg(k + 1, 3, 10, QLatin1Char('0')); }

struct Entorno {
    QString base;
    db::Connection programa{QStringLiteral("programa")};
    db::Connection dueno{QStringLiteral("dueno")};
    int plan = 0;
    int filas_referencia = 0;
    QString error;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
        empresa_grande::conecte(base, programa, dueno);
        prepare();
    }
    ~Entorno()
    {
        programa.close();
        dueno.close();
    }

    // The products with their bills (components taken at an even step over the items kept by warehouse,
    // each product starting elsewhere), and one plan of one line of each, from warehouse 01.
    void prepare()
    {
        const int hechos = dueno.selectValue(QStringLiteral("select count(*) from ARTICULOS_PRODUCTO where ARTI_COD starting with "
                                                            "'PB-PLAN-'"))
                               .toInt();
        if (hechos != kProductos * kComponentes) {
            QStringList items;
            QStringList unidades;
            for (const db::Row &r : dueno.select(QStringLiteral("select ARTI_COD, ARTI_UNIDAD from ARTICULO where ARTI_EXIST = 'B' and "
                                                                "ARTI_COD not starting with 'PB-' order by ARTI_COD"))) {
                items << r.text(0).trimmed();
                unidades << r.text(1).trimmed();
            }
            if (items.size() < kComponentes) {
                error = QStringLiteral("the company has too few items");
                return;
            }
            db::Transaction tr(dueno);
            db::Statement borra(tr, QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD starting with 'PB-PLAN-'"));
            borra.execute();
            db::Statement art(tr, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, "
                                                 "GRIN_COD, ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) select ?, ?, ?, ARTI_UNIDAD, "
                                                 "FAIN_COD, GRIN_COD, 'A', 'B', 'N', TAIV_COD from ARTICULO where ARTI_COD = ? and not "
                                                 "exists (select 1 from ARTICULO where ARTI_COD = ?)"));
            db::Statement bom(tr, QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, "
                                                 "ARPR_UNIDAD) values (?, ?, ?, ?, ?, ?)"));
            const int paso = qMax(1, int(items.size() / kComponentes));
            for (int k = 0; k < kProductos; ++k) {
                const QString p = producto(k);
                art.bindAll({p, QStringLiteral("PRODUCTO DEL PLAN ") + p, p, items.first(), p});
                art.execute();
                for (int j = 0; j < kComponentes; ++j) {
                    const int i = (k * 7 + j * paso) % int(items.size());
                    bom.bindAll({p, j + 1, items[i], items[i], 1 + (k + j) % 4, unidades[i]});
                    bom.execute();
                }
            }
            tr.commit();
        }
        plan = dueno.selectValue(QStringLiteral("select first 1 PLPR_ID from PLAN_PRODUCCION where PLPR_CONC = ? and PLPR_ID > 0"),
                                 {kConcepto})
                   .toInt();
        if (plan > 0 && dueno.selectValue(QStringLiteral("select count(*) from PLAN_PRODUCCION_DET where PLPR_ID = ?"), {plan}).toInt() ==
                            kProductos)
            return;
        dueno.execute(QStringLiteral("delete from PLAN_PRODUCCION where PLPR_CONC = ?"), {kConcepto});
        dueno.execute(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_ACTIVO, SUCU_ID) "
                                     "values (27, 'ZB', '000001', 'S', 'S', 0) matching (TIDO_COD, PREF_PRE)"));
        db::Transaction tr(dueno);
        db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_PLANPROD"));
        id.execute();
        plan = id.value(0).toInt();
        db::Statement numero(tr, QStringLiteral("select coalesce(max(PLPR_NUMERO), '000000') from PLAN_PRODUCCION where PLPR_PREF = 'ZB' "
                                                "and PLPR_ID > 0"));
        numero.execute();
        numero.fetch();
        const int n = numero.value(0).toString().toInt() + 1;
        numero.closeCursor();
        db::Statement cab(tr, QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, "
                                             "PLPR_CONC, PLPR_ANULADO, PLPR_TRANSMIT, PLPR_NUMOK, PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES) "
                                             "values (?, 'ZB', ?, ?, ?, ?, 'N', 'N', 'N', 'ADMIN', '01', '02')"));
        cab.bindAll({plan, QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), empresa_grande::kHasta,
                     empresa_grande::kHasta.addDays(1), kConcepto});
        cab.execute();
        db::Statement det(tr, QStringLiteral("insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, PLPD_DESC, "
                                             "PLPD_CANT, PLPD_UNIDAD, PLPD_FACTOR, PLPD_ANULADO, PLPD_TRANSMIT, PLPD_MERMA, PLPD_PESO) "
                                             "select ?, ?, ARTI_COD, ARTI_COD, ARTI_DES, ?, ARTI_UNIDAD, 1, 'N', 'N', ?, 0 from ARTICULO "
                                             "where ARTI_COD = ?"));
        for (int k = 0; k < kProductos; ++k) {
            det.bindAll({plan, k + 1, 10 + k % 40, k % 3 == 0 ? 5 : 0, producto(k)});
            det.execute();
        }
        tr.commit();
    }

    // The plan's save's step: CONSOLIDE_PRODUCCION in a transaction of the program's user, committed.
    bool consolide()
    {
        db::Transaction tr(programa);
        db::Statement s(tr, QStringLiteral("execute procedure CONSOLIDE_PRODUCCION ?"));
        s.bind(0, plan);
        s.execute();
        tr.commit();
        return true;
    }
    int lineas()
    {
        return dueno.selectValue(QStringLiteral("select count(*) from PLAN_PRODUCCION_CONS where PLPD_ID = ?"), {plan}).toInt();
    }

    // The lines the consolidation writes, bare: the plan's earlier lines deleted, the needs of its products
    // and of their bills' components (waste included) grouped by item and written with the item's
    // description and unit, its stock in warehouse 01 and what is to be ordered; committed.
    void escriba_crudo()
    {
        db::Transaction tr(dueno);
        db::Statement borra(tr, QStringLiteral("delete from PLAN_PRODUCCION_CONS where PLPD_ID = ?"));
        borra.bind(0, plan);
        borra.execute();
        db::Statement st(tr, QStringLiteral(
            "insert into PLAN_PRODUCCION_CONS (PLPD_ID, PLPC_ITEM, ARTI_COD, PLPC_CODBAR, PLPC_DESC, PLPC_CANT, PLPC_UNIDAD, "
            "PLPC_FACTOR, PLPC_EXIST, PLPC_ORDENAR, PLPC_ORDENTIPO, PLPC_ANULADO, PLPC_TRANSMIT) "
            "select ?, row_number() over (order by g.ARTI_COD), g.ARTI_COD, g.ARTI_COD, substring(a.ARTI_DES from 1 for 60), "
            "g.P + g.M, a.ARTI_UNIDAD, 1, coalesce(s.SABO_CANT, 0), g.P + maxvalue(0, g.M - coalesce(s.SABO_CANT, 0)), "
            "iif(exists (select 1 from ARTICULOS_PRODUCTO b where b.ARTI_COD = g.ARTI_COD), 19, 18), 'N', 'N' "
            "from (select x.ARTI_COD, sum(x.P) P, sum(x.M) M from ("
            "  select d.ARTI_COD, cast(d.PLPD_CANT as numeric(18,4)) P, cast(0 as numeric(18,4)) M from PLAN_PRODUCCION_DET d "
            "  where d.PLPR_ID = ? "
            "  union all "
            "  select p.ARPR_COMP, cast(0 as numeric(18,4)), cast(cast(d.PLPD_CANT * (100 + d.PLPD_MERMA) / 100 as numeric(18,4)) "
            "    * p.ARPR_CANT as numeric(18,4)) from PLAN_PRODUCCION_DET d join ARTICULOS_PRODUCTO p on p.ARTI_COD = d.ARTI_COD "
            "  where d.PLPR_ID = ?) x group by x.ARTI_COD) g "
            "join ARTICULO a on a.ARTI_COD = g.ARTI_COD "
            "left join SALDOS_BODEGA s on s.ARTI_COD = g.ARTI_COD and s.BODE_COD = '01'"));
        st.bindAll({plan, plan, plan});
        st.execute();
        tr.commit();
    }

    void explote_crudo()
    {
        db::Transaction tr(programa, db::Transaction::ReadOnly);
        db::Statement st(tr, QStringLiteral("select p.ARPR_COMP, sum(d.PLPD_CANT * p.ARPR_CANT) from PLAN_PRODUCCION_DET d "
                                            "join ARTICULOS_PRODUCTO p on p.ARTI_COD = d.ARTI_COD where d.PLPR_ID = ? "
                                            "group by p.ARPR_COMP"));
        st.bind(0, plan);
        st.execute();
        int n = 0;
        while (st.fetch())
            ++n;
        filas_referencia = n;
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_consolidacion, g_escritura, g_referencia;

void BM_ConsolidarPlan(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    bool bien = e.error.isEmpty() && e.plan > 0;
    // The components the bills give, counted once before the turns: each turn's lines are checked against them.
    if (bien)
        e.explote_crudo();
    int vuelta = 0;
    for (auto _ : state) {
        if (!bien)
            break;
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] {
                const double s = medida::cronometre([&] { bien = e.consolide() && bien; });
                // Every component and every product has its line.
                if (bien && e.lineas() != e.filas_referencia + kProductos) {
                    e.error = QStringLiteral("%1 consolidated lines for %2 components").arg(e.lineas()).arg(e.filas_referencia);
                    bien = false;
                }
                return s;
            },
            [&] {
                const double s = medida::cronometre([&] { e.escriba_crudo(); });
                if (bien && e.lineas() != e.filas_referencia + kProductos) {
                    e.error = QStringLiteral("%1 lines written bare for %2 components").arg(e.lineas()).arg(e.filas_referencia);
                    bien = false;
                }
                return s;
            },
            [&] { return medida::cronometre([&] { e.explote_crudo(); }); },
        });
        state.SetIterationTime(t[0]);
        g_consolidacion.push_back(t[0]);
        g_escritura.push_back(t[1]);
        g_referencia.push_back(t[2]);
    }
    state.counters["project ms"] = mediana(g_consolidacion) * 1e3;
    state.counters["reference ms"] = mediana(g_escritura) * 1e3;
    if (!bien)
        state.SkipWithError(qPrintable(e.error.isEmpty() ? QStringLiteral("no plan") : e.error));
}
BENCHMARK(BM_ConsolidarPlan)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        if (!g_consolidacion.empty()) {
            const int lineas = (g_entorno ? g_entorno->filas_referencia : 0) + kProductos;
            std::printf("\nThe consolidation of a production plan of %d products with bills of %d components, large company,\n"
                        "measured by turns in this run:\n",
                        kProductos, kComponentes);
            veredicto::razon("CONSOLIDE_PRODUCCION, committed (" + std::to_string(lineas) + " lines)", mediana(g_consolidacion) * 1e3,
                             "the same lines written bare: delete + one insert from the grouped explosion, committed",
                             mediana(g_escritura) * 1e3, 3.0);
            std::printf("    (the bills exploded and grouped, read bare: %.2f ms)\n", mediana(g_referencia) * 1e3);
        }
        g_entorno.reset();
    });
}
