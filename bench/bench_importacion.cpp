// The inventory import of 100,000 item lines, each with a bar code, an extra unit and a supplier, into
// the demo company. Target: under 60 s, the progress stepping and the cancel check asked at every line.
//
// Project: the import as step 3 runs it (importacion::Importador), the file read and split, each
// line's values checked, each new item written with its bar code, unit and supplier, committed every
// 500 lines. Its raw reference, measured by turns in the same run: the same rows written bare with
// four prepared inserts per item in transactions of 500 items, no file, no checks.

#include "veredicto.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "stock/importarinv.h"
#include "support/location.h"

#include <QtGlobal>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using medida::mediana;

// Small data (VELQUOR_BENCH_PEQUENA, the build's check that every benchmark runs to its end): 2,000 lines.
const int kLineas = qEnvironmentVariableIntValue("VELQUOR_BENCH_PEQUENA") > 0 ? 2000 : 100000;

std::vector<double> g_importar, g_importar_ref;

struct Entorno {
    TestLocation loc;
    QTemporaryDir carpeta;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    db::Connection referencia{QStringLiteral("referencia")};
    int vuelta = 0;

    Entorno()
    {
        ui::setDialogs(&dialogs);
        {
            db::Connection a(QStringLiteral("setup"));
            a.params().database = loc.companyPath();
            a.params().user = QStringLiteral("SYSDBA");
            a.open();
            a.execute(QStringLiteral("update CONFIGURACION set CONF_VALOR = 'NO' where CONF_MODULO = 'INVENTARIO' and "
                                     "CONF_CATEGORIA = 'ARTICULOS' and CONF_PROPIEDAD = 'CODIFICAR CON NUMERACION CONSECUTIVA'"));
        }
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        referencia.params().database = loc.companyPath();
        referencia.params().user = QStringLiteral("ADMIN");
        referencia.params().role = Tfdm::rol_programa();
        referencia.open();
    }
    ~Entorno()
    {
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // A file of new items: code, description, short description, unit, family, group, subgroup,
    // brand, sub-brand, VAT, ..., price; bar code, extra unit and factor, supplier and cost.
    QString archivo(const QString &prefijo)
    {
        const QString ruta = carpeta.filePath(prefijo + QStringLiteral(".txt"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray datos;
        datos.reserve(kLineas * 110);
        const QByteArray p = prefijo.toLatin1();
        for (int i = 0; i < kLineas; ++i) {
            const QByteArray n = QByteArray::number(i).rightJustified(6, '0');
            datos += p + n + ",JABÓN DE PRUEBA " + n + ",JABON " + n + ",UND,10,001,001,,,19,0,B,N,2500,,,,,,,,," + p + "B" + n +
                     ",DOC,12,890900123,1800\n";
        }
        f.write(datos);
        return ruta;
    }

    bool importe()
    {
        const QString prefijo = QStringLiteral("P%1").arg(++vuelta, 2, 10, QLatin1Char('0'));
        const QString ruta = archivo(prefijo);
        importacion::Opciones op;
        op.tipo = importacion::Articulos;
        op.archivo = ruta;
        op.codificacion_articulos = QStringLiteral("NO");
        importacion::Importador imp(op, importacion::lea_mapa(importacion::Articulos));
        int pasos = 0;
        imp.avance = [&](int) { ++pasos; };
        imp.cancelar = [] { return false; };
        const auto r = imp.ejecute();
        QFile::remove(ruta);
        return r == importacion::Importador::Resultado::Terminada && imp.articulos_nuevos == kLineas && pasos == 100;
    }

    void inserte_crudo()
    {
        const QString p = QStringLiteral("R%1").arg(++vuelta, 2, 10, QLatin1Char('0'));
        auto tr = std::make_unique<db::Transaction>(referencia);
        db::Statement art(*tr, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                              "SGIN_COD, TAIV_COD, ARTI_PRECIO, ARTI_FECHA) values (?, ?, ?, 'UND', '10', '001', '001', 2, 2500, current_date)"));
        db::Statement bar(*tr, QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) "
                                              "values (?, ?, ?, 'UND', 'S')"));
        db::Statement uni(*tr, QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA) "
                                              "values (?, 'DOC', 12, 12, 'S')"));
        db::Statement pro(*tr, QStringLiteral("insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO) "
                                              "values ('890900123', ?, ?, ?, 1800)"));
        std::unique_ptr<db::Transaction> lote;
        db::Transaction *t = tr.get();
        for (int i = 0; i < kLineas; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString cod = p + n, des = QStringLiteral("JABÓN DE PRUEBA ") + n;
            art.bindAll({cod, des, QStringLiteral("JABON ") + n});
            art.execute(t);
            bar.bindAll({cod, p + QStringLiteral("B") + n, des});
            bar.execute(t);
            uni.bindAll({cod});
            uni.execute(t);
            pro.bindAll({cod, cod, des});
            pro.execute(t);
            if ((i + 1) % 500 == 0) {
                t->commit();
                lote = std::make_unique<db::Transaction>(referencia);
                t = lote.get();
            }
        }
        if (t->isActive())
            t->commit();
    }
};

std::unique_ptr<Entorno> g_entorno;

void BM_Importar100000Articulos(benchmark::State &state)
{
    g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    bool bien = true;
    medida::por_turnos(state, [&] { bien &= e.importe(); }, [&] { e.inserte_crudo(); }, g_importar, g_importar_ref);
    if (!bien || !e.dialogs.calls().isEmpty())
        state.SkipWithError("the import did not store every line, or said something");
}
BENCHMARK(BM_Importar100000Articulos)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        std::printf("\nMedians, measured by turns in this run:\n");
        if (!g_importar.empty()) {
            const double p = mediana(g_importar), r = mediana(g_importar_ref);
            veredicto::tiempo("100,000 item lines imported with bar code, unit, supplier", p * 1000, 60000,
                              "the same rows inserted bare, 4 prepared inserts, 500 a commit", r * 1000);
        }
        g_entorno.reset();
    });
}
