// The consolidation of inventory orders on the large company, as a stock document's picker does it:
// 20 orders of 100 lines each (items spread over the catalogue) listed by the order search opened as a
// transfer's picker, all 20 selected, and "F7:Consolidado" (a fresh id, one row per order and the
// pending lines of all of them, in one transaction, committed). Target: at most 3 times its raw
// reference.
//
// The raw reference, measured by turns in the same run: the same rows written bare, in one transaction
// of the owner (the program's user writes the pending lines only through the procedure), committed: a
// row per order by a prepared insert and the orders' pending lines, numbered, by one insert from a
// select. The same pending lines read grouped by order and item in one bare select of the program's
// user (the reference the figure had before) are measured by turns as well and printed beside it. The
// search is opened, its list read and the rows selected outside the measure; each consolidation's
// rows are deleted afterwards, outside it too.

#include "accounting/dmcnt.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/buscordeninv.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"
#include "support/location.h"
#include "veredicto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::mediana;

constexpr int kOrdenes = 20;
// Upper bound for the lines of an order: prepare_ordenes lowers it to the catalogue's size when
// there are fewer items, so code after it must use Entorno::lineas and not this constant.
constexpr int kLineas = 100;
// The mark that ties the run together: the orders are stored with this concept, the search finds
// them by it, and both cleanups delete by it. Any other order with the same text would be listed
// and deleted too.
const QString kConcepto = QStringLiteral("BENCH CONSOLIDACION");

