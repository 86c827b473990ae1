// The voucher editor (Tfedtmovimien) on a manual voucher of 2,000 lines in each book, as a user's
// earlier work leaves one (cash and supplier lines with third parties, concepts, categories and
// references). Targets:
// - opening it (the screen made, its configuration, types and categories read, the header and both
//   books loaded, shown and drawn) takes under 500 ms;
// - saving it (F2: the header and both books written through the editor's procedures in one
//   transaction, the commit and its balance check included) takes at most three times the raw
//   reference.
//
// Raw references, measured by turns with the project's step in the same run:
// - opening: the header and the two books read bare as prepared statements in one read-only
//   transaction;
// - saving: the voucher's 4,000 lines inserted bare with one prepared insert in one transaction, its
//   commit included (the lines are removed before, outside the time).
// The print screen is not registered here: after the save the editor closes at once.

#include "veredicto.h"
#include "accounting/dmcnt.h"
#include "accounting/edtmovimien.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "support/location.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::mediana;

constexpr int kConsec = 880001;

int lineas_por_libro()
{
    // The bench run as a test (small data) keeps the same shape on fewer lines.
    return qEnvironmentVariableIsSet("VELQUOR_BENCH_PEQUENA") ? 200 : 2000;
}

const char *const kInsertarLinea =
    "insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD, CODE_CONCEPTO, "
    "CONC_COD, CODE_REF, CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO, CODE_DESCONTABLE, ARTI_COD, DOCO_VENCE, "
    "CODE_TIPONUE, CNDE_DOCNUMERO, CODE_TIPOAPL, CNDE_DOCAPLICA) values (?, ?, ?, ?, null, null, null, ?, ?, ?, 0, 0, ?, ?, "
    "'S', null, null, null, null, null, null)";

// Line `i` (from 1) of a book: cash received on odd lines, the supplier's side on even ones, so the
// book balances.
QVariantList linea(int i)
{
    const bool caja = i % 2 == 1;
    const db::Decimal monto = *db::Decimal::parse(QString::number(1000 + (i + 1) / 2) + QStringLiteral(".50"));
    const db::Decimal cero(0);
    return {kConsec,
            i,
            caja ? QStringLiteral("110505") : QStringLiteral("220505"),
            caja ? QVariant() : QVariant(QStringLiteral("890900123")),
            QStringLiteral("Pago factura %1 del proveedor").arg((i + 1) / 2),
            caja ? QStringLiteral("COMP") : QStringLiteral("VENT"),
            QStringLiteral("F-%1").arg((i + 1) / 2),
            QVariant::fromValue(caja ? monto : cero),
            QVariant::fromValue(caja ? cero : monto)};
}

struct Entorno {
    TestLocation loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    db::Connection admin{QStringLiteral("dueno")};
    db::Connection lectura{QStringLiteral("referencia")};
    const int lineas = lineas_por_libro();

