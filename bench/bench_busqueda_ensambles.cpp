// The assembly search's first packet on the large company with 50,000 assemblies: what the user waits
// for between opening "Búsqueda de ensambles de productos" (or pressing "&Buscar") and the first 1,000
// rows in the grid. Target: at most 2 times a plain select of the same columns.
//
// Two figures, each measured by turns against its reference in the same run:
//   - "recientes": the screen's activation (TBusquedaDocumento::activar), the list of a user of no
//     branch, newest first (date, then id, both descending; the documents whose warehouse is one of the
//     company's), and its first packet shown in the grid;
//   - "concepto": "sillas" typed as the search text with "Conce&pto" chosen, anywhere in the concept,
//     and "&Buscar" (the list in the concept's order, then the id), its first packet shown.
// The reference is a second search screen opened the same way whose own record set runs a plain
// select of the same columns of ENSAMBLES (the second figure with the same condition on the concept),
// without order and without the warehouse's condition, through the same fields and grid.
//
// The 50,000 assemblies are written once into the company (prefix "BENS", one insert of the owner
// marked as a bulk load: the headers only, complete, one in fifty annulled; their products every item of
// the catalogue in turn, their dates over the company's five years, their warehouses over its
// warehouses, one concept in seven naming "sillas"); a later run finds them there. The company is the
// large one of the other benchmarks (empresa_grande.h): point VELQUOR_BENCH_EMPRESA at a copy of it.

#include "assembly/buscensamble.h"
#include "assembly/ensamble.h"
#include "assembly/pantallas_ensambles.h"
#include "documents/definicion.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/busqueda.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "veredicto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::mediana;

const QString kPrefijo = QStringLiteral("BENS");
const QString kPalabra = QStringLiteral("sillas");

