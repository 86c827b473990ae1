// The sales invoice search's first packet on the large company with 100,000 customers
// (empresa_grande::prepare(100000)): what the user waits for between pressing "&Buscar" on
// "Búsqueda de facturas de venta" and the first rows in the grid. Target: at most 2 times a plain
// select of FACTURAS with the same filter.
//
// Two figures, each measured by turns against its reference in the same run:
//   - "tercero": a common customer name typed as the search text with "&Tercero" chosen, anywhere in the
//     name, and "&Buscar" (the list in the name's order from its end, then the id from its end), its first
//     packet shown: the screen's statement joins the customer's contact and branch (district, zone) and
//     keeps to the user's branch rules;
//   - "sin entregar": the same with "Sólo sin entregar" ticked (the live invoices no live route sheet
//     carries or resold).
// The reference is a second search screen opened the same way whose own record set runs a plain select
// of FACTURAS with the same condition on the name (and, for the second figure, the same conditions on
// the route sheets) in the same order, through the same fields and grid (the joined columns empty).
//
// The common name is the first word of the name of the customer with most invoices. The company is the
// large one of the other benchmarks (empresa_grande.h): point VELQUOR_BENCH_EMPRESA at a copy of it. On
// small data (VELQUOR_BENCH_PEQUENA) the smoke run only checks that every figure runs to its end.

#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/recordingdialogs.h"
#include "sales/buscfactura.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "veredicto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using medida::mediana;

constexpr int kClientes = 100000;

