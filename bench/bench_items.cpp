// What a document line and the item search cost. Targets: validating a line (the item by its bar code,
// its state, taxes, units and factor, and the stock check) under 2 ms; a one-word item search under
// 100 ms.
//
// By default on a copy of the demo company. VELQUOR_BENCH_UBICACION=<location> measures a location
// made by `velquor-db generate` instead (read only: nothing is written there); VELQUOR_BENCH_PALABRA
// chooses the word searched (default "DETERGENTE").

#include "items/buscarti.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "platform/db/engine.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Entorno {
    std::unique_ptr<TestLocation> loc;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    QString articulo, barras, bodega, unidad;

    Entorno()
    {
        ui::setDialogs(&dialogs);
        QString base;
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
    }
};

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
    for (auto _ : state) {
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
    }
    if (!bien)
        state.SkipWithError("the bar code did not give its item");
}
BENCHMARK(BM_ValidarLinea)->Unit(benchmark::kMillisecond);

// The stock check alone, the call repeated for every line before a document is saved.
void BM_ExistenciaInsuficiente(benchmark::State &state)
{
    Entorno &e = entorno();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            e.art.existencia_insuficiente(e.articulo, e.bodega, QDate::currentDate(), db::Decimal(1), QString(), true));
        e.dialogs.clear();
    }
}
BENCHMARK(BM_ExistenciaInsuficiente)->Unit(benchmark::kMicrosecond);

// The price of a line on a list (quantity tiers off).
void BM_PrecioArticulo(benchmark::State &state)
{
    Entorno &e = entorno();
    for (auto _ : state) {
        db::Decimal consumo;
        benchmark::DoNotOptimize(e.art.precio_articulo(e.articulo, QStringLiteral("UND"), 1, consumo, 1, 1, 1));
        e.dialogs.clear();
    }
}
BENCHMARK(BM_PrecioArticulo)->Unit(benchmark::kMicrosecond);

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
    int filas = 0;
    for (auto _ : state) {
        pantalla->busque();
        QApplication::processEvents();
        filas = pantalla->CArticulos->recordCount();
    }
    state.counters["filas"] = filas;
    e.dialogs.clear();
}
BENCHMARK(BM_BusquedaUnaPalabra)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