int documentos_pedidos() { return empresa_grande::pequena() ? 3000 : 50000; }

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    std::unique_ptr<Tfbuscensamble> pantalla, referencia;
    int documentos = 0;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        genere();
        ui::setDialogs(&dialogs);
        dm.agencia_usuario = 0;
        pantalla_banco::entre(dm, base);
        registrar_pantallas_ensambles();
        for (auto *p : {&pantalla, &referencia}) {
            p->reset(ui::ScreenBase::create<Tfbuscensamble>());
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

    // The assemblies of the benchmark, once: one insert of the owner, marked as a bulk load (no
    // audit row nor prefix move per header).
    void genere()
    {
        db::Connection dueno(QStringLiteral("dueno"));
        dueno.params().database = base;
        dueno.params().user = QStringLiteral("SYSDBA");
        empresa_grande::comoElPrograma(dueno.params());
        dueno.open();
        const int pedidos = documentos_pedidos();
        documentos = dueno.selectValue(QStringLiteral("select count(*) from ENSAMBLES where PREF_PRE = ?"), {kPrefijo}).toInt();
        if (documentos >= pedidos) {
            dueno.close();
            return;
        }
        std::fprintf(stderr, "writing %d assemblies into %s (once)\n", pedidos, base.toLocal8Bit().constData());
        db::Transaction tr(dueno);
        auto ejecute = [&tr](const QString &sql, const QVariantList &valores = {}) {
            db::Statement s(tr, sql);
            s.bindAll(valores);
            s.execute();
        };
        ejecute(QStringLiteral("execute procedure MARQUE_TRANSACCION('CARGA', 0)"));
        ejecute(QStringLiteral("delete from ENSAMBLES where PREF_PRE = ?"), {kPrefijo});
        ejecute(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) "
                               "values (15, ?, '000001', 'S', 0, 'S') matching (TIDO_COD, PREF_PRE)"),
                {kPrefijo});
        // One statement: the catalogue's items in code order, again and again (up to 64 rounds) until
        // there are enough, numbered; each takes the warehouse its number gives, in turn, a date back from
        // the company's last day over its five years, and a concept (one in seven names the word
        // searched); one in fifty is annulled.
        ejecute(QStringLiteral(
                    "insert into ENSAMBLES (ENSA_ID, TIDO_COD, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_CONC, ENSA_REFER, "
                    "  ENSA_CANT, ENSA_UNIDAD, ENSA_FACTOR, ENSA_ANULADO, ARTI_COD, ENSA_CODBAR, NUMOK, ENSA_USUARIO) "
                    "select next value for GEN_ENSAMBLE, 15, cast(? as varchar(4)), b.BODE_COD, lpad(cast(x.I + 1 as varchar(6)), 6, '0'), "
                    "  dateadd(-mod(x.I * 37, 1825) day to cast(? as date)), "
                    "  decode(mod(x.I, 7), 0, 'Armado de sillas ', 1, 'Ensamble de mesas ', 2, 'Producción de estantes ', "
                    "    3, 'Kit de limpieza ', 4, 'Montaje de lámparas ', 5, 'Empaque de regalos ', 'Armado de bicicletas ') || x.I, "
                    "  'OP-' || mod(x.I, 997), 1 + mod(x.I, 5), 'UND', 1, iif(mod(x.I, 50) = 0, 'S', 'N'), x.ARTI_COD, x.ARTI_COD, 'S', 'ADMIN' "
                    "from (select a.ARTI_COD, row_number() over (order by r.K, a.ARTI_COD) - 1 I "
                    "      from ARTICULO a cross join (select d1.D * 8 + d2.D K from "
                    "        (select 0 D from RDB$DATABASE union all select 1 from RDB$DATABASE union all select 2 from RDB$DATABASE "
                    "         union all select 3 from RDB$DATABASE union all select 4 from RDB$DATABASE union all select 5 from RDB$DATABASE "
                    "         union all select 6 from RDB$DATABASE union all select 7 from RDB$DATABASE) d1 cross join "
                    "        (select 0 D from RDB$DATABASE union all select 1 from RDB$DATABASE union all select 2 from RDB$DATABASE "
                    "         union all select 3 from RDB$DATABASE union all select 4 from RDB$DATABASE union all select 5 from RDB$DATABASE "
                    "         union all select 6 from RDB$DATABASE union all select 7 from RDB$DATABASE) d2) r) x "
                    "join (select BODE_COD, row_number() over (order by BODE_COD) - 1 J, count(*) over () NB from BODEGA) b "
                    "  on b.J = mod(x.I, b.NB) "
                    "where x.I < ?"),
                {kPrefijo, empresa_grande::kHasta, pedidos});
        tr.commit();
        documentos = pedidos;
        dueno.close();
    }

    // The plain select of the search's columns, with `condicion` (fixed text, :TEXTO bound) when given.
    static QString plana(const QString &condicion = {})
    {
        const documentos::Definicion &d = ensambles::definicion();
        QStringList columnas{d.cab.id, d.cab.prefijo, d.cab.numero, d.cab.fecha, d.cab.concepto, d.cab.bodega};
        for (const documentos::ColumnaBusqueda &c : d.columnas_busqueda)
            columnas << c.columna;
        columnas << d.cab.anulado << d.cab.tiporef;
        for (QString &c : columnas)
            c = QStringLiteral("e.") + c;
        QString sql = QStringLiteral("select %1 from ENSAMBLES e where e.ENSA_ID > 0").arg(columnas.join(QStringLiteral(", ")));
        if (!condicion.isEmpty())
            sql += QStringLiteral(" and ") + condicion;
        return sql;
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

// The reference screen's record set runs `sql` (with its one text bound, when given) and shows its
// first packet.
double abra_referencia(Tfbuscensamble &r, const QString &sql, const QString &texto)
{
    return medida::cronometre([&] {
        r.CBusccomp->close();
        r.CBusccomp->setCommandText(sql);
        r.CBusccomp->clearParams();
        if (!texto.isEmpty())
            r.CBusccomp->setParam(QStringLiteral("TEXTO"), texto);
        r.CBusccomp->open();
        QApplication::processEvents();
    });
}

void anote(benchmark::State &state, const char *nombre, const std::vector<double> &p, const std::vector<double> &r,
           Tfbuscensamble &w, Tfbuscensamble &ref)
{
    Figura &f = g_figuras[nombre];
    f.proyecto = mediana(p);
    f.referencia = mediana(r);
    f.filas = w.CBusccomp->recordCount();
    f.filas_referencia = ref.CBusccomp->recordCount();
    state.counters["proyecto_ms"] = f.proyecto * 1e3;
    state.counters["referencia_ms"] = f.referencia * 1e3;
    state.counters["razon"] = f.referencia > 0 ? f.proyecto / f.referencia : 0;
    state.counters["filas"] = f.filas;
    if (f.filas == 0 || f.filas != f.filas_referencia)
        state.SkipWithError("the search and the plain select gave first packets of different sizes");
}

// The list as it opens, newest first.
void BM_Recientes(benchmark::State &state)
{
    Entorno &e = entorno();
    Tfbuscensamble &w = *e.pantalla;
    Tfbuscensamble &r = *e.referencia;
    w.EdBuscar->clear();
    const QString sql = Entorno::plana();
    std::vector<double> p, q;
    medida::por_turnos(
        state,
        [&] {
            w.activar();
            QApplication::processEvents();
        },
        [&] { abra_referencia(r, sql, {}); }, p, q);
    anote(state, "recientes", p, q, w, r);
}

// "sillas" anywhere in the concept, "&Buscar".
void BM_Concepto(benchmark::State &state)
{
    Entorno &e = entorno();
    Tfbuscensamble &w = *e.pantalla;
    Tfbuscensamble &r = *e.referencia;
    w.RgBuscar->button(2)->setChecked(true);
    w.CbCualquierPosicion->setChecked(true);
    w.EdBuscar->setText(kPalabra);
    const busqueda::Condicion c = busqueda::condicion(QStringLiteral("e.ENSA_CONC"), kPalabra, busqueda::Posicion::Cualquiera,
                                                      QStringLiteral("TEXTO"), busqueda::Cotejo::DeLaColumna);
    const QString sql = Entorno::plana(c.sql);
    const QString valor = c.valor.toString();
    std::vector<double> p, q;
    medida::por_turnos(
        state,
        [&] {
            w.busque();
            QApplication::processEvents();
        },
        [&] { abra_referencia(r, sql, valor); }, p, q);
    anote(state, "concepto", p, q, w, r);
    w.EdBuscar->clear();
}

BENCHMARK(BM_Recientes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Concepto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nAssembly search, first packet of %d assemblies, measured by turns in this run:\n",
                g_entorno ? g_entorno->documentos : 0);
    for (const auto &[nombre, f] : g_figuras) {
        const std::string que = nombre == "recientes" ? "the list as it opens, newest first" : "\"sillas\" anywhere in the concept, &Buscar";
        veredicto::razon(que + ", first packet in the grid (" + std::to_string(f.filas) + " rows)", f.proyecto * 1e3,
                         "plain select of the same columns, same grid (" + std::to_string(f.filas_referencia) + " rows)",
                         f.referencia * 1e3, 2.0);
    }
    std::fflush(stdout);
    // The screens go before the application.
    g_entorno.reset();
    benchmark::Shutdown();
    return veredicto::estado();
}
