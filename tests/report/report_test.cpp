// The banded report engine and its users: the minimum and maximum report of the main window's panel
// and the print of a data grid, checked on the recording canvas and in a PDF file read back with
// pdftotext.

#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "shell/minymax.h"
#include "shell/reportes.h"
#include "support/programatest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// The texts pdftotext reads from a PDF file.
QString pdfText(const print::Document &documento)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("reporte.pdf"));
    QString error;
    EXPECT_TRUE(print::writePdf(documento, pdf, &error)) << error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// --- the engine alone ---------------------------------------------------------------------------

const char *kGrupos = R"(
report prueba
title Prueba de bandas
page 8.5 11
margins 0.5 0.5 0.5 0.5
group BOD
column COD | Código
column CANT | Cantidad
band pageheader 0.3
text 0 0 7.5 center Arial 10 normal | Hoja [Page]
band title 0.4
text 0 0 7.5 center Arial 14 bold | [Tit]
band groupheader 0.25
text 0 0 7.5 left Arial 9 bold | Bodega [BOD]
band detail 0.2
text 0 0 2 left Arial 9 normal | [COD]
text 2 0 2 right Arial 9 normal | [CANT|2]
band groupfooter 0.25
text 0 0 2 left Arial 9 bold | Filas: [Count]
text 2 0 2 right Arial 9 bold | [Sum:CANT|2]
band summary 0.3
text 0 0 2 left Arial 9 bold | Total: [Count]
text 2 0 2 right Arial 9 bold | [Sum:CANT|2]
)";

report::Report reporteDePrueba(int filas)
{
    QString error;
    auto def = report::Definition::parse(QString::fromUtf8(kGrupos), &error);
    EXPECT_TRUE(def.has_value()) << error.toStdString();
    report::Report r(*def);
    r.setParameter(QStringLiteral("tit"), QStringLiteral("Existencias"));
    QList<QVariantList> rows;
    for (int i = 0; i < filas; ++i)
        rows.append({i < filas / 2 ? QStringLiteral("01") : QStringLiteral("02"), QStringLiteral("A%1").arg(i),
                     QVariant::fromValue(db::Decimal(1000 + i))});
    r.setRows({QStringLiteral("BOD"), QStringLiteral("COD"), QStringLiteral("CANT")}, rows);
    return r;
}

TEST(ReportEngine, GroupsSumsAndBandsInOrder)
{
    report::Report r = reporteDePrueba(4);
    print::RecordingCanvas canvas;
    r.render(canvas);
    const print::Document d = canvas.document();
    EXPECT_EQ(d.pageCount, 1);
    EXPECT_EQ(d.title, QStringLiteral("Prueba de bandas"));
    EXPECT_EQ(d.lines(1), (QStringList{"Hoja 1", "Existencias", "Bodega 01", "A0 1,000.00", "A1 1,001.00",
                                       "Filas: 2 2,001.00", "Bodega 02", "A2 1,002.00", "A3 1,003.00",
                                       "Filas: 2 2,005.00", "Total: 4 4,006.00"}));
    // The amounts stand right-aligned on the box's right edge (2.5 + 2 inches).
    EXPECT_NEAR(d.findText(QStringLiteral("1,000.00"))->right(), 4.5, 1e-6);
}

TEST(ReportEngine, NewPagesRepeatThePageHeaderAndKeepRowsOnThePage)
{
    report::Report r = reporteDePrueba(120);
    print::RecordingCanvas canvas;
    r.render(canvas);
    const print::Document d = canvas.document();
    ASSERT_GT(d.pageCount, 1);
    for (int page = 1; page <= d.pageCount; ++page) {
        EXPECT_EQ(d.lines(page).value(0), QStringLiteral("Hoja %1").arg(page));
        for (const print::Element &e : d.onPage(page))
            EXPECT_LE(e.y + 0.2, 11.0 - 0.5 + 1e-9) << e.text.toStdString();
    }
    EXPECT_EQ(d.texts().count(QStringLiteral("Existencias")), 1);   // the title only once
    EXPECT_TRUE(d.texts(d.pageCount).contains(QStringLiteral("Total: 120")));
    int detalle = 0;
    for (const QString &t : d.texts())
        detalle += t.startsWith(u'A') ? 1 : 0;
    EXPECT_EQ(detalle, 120);
}

