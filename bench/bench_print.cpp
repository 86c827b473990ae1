// A 20-page document printed on a user layout: the layout read from the database, the pages drawn
// and the PDF file written, as the print command does it with a PDF destination. Target: under 1 s.
//
// Measured by turns in the same run with its raw reference, the plain work underneath: the layout's
// rows read bare (its header, its data and its lines, one select each in a read-only transaction) and
// the bytes of the same PDF file written to a file. The drawing alone and the PDF file alone are timed
// too, as the parts of the figure.

#include "platform/db/engine.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "support/location.h"
#include "comun.h"
#include "medida.h"
#include "veredicto.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The page count checked after the full print hangs on this number, so changing it, or the rows a
// page of the copied layout, means changing that check and the benchmark names too.
constexpr int kFilas = 500;   // 25 a page: 20 pages

// The state shared by the three benchmarks. The order of the members matters: `loc` is built
// before `dm`, whose connection opens the company database inside it, and is destroyed after it.
struct Entorno {
    TestLocation loc;
    Tfdm dm;
    QList<TImpresorFormato::Fila> filas;

    Entorno()
    {
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        // The connection is given its database and user here and opened on the next line; the
        // statements further down run on it as the program's user, while the settings update goes
        // through `loc`.
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        // The settings are the owner's to write (the program's users only read them).
        loc.exec(loc.companyPath(), QStringLiteral("update CONFIGURACION set CONF_VALOR = 'NO' where CONF_MODULO = 'INVENTARIO' "
                                                   "and CONF_PROPIEDAD = 'PREVISUALIZAR IMPRESION DE DOCUMENTOS'"));
        // Comes after the update above, so that the configuration loaded here already has the
        // preview set to NO.
        dm.cargue_configuracion();
        // The demo's entry layout copied to the prefix of the documents printed here.
        dm.Velquor.execute(QStringLiteral("insert into FORMATOS select TIDO_COD, 'BN', FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, "
                                          "FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL from FORMATOS "
                                          "where TIDO_COD = 11 and PREF_PRE = '0000'"));
        // The insert names no columns, so the values go in by position: the select has to follow
        // the table's own column order, with 'BN' standing where PREF_PRE goes. A column added to
        // the table or moved has to be matched here and in the two copies beside this one.
        dm.Velquor.execute(QStringLiteral("insert into FORMATO_DATOS select TIDO_COD, 'BN', DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, "
                                          "DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, "
                                          "DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_CORTARPALABRAS, DAFO_JUSTIFICA, "
                                          "DAFO_PAGINA from FORMATO_DATOS where TIDO_COD = 11 and PREF_PRE = '0000'"));
        dm.Velquor.execute(QStringLiteral("insert into FORMATO_LINEAS select TIDO_COD, 'BN', FOLI_ITEM, FOLI_TIPO, FOLI_POSX, "
                                          "FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, "
                                          "FOLI_IMAGEN, FOLI_REPITE, FOLI_PAGINA from FORMATO_LINEAS "
                                          "where TIDO_COD = 11 and PREF_PRE = '0000'"));
        // The header fields are the same in all the rows and only the item's code, name and
        // quantity change. Row 7 gives ART00007 with quantity 8; the quantity runs from 1 to 40
        // and starts again, so row 39 has 40 and row 40 has 1.
        for (int i = 1; i <= kFilas; ++i)
            filas << TImpresorFormato::Fila{
                {QStringLiteral("PREF"), QStringLiteral("BN")},
                {QStringLiteral("NUMERO"), QStringLiteral("000777")},
                {QStringLiteral("FECHA"), QDate(2026, 12, 12)},
                {QStringLiteral("BODEGA"), QStringLiteral("ALMACEN PRINCIPAL")},
                {QStringLiteral("CONCEPTO"), QStringLiteral("Compra de mercancía para la temporada")},
                {QStringLiteral("ARTI_COD"), QStringLiteral("ART%1").arg(i, 5, 10, QChar(u'0'))},
                {QStringLiteral("ARTI_NOM"), QStringLiteral("CAJA DE CARTON CORRUGADO REF %1").arg(i)},
                {QStringLiteral("UNIDAD"), QStringLiteral("UND")},
                {QStringLiteral("CANT"), QVariant::fromValue(db::Decimal(i % 40 + 1))},
                {QStringLiteral("COSTO"), QVariant::fromValue(*db::Decimal::parse(QStringLiteral("1234.5678")))},
                {QStringLiteral("TOTAL"), QVariant::fromValue(*db::Decimal::parse(QStringLiteral("987654.32")))},
                {QStringLiteral("OBSERVACIONES"), QStringLiteral("Mercancía recibida en buen estado, según remisión del proveedor.")}};
    }

