// The item search's first packet on a large company (20,000 items, 10 warehouses, 2 million ledger
// rows over 5 years): what the user waits for between "&Buscar" and the first rows in the grid.
// Target: within 2x of a plain select on ARTICULO with the same filter, for any word and any column.
//
// Both sides go through the screen's own path: two search screens opened from the menu, their record
// sets configured by the main data module (packets of 1000 rows), sorted in memory by description and
// shown in their grids. The first runs its search (TFBuscarti::busque: CONSULTA_ARTICULOS_VTAS and
// its first packet); the second's record set runs a plain select of ARTICULO's own columns that the
// screen shows, under the screen's names, with the same words on the same column, the same state
// filter and no order. The two run one after the other in every iteration, so both see the same
// machine; each figure is the median of its runs, and the table at the end gives both medians and
// their ratio. Words: a rare one (a few items or none, so the whole table is walked), a common one
// (nearly every item) and five words with a common one among them, for each "Buscar por" choice.
//
// The same common words are also measured in the database alone, without the screen: the first 1000
// rows of the procedure's select (as the screen runs it) against the first 1000 rows of the plain
// select, each prepared, run and read through the program's database layer in a read-only
// transaction of its own, by turns.
//
// The company is generated once and kept under the build folder (bench-data/, the same one
// bench_stock uses); a later change of the schema scripts is applied over it (velquor-db upgrade).
// Delete the folder to generate it again. VELQUOR_BENCH_ARTICULOS / _BODEGAS / _MOVIMIENTOS / _ANIOS
// change the size, VELQUOR_BENCH_EMPRESA the folder.

#include "veredicto.h"
#include "medida.h"
#include "empresa_grande.h"

#include "items/buscarti.h"
#include "items/dmart.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

using empresa_grande::kHasta;

// The large company, generated once (as bench_stock does, in the same folder), and the program's
// data modules over it.
struct Empresa {
    OpcionesGenerador op;
    QString location;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;

    Empresa()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        op = g.op;
        location = g.location;

        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, db::DatabaseLocation{location}.companyPath(op.compania), QStringLiteral("ADMIN"),
                            QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        art.lista_consulta = QStringLiteral("1");
    }
};

Empresa &empresa()
{
    static Empresa e;
    return e;
}

std::unique_ptr<TFBuscarti> g_pantalla;
std::unique_ptr<TFBuscarti> g_referencia;

// The search screen, opened from the menu once and searched again and again.
TFBuscarti &pantalla()
{
    std::unique_ptr<TFBuscarti> &p = g_pantalla;
    if (!p) {
        Empresa &e = empresa();
        e.dm.modo_consulta = true;
        p.reset(ui::ScreenBase::create<TFBuscarti>());
        p->resize(1200, 700);
        p->show();
        QApplication::processEvents();
    }
    return *p;
}

// The reference: a second search screen, opened the same way, whose own record set runs the plain
// select instead of the procedure. Its rows go through the same fields, order and grid.
TFBuscarti &referencia()
{
    std::unique_ptr<TFBuscarti> &r = g_referencia;
    if (!r) {
        Empresa &e = empresa();
        e.dm.modo_consulta = true;
        r.reset(ui::ScreenBase::create<TFBuscarti>());
        r->resize(1200, 700);
        r->show();
        QApplication::processEvents();
    }
    return *r;
}

// What a word is compared with in the plain select, per "Buscar por" choice; :P is the word.
QString condicionPalabra(int columna, const QString &p)
{
    // Without regard to case or accents, as the search compares.
    switch (columna) {
    case 0:
        return QStringLiteral("a.ARTI_COD collate WIN1252_CI_AI like %1").arg(p);
    case 2:
        return QStringLiteral("((coalesce(a.ARTI_DES, '') || ' ' || coalesce(a.ARTI_DESCORTA, '')) collate WIN1252_CI_AI "
                              "like %1 or a.ARTI_OBS collate WIN1252_CI_AI like %1)")
            .arg(p);
    case 3:
        return QStringLiteral("b.COBA_COD collate WIN1252_CI_AI like %1").arg(p);
    default:
        return QStringLiteral("a.ARTI_DES like %1").arg(p);
    }
}

