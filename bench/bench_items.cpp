// What a document line and the item search cost. Targets: validating a line (the item by its bar code,
// its state, taxes, units and factor, and the stock check) under 2 ms, and so each of its parts timed
// alone (the stock check, the line's price); a one-word item search under 100 ms.
//
// Each figure is measured by turns in the same run with its raw reference, printed beside it with the
// ratio: for the line, the rows it reads, read bare by statements prepared once in a read-only
// transaction kept for them (the bar code's row, the item's row, its VAT rate, its units, its balance
// row in the warehouse); for the stock check, the balance row alone; for the price, the item's price
// row on the list; for the search, the first packet (1,000 rows) of a plain select of ARTICULO's
// columns with the word on the description, read in a read-only transaction of its own.
//
// By default on a copy of the demo company. VELQUOR_BENCH_UBICACION=<location> measures a location
// made by `velquor-db generate` instead (read only: nothing is written there); VELQUOR_BENCH_PALABRA
// chooses the word searched (default "DETERGENTE").

#include "comun.h"
#include "items/buscarti.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "platform/db/engine.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"
#include "veredicto.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Entorno {
    std::unique_ptr<TestLocation> loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    QString articulo, barras, bodega, unidad;
    QString base;
    db::Connection referencia{QStringLiteral("referencia")};
    std::unique_ptr<db::Transaction> trRef;
    std::unique_ptr<db::Statement> refBarras, refArticulo, refIva, refUnidades, refSaldo, refPrecio;

    Entorno()
    {
        ui::setDialogs(&dialogs);
        const QString externa = qEnvironmentVariable("VELQUOR_BENCH_UBICACION");
        if (!externa.isEmpty()) {
            base = db::DatabaseLocation{externa}.companyPath(QStringLiteral("001"));
        } else {
            loc = std::make_unique<TestLocation>();
            base = loc->companyPath();
            // The stock and search keys as an administrator sets them.
            const char *claves[][4] = {
                {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "AVISAR"},
                {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "SI"},
                {"FACTURACION", "DOCUMENTOS", "TRAER PRECIO MINIMO SEGUN CANTIDAD", "NO"},
                {"INVENTARIO", "ARTICULOS", "COLOR PARA ARTICULOS EN ESTADO DE NO VENDER", ""},
                {"INVENTARIO", "ARTICULOS", "MOSTRAR CODIGO INVIMA EN CONSULTA DE ARTICULOS", "NO"},
                {"FACTURACION", "ARTICULOS", "VER EXISTENCIA EN CONSULTA ARTICULOS", "SI"},
                {"INVENTARIO", "ARTICULOS",
                 "UBICAR CURSOR INCIALMENTE EN LA CASILLA DE BUSQUEDA O EN LA GRILLA DE DATOS", "BUSQUEDA"},
            };
            for (const auto &c : claves)
                loc->exec(base,
                          "update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                          "values (?, ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
                          {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]),
                           QString::fromUtf8(c[3])});
        }
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        registrar_pantallas_articulos();
        // An item with stock, one of its bar codes and a unit that is not its base unit.
        const db::Row r = dm.Velquor.selectOne(QStringLiteral(
            "select first 1 s.ARTI_COD, s.BODE_COD, (select first 1 COBA_COD from BARRAS_ARTICULO b where b.ARTI_COD = s.ARTI_COD), "
            "(select first 1 UNAR_UNIDAD from UNIDAD_ARTICULO u where u.ARTI_COD = s.ARTI_COD) "
            "from SALDOS_BODEGA s join ARTICULO a on a.ARTI_COD = s.ARTI_COD "
            "where s.SABO_CANT > 1 and a.ARTI_EXIST = 'B' and a.ARTI_ENSAMBLE = 'N' "
            "and exists (select 1 from BARRAS_ARTICULO b where b.ARTI_COD = s.ARTI_COD) order by s.ARTI_COD"));
        articulo = r.text(0);
        bodega = r.text(1);
        barras = r.text(2);
        unidad = r.text(3);
        dm.prepare_conexion(referencia, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
        referencia.open();
        trRef = std::make_unique<db::Transaction>(referencia, db::Transaction::ReadOnly);
        auto prepare = [&](std::unique_ptr<db::Statement> &s, const char *sql) {
            s = std::make_unique<db::Statement>(*trRef, QString::fromLatin1(sql));
        };
        prepare(refBarras, "select ARTI_COD, COBA_UNIDAD from BARRAS_ARTICULO where COBA_COD = ?");
        prepare(refArticulo, "select * from ARTICULO where ARTI_COD = ?");
        prepare(refIva, "select TAIV_PORC from TARIFA_IVA where TAIV_COD = ?");
        prepare(refUnidades, "select UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE from UNIDAD_ARTICULO where ARTI_COD = ?");
        prepare(refSaldo, "select SABO_CANT from SALDOS_BODEGA where ARTI_COD = ? and BODE_COD = ?");
        prepare(refPrecio, "select PRAR_FIJO from PRECIOS_ARTICULO where LIPR_COD = ? and ARTI_COD = ?");
    }
    ~Entorno()
    {
        refBarras.reset();
        refArticulo.reset();
        refIva.reset();
        refUnidades.reset();
        refSaldo.reset();
        refPrecio.reset();
        trRef.reset();
        referencia.close();
    }

    // Every row of a prepared statement, read with `valores`; answers the first row's first value.
    static QVariant lea(db::Statement &s, const QVariantList &valores)
    {
        s.bindAll(valores);
        s.execute();
        QVariant primero;
        bool hay = false;
        while (s.fetch()) {
            if (!hay)
                primero = s.value(0);
            hay = true;
            benchmark::DoNotOptimize(s.row().values());
        }
        s.closeCursor();
        return primero;
    }
    // The rows a line reads, bare.
    void linea_cruda()
    {
        const QVariant id = lea(*refBarras, {barras});
        lea(*refArticulo, {id});
        lea(*refIva, {2});
        lea(*refUnidades, {id});
        lea(*refSaldo, {id, bodega});
    }
};