    // Builds a new printer on each call, owned by the caller, over the same rows. Document type 11
    // is the TIDO_COD of the layout copied above; the prefix BN comes from the rows or from the
    // caller's `cargue_formato`.
    std::unique_ptr<TImpresorFormato> impresor()
    {
        auto imp = std::make_unique<TImpresorFormato>(11);
        imp->titulo = QStringLiteral("Entrada de mercancía No. BN000777");
        imp->titulo_archivo = QStringLiteral("Entrada ");
        imp->salida_pdf = true;
        imp->filas_sin_totales = true;
        using B = TImpresorFormato::Bloque;
        using C = TImpresorFormato::Clase;
        // Each column ties a name of the layout to a field of the rows, the last argument, which
        // must match a key in `filas`. The first three belong to the page block and the other six
        // to the row block; TOTAL feeds one of each, so the document total and the line total both
        // print 987654.32.
        imp->agregue_columna(QStringLiteral("BODEGA"), B::Pagina, C::Texto, QStringLiteral("BODEGA"));
        imp->agregue_columna(QStringLiteral("CONCEPTO"), B::Pagina, C::Texto, QStringLiteral("CONCEPTO"));
        imp->agregue_columna(QStringLiteral("TOTAL DOCUMENTO"), B::Pagina, C::Numero, QStringLiteral("TOTAL"));
        imp->agregue_columna(QStringLiteral("CODIGO ARTICULO"), B::Fila, C::Texto, QStringLiteral("ARTI_COD"));
        imp->agregue_columna(QStringLiteral("NOMBRE ARTICULO"), B::Fila, C::Texto, QStringLiteral("ARTI_NOM"));
        imp->agregue_columna(QStringLiteral("UNIDAD"), B::Fila, C::Texto, QStringLiteral("UNIDAD"));
        imp->agregue_columna(QStringLiteral("CANTIDAD"), B::Fila, C::Numero, QStringLiteral("CANT"));
        imp->agregue_columna(QStringLiteral("COSTO UNITARIO"), B::Fila, C::Numero, QStringLiteral("COSTO"));
        imp->agregue_columna(QStringLiteral("TOTAL LINEA"), B::Fila, C::Numero, QStringLiteral("TOTAL"));
        imp->ponga_filas(filas);
        return imp;
    }
};

Entorno &entorno()
{
    // Built on the first call, from inside a benchmark, when main has already chosen the engine
    // and created the application. A plain global would be built before main and open the database
    // too early.
    static Entorno e;
    return e;
}

using medida::mediana;

// Samples in seconds, one vector for each thing timed; main turns their medians into milliseconds.
// They stay empty when a filter on the command line leaves their benchmark out.
std::vector<double> g_imprima, g_imprima_ref, g_dibuje, g_pdf;