// Any of the words of `texto` on `columna`: the condition, its parameters :P1.. going into
// `parametros`, upper-cased as the search passes them.
QString palabrasBuscadas(int columna, const QString &texto, QVariantMap &parametros)
{
    QStringList condiciones;
    for (const QString &p : TFBuscarti::palabras_busqueda(texto)) {
        if (p.isEmpty())
            continue;
        const QString nombre = QStringLiteral("P%1").arg(parametros.size() + 1);
        condiciones << condicionPalabra(columna, u':' + nombre);
        parametros.insert(nombre, p.toUpper());
    }
    return condiciones.join(QStringLiteral(" or "));
}

// The plain select of ARTICULO with the words of `texto` on `columna` (any of the words, items that
// are not inactive); its parameters :P1.. go into `parametros`, upper-cased as the search passes them.
QString selectReferencia(int columna, const QString &texto, QVariantMap &parametros)
{
    QString palabras = palabrasBuscadas(columna, texto, parametros);
    if (columna == 3)
        palabras = QStringLiteral("exists (select 1 from BARRAS_ARTICULO b where b.ARTI_COD = a.ARTI_COD and "
                                  "coalesce(b.COBA_ACTIVO, 'S') <> 'N' and (") +
                   palabras + QStringLiteral("))");
    // ARTICULO's own columns that the screen shows, under the screen's names.
    return QStringLiteral("select a.ARTI_COD CODIGO, a.ARTI_DES DES, a.FAIN_COD FAMILIA, a.GRIN_COD GRUPO, a.SGIN_COD SUBG, "
                          "a.MARC_COD MARCA, a.ARTI_SUBM SUBMARCA, a.ARTI_INVIMA INVIMA, a.ARTI_UNIDAD UNIDAD, "
                          "a.ARTI_CLASE CLASE, a.ESAR_COD ESTADO from ARTICULO a where coalesce(a.ESAR_COD, 'A') <> 'I' and (") +
           palabras + u')';
}

double segundosDesde(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Figura {
    double proyecto = 0, referencia = 0;
    int filasProyecto = 0, filasReferencia = 0;
};
std::map<std::string, Figura> g_figuras;

const char *const kColumnas[] = {"codigo", "descripcion", "adicional", "barras"};

// One search typed in the screen with one "Buscar por" choice, against the plain select.
void BM_PrimerPaquete(benchmark::State &state, int columna, const char *texto)
{
    TFBuscarti &w = pantalla();
    TFBuscarti &r = referencia();
    const QString palabras = QString::fromLatin1(texto);
    w.CbTodas->setChecked(false);
    w.RgBuscar->button(columna)->setChecked(true);
    w.EdBuscar->setText(palabras);
    QVariantMap parametros;
    const QString sql = selectReferencia(columna, palabras, parametros);

    auto busqueProyecto = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        w.busque();
        QApplication::processEvents();
        return segundosDesde(t0);
    };
    auto busqueReferencia = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        r.CArticulos->close();
        r.CArticulos->setCommandText(sql);
        r.CArticulos->clearParams();
        for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
            r.CArticulos->setParam(p.key(), p.value());
        r.CArticulos->open();
        QApplication::processEvents();
        return segundosDesde(t0);
    };
    std::vector<double> proyecto, ref;
    int i = 0;
    for (auto _ : state) {
        double p = 0, q = 0;
        if (i++ % 2) {
            q = busqueReferencia();
            p = busqueProyecto();
        } else {
            p = busqueProyecto();
            q = busqueReferencia();
        }
        proyecto.push_back(p);
        ref.push_back(q);
        state.SetIterationTime(p);
    }
    Figura &f = g_figuras[std::string(kColumnas[columna]) + " \"" + texto + "\""];
    f.proyecto = mediana(proyecto);
    f.referencia = mediana(ref);
    f.filasProyecto = w.CArticulos->recordCount();
    f.filasReferencia = r.CArticulos->recordCount();
    state.counters["proyecto_ms"] = f.proyecto * 1000;
    state.counters["referencia_ms"] = f.referencia * 1000;
    state.counters["razon"] = f.referencia > 0 ? f.proyecto / f.referencia : 0;
    state.counters["filas"] = f.filasProyecto;
    if (f.filasProyecto != f.filasReferencia)
        state.SkipWithError("the search and the plain select gave first packets of different sizes");
}

std::map<std::string, Figura> g_figurasBase;