TEST(ReportEngine, BadDefinitionsSayWhichLine)
{
    const struct {
        const char *texto;
        const char *error;
    } casos[] = {
        {"band detalle 0.2", "línea 1: band CLASE ALTO"},
        {"text 0 0 1 left Arial 9 normal | [A]", "línea 1: text fuera de una banda"},
        {"band detail 0.2\ntext 0 0 1 middle Arial 9 normal | [A]", "línea 2: alineación left, right o center"},
        {"report x\n\nmargen 1", "línea 3: no se reconoce \"margen\""},
    };
    for (const auto &c : casos) {
        QString error;
        EXPECT_FALSE(report::Definition::parse(QString::fromUtf8(c.texto), &error).has_value()) << c.texto;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

TEST(ReportEngine, DefinitionsAreFoundWithoutRegardToCase)
{
    QTemporaryDir instalacion, compartida;
    qputenv("VELQUOR_REPORTS_DIR", compartida.path().toUtf8());
    writeFile(compartida.filePath(QStringLiteral("Inventario/Reportes/minymax.rep")), QStringLiteral("report compartido\n"));
    // Nothing in the installation folder: the shipped definition.
    EXPECT_EQ(report::locateDefinition(instalacion.path(), QStringLiteral("Inventario/Reportes"), QStringLiteral("minymax")),
              compartida.filePath(QStringLiteral("Inventario/Reportes/minymax.rep")));
    // The installation folder's, whatever the case of its folders and file.
    writeFile(instalacion.filePath(QStringLiteral("INVENTARIO/reportes/MinYMax.REP")), QStringLiteral("report propio\n"));
    const QString propio =
        report::locateDefinition(instalacion.path(), QStringLiteral("Inventario/Reportes"), QStringLiteral("minymax"));
    EXPECT_EQ(propio, instalacion.filePath(QStringLiteral("INVENTARIO/reportes/MinYMax.REP")));
    EXPECT_EQ(report::Definition::load(propio)->name, QStringLiteral("propio"));
    EXPECT_EQ(report::locateDefinition(instalacion.path(), QStringLiteral("Inventario/Reportes"), QStringLiteral("otro")),
              QString());
    qunsetenv("VELQUOR_REPORTS_DIR");
    // The definition shipped with the program reads.
    QString error;
    const QString shipped = report::locateDefinition(QString(), QStringLiteral("Inventario/Reportes"), QStringLiteral("MINYMAX"));
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_TRUE(report::Definition::load(shipped, &error).has_value()) << error.toStdString();
}

TEST(ReportEngine, WrappedTextsGrowTheirRow)
{
    auto def = report::Definition::parse(QStringLiteral("band detail 0.2\ntext 0 0 1 left Arial 9 normal wrap | [N]\n"
                                                        "text 1 0 1 left Arial 9 normal | [C]"));
    report::Report r(*def);
    r.setRows({QStringLiteral("N"), QStringLiteral("C")},
              {{QStringLiteral("uno dos tres cuatro cinco seis siete ocho"), QStringLiteral("x")}, {QStringLiteral("corto"), QStringLiteral("y")}});
    print::RecordingCanvas canvas;
    r.render(canvas);
    const auto x = canvas.document().findText(QStringLiteral("x"));
    const auto y = canvas.document().findText(QStringLiteral("y"));
    const int lineas = int(report::Report::wrapText({QStringLiteral("Arial"), 9}, QStringLiteral("uno dos tres cuatro cinco seis siete ocho"), 1).size());
    ASSERT_GT(lineas, 1);
    EXPECT_NEAR(y->y - x->y, lineas * print::lineHeight({QStringLiteral("Arial"), 9}), 1e-6);
}

// --- the program's reports ----------------------------------------------------------------------

class ReportesTest : public ProgramaTest {
protected:
    void TearDown() override
    {
        PanelMinYMax::setMostrarReporte({});
        ui::DataGrid::setPrintHandler({});
        ProgramaTest::TearDown();
    }
    // A preview that keeps what it is shown instead of opening the window.
    VistaPreviaReporte guarde()
    {
        return [this](print::ReportJob &job, const print::Document &d, QWidget *) {
            trabajos << job;
            documentos << d;
        };
    }
    // Logs in; the program body installed the reports with the preview window, the test puts its own
    // preview in its place.
    Tfprincipal *entre()
    {
        Tfprincipal *w = login();
        instale_reportes(guarde());
        return w;
    }
    // Two items of a family of their own (sorting before the demo catalogue), stocked in every
    // warehouse through the ledger: the real stock procedure reports them with the demo rows.
    // Answers how many rows the report holds in all.
    int procedimientoMinYMax()
    {
        const QString e = loc.companyPath();
        loc.exec(e, "update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('05', 'ASEO') matching (FAIN_COD)", {});
        loc.exec(e, "update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('05', '001', ?) "
                    "matching (FAIN_COD, GRIN_COD)", {QStringLiteral("ASEO")});
        loc.exec(e, "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ARTI_MAX, ARTI_EXIST) "
                    "values (?, ?, 'UND', '05', '001', ?, ?, 'B')",
                 {QStringLiteral("JAB01"), QStringLiteral("JABON EN BARRA"), 10, 1500});
        loc.exec(e, "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ARTI_MAX, ARTI_EXIST) "
                    "values (?, ?, 'UND', '05', '001', ?, ?, 'B')",
                 {QStringLiteral("KDET02"), QStringLiteral("DETERGENTE"), 5, 2000});
        int linea = 0;
        for (const db::Row &b : [&] {
                 db::Connection c(QStringLiteral("bodegas"));
                 c.params().database = e;
                 c.params().user = QStringLiteral("SYSDBA");
                 c.open();
                 return c.select(QStringLiteral("select BODE_COD from BODEGA order by BODE_COD"));
             }()) {
            for (const auto &[arti, cant] : {std::pair{"JAB01", 3}, std::pair{"KDET02", 2500}})
                loc.exec(e, "execute procedure GRABE_MOVIMIENTO 11, 990002, ?, ?, ?, null, null, null, ?, ?, 1000, 1000, 'C'",
                         {++linea, QString::fromLatin1(arti), b.text(0), QDate(2026, 12, 1), cant});
        }
        return loc.value(e, "select count(*) from (select ARTI_COD, BODE_COD from SALDOS_BODEGA union "
                            "select ARTI_COD, STAND_BODEGA from STANDS where STAND_MIN > 0 or STAND_MAX > 0) p "
                            "join ARTICULO a on a.ARTI_COD = p.ARTI_COD "
                            "where coalesce(a.ARTI_EXIST, 'B') <> 'N' and coalesce(a.ESAR_COD, 'A') <> 'I'",
                        {})
            .toInt();
    }

    QList<print::ReportJob> trabajos;
    QList<print::Document> documentos;
};

TEST_F(ReportesTest, MinAndMaxShowsItsTextsAndRowsInThePreview)
{
    const int filas = procedimientoMinYMax();
    const int bodegas = loc.value(loc.companyPath(), "select count(*) from BODEGA").toInt();
    Tfprincipal *w = entre();
    w->boton(QStringLiteral("BtMinyMax"))->click();
    w->panelMinYMax()->BtCalcular->click();
    EXPECT_EQ(errorTexts(), QStringList());
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(trabajos[0].destination, print::Destination::Preview);
    const print::Document &d = documentos[0];
    const QStringList textos = d.texts();
    for (const QString &t : {QStringLiteral("DISTRIBUIDORA LA MONTAÑA S.A.S."),
                             QStringLiteral("Mínimos y máximos, Fam: 0...zz Grp: 0...zz a:2026/12/12"),
                             QStringLiteral("Impreso por:ADMIN"), QStringLiteral("Velquor versión 2013")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
    EXPECT_EQ(textos.count(QStringLiteral("JAB01")), bodegas);
    EXPECT_EQ(textos.count(QStringLiteral("DETERGENTE")), bodegas);
    EXPECT_TRUE(textos.contains(QStringLiteral("2,500.00")));
    EXPECT_TRUE(d.lines(1).contains(QStringLiteral("JAB01 JABON EN BARRA UND ASEO 3.00 10.00 1,500.00 7.00 0.00")))
        << d.lines(1).join(u'\n').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Total artículos: %1").arg(filas)));

    // The same in a PDF file.
    const QString pdf = pdfText(d);
    for (const char *t : {"DISTRIBUIDORA LA MONTAÑA S.A.S.", "Mínimos y máximos, Fam: 0...zz Grp: 0...zz a:2026/12/12",
                          "Impreso por:ADMIN", "Velquor versión 2013", "JABON EN BARRA", "DETERGENTE"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

    // Its rows export like a grid's.
    auto r = reporte_minymax(*w->panelMinYMax());
    ASSERT_TRUE(r.has_value());
    const ui::ExportTable tabla = r->exportTable();
    EXPECT_EQ(tabla.titles.value(2), QStringLiteral("Código"));
    ASSERT_EQ(tabla.rows.size(), filas);
    EXPECT_EQ(tabla.rows[0].value(2).toString(), QStringLiteral("JAB01"));
    EXPECT_TRUE(ui::isExportNumber(tabla.rows[0].value(8)));
}

TEST_F(ReportesTest, MinAndMaxPrefersTheInstallationFoldersDefinition)
{
    procedimientoMinYMax();
    writeFile(loc.installFolder() + QStringLiteral("/inventario/REPORTES/MINYMAX.rep"),
              QStringLiteral("report propio\nband title 0.3\ntext 0 0 7 left Arial 10 bold | Propio [NomCia]\n"
                             "band detail 0.2\ntext 0 0 2 left Arial 9 normal | [CODIGO]\n"));
    Tfprincipal *w = entre();
    w->boton(QStringLiteral("BtMinyMax"))->click();
    w->panelMinYMax()->BtCalcular->click();
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(documentos[0].texts().value(0), QStringLiteral("Propio DISTRIBUIDORA LA MONTAÑA S.A.S."));

    // A definition that cannot be read: the reason, and no preview.
    writeFile(loc.installFolder() + QStringLiteral("/inventario/REPORTES/MINYMAX.rep"), QStringLiteral("bandas\n"));
    w->boton(QStringLiteral("BtMinyMax"))->click();
    w->panelMinYMax()->BtCalcular->click();
    EXPECT_EQ(documentos.size(), 1);
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts()[0].startsWith(QStringLiteral("El reporte no se puede leer: "))) << errorTexts()[0].toStdString();
}

TEST_F(ReportesTest, GridPrintHasItsTitlePageHeaderAndDate)
{
    entre();
    db::ClientDataSet bodegas(fdm->Velquor, QStringLiteral("CBodegas"));
    bodegas.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
    bodegas.open();
    ui::DataGrid grid;
    grid.setModel(&bodegas);
    grid.setPrintTitle(QStringLiteral("Bodegas"));
    grid.resize(600, 300);
    ASSERT_TRUE(ui::DataGrid::hasPrintHandler());
    ASSERT_TRUE(grid.printGrid());
    ASSERT_EQ(documentos.size(), 1);
    const print::Document &d = documentos[0];
    EXPECT_EQ(trabajos[0].title, QStringLiteral("Bodegas"));
    const QStringList lineas = d.lines(1);
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QStringLiteral("Page. 1"));
    EXPECT_EQ(lineas[1], QStringLiteral("Bodegas"));
    EXPECT_EQ(lineas.last(), QStringLiteral("Impreso: 2026/12/12"));
    const print::Element titulo = *d.findText(QStringLiteral("Bodegas"));
    EXPECT_EQ(titulo.font, (print::Font{QStringLiteral("Arial"), 14, true}));
    EXPECT_NEAR((titulo.left() + titulo.right()) / 2, 8.5 / 2, 0.01);
    const print::Element page = *d.findText(QStringLiteral("Page. 1"));
    EXPECT_NEAR((page.left() + page.right()) / 2, 8.5 / 2, 0.01);
    EXPECT_EQ(d.findText(QStringLiteral("Impreso: 2026/12/12"))->font, (print::Font{QStringLiteral("Arial"), 10, true}));
    // The double line under the page header.
    int bajoEncabezado = 0;
    for (const print::Element &e : d.onPage(1))
        if (e.kind == print::Element::Line && e.y > page.y && e.y < titulo.y)
            ++bajoEncabezado;
    EXPECT_EQ(bajoEncabezado, 2);
    // Every row, within the page's width.
    const int filas = loc.value(loc.companyPath(), "select count(*) from BODEGA").toInt();
    const QString primera = loc.value(loc.companyPath(), "select first 1 BODE_NOM from BODEGA order by BODE_COD").toString();
    EXPECT_TRUE(d.texts().contains(primera));
    EXPECT_EQ(lineas.size(), 2 + 1 + filas + 1) << lineas.join(u'\n').toStdString();
    for (const print::Element &e : d.elements)
        EXPECT_LE(e.kind == print::Element::Text ? e.right() : std::max(e.x, e.x2), 8.5 - 0.4 + 1e-6);

    const QString pdf = pdfText(d);
    for (const char *t : {"Page. 1", "Bodegas", "Impreso: 2026/12/12"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
}

TEST_F(ReportesTest, LongGridsNumberEveryPage)
{
    login();
    QStandardItemModel modelo(150, 2);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    for (int r = 0; r < 150; ++r) {
        modelo.setItem(r, 0, new QStandardItem(QStringLiteral("%1").arg(r, 3, 10, QChar(u'0'))));
        modelo.setItem(r, 1, new QStandardItem(QStringLiteral("Fila número %1").arg(r)));
    }
    ui::DataGrid grid;
    grid.setModel(&modelo);
    imprima_rejilla(grid, QStringLiteral("Listado"), guarde());
    ASSERT_EQ(documentos.size(), 1);
    const print::Document &d = documentos[0];
    ASSERT_GT(d.pageCount, 2);
    for (int p = 1; p <= d.pageCount; ++p) {
        EXPECT_EQ(d.lines(p).value(0), QStringLiteral("Page. %1").arg(p));
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("Código"))) << p << d.lines(p).join(u'\n').toStdString();   // the titles on every page
    }
    EXPECT_EQ(d.texts().count(QStringLiteral("Listado")), 1);
    EXPECT_EQ(d.lines(d.pageCount).last(), QStringLiteral("Impreso: 2026/12/12"));
}

}  // namespace