using medida::cronometre;
using medida::mediana;

struct Figura {
    std::vector<double> propio, ref;
};
Figura g_linea, g_existencia, g_precio, g_busqueda;
int g_filas = 0, g_filasRef = 0;

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// What a document screen asks when the user types a bar code in a new line and then a quantity.
void BM_ValidarLinea(benchmark::State &state)
{
    Entorno &e = entorno();
    if (e.articulo.isEmpty()) {
        state.SkipWithError("no item with stock and bar code");
        return;
    }
    bool bien = true;
    medida::por_turnos(state, [&] {
        QString id, descripcion, unidad;
        e.art.valide_articulo(e.barras, id, descripcion, unidad);
        bien &= id == e.articulo;
        bien &= e.art.estado_articulo(id) != QLatin1String("I");
        benchmark::DoNotOptimize(e.art.descvar_articulo(id));
        db::Decimal iva, consumo;
        e.art.imptos_articulo(id, iva, consumo);
        QStringList unidades;
        e.art.lista_unidades(id, unidades);
        if (!e.unidad.isEmpty())
            unidad = e.unidad;
        benchmark::DoNotOptimize(e.art.factor_unidad(id, unidad));
        benchmark::DoNotOptimize(
            e.art.existencia_insuficiente(id, e.bodega, QDate::currentDate(), db::Decimal(1), unidad, true));
        e.dialogs.clear();
    }, [&] { e.linea_cruda(); }, g_linea.propio, g_linea.ref);
    if (!bien)
        state.SkipWithError("the bar code did not give its item");
}
BENCHMARK(BM_ValidarLinea)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// The stock check alone, the call repeated for every line before a document is saved.
void BM_ExistenciaInsuficiente(benchmark::State &state)
{
    Entorno &e = entorno();
    medida::por_turnos(state, [&] {
        benchmark::DoNotOptimize(
            e.art.existencia_insuficiente(e.articulo, e.bodega, QDate::currentDate(), db::Decimal(1), QString(), true));
        e.dialogs.clear();
    }, [&] { Entorno::lea(*e.refSaldo, {e.articulo, e.bodega}); }, g_existencia.propio, g_existencia.ref);
}
BENCHMARK(BM_ExistenciaInsuficiente)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The price of a line on a list (quantity tiers off).
void BM_PrecioArticulo(benchmark::State &state)
{
    Entorno &e = entorno();
    medida::por_turnos(state, [&] {
        db::Decimal consumo;
        benchmark::DoNotOptimize(e.art.precio_articulo(e.articulo, QStringLiteral("UND"), 1, consumo, 1, 1, 1));
        e.dialogs.clear();
    }, [&] { Entorno::lea(*e.refPrecio, {1, e.articulo}); }, g_precio.propio, g_precio.ref);
}
BENCHMARK(BM_PrecioArticulo)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// One word typed in the item search and "&Buscar": the statement run, its first packet read, the rows
// sorted by description and shown.
void BM_BusquedaUnaPalabra(benchmark::State &state)
{
    Entorno &e = entorno();
    const QString palabra = qEnvironmentVariableIsSet("VELQUOR_BENCH_PALABRA") ? qEnvironmentVariable("VELQUOR_BENCH_PALABRA")
                                                                               : QStringLiteral("DETERGENTE");
    e.dm.modo_consulta = true;
    std::unique_ptr<TFBuscarti> pantalla(ui::ScreenBase::create<TFBuscarti>());
    pantalla->show();
    pantalla->EdBuscar->setText(palabra);
    // The plain select: ARTICULO's columns the screen shows, the word on the description as the search
    // compares it, items that are not inactive, no order; its first packet.
    QVariantList valores;
    QStringList condiciones;
    for (const QString &p : TFBuscarti::palabras_busqueda(palabra)) {
        if (p.isEmpty())
            continue;
        condiciones << QStringLiteral("a.ARTI_DES like ?");
        valores << p.toUpper();
    }
    const QString plana = QStringLiteral("select first 1000 a.ARTI_COD, a.ARTI_DES, a.FAIN_COD, a.GRIN_COD, a.SGIN_COD, a.MARC_COD, "
                                         "a.ARTI_SUBM, a.ARTI_INVIMA, a.ARTI_UNIDAD, a.ARTI_CLASE, a.ESAR_COD from ARTICULO a "
                                         "where coalesce(a.ESAR_COD, 'A') <> 'I' and (%1)")
                              .arg(condiciones.isEmpty() ? QStringLiteral("1 = 1") : condiciones.join(QStringLiteral(" or ")));
    medida::por_turnos(state, [&] {
        pantalla->busque();
        QApplication::processEvents();
        g_filas = pantalla->CArticulos->recordCount();
    }, [&] { g_filasRef = int(comun::lea_todo(e.referencia, plana, valores)); }, g_busqueda.propio, g_busqueda.ref);
    state.counters["filas"] = g_filas;
    e.dialogs.clear();
}
BENCHMARK(BM_BusquedaUnaPalabra)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    isolateSettings();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nMedians, measured by turns in this run (a line's steps in microseconds):\n");
    if (!g_linea.propio.empty())
        veredicto::tiempo("a line validated: bar code, state, taxes, units, factor and stock check", mediana(g_linea.propio) * 1e6,
                          2000.0, "the rows it reads, bare prepared selects", mediana(g_linea.ref) * 1e6, "us");
    if (!g_existencia.propio.empty())
        veredicto::tiempo("a line's stock check alone (existencia_insuficiente)", mediana(g_existencia.propio) * 1e6, 2000.0,
                          "its SALDOS_BODEGA row, bare prepared select", mediana(g_existencia.ref) * 1e6, "us");
    if (!g_precio.propio.empty())
        veredicto::tiempo("a line's price on list 1 (precio_articulo)", mediana(g_precio.propio) * 1e6, 2000.0,
                          "its PRECIOS_ARTICULO row, bare prepared select", mediana(g_precio.ref) * 1e6, "us");
    if (!g_busqueda.propio.empty())
        veredicto::tiempo("one word searched, &Buscar, first packet shown (" + std::to_string(g_filas) + " rows)",
                          mediana(g_busqueda.propio) * 1e3, 100.0,
                          "plain select of ARTICULO, word on the description, first packet (" + std::to_string(g_filasRef) + " rows)",
                          mediana(g_busqueda.ref) * 1e3);
    benchmark::Shutdown();
    return veredicto::estado();
}