// Up to 1000 rows of `sql` with `valores`, read in a read-only transaction of its own, as a packet
// of the record set reads them; answers how many came.
int primerasMil(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    db::Transaction tr(c, db::Transaction::ReadOnly);
    int filas = 0;
    {
        db::Statement s(tr, sql);
        for (auto v = valores.cbegin(); v != valores.cend(); ++v)
            s.bind(v.key(), v.value());
        s.execute();
        while (filas < 1000 && s.fetch())
            ++filas;
        s.closeCursor();
    }
    tr.commit();
    return filas;
}

// The floor of any answer: the same columns for the same items in the column's order, by one plain
// statement that joins the item's balance, price, names and first bar code by key (the walk by the
// column's index and the lookups a row needs, without the procedure). For the bar codes, every code
// that matched, without the procedure's rule of one row per item.
QString selectPiso(int columna, const QString &texto, QVariantMap &parametros, int lista)
{
    const QString palabras = palabrasBuscadas(columna, texto, parametros);
    parametros.insert(QStringLiteral("LISTA"), lista);
    parametros.insert(QStringLiteral("FECHA"), db::Clock::today());
    const QString barra = columna == 3 ? QStringLiteral("b.COBA_COD")
                                       : QStringLiteral("(select min(o.COBA_COD || '') from BARRAS_ARTICULO o where o.ARTI_COD = a.ARTI_COD "
                                                        "and coalesce(o.COBA_ACTIVO, 'S') <> 'N')");
    const QString desde = columna == 3 ? QStringLiteral("from BARRAS_ARTICULO b join ARTICULO a on a.ARTI_COD = b.ARTI_COD ")
                                       : QStringLiteral("from ARTICULO a ");
    const QString orden = columna == 3 ? QStringLiteral("b.COBA_COD") : columna == 0 ? QStringLiteral("a.ARTI_COD") : QStringLiteral("a.ARTI_DES");
    return QStringLiteral("select a.ARTI_COD, a.ARTI_DES, ") + barra +
           QStringLiteral(", a.FAIN_COD, g.GRIN_NOM, a.SGIN_COD, m.MARC_NOM, a.ARTI_SUBM, a.ARTI_INVIMA, a.ARTI_UNIDAD, t.TAIV_PORC, "
                          "iif(s.SAAR_FECHA > :FECHA, null, s.SAAR_CANT), coalesce(p.PRAR_FIJO, 0), a.ARTI_CLASE, coalesce(a.ESAR_COD, 'A') ") +
           desde +
           QStringLiteral("left join SALDOS_ARTICULO s on s.ARTI_COD = a.ARTI_COD "
                          "left join PRECIOS_ARTICULO p on p.LIPR_COD = :LISTA and p.ARTI_COD = a.ARTI_COD "
                          "left join GRUPO_INVENTARIO g on g.FAIN_COD = a.FAIN_COD and g.GRIN_COD = a.GRIN_COD "
                          "left join MARCAS m on m.MARC_COD = a.MARC_COD left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD "
                          "where coalesce(a.ESAR_COD, 'A') <> 'I' ") +
           (columna == 3 ? QStringLiteral("and coalesce(b.COBA_ACTIVO, 'S') <> 'N' ") : QString()) + QStringLiteral("and (") +
           palabras + QStringLiteral(") order by ") + orden;
}

