// Opening a purchase invoice of 500 lines in its consultation (Tfconsfactcomp, from the id in the slot
// of type 21 to the screen shown with its lines, its totals, supplier and registration line), on the
// large company: at most 2 times a bare fetch of its header and its lines (two plain selects by the
// invoice's id, read to their last row), measured by turns in the same run (the project first in odd
// turns, the reference first in even ones). The invoice is written once, as the purchasing module
// writes it (its triggers bring its goods into the stock ledger), and kept in the company (its supplier
// number "BANCO500").

#include "accounting/dmcnt.h"
#include "comun.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "purchasing/consfactcomp.h"
#include "purchasing/dmcmp.h"
#include "purchasing/pantallas_compras.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "veredicto.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kLineas = 500;
const char *const kMarca = "BANCO500";

int vueltas() { return int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", empresa_grande::pequena() ? 2 : 11)); }

struct Entorno {
    empresa_grande::Compania g;
    QString base;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    Tfdmfact fact;
    Tfdmcmp cmp;
    db::Connection dueno{QStringLiteral("dueno")};
    db::Connection referencia{QStringLiteral("referencia")};
    int factura = 0;
    int lineas = 0;

    Entorno()
    {
        g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        ui::setDialogs(&dialogs);
        empresa_grande::comoElPrograma(dueno.params());
        pantalla_banco::abra_dueno(dueno, base);
        pantalla_banco::entre(dm, base);
        registrar_pantallas_compras();
        empresa_grande::abraComoPrograma(referencia, base);
        factura = escriba();
        lineas = dueno.selectValue(QStringLiteral("select count(*) from FACTURAS_COMPRAS_DETALLE where FACO_ID = ?"), {factura}).toInt();
    }
    ~Entorno()
    {
        referencia.close();
        dueno.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The 500-line invoice, written once: a supplier, one line per item at an even step over the
    // catalogue, each at the item's own price with VAT, in warehouse 01.
    int escriba()
    {
        const QVariant hay = dueno.selectValue(QStringLiteral("select max(FACO_ID) from FACTURAS_COMPRA where FACO_NUMPROV = ?"),
                                               {QString::fromLatin1(kMarca)});
        if (!hay.isNull() && hay.toInt() > 0)
            return hay.toInt();
        const QString nit = dueno.selectValue(QStringLiteral("select first 1 TERC_NIT from PROVEEDORES order by TERC_NIT")).toString();
        QStringList articulos;
        for (const db::Row &r : dueno.select(QStringLiteral("select ARTI_COD from ARTICULO where ARTI_EXIST = 'B' order by ARTI_COD")))
            articulos << r.text(0).trimmed();
        const int paso = std::max(1, int(articulos.size()) / kLineas);
        db::Transaction tr(dueno);
        const int id = [&] {
            db::Statement s(tr, QStringLiteral("select gen_id(GEN_FACTURA_COMPRA, 1) + 500000 from rdb$database"));
            s.execute();
            s.fetch();
            return s.value(0).toInt();
        }();
        {
            db::Statement cab(tr, QStringLiteral("insert into FACTURAS_COMPRA (FACO_ID, PREF_PRE, FACO_NUMERO, TERC_NIT, FACO_FECHA, BODE_COD, "
                                                 "FACO_NUMPROV, FACO_USUARIO, FACO_TOTAL, FACO_RTFTEMONTO) values (?, 'BC', ?, ?, ?, '01', ?, "
                                                 "'ADMIN', 0, 0)"));
            cab.bindAll({id, QStringLiteral("%1").arg(id % 1000000, 6, 10, QLatin1Char('0')), nit, QDate::currentDate(),
                         QString::fromLatin1(kMarca)});
            cab.execute();
        }
        db::Statement lin(tr, QStringLiteral("insert into FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, FCDE_CODBAR, ARTI_COD, BODE_COD, "
                                             "FCDE_CANT, FCDE_UNIDAD, FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC, FCDE_IVAMONTO, FCDE_TOTAL, "
                                             "FCDE_DESC) select ?, ?, ARTI_COD, ARTI_COD, '01', 3, ARTI_UNIDAD, 1, 1000, 19, 570, 3570, "
                                             "ARTI_DES from ARTICULO where ARTI_COD = ?"));
        int item = 0;
        for (int i = 0; i < articulos.size() && item < kLineas; i += paso) {
            lin.bindAll({id, ++item, articulos.at(i)});
            lin.execute();
        }
        db::Statement total(tr, QStringLiteral("update FACTURAS_COMPRA set FACO_TOTAL = ?, FACO_IVAMONTO = ? where FACO_ID = ?"));
        total.bindAll({QVariant::fromValue(db::Decimal(3570) * db::Decimal(item)), QVariant::fromValue(db::Decimal(570) * db::Decimal(item)), id});
        total.execute();
        tr.commit();
        return id;
    }

    // The consultation opened as the movement screens open it, until it shows its lines; answers the
    // lines shown (-1: the screen closed itself). The screen is closed after, outside the time.
    int abra(double &segundos)
    {
        QPointer<Tfconsfactcomp> w;
        int filas = -1;
        segundos = cronometre([&] {
            fact.id_factura = QString::number(factura);
            w = qobject_cast<Tfconsfactcomp *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfconsfactcomp"), nullptr));
            if (!w)
                return;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1200, 700);
            w->show();
            QApplication::processEvents();
            if (w && w->abierta())
                filas = w->DgDetalle->model()->rowCount();
        });
        if (w) {
            w->close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return filas;
    }

    // Its header and its lines, two plain selects read whole.
    double lea()
    {
        return cronometre([&] {
            comun::lea_todo(referencia, QStringLiteral("select * from FACTURAS_COMPRA where FACO_ID = ?"), {factura});
            comun::lea_todo(referencia, QStringLiteral("select * from FACTURAS_COMPRAS_DETALLE where FACO_ID = ? order by FCDE_ITEM"),
                            {factura});
        });
    }
};

std::unique_ptr<Entorno> g_entorno;
Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

std::vector<double> g_apertura, g_referencia;
int g_filas = 0;

void BM_ConsultaFacturaCompra(benchmark::State &state)
{
    Entorno &e = entorno();
    // Once before the measure: the screen's first opening builds what every later one reuses.
    double nada = 0;
    e.abra(nada);
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {[&] {
                                                                   double p = 0;
                                                                   g_filas = e.abra(p);
                                                                   return p;
                                                               },
                                                               [&] { return e.lea(); }});
        g_apertura.push_back(t[0]);
        g_referencia.push_back(t[1]);
        state.SetIterationTime(t[0]);
    }
    state.counters["lines shown"] = g_filas;
    if (g_filas != e.lineas || e.lineas == 0)
        state.SkipWithError(("the consultation did not show the invoice's lines: " + e.dialogs.lastText().toStdString()).c_str());
}
BENCHMARK(BM_ConsultaFacturaCompra)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        std::printf("\n");
        if (!g_apertura.empty())
            veredicto::razon("opening a " + std::to_string(g_filas) + "-line purchase invoice in its consultation",
                             mediana(g_apertura) * 1e3, "a bare fetch of its header and lines, read whole", mediana(g_referencia) * 1e3, 2);
        g_entorno.reset();
    });
}