// Holds what the turns share: the data modules, the seeded orders, the search screen and two
// connections of its own. One instance serves the whole run, so each step has to remove the
// consolidation rows it wrote before the next one counts its own.
struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    // Connects as the program's user and serves the grouped read; the owner's connection below
    // seeds, counts, cleans up and writes the bare rows.
    db::Connection referencia{QStringLiteral("referencia")};
    db::Connection dueno{QStringLiteral("dueno")};
    // Rebuilt by abra_y_seleccione on each turn, so consolide must come after it.
    std::unique_ptr<Tfbuscordeninv> w;
    QList<int> ordenes;
    // Lines in each seeded order, equal for all of them; kOrdenes * lineas is the row count that
    // both the screen's consolidation and the bare write are checked against.
    int lineas = 0;
    // Text of the latest failed check, which the benchmark passes to SkipWithError.
    QString error;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
        dueno.params().database = base;
        dueno.params().user = QStringLiteral("SYSDBA");
        empresa_grande::comoElPrograma(dueno.params());
        dueno.open();
        // The orders are committed here, before the program's own connection opens, so the search
        // finds them from its first transaction.
        prepare_ordenes();
        // From here on messages go to the recorder instead of a window; consolide takes its
        // failure text from there.
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        empresa_grande::abraComoPrograma(referencia, base);
    }
    ~Entorno()
    {
        // The screen goes first, while the data modules and their connection are still open.
        w.reset();
        // Must run before the orders are deleted: it finds the consolidation rows through a
        // subselect on those orders, and with the orders gone it would match nothing.
        borre_consolidaciones();
        dueno.execute(QStringLiteral("delete from ORDENES_INVENTARIO where ORIN_CONC = ?"), {kConcepto});
        referencia.close();
        dueno.close();
        dm.cierre_conexiones();
        // The recorder is a member about to be destroyed, so the global pointer to it is cleared.
        ui::setDialogs(nullptr);
    }

    // 20 registered orders of warehouse 01 under a prefix of their own, each of 100 items taken every
    // so many codes over the whole catalogue (each order starting elsewhere).
    void prepare_ordenes()
    {
        // Clears orders left by a run that ended before its destructor; otherwise the search would
        // list more than kOrdenes and each turn would fail.
        dueno.execute(QStringLiteral("delete from ORDENES_INVENTARIO where ORIN_CONC = ?"), {kConcepto});
        // Updates the prefix if it exists and inserts it if not, so repeated runs on the same
        // company do not collide.
        dueno.execute(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_ACTIVO, SUCU_ID) "
                                     "values (18, 'ZB', '000001', 'S', 'S', 0) matching (TIDO_COD, PREF_PRE)"));
        // Parallel lists: the same index gives an item's code and its unit.
        QStringList items, unidades;
        for (const db::Row &r : dueno.select(QStringLiteral("select ARTI_COD, ARTI_UNIDAD from ARTICULO where ARTI_EXIST = 'B' "
                                                            "order by ARTI_COD"))) {
            items << r.text(0).trimmed();
            unidades << r.text(1).trimmed();
        }
        lineas = int(qMin<qsizetype>(kLineas, items.size()));
        // With no items the list of orders stays empty, which abra_y_seleccione reports, and the
        // division below by zero is avoided.
        if (lineas == 0)
            return;
        // Distance between the items of one order. With 25,000 items and 100 lines it is 250: the
        // first order takes positions 0, 250, up to 24,750, and the second 1, 251, up to 24,751.
        const int paso = qMax(1, int(items.size() / lineas));
        // One transaction for all the orders: a failure halfway leaves none of them behind.
        db::Transaction tr(dueno);
        db::Statement id(tr, QStringLiteral("execute procedure CAMBIE_ID_ORDENMCIA"));
        db::Statement c(tr, QStringLiteral("insert into ORDENES_INVENTARIO (ORIN_ID, TIDO_COD, PREF_PRE, ORIN_NUMERO, ORIN_FECHA, "
                                           "ORIN_FECLLEGA, BODE_COD, ORIN_BODDES, ORIN_CONC, ORIN_ANULADO, ORIN_APROBADO, "
                                           "ORIN_USUARIO) values (?, 18, 'ZB', ?, ?, ?, '01', '02', ?, 'N', 'N', 'ADMIN')"));
        db::Statement d(tr, QStringLiteral("insert into ORDENINVENTARIO_DETALLE (ORIN_ID, ORID_ITEM, ORID_CODBAR, ARTI_COD, "
                                           "ORID_DESC, BODE_COD, ORID_CANT, ORID_UNIDAD, ORID_FACTOR, ORIN_COSTO) "
                                           "values (?, ?, ?, ?, 'LINEA DE PRUEBA', '01', ?, ?, 1, 10)"));
        const QDate fecha = empresa_grande::kHasta;
        for (int o = 0; o < kOrdenes; ++o) {
            // The procedure runs once per order and returns the new id in its first column; header
            // and lines are then written with that id.
            id.execute();
            const int orin = id.value(0).toInt();
            ordenes << orin;
            // Six digits padded with zeros: 000001 for the first order, 000020 for the last.
            c.bindAll({orin, QStringLiteral("%1").arg(o + 1, 6, 10, QLatin1Char('0')), fecha, fecha.addDays(30),
                       kConcepto});
            c.execute();
            for (int l = 0; l < lineas; ++l) {
                // The remainder wraps an order that starts further on back to the beginning of the
                // catalogue. As l * paso stays below the number of items, an order does not repeat
                // an item.
                const int k = (l * paso + o) % int(items.size());
                // Quantities run from 1 to 5 (o = 3 and l = 4 give 1 + 7 % 5 = 3). They must stay
                // above zero, because a line with nothing pending would be left out and the
                // expected count would not be reached.
                d.bindAll({orin, l + 1, items[k], items[k], 1 + (o + l) % 5, unidades[k]});
                d.execute();
            }
        }
        tr.commit();
    }

    void borre_consolidaciones()
    {
        // Deletes by the orders of origin and not by consolidation id, so it covers the screen's
        // rows, the bare ones under kIdCrudo and those of the direct call, whose id is not kept.
        dueno.execute(QStringLiteral("delete from CONSOLIDADO_FALTANTES where COFA_TIPOORI = 18 and COFA_IDORI in "
                                     "(select ORIN_ID from ORDENES_INVENTARIO where ORIN_CONC = ?)"),
                      {kConcepto});
        dueno.execute(QStringLiteral("delete from CONSOLIDE_FALTANTES where CEFA_TIPOORI = 18 and CEFA_IDORI in "
                                     "(select ORIN_ID from ORDENES_INVENTARIO where ORIN_CONC = ?)"),
                      {kConcepto});
    }

    // The search as a transfer's picker, listing the 20 orders (by their concept), all selected.
    bool abra_y_seleccione()
    {
        if (ordenes.size() != kOrdenes || lineas == 0) {
            error = QStringLiteral("the company has no items for the orders");
            return false;
        }
        w.reset();
        // The picker's mode and destination are set in the data module before the screen is
        // created. Type 13 is also what the bare write and the direct call use, so all of them
        // consolidate towards the same destination.
        dm.seleccion_orden_inventario = true;
        dm.tipo_documento_destino = QStringLiteral("13");
        w.reset(ui::ScreenBase::create<Tfbuscordeninv>());
        w->resize(1000, 560);
        w->show();
        QApplication::setActiveWindow(w.get());
        QTest::qWaitForWindowActive(w.get());
        QApplication::processEvents();
        w->RgBuscar->button(2)->click();
        // A click toggles the box, so it is given only when the box is unchecked.
        if (!w->CbCualquierPosicion->isChecked())
            w->CbCualquierPosicion->click();
        w->EdBuscar->setText(kConcepto);
        w->busque();
        // An exact count is required: a missing order or a foreign one would change the amount of
        // work being timed.
        const int filas = w->OrdenDocumentos->rowCount();
        if (filas != kOrdenes) {
            error = QStringLiteral("the search listed %1 orders").arg(filas);
            return false;
        }
        // From the first cell to the last of the list; the check above guarantees that there is a
        // last row.
        const QItemSelection todo(w->OrdenDocumentos->index(0, 0),
                                  w->OrdenDocumentos->index(filas - 1, w->OrdenDocumentos->columnCount() - 1));
        w->GrDocumentos->selectionModel()->select(todo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Asks the screen itself which orders it takes as selected, since that is what its
        // consolidation works from.
        if (w->ids_seleccionados().size() != kOrdenes) {
            error = QStringLiteral("the orders were not all selected");
            return false;
        }
        return true;
    }

    bool consolide()
    {
        // Cleared first so that the id of an earlier turn cannot pass for a new one: success needs
        // both a true result and a positive id.
        dm.id_consolidacion = 0;
        if (!w->consolide() || dm.id_consolidacion <= 0) {
            error = QStringLiteral("the orders were not consolidated: ") + dialogs.lastText();
            return false;
        }
        return true;
    }
    int pendientes()
    {
        // Counts under the id left by the latest consolide, so it has to be called before that id
        // is cleared or the rows are deleted.
        return dueno.selectValue(QStringLiteral("select count(*) from CONSOLIDADO_FALTANTES where COFA_ID = ?"), {dm.id_consolidacion})
            .toInt();
    }

    // The rows a consolidation of the orders writes, bare, under an id no consolidation takes: a row per
    // order, and every pending line of the orders numbered in order and line order; committed.
    static constexpr int kIdCrudo = 2000000000;
    void escriba_crudo()
    {
        // One placeholder per order for the "in" list, with the ids bound in the same order.
        QStringList marcas;
        QVariantList ids;
        for (int id : std::as_const(ordenes)) {
            marcas << QStringLiteral("?");
            ids << id;
        }
        db::Transaction tr(dueno);
        db::Statement fila(tr, QStringLiteral("insert into CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, "
                                              "CEFA_TIPODES) values (?, ?, ?, 18, 13)"));
        for (int i = 0; i < ordenes.size(); ++i) {
            // The order rows are numbered from 0, while row_number below numbers the pending lines
            // from 1.
            fila.bindAll({kIdCrudo, i, ordenes[i]});
            fila.execute();
        }
        // Parameters are bound in the order they appear in the text: the id in the select list
        // comes first, then the orders, 21 values for 20 orders.
        QVariantList valores{kIdCrudo};
        valores << ids;
        // This statement hides the member lineas within the method. What is pending is the
        // quantity less ORID_ENTREGAR (5 less 2 leaves 3), and a null or empty bar code is
        // replaced by the item's code.
        db::Statement lineas(tr, QStringLiteral("insert into CONSOLIDADO_FALTANTES (COFA_ID, COFA_ITEM, ARTI_COD, COFA_CODBAR, "
                                                "COFA_BODEGA, COFA_CANT, COFA_UNIDAD, COFA_FACTOR, COFA_PRUNIT, COFA_DESCITE, "
                                                "COFA_DTOITE, COFA_LOTE, CODE_OBSIT, COFA_TIPOORI, COFA_IDORI, COFA_ITEMORI) "
                                                "select ?, row_number() over (order by d.ORIN_ID, d.ORID_ITEM), d.ARTI_COD, "
                                                "coalesce(nullif(d.ORID_CODBAR, ''), d.ARTI_COD), d.BODE_COD, "
                                                "d.ORID_CANT - d.ORID_ENTREGAR, d.ORID_UNIDAD, d.ORID_FACTOR, d.ORIN_COSTO, "
                                                "d.ORID_DESC, d.ORID_DTOPORC, d.ORID_LOTE, d.ORID_OBS, 18, d.ORIN_ID, d.ORID_ITEM "
                                                "from ORDENINVENTARIO_DETALLE d where d.ORIN_ID in (%1) "
                                                "and d.ORID_ANULADO = 'N' and d.ORID_CANT - d.ORID_ENTREGAR > 0")
                                     .arg(marcas.join(u',')));
        lineas.bindAll(valores);
        lineas.execute();
        // The commit falls inside the measured time, as it does in the screen's consolidation.
        tr.commit();
    }
    int escritas_crudo()
    {
        return dueno.selectValue(QStringLiteral("select count(*) from CONSOLIDADO_FALTANTES where COFA_ID = ?"), {kIdCrudo}).toInt();
    }

    void lea_agrupado_crudo()
    {
        db::Transaction tr(referencia, db::Transaction::ReadOnly);
        QStringList marcas;
        QVariantList ids;
        for (int id : std::as_const(ordenes)) {
            marcas << QStringLiteral("?");
            ids << id;
        }
        // Since an order holds each item once, the grouping joins no lines: it yields one row per
        // pending line, 2,000 for full orders.
        db::Statement st(tr, QStringLiteral("select d.ORIN_ID, d.ARTI_COD, sum(d.ORID_CANT - d.ORID_ENTREGAR) "
                                            "from ORDENINVENTARIO_DETALLE d where d.ORIN_ID in (%1) "
                                            "and d.ORID_ANULADO = 'N' and d.ORID_CANT - d.ORID_ENTREGAR > 0 "
                                            "group by d.ORIN_ID, d.ARTI_COD")
                                 .arg(marcas.join(u',')));
        st.bindAll(ids);
        st.execute();
        // Fetches to the end so that the time covers reading every row and not just the first.
        while (st.fetch()) {
        }
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
// Seconds per turn, one entry in each list for every turn that succeeded; they are multiplied by
// 1e3 where shown.
std::vector<double> g_consolidacion, g_escritura, g_agrupado, g_transaccion;

// Each turn runs four steps and gets their times back in the order they are written here: the
// screen's consolidation, the bare write, the grouped read and the consolidation's transaction
// without the screen. Checks and deletions stay outside the timed calls.
void BM_ConsolidarVeinteOrdenes(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    bool bien = true;
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] {
                if (!e.abra_y_seleccione()) {
                    bien = false;
                    return 0.0;
                }
                // The call stands before "&& bien" so that it runs even after a failure, while an
                // earlier failure is still kept.
                const double s = medida::cronometre([&] { bien = e.consolide() && bien; });
                // Counted before the rows are deleted just below.
                if (bien && e.pendientes() != kOrdenes * e.lineas) {
                    e.error = QStringLiteral("%1 pending lines").arg(e.pendientes());
                    bien = false;
                }
                e.borre_consolidaciones();
                return s;
            },
            [&] {
                const double s = medida::cronometre([&] { e.escriba_crudo(); });
                if (bien && e.escritas_crudo() != kOrdenes * e.lineas) {
                    e.error = QStringLiteral("%1 pending lines written bare").arg(e.escritas_crudo());
                    bien = false;
                }
                // The bare write uses the same id in every turn, so rows left here would make the
                // next count 4,000 instead of 2,000.
                e.borre_consolidaciones();
                return s;
            },
            [&] { return medida::cronometre([&] { e.lea_agrupado_crudo(); }); },
            [&] {
                QList<qint64> ids;
                for (int id : std::as_const(e.ordenes))
                    ids << id;
                // Calls the function directly with the same orders and destination; the gap
                // between this time and the first step's is what the screen adds around it.
                const double s = medida::cronometre([&] { bien = ordenes_inventario::consolide_ordenes(ids, 13) > 0 && bien; });
                e.borre_consolidaciones();
                return s;
            },
        });
        // Leaves before anything is stored, so a failed turn does not enter the medians.
        if (!bien)
            break;
        // Only the screen's consolidation counts as the benchmark's own time; the other three are
        // reported apart.
        state.SetIterationTime(t[0]);
        g_consolidacion.push_back(t[0]);
        g_escritura.push_back(t[1]);
        g_agrupado.push_back(t[2]);
        g_transaccion.push_back(t[3]);
    }
    state.counters["project ms"] = mediana(g_consolidacion) * 1e3;
    state.counters["reference ms"] = mediana(g_escritura) * 1e3;
    if (!bien)
        state.SkipWithError(qPrintable(e.error));
}
BENCHMARK(BM_ConsolidarVeinteOrdenes)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is built, which is when Qt chooses its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Comes before any connection: the first one is opened by Entorno, which is not created until
    // the benchmark runs.
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Nothing was measured if the benchmark was filtered out or failed in its first turn, and then
    // no verdict is printed.
    if (!g_consolidacion.empty()) {
        const int lineas = g_entorno ? g_entorno->lineas : 0;
        const std::string filas = std::to_string(kOrdenes) + " order rows and " + std::to_string(kOrdenes * lineas) + " pending lines";
        std::printf("\nThe consolidation of %d inventory orders of %d lines, large company, measured by turns in this run:\n",
                    kOrdenes, lineas);
        const double ref = mediana(g_escritura) * 1e3;
        // Compares medians in milliseconds with a limit of 3.0: against a reference of 20 ms, the
        // consolidation may take up to 60 ms.
        veredicto::razon("F7:Consolidado (id, " + filas + ", committed)", mediana(g_consolidacion) * 1e3,
                         "the same rows written bare, one insert each kind, committed", ref, 3.0);
        std::printf("    (of it, its transaction alone %.2f ms; the pending lines read grouped by order and item, bare, %.2f ms)\n",
                    mediana(g_transaccion) * 1e3, mediana(g_agrupado) * 1e3);
    }
    // Done by hand while the QApplication is alive: the environment owns a widget, and a global
    // would otherwise be destroyed after main has ended. This is also what removes the seeded
    // orders.
    g_entorno.reset();
    return veredicto::estado();
}