// One search in the database alone: the procedure's first 1000 rows, with the parameters the screen
// gives it (today, all but the inactive items, any of the words, the screen's price list), against
// the plain select's. `piso`: the floor's statement stands in for the procedure.
void BM_PrimerasMilFilas(benchmark::State &state, int columna, const char *texto, bool piso)
{
    Empresa &e = empresa();
    const QString palabras = QString::fromLatin1(texto);
    const QStringList p = TFBuscarti::palabras_busqueda(palabras);
    const QVariantMap proc = {{QStringLiteral("FECHA"), db::Clock::today()},
                              {QStringLiteral("LISTA"), e.art.lista_consulta.toInt()},
                              {QStringLiteral("COLUMNA"), columna},
                              {QStringLiteral("P1"), p[0]},
                              {QStringLiteral("P2"), p[1]},
                              {QStringLiteral("P3"), p[2]},
                              {QStringLiteral("P4"), p[3]},
                              {QStringLiteral("P5"), p[4]}};
    QVariantMap valoresPiso;
    const QString sqlPiso = selectPiso(columna, palabras, valoresPiso, e.art.lista_consulta.toInt());
    const QString sqlProc = piso ? sqlPiso
                                 : QStringLiteral("select * from CONSULTA_ARTICULOS_VTAS(:FECHA, 'C', 'INVENTARIO', :LISTA, :P1, 'S', "
                                                  ":COLUMNA, :P2, :P3, :P4, :P5)");
    const QVariantMap &valoresProc = piso ? valoresPiso : proc;
    QVariantMap ref;
    const QString sqlRef = selectReferencia(columna, palabras, ref);
    int filasProc = 0, filasRef = 0;
    std::vector<double> propios, referencias;
    medida::por_turnos(
        state, [&] { filasProc = primerasMil(e.dm.Velquor, sqlProc, valoresProc); },
        [&] { filasRef = primerasMil(e.dm.Velquor, sqlRef, ref); }, propios, referencias);
    Figura &f = g_figurasBase[std::string(piso ? "floor, " : "") + kColumnas[columna] + " \"" + texto + "\""];
    f.proyecto = mediana(propios);
    f.referencia = mediana(referencias);
    f.filasProyecto = filasProc;
    f.filasReferencia = filasRef;
    state.counters["razon"] = f.referencia > 0 ? f.proyecto / f.referencia : 0;
    state.counters["filas"] = filasProc;
    if (filasProc != filasRef)
        state.SkipWithError("the procedure and the plain select gave different numbers of rows");
}

#define EN_LA_BASE(nombre, columna, texto)                                                                 \
    BENCHMARK_CAPTURE(BM_PrimerasMilFilas, nombre, columna, texto, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41); \
    BENCHMARK_CAPTURE(BM_PrimerasMilFilas, piso_##nombre, columna, texto, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41)

EN_LA_BASE(base_codigo_comun, 0, "1");
EN_LA_BASE(base_descripcion_comun, 1, "a");
EN_LA_BASE(base_adicional_comun, 2, "a");
EN_LA_BASE(base_barras_comun, 3, "770");

// Each search and "Buscar por" choice, against its plain select.
#define BUSQUEDA(nombre, columna, texto)                                                                 \
    BENCHMARK_CAPTURE(BM_PrimerPaquete, nombre, columna, texto)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21)

BUSQUEDA(descripcion_rara, 1, "drywall");
BUSQUEDA(descripcion_ninguna, 1, "zafiro");
BUSQUEDA(descripcion_comun, 1, "a");
BUSQUEDA(descripcion_cinco, 1, "detergente limon galon a fresa");
BUSQUEDA(codigo_raro, 0, "G01234");
BUSQUEDA(codigo_comun, 0, "1");
BUSQUEDA(codigo_cinco, 0, "G00001 G00002 9 G00003 G00004");
BUSQUEDA(adicional_rara, 2, "drywall");
BUSQUEDA(adicional_comun, 2, "a");
BUSQUEDA(adicional_cinco, 2, "detergente limon galon a fresa");
BUSQUEDA(barras_rara, 3, "77099000123");
BUSQUEDA(barras_comun, 3, "770");
BUSQUEDA(barras_cinco, 3, "7709900012 7709900013 7709900014 0 7709900015");

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!g_figuras.empty()) {
        std::printf("\nFirst packet of the item search (median ms): the search screen against a plain select of ARTICULO "
                    "with the same filter, same record set, order and grid (held to <= 2x)\n");
        for (const auto &[nombre, f] : g_figuras)
            veredicto::razon(nombre + " (" + std::to_string(f.filasProyecto) + " rows)", f.proyecto * 1000,
                             "plain select of ARTICULO, same filter, record set, order and grid", f.referencia * 1000, 2);
    }
    if (!g_figurasBase.empty()) {
        std::printf("\nFirst 1000 rows of a common-word search in the database alone (median ms): the procedure against "
                    "the plain select of ARTICULO with the same filter, by turns (held to <= 2x); \"floor\": one plain join of "
                    "the same columns in the column's order in the procedure's place\n");
        for (const auto &[nombre, f] : g_figurasBase)
            veredicto::razon(nombre + " (" + std::to_string(f.filasProyecto) + " rows)", f.proyecto * 1000,
                             "plain select of ARTICULO, same filter", f.referencia * 1000, 2);
    }
    benchmark::Shutdown();
    // The windows go before the application does.
    g_pantalla.reset();
    g_referencia.reset();
    return veredicto::estado();
}