    Entorno()
    {
        ui::setDialogs(&dialogs);
        admin.params().database = loc.companyPath();
        admin.params().user = QStringLiteral("SYSDBA");
        admin.open();
        admin.execute(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                                     "ENCO_CONCEPTO, ENCO_REFER, ENCO_TIPOREF, ENCO_IDREF, ENCO_MONTO, ENCO_USUARIO, ENCO_REPNIIF, "
                                     "TERC_NIT) values (?, 'CG', '0000', '880001', '20261210', 'Pagos a proveedores de diciembre', "
                                     "'DIC-26', 0, 0, 0, 'ADMIN', 'S', '890900123')"),
                      {kConsec});
        inserte_lineas(admin);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("CONTABILIDAD");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        lectura.params().database = loc.companyPath();
        lectura.params().user = QStringLiteral("ADMIN");
        lectura.params().role = Tfdm::rol_programa();
        lectura.open();
    }
    ~Entorno()
    {
        lectura.close();
        admin.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // Both books of the voucher, bare, in one transaction with its commit.
    void inserte_lineas(db::Connection &c)
    {
        db::Transaction tr(c);
        for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
            db::Statement s(tr, QString::fromLatin1(kInsertarLinea).arg(QLatin1String(tabla)));
            for (int i = 1; i <= lineas; ++i) {
                s.bindAll(linea(i));
                s.execute();
            }
        }
        tr.commit();
    }
    void borre_lineas()
    {
        admin.execute(QStringLiteral("delete from COMPROBANTE_DETALLE where ENCO_CONSEC = ?"), {kConsec});
        admin.execute(QStringLiteral("delete from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ?"), {kConsec});
    }

    std::unique_ptr<Tfedtmovimien> editor()
    {
        cnt.id_comprobante = QString::number(kConsec);
        std::unique_ptr<Tfedtmovimien> w(ui::ScreenBase::create<Tfedtmovimien>());
        w->resize(1100, 650);
        w->show();
        QApplication::processEvents();
        return w;
    }
    bool completo(const Tfedtmovimien &w) const
    {
        return w.abierto() && w.CDetalle->recordCount() == lineas && w.CDetniif->recordCount() == lineas;
    }
    static void cierre(std::unique_ptr<Tfedtmovimien> &w)
    {
        if (w->isVisible())
            w->close();
        QApplication::processEvents();
        w.reset();
    }

    // The header and both books read bare.
    void lea_crudo()
    {
        db::Transaction tr(lectura, db::Transaction::ReadOnly);
        auto lea = [&](const QString &sql) {
            db::Statement st(tr, sql);
            st.bind(0, kConsec);
            st.execute();
            while (st.fetch()) {
            }
        };
        lea(QStringLiteral("select * from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"));
        lea(QStringLiteral("select * from COMPROBANTE_DETALLE where ENCO_CONSEC = ? order by CODE_ITEM"));
        lea(QStringLiteral("select * from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = ? order by CODE_ITEM"));
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_abrir, g_abrir_ref, g_grabar, g_grabar_ref;
int g_lineas_grabadas = 0;

Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

void BM_AbrirComprobante(benchmark::State &state)
{
    Entorno &e = entorno();
    bool bien = true;
    {
        auto w = e.editor();   // the first opening prepares what every later one reuses
        bien = e.completo(*w);
        Entorno::cierre(w);
    }
    // Closing is not part of the opening: each turn closes the editor after its time is taken.
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        auto propio = [&] {
            std::unique_ptr<Tfedtmovimien> w;
            p = medida::cronometre([&] { w = e.editor(); });
            bien &= e.completo(*w);
            Entorno::cierre(w);
        };
        auto referencia = [&] { r = medida::cronometre([&] { e.lea_crudo(); }); };
        if (vuelta++ % 2 == 0) {
            propio();
            referencia();
        } else {
            referencia();
            propio();
        }
        state.SetIterationTime(p);
        g_abrir.push_back(p);
        g_abrir_ref.push_back(r);
    }
    state.counters["project ms"] = mediana(g_abrir) * 1e3;
    state.counters["reference ms"] = mediana(g_abrir_ref) * 1e3;
    if (!bien)
        state.SkipWithError("the editor did not show the voucher with both books");
}
BENCHMARK(BM_AbrirComprobante)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_GrabarComprobante(benchmark::State &state)
{
    Entorno &e = entorno();
    bool bien = true;
    int vuelta = 0;
    for (auto _ : state) {
        // The project: the voucher opened and corrected (not timed), then F2.
        auto w = e.editor();
        bien &= e.completo(*w);
        w->EdConcepto->setText(QStringLiteral("Pagos a proveedores de diciembre %1").arg(vuelta));
        w->EdConcepto->setModified(true);
        double p = 0, r = 0;
        auto propio = [&] { p = medida::cronometre([&] { bien &= w->grabe(); }); };
        auto referencia = [&] {
            e.borre_lineas();
            r = medida::cronometre([&] { e.inserte_lineas(e.admin); });
        };
        if (vuelta++ % 2 == 0) {
            propio();
            referencia();
        } else {
            referencia();
            propio();
        }
        Entorno::cierre(w);
        state.SetIterationTime(p);
        g_grabar.push_back(p);
        g_grabar_ref.push_back(r);
    }
    g_lineas_grabadas = 0;
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
        g_lineas_grabadas += e.admin
                                 .selectValue(QStringLiteral("select count(*) from %1 where ENCO_CONSEC = ?").arg(QLatin1String(tabla)),
                                              {kConsec})
                                 .toInt();
    const QString concepto =
        e.admin.selectValue(QStringLiteral("select ENCO_CONCEPTO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {kConsec}).toString();
    bien &= g_lineas_grabadas == 2 * e.lineas && concepto.startsWith(QStringLiteral("Pagos a proveedores de diciembre "));
    state.counters["project ms"] = mediana(g_grabar) * 1e3;
    state.counters["reference ms"] = mediana(g_grabar_ref) * 1e3;
    if (!bien)
        state.SkipWithError(("the save failed: " + e.dialogs.texts().join(QStringLiteral(" | ")).toStdString()).c_str());
}
BENCHMARK(BM_GrabarComprobante)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        const int lineas = g_entorno ? g_entorno->lineas : 0;
        if (!g_abrir.empty()) {
            const double p = mediana(g_abrir) * 1e3, r = mediana(g_abrir_ref) * 1e3;
            std::printf("\n");
            veredicto::tiempo("opening a voucher of " + std::to_string(lineas) + " lines per book in the editor", p, 500,
                              "its reads bare", r);
        }
        if (!g_grabar.empty()) {
            const double p = mediana(g_grabar) * 1e3, r = mediana(g_grabar_ref) * 1e3;
            veredicto::razon("saving it (F2, both books, commit included)", p,
                             "its " + std::to_string(g_lineas_grabadas) + " lines inserted bare in one transaction", r, 3);
        }
        g_entorno.reset();
    });
}
