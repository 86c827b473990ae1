// 1,000 item labels to a PDF file, as the label print does it: the items of a code range read, written
// to the print's list and their labels read back (IMPR_ARTICULO), each label's unit bar code looked up,
// the labels drawn on the demo's label layout (three across, ten down, a Code 128 symbol each) and the
// PDF file written. Target: under 2 s. The raw reference: the same labels' three texts painted with a
// bare QPainter on a QPdfWriter, page by page. Both measured by turns.

#include "medida.h"
#include "veredicto.h"
#include "items/imprarticulo.h"
#include "platform/db/engine.h"
#include "platform/print/output.h"
#include "shell/dm.h"
#include "support/location.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRotulos = 1000;

struct Entorno {
    TestLocation loc;
    Tfdm dm;
    QString pdf, referencia;

    Entorno()
    {
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        loc.exec(loc.companyPath(), QStringLiteral("update CONFIGURACION set CONF_VALOR = 'NO' where CONF_MODULO = 'INVENTARIO' "
                                                   "and CONF_PROPIEDAD = 'PREVISUALIZAR IMPRESION DE DOCUMENTOS'"));
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
        // 1,000 items as an import leaves them: a price in the default list and a bar code each.
        db::Transaction tr(dm.Velquor);
        db::Statement articulo(tr, QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, "
                                                  "FAIN_COD, GRIN_COD, ARTI_EXIST, TAIV_COD) values (?, ?, ?, 'UND', '10', "
                                                  "'001', 'N', 0)"));
        db::Statement precio(tr, QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO) values (1, ?, ?)"));
        db::Statement barras(tr, QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_UNIDAD) values (?, ?, 'UND')"));
        for (int i = 1; i <= kRotulos; ++i) {
            const QString codigo = QStringLiteral("ROT%1").arg(i, 4, 10, QLatin1Char('0'));
            articulo.bindAll({codigo, QStringLiteral("GALLETA INTEGRAL CON AVENA Y MIEL REF %1").arg(i),
                              QStringLiteral("GALLETA AVENA %1").arg(i)});
            articulo.execute();
            precio.bindAll({codigo, QVariant::fromValue(db::Decimal(1000 + i * 10))});
            precio.execute();
            barras.bindAll({codigo, QStringLiteral("77%1").arg(100000 + i, 11, 10, QLatin1Char('0'))});
            barras.execute();
        }
        tr.commit();
        pdf = loc.installFolder() + QStringLiteral("/rotulos.pdf");
        referencia = loc.installFolder() + QStringLiteral("/referencia.pdf");
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// The print command of the label screen over the range, to a PDF file.
int imprima_rotulos(Entorno &e)
{
    Tfimprarticulo::Rango r;
    r.desde = QStringLiteral("ROT0001");
    r.hasta = QStringLiteral("ROT9999");
    const QStringList codigos = Tfimprarticulo::articulos_rango(r);
    ImpresorRotulos imp;
    imp.prefijo_formato = QStringLiteral("ROT");
    imp.opciones.defaultDestination = print::Destination::File;
    imp.opciones.fileKind = print::FileKind::Renderer;
    imp.opciones.renderer = print::fileRenderers().constFirst().name;
    imp.opciones.outputFileName = e.pdf;
    QList<TImpresorFormato::Fila> filas = Tfimprarticulo::filas_rotulos(codigos, QStringLiteral("ROT"), 1, true, 0);
    imp.titulo = QStringLiteral("Rótulo articulo ") + filas.value(0).value(QStringLiteral("ARTICULO")).toString();
    const int n = int(filas.size());
    imp.ponga_filas(std::move(filas));
    return imp.imprima() ? n : 0;
}

// The same labels' texts with a bare painter: description, code and price at the label's places.
void pinte_referencia(Entorno &e)
{
    QPdfWriter pdf(e.referencia);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(1200);
    QPainter p(&pdf);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(8 * 1200 / 72);
    p.setFont(f);
    const double ex = 0.0057 * 1200, ey = 0.0055 * 1200;
    for (int i = 0; i < kRotulos; ++i) {
        const int enHoja = i % 30;
        if (i > 0 && enHoja == 0)
            pdf.newPage();
        const double x = (enHoja % 3) * 500 * ex, y = (enHoja / 3) * 200 * ey;
        p.drawText(QPointF(x + 40 * ex, y + 40 * ey), QStringLiteral("GALLETA INTEGRAL CON AVENA Y MIEL REF %1").arg(i + 1));
        p.drawText(QPointF(x + 40 * ex, y + 70 * ey), QStringLiteral("ROT%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        p.drawText(QPointF(x + 380 * ex, y + 70 * ey), QStringLiteral("$ %1").arg(1000 + (i + 1) * 10));
    }
    p.end();
}

void BM_MilRotulosPdf(benchmark::State &state)
{
    Entorno &e = entorno();
    std::vector<double> propios, referencias;
    int impresos = 0;
    medida::por_turnos(
        state, [&] { impresos = imprima_rotulos(e); }, [&] { pinte_referencia(e); }, propios, referencias);
    if (impresos != kRotulos) {
        state.SkipWithError("not 1,000 labels");
        return;
    }
    const double p = medida::mediana(propios), r = medida::mediana(referencias);
    state.counters["ratio"] = r > 0 ? p / r : 0;
    state.counters["kB"] = double(QFile(e.pdf).size()) / 1024.0;
    veredicto::tiempo("1,000 labels to PDF", p * 1e3, 2000, "bare painter", r * 1e3);
}
BENCHMARK(BM_MilRotulosPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return veredicto::estado();
}