// The route sheets' conditions of "Sólo sin entregar", as the screen puts them.
const char *const kSinEntregar =
    "e.FACT_ANULADO = 'N' "
    "and not exists (select 1 from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID "
    "where d.RUTD_FACTID = e.FACT_ID and d.RUTE_ID + 0 > 0 and coalesce(d.RUTD_ANULADO, 'N') = 'N' and r.RUTE_ANULADO = 'N') "
    "and not exists (select 1 from RUTERO_REFACTURA x join RUTERO r on r.RUTE_ID = x.RUTE_ID "
    "where x.RUTF_IDFACT = e.FACT_ID and x.RUTE_ID + 0 > 0 and coalesce(x.RUTF_ANULADO, 'N') = 'N' and r.RUTE_ANULADO = 'N')";

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmfact fact;
    std::unique_ptr<Tfbuscfactura> pantalla, referencia;
    QString nombre;   // the common name searched
    int facturas = 0;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare(empresa_grande::pequena() ? 3000 : kClientes);
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        prepare();
        ui::setDialogs(&dialogs);
        dm.agencia_usuario = 0;
        pantalla_banco::entre(dm, base);
        registrar_pantallas_ventas();
        for (auto *p : {&pantalla, &referencia}) {
            p->reset(ui::ScreenBase::create<Tfbuscfactura>());
            (*p)->resize(1200, 700);
            (*p)->show();
            QApplication::processEvents();
        }
    }
    ~Entorno()
    {
        pantalla.reset();
        referencia.reset();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The settings the search reads, and the name searched.
    void prepare()
    {
        db::Connection dueno(QStringLiteral("dueno"));
        pantalla_banco::abra_dueno(dueno, base);
        for (const auto &[seccion, clave, valor] :
             {std::tuple{"DOCUMENTOS", "NUMERO DE DIAS PARA BUSCAR DOCUMENTOS", "0"},
              std::tuple{"DOCUMENTOS", "AGRUPAR DOCUMENTOS DE VENTAS POR PROYECTO/NEGOCIO", "NO"},
              std::tuple{"FACTURAS", "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR VENDEDOR", "NO"}})
            dueno.execute(QStringLiteral("update or insert into CONFIGURACION values ('FACTURACION', ?, ?, ?) "
                                         "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                          {QString::fromUtf8(seccion), QString::fromUtf8(clave), QString::fromUtf8(valor)});
        facturas = dueno.selectValue(QStringLiteral("select count(*) from FACTURAS where FACT_ID > 0")).toInt();
        const QString mayor = dueno.selectValue(QStringLiteral("select first 1 FACT_NOMCLIENTE from FACTURAS where FACT_ID > 0 "
                                                               "group by FACT_NOMCLIENTE order by count(*) desc, 1"))
                                  .toString()
                                  .trimmed();
        nombre = mayor.section(u' ', 0, 0);
        dueno.close();
    }

    // The plain select of FACTURAS: the search's columns of the invoice (the joined ones empty), with the
    // same condition on the name (:TEXTO) and `mas` (fixed text), in the search's order.
    static QString plana(const QString &condicion, const QString &mas)
    {
        QString sql = QStringLiteral(
            "select e.FACT_ID, e.PREF_PRE, e.FACT_NUMERO, e.FACT_FECHA, e.FACT_REFERENCIA, e.FACT_NOMCLIENTE, e.BODE_COD, e.FACT_NEGOCIO, "
            "cast(null as varchar(60)) TERC_CONTACTO, e.VEND_COD, cast(null as varchar(3)) ZONA_ID, cast(null as varchar(3)) SUBZ_COD, "
            "e.FACT_DETCLINOM, e.FACT_IVAMONTO, e.FACT_TOTAL, e.FACT_ANULADO from FACTURAS e where e.FACT_ID > 0 and ") +
                      condicion;
        if (!mas.isEmpty())
            sql += QStringLiteral(" and ") + mas;
        return sql + QStringLiteral(" order by e.FACT_NOMCLIENTE desc, e.FACT_ID desc");
    }
};

std::unique_ptr<Entorno> g_entorno;

Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

struct Figura {
    double proyecto = 0, referencia = 0;
    int filas = 0, filas_referencia = 0;
};
std::map<std::string, Figura> g_figuras;

// The reference screen's record set runs `sql` with its one text bound and shows its first packet.
double abra_referencia(Tfbuscfactura &r, const QString &sql, const QString &texto)
{
    return medida::cronometre([&] {
        r.CBusccomp->close();
        r.CBusccomp->setCommandText(sql);
        r.CBusccomp->clearParams();
        r.CBusccomp->setParam(QStringLiteral("TEXTO"), texto);
        r.CBusccomp->open();
        QApplication::processEvents();
    });
}

void anote(benchmark::State &state, const char *nombre, const std::vector<double> &p, const std::vector<double> &r, Tfbuscfactura &w,
           Tfbuscfactura &ref)
{
    Figura &f = g_figuras[nombre];
    f.proyecto = mediana(p);
    f.referencia = mediana(r);
    f.filas = w.CBusccomp->recordCount();
    f.filas_referencia = ref.CBusccomp->recordCount();
    state.counters["filas"] = f.filas;
    if (f.filas == 0 || f.filas != f.filas_referencia)
        state.SkipWithError("the search and the plain select gave first packets of different sizes");
}

void mida(benchmark::State &state, const char *figura, bool sin_entregar)
{
    Entorno &e = entorno();
    Tfbuscfactura &w = *e.pantalla;
    Tfbuscfactura &r = *e.referencia;
    {
        const QSignalBlocker quieto(w.CbSinEntregar);
        w.CbSinEntregar->setChecked(sin_entregar);
    }
    w.RgBuscar->button(2)->setChecked(true);
    w.CbCualquierPosicion->setChecked(true);
    w.EdBuscar->setText(e.nombre);
    const busqueda::Condicion c = busqueda::condicion(QStringLiteral("e.FACT_NOMCLIENTE"), e.nombre, busqueda::Posicion::Cualquiera,
                                                      QStringLiteral("TEXTO"), busqueda::Cotejo::DeLaColumna);
    const QString sql = Entorno::plana(c.sql, sin_entregar ? QString::fromLatin1(kSinEntregar) : QString());
    const QString valor = c.valor.toString();
    std::vector<double> p, q;
    medida::por_turnos(
        state,
        [&] {
            w.busque();
            QApplication::processEvents();
        },
        [&] { abra_referencia(r, sql, valor); }, p, q);
    anote(state, figura, p, q, w, r);
    state.counters["invoices"] = e.facturas;
}

void BM_Tercero(benchmark::State &state) { mida(state, "tercero", false); }
void BM_SinEntregar(benchmark::State &state) { mida(state, "sin entregar", true); }

BENCHMARK(BM_Tercero)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(empresa_grande::pequena() ? 3 : 21);
BENCHMARK(BM_SinEntregar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(empresa_grande::pequena() ? 3 : 21);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nInvoice search, first packet among %d invoices (\"%s\" anywhere in the customer's name), measured by turns:\n",
                g_entorno ? g_entorno->facturas : 0, g_entorno ? g_entorno->nombre.toLocal8Bit().constData() : "");
    for (const auto &[nombre, f] : g_figuras) {
        const std::string que = nombre == "tercero" ? "&Tercero, &Buscar" : "&Tercero with \"Sólo sin entregar\", &Buscar";
        veredicto::razon(que + ", first packet in the grid (" + std::to_string(f.filas) + " rows)", f.proyecto * 1e3,
                         "plain select of FACTURAS, same filter and order, same grid (" + std::to_string(f.filas_referencia) + " rows)",
                         f.referencia * 1e3, 2.0);
    }
    std::fflush(stdout);
    g_entorno.reset();
    benchmark::Shutdown();
    return veredicto::estado();
}
