// "S+F7: Traer Exist." of the transfer screen (Tftraslado) on the demo company: the whole stock of the
// origin warehouse becomes the lines, one line per item, unit and lot. The demo gets 1,000 items kept
// by lots with two lots each in warehouse 01 (2,000 lots; 100 items under VELQUOR_BENCH_PEQUENA),
// written through the ledger procedure and their balances rebuilt; the screen is opened as the main
// window opens it, origin 01, destination 02, and Shift+F7 is pressed with "Yes" to the question.
// Target: the 2,000 lots into lines under 3 s.
//
// Its raw reference, measured by turns in the same run: the same stock rows read bare, and the items'
// data the lines need (description, base unit, lot mark, taxes, the base unit's factor, the average
// cost at the date) read bare in one statement, in one read-only transaction.

#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "veredicto.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"
#include "stock/traslado.h"
#include "support/location.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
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

int articulos_de_prueba() { return qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA") ? 100 : 1000; }

struct Entorno {
    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    db::Connection referencia{QStringLiteral("referencia")};
    std::unique_ptr<Tftraslado> w;
    int lotes = 0;

    Entorno()
    {
        prepare_datos();
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        referencia.params().database = loc.companyPath();
        referencia.params().user = QStringLiteral("ADMIN");
        referencia.params().role = Tfdm::rol_programa();
        referencia.open();
    }
    ~Entorno()
    {
        if (w) {
            vacie();
            w->close();
            w.reset();
        }
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The items kept by lots, two lots each in warehouse 01 dated 30 days ago, then their balances
    // written afresh as after any load of many items.
    void prepare_datos()
    {
        db::Connection admin(QStringLiteral("setup"));
        admin.params().database = loc.companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
        admin.execute(
            QStringLiteral(
                "execute block (n integer = ?) as declare i integer = 1; declare c bigint; declare u numeric(18,4); "
                "declare a varchar(15); begin while (i <= n) do begin a = 'TL' || lpad(i, 5, '0'); "
                "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD, ARTI_EXIST) "
                "select :a, 'ARTICULO POR LOTES ' || :i, 'UND', FAIN_COD, GRIN_COD, TAIV_COD, 'L' "
                "from ARTICULO where ARTI_COD = '100101'; "
                "execute procedure GRABE_MOVIMIENTO(14, 900001, 2 * :i - 1, :a, '01', 'A' || :i, dateadd(400 day to current_date), "
                "null, dateadd(-30 day to current_date), 10, 900, null, 'C') returning_values :c, :u, :u, :u, :u; "
                "execute procedure GRABE_MOVIMIENTO(14, 900001, 2 * :i, :a, '01', 'B' || :i, dateadd(500 day to current_date), "
                "null, dateadd(-30 day to current_date), 7, 950, null, 'C') returning_values :c, :u, :u, :u, :u; "
                "i = i + 1; end end"),
            {articulos_de_prueba()});
        admin.execute(QStringLiteral("execute procedure REHAGA_SALDOS('TL', 'TLZZZZZ')"));
        // Whatever the demo's warehouse 01 holds besides counts too.
        lotes = admin.selectValue(QStringLiteral("select count(*) from EXISTENCIAS_DESDE_HASTA(?, '', 'zz', '', 'zz', '', 'zz', "
                                                 "'01', '01', 'C', 'G', 'L', 'N', 'N', 'N', 'N', 'N', 0) where CANT > 0"),
                                  {db::Clock::today().addDays(1)})
                    .toInt();
        admin.close();
    }

    static void elija(QComboBox *caja, const QString &codigo)
    {
        const int i = caja->findData(codigo);
        caja->setFocus();
        caja->setCurrentIndex(i);
        emit caja->activated(i);
        QApplication::processEvents();
    }

    bool abra()
    {
        w.reset(ui::ScreenBase::create<Tftraslado>());
        w->resize(1000, 560);
        w->show();
        QApplication::processEvents();
        if (w->cerrando())
            return false;
        elija(w->CbBodega, QStringLiteral("01"));
        elija(w->CbBodegaDestino, QStringLiteral("02"));
        return w->CbBodega->currentData().toString() == QLatin1String("01") &&
               w->CbBodegaDestino->currentData().toString() == QLatin1String("02");
    }

    // Shift+F7 with "Yes" to its question; true when every lot became a line.
    bool cargue()
    {
        dialogs.clear();
        dialogs.expectQuestion(ui::Answer::Yes);
        QTest::keyClick(w.get(), Qt::Key_F7, Qt::ShiftModifier);
        QApplication::processEvents();
        return w->CDetalle->recordCount() == lotes && w->CDetalle->state() == db::ClientDataSet::Browse;
    }

    // The lines go, outside the measure.
    void vacie()
    {
        while (!w->CDetalle->isEmpty()) {
            w->CDetalle->last();
            if (!w->CDetalle->remove())
                break;
        }
        QApplication::processEvents();
    }

    void lea_crudo()
    {
        const QDate hoy = db::Clock::today();
        db::Transaction tr(referencia, db::Transaction::ReadOnly);
        auto lea = [&](const QString &sql, const QVariantList &valores) {
            db::Statement st(tr, sql);
            st.bindAll(valores);
            st.execute();
            while (st.fetch()) {
            }
        };
        QStringList codigos;
        {
            db::Statement st(tr, QStringLiteral("select CODIGO, CANT, UNIDAD, LOTE, COSTO from EXISTENCIAS_DESDE_HASTA(?, '', 'zz', "
                                                "'', 'zz', '', 'zz', ?, ?, 'C', 'G', 'L', 'N', 'N', 'N', 'N', 'N', 0) where CANT > 0"));
            st.bindAll({hoy.addDays(1), QStringLiteral("01"), QStringLiteral("01")});
            st.execute();
            while (st.fetch()) {
                const QString c = st.row().text(0).trimmed();
                if (codigos.isEmpty() || codigos.last() != c)
                    codigos << c;
            }
        }
        // The items' data, their codes bound 500 at a time.
        for (int desde = 0; desde < codigos.size(); desde += 500) {
            const QStringList parte = codigos.mid(desde, 500);
            QString marcas;
            QVariantList valores{hoy};
            for (int i = 0; i < parte.size(); ++i) {
                marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
                valores << parte.at(i);
            }
            lea(QStringLiteral("select a.ARTI_COD, a.ARTI_DES, a.ARTI_UNIDAD, a.ARTI_EXIST, t.TAIV_PORC, a.ARTI_CONSUMO, "
                               "(select FACTOR from FACTOR_UNIDAD_CANT(a.ARTI_COD, a.ARTI_UNIDAD)), "
                               "(select COSTO from COSTO_PROMEDIO_UNIDAD(a.ARTI_COD, ?, a.ARTI_UNIDAD)) "
                               "from ARTICULO a left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD where a.ARTI_COD in (") +
                    marcas + QStringLiteral(")"),
                valores);
        }
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_carga, g_carga_ref;

void BM_TraerExistencias(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    if (!e.abra()) {
        state.SkipWithError("the transfer screen did not open on origin 01 and destination 02");
        return;
    }
    bool bien = true;
    int i = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        auto propio = [&] { p = medida::cronometre([&] { bien &= e.cargue(); }); };
        auto crudo = [&] { r = medida::cronometre([&] { e.lea_crudo(); }); };
        if (++i % 2) {
            propio();
            crudo();
        } else {
            crudo();
            propio();
        }
        state.SetIterationTime(p);
        g_carga.push_back(p);
        g_carga_ref.push_back(r);
        state.PauseTiming();
        e.vacie();
        state.ResumeTiming();
    }
    state.counters["lots"] = e.lotes;
    state.counters["project ms"] = mediana(g_carga) * 1e3;
    state.counters["reference ms"] = mediana(g_carga_ref) * 1e3;
    if (!bien)
        state.SkipWithError("the load did not bring every lot of the warehouse into the lines");
}
BENCHMARK(BM_TraerExistencias)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (!g_carga.empty()) {
            const double p = mediana(g_carga) * 1e3, r = mediana(g_carga_ref) * 1e3;
            std::printf("\n");
            veredicto::tiempo("loading the stock of warehouse 01 into a transfer (" + std::to_string(g_entorno ? g_entorno->lotes : 0) +
                                  " lots)",
                              p, 3000, "the stock rows and the items' data read bare", r);
        }
        g_entorno.reset();
    });
}