// The layout's rows read bare and the bytes of the PDF file written.
void imprima_crudo(Entorno &e, const QByteArray &pdf, const QString &archivo)
{
    // A table name cannot be a bound parameter, so it is put into the text, while the type and the
    // prefix are bound.
    for (const char *tabla : {"FORMATOS", "FORMATO_DATOS", "FORMATO_LINEAS"})
        comun::lea_todo(e.dm.Velquor, QStringLiteral("select * from %1 where TIDO_COD = ? and PREF_PRE = ?").arg(QString::fromLatin1(tabla)),
                        {11, QStringLiteral("BN")});
    QFile f(archivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(pdf);
}

// The whole print command: layout, drawing, PDF file.
void BM_Imprima20PaginasPdf(benchmark::State &state)
{
    Entorno &e = entorno();
    auto imp = e.impresor();
    // A first print outside the timing: it proves that the layout prints and leaves the PDF file
    // whose bytes the reference writes.
    if (!imp->imprima()) {
        state.SkipWithError("nothing printed");
        return;
    }
    QByteArray pdf;
    {
        QFile f(imp->archivo_salida());
        if (f.open(QIODevice::ReadOnly))
            pdf = f.readAll();
    }
    // A file of its own, so that the reference does not write over the printed document.
    const QString archivo = e.loc.installFolder() + QStringLiteral("/bench-crudo.pdf");
    bool bien = true;
    // `&=` still calls `imprima` after a failure, so each turn does its work, and one failed print
    // keeps `bien` false to the end.
    medida::por_turnos(state, [&] { bien &= imp->imprima(); }, [&] { imprima_crudo(e, pdf, archivo); }, g_imprima, g_imprima_ref);
    if (!bien)
        state.SkipWithError("nothing printed");
    // 500 rows at 25 a page give 20; with another count the time would not be that of the document
    // the target speaks of.
    if (imp->documento().pageCount != 20)
        state.SkipWithError("not 20 pages");
    state.counters["paginas"] = imp->documento().pageCount;
    state.counters["kB"] = double(QFile(imp->archivo_salida()).size()) / 1024.0;
}
// The time reported is the one handed over by hand, not the whole loop's, and the count is fixed
// at 15 instead of being chosen by the library.
BENCHMARK(BM_Imprima20PaginasPdf)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The passes alone, on the recording canvas.
void BM_Dibuje20Paginas(benchmark::State &state)
{
    Entorno &e = entorno();
    auto imp = e.impresor();
    // The layout is loaded before the loop, so the samples hold the drawing without the database
    // reads.
    imp->cargue_formato(QStringLiteral("BN"));
    for (auto _ : state) {
        // The canvas is new in each iteration, so the elements recorded by one do not pile up in
        // the next; its construction and destruction fall inside the time.
        g_dibuje.push_back(medida::cronometre([&] {
            print::RecordingCanvas canvas;
            imp->dibuje(canvas);
            // Uses the result, so that the compiler cannot drop the drawing as work without
            // effect.
            benchmark::DoNotOptimize(canvas.document().elements.size());
        }));
        state.SetIterationTime(g_dibuje.back());
    }
}
BENCHMARK(BM_Dibuje20Paginas)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The PDF file alone, from the drawn pages.
void BM_Pdf20Paginas(benchmark::State &state)
{
    Entorno &e = entorno();
    auto imp = e.impresor();
    imp->cargue_formato(QStringLiteral("BN"));
    print::RecordingCanvas canvas;
    // Drawn once and outside the timing; the iterations all write these same pages to the same
    // path.
    imp->dibuje(canvas);
    const QString archivo = e.loc.installFolder() + QStringLiteral("/bench.pdf");
    for (auto _ : state) {
        g_pdf.push_back(medida::cronometre([&] { print::writePdf(canvas.document(), archivo); }));
        state.SetIterationTime(g_pdf.back());
    }
}
BENCHMARK(BM_Pdf20Paginas)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    db::useEmbeddedEngine();
    // Qt reads the platform when the application object is built, so this has to come before it;
    // offscreen lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Has to come before the benchmarks run, since the first of them builds the shared
    // environment.
    isolateSettings();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nMedians, measured by turns in this run:\n");
    if (!g_imprima.empty()) {
        // Seconds to milliseconds, the unit of the 1000.0 target: a median of 0.42 is passed as
        // 420.
        veredicto::tiempo("a 20-page document printed to a PDF file on a user layout", mediana(g_imprima) * 1e3, 1000.0,
                          "the layout's rows read bare and the same PDF bytes written", mediana(g_imprima_ref) * 1e3);
        std::printf("    (its parts timed alone: the pages drawn %.2f ms, the PDF file written %.2f ms)\n", mediana(g_dibuje) * 1e3,
                    mediana(g_pdf) * 1e3);
    }
    benchmark::Shutdown();
    return veredicto::estado();
}
