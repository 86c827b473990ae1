// The banded report engine and its users: the minimum and maximum report of the main window's panel
// and the print of a data grid, checked on the recording canvas and in a PDF file read back with
// pdftotext.

#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "shell/minymax.h"
#include "shell/previsualizacion.h"
#include "shell/reportes.h"
#include "support/textopdf.h"
#include "support/programatest.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QTimer>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QSet>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace {

// The texts pdftotext reads from a PDF file.
QString pdfText(const print::Document &documento)
{
    // The folder and the PDF in it are deleted when this function returns, so the text is read
    // before that. A failed write is recorded with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("reporte.pdf"));
    QString error;
    EXPECT_TRUE(print::writePdf(documento, pdf, &error)) << error.toStdString();
    return textoPdf(pdf);
}

void writeFile(const QString &path, const QString &text)
{
    // Creates the missing parent folders first, so tests can write straight into nested report
    // folders. An existing file is overwritten, which one test uses to replace a good definition
    // with a bad one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT leaves just this helper, and the calling test goes on with the failure recorded.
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

// Builds a report over kGrupos with the first half of the rows in warehouse 01 and the rest in 02.
// Amounts run from 1000 upwards, so with 4 rows group 01 holds 1000 and 1001 and group 02 holds
// 1002 and 1003.
report::Report reporteDePrueba(int filas)
{
    QString error;
    auto def = report::Definition::parse(QString::fromUtf8(kGrupos), &error);
    EXPECT_TRUE(def.has_value()) << error.toStdString();
    report::Report r(*def);
    // The definition writes [Tit] and the parameter is set as tit: parameter names match without
    // regard to case.
    r.setParameter(QStringLiteral("tit"), QStringLiteral("Existencias"));
    QList<QVariantList> rows;
    for (int i = 0; i < filas; ++i)
        rows.append({i < filas / 2 ? QStringLiteral("01") : QStringLiteral("02"), QStringLiteral("A%1").arg(i),
                     QVariant::fromValue(db::Decimal(1000 + i))});
    // The column names are given in the order of the values in each row, and the fields in
    // brackets are looked up by these names.
    r.setRows({QStringLiteral("BOD"), QStringLiteral("COD"), QStringLiteral("CANT")}, rows);
    return r;
}

// Two groups of two rows go through each kind of band in kGrupos. The footers restart for each
// group (1000 + 1001 = 2001, 1002 + 1003 = 2005), while the summary runs over the whole report: 4
// rows and 4006. lines() joins the texts that share a line, so a code and its amount read as one
// string.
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

// 120 rows of 0.2 inches need 24 inches, and an 11 inch page with margins of 0.5 has 10, so the
// report must break. The breaks have to bring the header back with the new page number without
// losing or repeating a row.
TEST(ReportEngine, NewPagesRepeatThePageHeaderAndKeepRowsOnThePage)
{
    report::Report r = reporteDePrueba(120);
    print::RecordingCanvas canvas;
    r.render(canvas);
    const print::Document d = canvas.document();
    ASSERT_GT(d.pageCount, 1);
    for (int page = 1; page <= d.pageCount; ++page) {
        EXPECT_EQ(d.lines(page).value(0), QStringLiteral("Hoja %1").arg(page));
        // A row is 0.2 inches high, so a text that starts at e.y needs that much room above the
        // bottom margin at 10.5 inches. The tiny allowance absorbs rounding in the added heights.
        for (const print::Element &e : d.onPage(page))
            EXPECT_LE(e.y + 0.2, 11.0 - 0.5 + 1e-9) << e.text.toStdString();
    }
    EXPECT_EQ(d.texts().count(QStringLiteral("Existencias")), 1);   // the title only once
    EXPECT_TRUE(d.texts(d.pageCount).contains(QStringLiteral("Total: 120")));
    int detalle = 0;
    // The item codes are the texts here that begin with a capital A. Headers, totals and amounts
    // begin with other characters, so this counts the detail rows alone.
    for (const QString &t : d.texts())
        detalle += t.startsWith(u'A') ? 1 : 0;
    EXPECT_EQ(detalle, 120);
}

// "Pág: [Page]/[TotalPages]" in a page footer: every page shows its number over the report's pages,
// in a report drawn whole and in one laid out as its rows come (its pages drawn once complete).
TEST(ReportEngine, PageFootersShowTheNumberOfPagesOfTheReport)
{
    // The total is not known while the first pages are laid out, so a footer that prints it can be
    // completed only at the end. Both ways of producing the pages must agree on it for short and
    // long reports.
    QString error;
    auto def = report::Definition::parse(QString::fromUtf8(kGrupos) + QStringLiteral(
        "band pagefooter 0.3\n"
        "text 0 0.05 7.5 right Arial 8 normal | P\u00e1g:[Page]/[TotalPages]\n"), &error);
    ASSERT_TRUE(def.has_value()) << error.toStdString();
    // 1 and 4 rows fit on a page and check 1/1. 120 and 400 rows run over several pages, which the
    // assertion below makes sure of.
    for (const int filas : {1, 4, 120, 400}) {
        SCOPED_TRACE(filas);
        report::Report r(*def);
        QList<QVariantList> rows;
        for (int i = 0; i < filas; ++i)
            rows.append({QStringLiteral("01"), QStringLiteral("A%1").arg(i), QVariant::fromValue(db::Decimal(i))});
        r.setRows({QStringLiteral("BOD"), QStringLiteral("COD"), QStringLiteral("CANT")}, rows);
        print::RecordingCanvas canvas;
        r.render(canvas);
        const print::Document d = canvas.document();
        ASSERT_GE(d.pageCount, 1);
        if (filas >= 120)
            ASSERT_GT(d.pageCount, 1);
        for (int page = 1; page <= d.pageCount; ++page)
            EXPECT_TRUE(d.texts(page).contains(QStringLiteral("P\u00e1g:%1/%2").arg(page).arg(d.pageCount)))
                << page << ": " << d.texts(page).join(u'|').toStdString();

        // Laid out a packet at a time: once complete, every page knows the total.
        auto parte = std::make_shared<report::Report>(*def);
        // The columns have to be known before addRow, because each row comes as a bare list of
        // values in that order.
        parte->setColumns(QStringList{QStringLiteral("BOD"), QStringLiteral("COD"), QStringLiteral("CANT")});
        report::Layout layout(parte);
        for (int i = 0; i < filas; ++i) {
            parte->addRow(rows[i]);
            // Advances after rows 50, 100 and so on. With 1 or 4 rows this is never reached, and
            // the closing call does all the work.
            if (i % 50 == 49)
                layout.advance();
        }
        // The true says that no more rows will come. It is what lets the last group, the summary
        // and the last page be finished, and with them the number of pages.
        layout.advance(true);
        ASSERT_EQ(layout.pageCount(), d.pageCount);
        const print::Document todo = layout.record();
        for (int page = 1; page <= todo.pageCount; ++page)
            EXPECT_TRUE(todo.texts(page).contains(QStringLiteral("P\u00e1g:%1/%2").arg(page).arg(todo.pageCount)));
    }
    // A text expanded outside a layout shows the page it is given when the total is not known.
    report::Report r(*def);
    // The fifth argument is the page and the sixth the total. Left out, the total falls back to
    // the page, which gives 3/3; with 7 it gives 3/7.
    EXPECT_EQ(r.expand(QStringLiteral("[Page]/[TotalPages]"), -1, 0, 0, 3), QStringLiteral("3/3"));
    EXPECT_EQ(r.expand(QStringLiteral("[Page]/[TotalPages]"), -1, 0, 0, 3, 7), QStringLiteral("3/7"));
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
        {"band detail 0.2 Detalle", "línea 1: sólo groupheader y groupfooter llevan NOMBRE CAMPO..."},
        {"band groupheader 0.2 1Fam CODFAMI", "línea 1: nombre de banda no válido \"1Fam\""},
        {"band groupheader 0.2 Fam COD-FAMI", "línea 1: campo no válido \"COD-FAMI\""},
        {"band groupheader 0.2 Fam CODFAMI\nband groupfooter 0.2 FAM CODFAMI", "línea 2: la banda \"FAM\" ya existe"},
        {"band groupfooter 0.2\ntext 0 0 1 left Arial 9 normal name= | [A]", "línea 2: nombre de texto no válido \"\""},
        {"band detail 0.2\ntext 0 0 1 left Arial 9 normal wrap wrap | [A]",
         "línea 2: no se reconoce \"wrap\" en el texto (wrap, name=NOMBRE)"},
        {"band detail 0.2\n# nombre\ntext 0 0 1 left Arial 9 normal nombre=A | [A]",
         "línea 3: no se reconoce \"nombre=A\" en el texto (wrap, name=NOMBRE)"},
    };
    for (const auto &c : casos) {
        QString error;
        EXPECT_FALSE(report::Definition::parse(QString::fromUtf8(c.texto), &error).has_value()) << c.texto;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// The search goes first to the installation folder and then to the shared one, and answers with
// the path as it is spelled on disk. The environment variable points the shared folder to a
// temporary one, so the first checks do not depend on the definitions that come with the program.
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
    // Loading the file found proves that the path leads to the installation's definition, since
    // the two files differ in their report name.
    EXPECT_EQ(report::Definition::load(propio)->name, QStringLiteral("propio"));
    // A name that neither folder has gives an empty path, which callers can test before loading.
    EXPECT_EQ(report::locateDefinition(instalacion.path(), QStringLiteral("Inventario/Reportes"), QStringLiteral("otro")),
              QString());
    // The variable has to go before the next search; otherwise that search would still look in the
    // temporary shared folder and not among the shipped definitions.
    qunsetenv("VELQUOR_REPORTS_DIR");
    // The definition shipped with the program reads.
    QString error;
    // With an empty installation folder the search has just the shipped definitions left. The
    // capitals in the name check that these are also found without regard to case.
    const QString shipped = report::locateDefinition(QString(), QStringLiteral("Inventario/Reportes"), QStringLiteral("MINYMAX"));
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_TRUE(report::Definition::load(shipped, &error).has_value()) << error.toStdString();
}

// Both rows have a band height of 0.2 inches, but the first text needs several lines in its one
// inch box. The band must grow by those lines and push the next row down, or the wrapped lines
// would be printed over it.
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
    // Asks the engine's own wrapping for the number of lines, with the same font and width as the
    // box, so the test does not depend on the measures of the installed font.
    const int lineas = int(report::Report::wrapText({QStringLiteral("Arial"), 9}, QStringLiteral("uno dos tres cuatro cinco seis siete ocho"), 1).size());
    ASSERT_GT(lineas, 1);
    // x and y are the second texts of the two rows and sit at the top of their bands, so the
    // distance between them is the height that the first row really took.
    EXPECT_NEAR(y->y - x->y, lineas * print::lineHeight({QStringLiteral("Arial"), 9}), 1e-6);
}

// The lines of every page, page after page.
QList<QStringList> paginas(const print::Document &d)
{
    QList<QStringList> out;
    for (int p = 1; p <= d.pageCount; ++p)
        out << d.lines(p);
    return out;
}

// Here the group header prints the count and the sum of the rows that follow it. It can be laid
// out only once the last row of its group is known, unlike the headers of kGrupos, which need just
// the first row.
const char *kCuentaEnEncabezado = R"(
report cuenta
page 8.5 11
margins 0.5 0.5 0.5 0.5
group BOD
band pageheader 0.3
text 0 0 7.5 center Arial 10 normal | Hoja [Page]
band groupheader 0.25
text 0 0 7.5 left Arial 9 bold | Bodega [BOD]: [Count] filas, [Sum:CANT|2]
band detail 0.2
text 0 0 2 left Arial 9 normal | [COD]
text 2 0 2 right Arial 9 normal | [CANT|2]
band summary 0.3
text 0 0 2 left Arial 9 bold | Total: [Count]
)";

// A report of `filas` rows in groups of 7 over the definition `texto`.
report::Report reporteEnGrupos(const char *texto, int filas)
{
    // Shared by the tests that compare a report drawn whole with one laid out in pieces. The same
    // text and number of rows give the same report each time.
    auto def = report::Definition::parse(QString::fromUtf8(texto));
    EXPECT_TRUE(def.has_value());
    report::Report r(*def);
    r.setParameter(QStringLiteral("tit"), QStringLiteral("Existencias"));
    QList<QVariantList> rows;
    // The group is the row number divided by 7, padded to two digits so that text order and row
    // order agree: row 15 falls in group 02. With 300 rows the last group, 42, is short and has 6
    // rows.
    for (int i = 0; i < filas; ++i)
        rows.append({QStringLiteral("%1").arg(i / 7, 2, 10, QChar(u'0')), QStringLiteral("A%1").arg(i),
                     QVariant::fromValue(db::Decimal(1000 + i))});
    r.setRows({QStringLiteral("BOD"), QStringLiteral("COD"), QStringLiteral("CANT")}, rows);
    return r;
}

// Draws the report whole, then feeds the same rows to a Layout in packets and compares the pages
// line by line. A page may be handed out as soon as it is counted as ready, so it must already be
// equal to the final one at that moment.
TEST(ReportEngine, PagesLaidOutAsTheRowsComeAreThoseOfTheWholeReport)
{
    // Group footers that count and sum, and group headers that count and sum their group (those wait
    // for the group's last row): in packets of any size the pages come out as when every row is there.
    for (const char *definicion : {kGrupos, kCuentaEnEncabezado}) {
        const report::Report entero = reporteEnGrupos(definicion, 300);
        print::RecordingCanvas todo;
        entero.render(todo);
        const QList<QStringList> esperadas = paginas(todo.document());
        ASSERT_GT(esperadas.size(), 3);
        // A packet of 1 stops inside the groups, 7 ends exactly with each group, 10 and 64 cut
        // across them, and 300 brings every row in one go.
        for (const int paquete : {1, 7, 10, 64, 300}) {
            SCOPED_TRACE(paquete);
            // The Layout shares the report and reads the rows that are added to it afterwards, so
            // the test keeps a pointer of its own to go on adding rows.
            auto r = std::make_shared<report::Report>(entero.definition());
            r->setParameter(QStringLiteral("tit"), QStringLiteral("Existencias"));
            r->setColumns(entero.columns());
            report::Layout layout(r);
            int antes = 0;
            for (int i = 0; i < entero.rowCount(); ++i) {
                r->addRow({entero.value(i, 0), entero.value(i, 1), entero.value(i, 2)});
                if ((i + 1) % paquete)
                    continue;
                layout.advance();
                // Even after row 300 the layout is not complete, because it cannot tell that no
                // other row will follow. That is said only by advance(true).
                EXPECT_FALSE(layout.complete());
                // The pages ready never change afterwards.
                EXPECT_GE(layout.pageCount(), antes);
                antes = layout.pageCount();
                // Every page ready is drawn again after each packet, not just the newest, so a
                // later row that altered an earlier page would be caught together with the row
                // that did it.
                for (int p = 1; p <= layout.pageCount(); ++p)
                    ASSERT_EQ(layout.record(p).lines(1), esperadas[p - 1]) << "page " << p << " after row " << i;
            }
            layout.advance(true);
            ASSERT_TRUE(layout.complete());
            EXPECT_EQ(paginas(layout.record()), esperadas);
        }
    }
}

// Follows the path of a reading that gives its rows in another order than the report needs.
// holdRow stores a row outside the report and answers a number for it, and releaseRow later
// appends it. The order of the releases decides the order of the rows, and the result has to match
// a report whose rows came in order from the start.
TEST(ReportEngine, RowsHeldForTheirGroupComeOutAsIfReadInOrder)
{
    // Rows read warehouse after warehouse by item (one of each group in turn), the first group's
    // laid out as they come and the others held until the reading ends, then released group by
    // group: the pages are those of the rows read in group order. With typed columns (rows packed)
    // and one row whose value does not pack, and with untyped columns (rows kept as they are).
    const report::Report entero = reporteEnGrupos(kGrupos, 140);
    print::RecordingCanvas todo;
    entero.render(todo);
    const QList<QStringList> esperadas = paginas(todo.document());
    ASSERT_GT(esperadas.size(), 2);
    const int grupos = 20;   // 140 rows in groups of 7
    for (const bool tipadas : {true, false}) {
        SCOPED_TRACE(tipadas);
        auto r = std::make_shared<report::Report>(entero.definition());
        r->setParameter(QStringLiteral("tit"), QStringLiteral("Existencias"));
        // With typed columns the engine can pack the rows. CANT is declared as a decimal with two
        // places, which the text put in one row further down does not fit.
        if (tipadas)
            r->setColumns(db::ColumnList{{QStringLiteral("BOD"), {}, {}, db::FieldType::Text, 2},
                                         {QStringLiteral("COD"), {}, {}, db::FieldType::Text, 8},
                                         {QStringLiteral("CANT"), {}, {}, db::FieldType::Decimal, 0, 2}});
        else
            r->setColumns(entero.columns());
        report::Layout layout(r);
        // The map is ordered by its key. The warehouse codes have two digits, so walking it
        // releases the groups as 01, 02 and so on up to 19, the order of the whole report.
        std::map<QString, std::vector<int>> retenidas;
        // The outer loop is the position inside a group and the inner one the group, so the rows
        // come as 0, 7, 14 and then 1, 8, 15. This is how a reading by item over all the
        // warehouses looks.
        for (int k = 0; k < 7; ++k) {
            for (int g = 0; g < grupos; ++g) {
                const int i = g * 7 + k;
                QVariantList fila{entero.value(i, 0), entero.value(i, 1), entero.value(i, 2)};
                // This is row 3 * 7 + 2 = 23, with 1023 as a text. The comparison of the pages at
                // the end shows that it prints and adds up like the number it replaces.
                if (g == 3 && k == 2)
                    fila[2] = entero.value(i, 2).toString();   // a text where a number goes: kept loose
                // Group 00 is the first one of the report, so its rows can go in at once. A row of
                // any other group would break the run of 00 if it were added now.
                if (g == 0)
                    r->addRow(fila);
                else
                    retenidas[fila[0].toString()].push_back(r->holdRow(fila));
            }
            layout.advance();
        }
        // The rows held are not part of the report yet: it has just the 7 rows of the first group.
        EXPECT_EQ(r->rowCount(), 7);
        for (const auto &[bodega, filas] : retenidas) {
            for (const int fila : filas)
                r->releaseRow(fila);
            // Each warehouse released can already complete pages, so the layout advances after
            // each one and does not wait for the last.
            layout.advance();
        }
        layout.advance(true);
        ASSERT_EQ(r->rowCount(), 140);
        // Checks the order of the rows by their codes first, so a mistake in the release shows as
        // a row number before the pages are compared.
        for (int i = 0; i < 140; ++i)
            ASSERT_EQ(r->value(i, 1).toString(), entero.value(i, 1).toString()) << i;
        EXPECT_EQ(paginas(layout.record()), esperadas);
    }
}

// Stopping must leave a report that can be used: the pages already finished, plus the one under
// way as it stands. The whole report drawn first gives the text to compare with.
TEST(ReportEngine, AStoppedLayoutEndsWhereItStood)
{
    const report::Report entero = reporteEnGrupos(kGrupos, 300);
    print::RecordingCanvas todo;
    entero.render(todo);
    const QList<QStringList> esperadas = paginas(todo.document());

    auto r = std::make_shared<report::Report>(entero.definition());
    r->setColumns(entero.columns());
    r->setParameter(QStringLiteral("tit"), QStringLiteral("Existencias"));
    report::Layout layout(r);
    for (int i = 0; i < 100; ++i)
        r->addRow({entero.value(i, 0), entero.value(i, 1), entero.value(i, 2)});
    layout.advance();
    // Taken before the stop. Rows already placed on the unfinished page do not show in this count.
    const int listas = layout.pageCount();
    ASSERT_GE(listas, 1);
    // From here on the layout counts as complete and also as stopped, so a caller can tell a
    // report that was cut short from a finished one.
    layout.stop();
    EXPECT_TRUE(layout.complete());
    EXPECT_TRUE(layout.stopped());
    // The page under way is the last one: it holds the rows laid out, and nothing after them.
    ASSERT_EQ(layout.pageCount(), listas + 1);
    const print::Document d = layout.record();
    for (int p = 1; p <= listas; ++p)
        EXPECT_EQ(d.lines(p), esperadas[p - 1]);
    const QStringList ultima = d.lines(listas + 1);
    // esperadas counts from 0, so index listas is page listas + 1, the page that was being filled.
    const QStringList completa = esperadas[listas];
    ASSERT_FALSE(ultima.isEmpty());
    // The stopped page must be the beginning of the real one. No footer may be made up for a group
    // whose rows had not all come, because that line would not be in the whole report at that
    // place.
    EXPECT_EQ(ultima, completa.mid(0, ultima.size()));
    // The summary belongs to a report read to its end. After a stop a total would count just the
    // rows read so far.
    EXPECT_FALSE(d.texts().contains(QStringLiteral("Total: 300")));
    // Rows that come later are not laid out any more.
    r->addRow({entero.value(100, 0), entero.value(100, 1), entero.value(100, 2)});
    // Even the call that announces the end of the rows adds nothing after a stop, so the number of
    // pages remains the one already shown.
    layout.advance(true);
    EXPECT_EQ(layout.pageCount(), listas + 1);
}

// Three boxes of 0.6 inches stand side by side with gaps of 0.1: one cut on the left, one aligned
// to the right and one that wraps. Values wider than a box must stay inside it without showing
// part of a word as if it were whole.
TEST(ReportEngine, TextsNeverRunOverTheirBoxes)
{
    auto def = report::Definition::parse(QStringLiteral("band detail 0.2\n"
                                                        "text 0 0 0.6 left Arial 9 normal | [A]\n"
                                                        "text 0.7 0 0.6 right Arial 9 normal | [N]\n"
                                                        "text 1.4 0 0.6 left Arial 9 normal wrap | [B]\n"));
    ASSERT_TRUE(def.has_value());
    report::Report r(*def);
    const QString largo = QStringLiteral("DESCRIPCIONMUYLARGA");
    const QString frase = QStringLiteral("uno EXTRAORDINARIAMENTE dos");
    // The second row has values that fit, so the test also sees texts that need no cut. Its number
    // is a plain integer, which has no fixed decimals, so both 5 and 5.00 are accepted below.
    r.setRows({QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("B")},
              {{largo, QVariant::fromValue(db::Decimal(123456789)), frase}, {QStringLiteral("corto"), 5, QStringLiteral("sí")}});
    print::RecordingCanvas canvas;
    r.render(canvas);
    const print::Document d = canvas.document();
    // The definition has no margins line, so the boxes are counted from the default margin of half
    // an inch.
    const double margen = 0.5;
    for (const print::Element &e : d.elements) {
        if (e.kind != print::Element::Text)
            continue;
        SCOPED_TRACE(e.text.toStdString());
        // Each text stays in its box.
        const double caja = e.x < margen + 0.65 ? margen : e.x <= margen + 1.3 + 1e-9 ? margen + 0.7 : margen + 1.4;
        // The box is worked out from where the text is anchored. Left-aligned texts sit at 0.5 or
        // 1.9; the right-aligned one has its x on its right edge, 1.8, and its box starts at 1.2.
        // left() and right() give the real extent whatever the alignment.
        EXPECT_GE(e.left(), caja - 1e-6);
        EXPECT_LE(e.right(), caja + 0.6 + 1e-6);
        // Whole words, or a word cut with "…": never part of a word with the rest on another line.
        const QStringList permitidas = {QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("corto"),
                                        QStringLiteral("sí"), QStringLiteral("5.00"), QStringLiteral("5")};
        EXPECT_TRUE(permitidas.contains(e.text) || e.text.endsWith(QChar(0x2026))) << e.text.toStdString();
    }
    // The cut texts begin as the values do.
    ASSERT_TRUE(d.findText(QStringLiteral("uno")).has_value());
    // Looks for a text that ends with the ellipsis and whose remaining letters begin the given
    // value. The size test leaves out a lone ellipsis, since an empty text would match the start
    // of any value.
    const auto cortado = [&](const QString &valor) {
        for (const QString &t : d.texts())
            if (t.size() > 1 && t.endsWith(QChar(0x2026)) && valor.startsWith(t.chopped(1)))
                return true;
        return false;
    };
    EXPECT_TRUE(cortado(largo)) << d.texts().join(u'|').toStdString();
    EXPECT_TRUE(cortado(QStringLiteral("EXTRAORDINARIAMENTE"))) << d.texts().join(u'|').toStdString();
    // The long word has a line of its own between its neighbours.
    EXPECT_EQ(report::Report::wrapText({QStringLiteral("Arial"), 9}, frase, 0.6).size(), 3);
}

// A description too long for its box ends after its last whole word that fits, with "…".
TEST(ReportEngine, ATextTooLongForItsBoxEndsAtAWord)
{
    // A box without wrap has one line, so a long description loses its end. The cut must fall
    // between words and leave room for the ellipsis.
    auto def = report::Definition::parse(QStringLiteral("band detail 0.2\n"
                                                        "text 0 0 1.2 left Arial 9 normal | [A]\n"));
    ASSERT_TRUE(def.has_value());
    report::Report r(*def);
    const QString frase = QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR PARA ROPA DELICADA");
    r.setRows({QStringLiteral("A")}, {{frase}, {QStringLiteral("JABON")}});
    print::RecordingCanvas canvas;
    r.render(canvas);
    const QStringList textos = canvas.document().texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    ASSERT_TRUE(textos.first().endsWith(QChar(0x2026))) << textos.first().toStdString();
    // The blank added at the end is the real check: the phrase must go on with a space right after
    // the part printed. A cut inside a word would have a letter there and fail.
    EXPECT_TRUE(frase.startsWith(textos.first().chopped(1) + u' ')) << textos.first().toStdString();
    // The width is measured with the ellipsis included, so the mark itself may not run over the
    // box.
    EXPECT_LE(print::textWidth({QStringLiteral("Arial"), 9}, textos.first()), 1.2 + 1e-6);
    EXPECT_EQ(textos.last(), QStringLiteral("JABON"));
}

// A figure (a field with decimals, a sum, a count, alone in its text) is never cut: wider than its
// box it is drawn whole in a smaller size, its right edge and baseline where the box puts them. A
// text with words besides its figure is a text, and ends with "…".
TEST(ReportEngine, AFigureIsNeverCutButDrawnSmaller)
{
    // Each case is one text in a summary band: the field or sum to print, the width of its box,
    // what must be read and whether the letters have to shrink.
    struct Caso {
        const char *nombre;
        const char *texto;
        double ancho;
        QString esperado;
        bool menor;   // drawn smaller than the band's 9 points
    };
    // The two rows hold 1 and 156028247123.45. The field alone shows the last row's value and the
    // sum ends in 124.45, one more. The count is just 2, so its box is made 0.02 inches wide to
    // force the smaller size.
    const Caso casos[] = {
        {"a field with decimals", "[N|2]", 0.85, QStringLiteral("156,028,247,123.45"), true},
        {"a sum", "[Sum:N|2]", 0.85, QStringLiteral("156,028,247,124.45"), true},
        {"a count", "[Count]", 0.02, QStringLiteral("2"), true},
        {"a figure that fits", "[N|2]", 2.0, QStringLiteral("156,028,247,123.45"), false},
        {"blanks around a figure", " [Sum:N|2] ", 0.85, QStringLiteral("156,028,247,124.45"), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The width is put in first and the text second, which fills the two places in order.
        // There is no detail band, so the summary stands at the top of the page and its position
        // can be worked out.
        auto def = report::Definition::parse(QStringLiteral("band summary 0.3\n"
                                                            "text 1 0 %1 right Arial 9 bold | %2\n")
                                                 .arg(c.ancho)
                                                 .arg(QString::fromLatin1(c.texto)));
        ASSERT_TRUE(def.has_value());
        report::Report r(*def);
        // The summary's field is the last row's.
        r.setRows({QStringLiteral("N")}, {{QVariant::fromValue(db::Decimal(1))},
                                          {QVariant::fromValue(*db::Decimal::parse(QStringLiteral("156028247123.45")))}});
        print::RecordingCanvas canvas;
        r.render(canvas);
        const print::Document d = canvas.document();
        ASSERT_EQ(d.elements.size(), 1) << d.texts().join(u'|').toStdString();
        const print::Element &e = d.elements.first();
        EXPECT_EQ(e.text, c.esperado);
        EXPECT_EQ(e.font.pointSize < 9, c.menor) << e.font.pointSize;
        // The text is aligned to the right, so its x is the right edge of the box: margin 0.5,
        // position 1 and the width. Shrinking must not move that edge, or columns of figures would
        // no longer line up.
        EXPECT_NEAR(e.x, 0.5 + 1 + c.ancho, 1e-9) << "the right edge of the box";
        EXPECT_LE(e.right() - e.left(), c.ancho + 0.001);
        const print::Font nueve{QStringLiteral("Arial"), 9, true};
        // Smaller letters have a smaller ascent, so the text must start a little lower than the
        // band's top to keep its baseline. Top plus ascent has to give the same height as it does
        // for 9 point bold.
        EXPECT_NEAR(e.y + print::ascent(e.font), 0.5 + print::ascent(nueve), 1e-6) << "the band's baseline";
    }

    // Words and a figure are a text: cut with "…" in its box.
    auto def = report::Definition::parse(QStringLiteral("band summary 0.3\n"
                                                        "text 1 0 0.85 right Arial 9 bold | Total [Sum:N|2]\n"));
    ASSERT_TRUE(def.has_value());
    report::Report r(*def);
    // The same amount and box width as above. The word in front of the sum is all that changes the
    // rule from shrinking to cutting.
    r.setRows({QStringLiteral("N")}, {{QVariant::fromValue(*db::Decimal::parse(QStringLiteral("156028247123.45")))}});
    print::RecordingCanvas canvas;
    r.render(canvas);
    ASSERT_EQ(canvas.document().elements.size(), 1);
    EXPECT_TRUE(canvas.document().elements.first().text.endsWith(QChar(0x2026)));
    // A text that is cut keeps the size of its definition; shrinking is kept for figures.
    EXPECT_EQ(canvas.document().elements.first().font.pointSize, 9);
}

// A group ends when any of its columns changes from one row to the next. Rows b and c share the
// code and differ in the name, rows c and d share the name and differ in the code, and both pairs
// must be split.
TEST(ReportEngine, AGroupIsARunOfRowsWithTheSameValuesInItsColumns)
{
    auto def = report::Definition::parse(QStringLiteral("group G N\nband groupheader 0.2\n"
                                                        "text 0 0 5 left Arial 9 bold | Grupo [G] [N]\n"
                                                        "band detail 0.2\ntext 0 0 2 left Arial 9 normal | [C]\n"));
    ASSERT_TRUE(def.has_value());
    // The group line takes several columns separated by blanks and keeps their order.
    EXPECT_EQ(def->groupFields, (QStringList{QStringLiteral("G"), QStringLiteral("N")}));
    report::Report r(*def);
    // The same code in two families: the names tell the groups apart.
    r.setRows({QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("C")},
              {{QStringLiteral("001"), QStringLiteral("DETERGENTES"), QStringLiteral("a")},
               {QStringLiteral("001"), QStringLiteral("DETERGENTES"), QStringLiteral("b")},
               {QStringLiteral("001"), QStringLiteral("ARROZ"), QStringLiteral("c")},
               {QStringLiteral("002"), QStringLiteral("ARROZ"), QStringLiteral("d")}});
    print::RecordingCanvas canvas;
    r.render(canvas);
    EXPECT_EQ(canvas.document().lines(1), (QStringList{"Grupo 001 DETERGENTES", "a", "b", "Grupo 001 ARROZ", "c",
                                                       "Grupo 002 ARROZ", "d"}));
}

// --- named and nested groups, named texts ----------------------------------------------------------

// Family, group and subgroup headers and their totals (inner totals written first), each counting and
// summing its own group.
const char *kNiveles = R"(
report niveles
page 8.5 11
margins 0.5 0.5 0.5 0.5
band pageheader 0.3
text 0 0 7.5 center Arial 10 normal | Hoja [Page]
band groupheader 0.22 Familia CODFAMI
text 0 0 7.5 left Arial 9 bold | F[CODFAMI] [Count] [Sum:CANT|0]
band groupheader 0.22 Grupo CODGRUPO
text 0 0 7.5 left Arial 9 bold | G[CODGRUPO] [Count] [Sum:CANT|0]
band groupheader 0.22 SubGrupo CODSUBG
text 0 0 7.5 left Arial 9 bold | S[CODSUBG] [Count] [Sum:CANT|0]
band detail 0.2
text 0 0 2 left Arial 9 normal | [COD] [CANT|0]
band groupfooter 0.22 TotSubg CODSUBG
text 0 0 7.5 left Arial 9 bold | tS[CODSUBG] [Count] [Sum:CANT|0]
band groupfooter 0.22 TotGrupo CODGRUPO
text 0 0 7.5 left Arial 9 bold | tG[CODGRUPO] [Count] [Sum:CANT|0]
band groupfooter 0.22 TotFami CODFAMI
text 0 0 7.5 left Arial 9 bold | tF[CODFAMI] [Count] [Sum:CANT|0]
band summary 0.3
text 0 0 7.5 left Arial 9 bold | T [Count] [Sum:CANT|0]
)";

// The columns of the rows used with kNiveles, in the order of their values. CODMARC appears in no
// band of the definition; it is there for the cases that key a level by another column.
const QStringList kColumnasNiveles = {QStringLiteral("CODFAMI"), QStringLiteral("CODGRUPO"), QStringLiteral("CODSUBG"),
                                      QStringLiteral("CODMARC"), QStringLiteral("COD"), QStringLiteral("CANT")};

// Runs one set of five rows through different choices of levels. A band is switched off by
// clearing its key and moved to other columns with setBandKey, both by name and before drawing.
// Each header and footer must count and add the rows of its own run, whichever of the other levels
// are on.
TEST(ReportEngine, NestedGroupBandsBreakCountAndSumTheirOwnGroupsAndAreSwitchedByName)
{
    // The same group code in two families and the same subgroup code in two groups: an outer change
    // breaks the inner groups too.
    const QList<QVariantList> filas = {
        {"01", "001", "A", "M1", "a1", 1}, {"01", "001", "A", "M1", "a2", 2}, {"01", "001", "B", "M1", "a3", 3},
        {"01", "002", "A", "M2", "a4", 4}, {"02", "002", "A", "M2", "a5", 5},
    };
    // In each line the code is followed by the count and the sum. Family 01 has 4 rows with 1 + 2
    // + 3 + 4 = 10. Between a4 and a5 just the family changes, yet the footers of subgroup, group
    // and family all print, from the inside out, and then the three headers open again.
    const QStringList todos = {
        "F01 4 10", "G001 3 6", "SA 2 3", "a1 1", "a2 2", "tSA 2 3", "SB 1 3", "a3 3", "tSB 1 3", "tG001 3 6",
        "G002 1 4", "SA 1 4", "a4 4", "tSA 1 4", "tG002 1 4", "tF01 4 10",
        "F02 1 5", "G002 1 5", "SA 1 5", "a5 5", "tSA 1 5", "tG002 1 5", "tF02 1 5", "T 5 15"};
    using Claves = QList<std::pair<QString, QStringList>>;
    // When Familia is keyed by CODMARC, its texts still print CODFAMI. The run of M2 covers a4 and
    // a5, so its header reads F01 from the first row and its footer tF02 from the last. With the
    // family off and the key CODGRUPO plus CODSUBG, those same rows form one run of 4 + 5 = 9,
    // because both are 002 and A.
    const struct {
        const char *caso;
        QStringList apagadas;   // bands switched off
        Claves claves;          // bands keyed anew
        QStringList lineas;
    } casos[] = {
        {"every level; names the report lacks change nothing", {"Fabrica", "Marca"}, {{"Fabricante", {"CODMARC"}}}, todos},
        {"family only (names without regard to case)",
         {"grupo", "SUBGRUPO", "TotSubg", "totgrupo"},
         {},
         {"F01 4 10", "a1 1", "a2 2", "a3 3", "a4 4", "tF01 4 10", "F02 1 5", "a5 5", "tF02 1 5", "T 5 15"}},
        {"family and group",
         {"SubGrupo", "TotSubg"},
         {},
         {"F01 4 10", "G001 3 6", "a1 1", "a2 2", "a3 3", "tG001 3 6", "G002 1 4", "a4 4", "tG002 1 4", "tF01 4 10",
          "F02 1 5", "G002 1 5", "a5 5", "tG002 1 5", "tF02 1 5", "T 5 15"}},
        {"no level", {"Familia", "Grupo", "SubGrupo", "TotSubg", "TotGrupo", "TotFami"}, {}, {"a1 1", "a2 2", "a3 3", "a4 4", "a5 5", "T 5 15"}},
        {"headers without their footers", {"TotSubg", "TotGrupo", "TotFami"}, {},
         {"F01 4 10", "G001 3 6", "SA 2 3", "a1 1", "a2 2", "SB 1 3", "a3 3", "G002 1 4", "SA 1 4", "a4 4", "F02 1 5",
          "G002 1 5", "SA 1 5", "a5 5", "T 5 15"}},
        {"the outer level keyed by another column",
         {"Grupo", "SubGrupo", "TotSubg", "TotGrupo"},
         {{"Familia", {"CODMARC"}}, {"TotFami", {"CODMARC"}}},
         {"F01 3 6", "a1 1", "a2 2", "a3 3", "tF01 3 6", "F01 2 9", "a4 4", "a5 5", "tF02 2 9", "T 5 15"}},
        {"a level keyed by two columns, blank fields dropped",
         {"Familia", "Grupo", "TotGrupo", "TotFami"},
         {{"SubGrupo", {"CODGRUPO", " ", "CODSUBG"}}, {"TotSubg", {"CODGRUPO", "CODSUBG"}}},
         {"SA 2 3", "a1 1", "a2 2", "tSA 2 3", "SB 1 3", "a3 3", "tSB 1 3", "SA 2 9", "a4 4", "a5 5", "tSA 2 9", "T 5 15"}},
        {"a band switched on by an empty key list is off", {}, {{"Grupo", {}}, {"TotGrupo", {"", " "}}},
         {"F01 4 10", "SA 2 3", "a1 1", "a2 2", "tSA 2 3", "SB 1 3", "a3 3", "tSB 1 3", "SA 1 4", "a4 4", "tSA 1 4",
          "tF01 4 10", "F02 1 5", "SA 1 5", "a5 5", "tSA 1 5", "tF02 1 5", "T 5 15"}},
    };
    QString error;
    const auto def = report::Definition::parse(QString::fromUtf8(kNiveles), &error);
    ASSERT_TRUE(def.has_value()) << error.toStdString();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        report::Report r(*def);
        // clearBandKey answers whether the band exists. The first case names bands that kNiveles
        // does not have, so it must answer false and leave the report as it was.
        for (const QString &banda : c.apagadas)
            EXPECT_EQ(r.clearBandKey(banda), r.hasBand(banda)) << banda.toStdString();
        // Set after the switching off, so a key given here decides the final state. A list with
        // nothing but blanks counts as empty and leaves the band off.
        for (const auto &[banda, campos] : c.claves)
            r.setBandKey(banda, campos);
        EXPECT_FALSE(r.hasBand(QStringLiteral("Fabrica")));
        // Giving a key to a name that the report lacks does not create a band; it is refused with
        // false.
        EXPECT_FALSE(r.setBandKey(QStringLiteral("Fabrica"), {QStringLiteral("CODMARC")}));
        r.setRows(kColumnasNiveles, filas);
        print::RecordingCanvas canvas;
        r.render(canvas);
        // The page header is the same in all the cases, so it is put in front here and the table
        // lists just the lines that the levels change.
        EXPECT_EQ(canvas.document().lines(1), QStringList{QStringLiteral("Hoja 1")} + c.lineas);
    }
}

// Reads one definition that mixes the ways of writing a group band and a text, and checks what the
// parser keeps of each.
TEST(ReportEngine, DefinitionsNameTheirGroupBandsAndTexts)
{
    QString error;
    const auto def = report::Definition::parse(QStringLiteral("report nombres\n"
                                                              "group CODBOD\n"
                                                              "band groupheader 0.25\n"
                                                              "band groupheader 0.2 Familia CODFAMI\n"
                                                              "band groupheader 0.2 Articulo\n"
                                                              "band detail 0.2\n"
                                                              "text 0 0 1 left Arial 9 normal name=DataText3 | [NOMBRE]\n"
                                                              "text 1 0 1 left Arial 9 normal wrap name=Etiqueta | Lote\n"
                                                              "text 2 0 1 left Arial 9 normal NAME=Otro WRAP | x\n"
                                                              "band groupfooter 0.3 TotLote CODIGO LOTE\n"),
                                               &error);
    ASSERT_TRUE(def.has_value()) << error.toStdString();
    ASSERT_EQ(def->bands.size(), 5);
    // The old form takes the `group` line's columns; the named bands their own, none switching it off.
    EXPECT_EQ(def->bands[0].name, QString());
    // The columns of the group line are kept apart in groupFields and serve the band without a
    // name. The named bands carry their columns in their own key.
    EXPECT_EQ(def->groupFields, QStringList{QStringLiteral("CODBOD")});
    EXPECT_EQ(def->band(QStringLiteral("familia"))->key, QStringList{QStringLiteral("CODFAMI")});
    EXPECT_EQ(def->band(QStringLiteral("Familia"))->kind, report::BandKind::GroupHeader);
    // A band with a name and no columns is valid, but its key is empty, and that means switched
    // off until setBandKey gives it one.
    EXPECT_TRUE(def->band(QStringLiteral("Articulo"))->key.isEmpty());
    EXPECT_EQ(def->band(QStringLiteral("TotLote"))->kind, report::BandKind::GroupFooter);
    EXPECT_EQ(def->band(QStringLiteral("TotLote"))->key, (QStringList{QStringLiteral("CODIGO"), QStringLiteral("LOTE")}));
    // A name that is not there gives a null pointer, so the other lines here may follow the result
    // only because the definition above has those bands.
    EXPECT_EQ(def->band(QStringLiteral("Detalle")), nullptr);
    // The detail band is the fourth in the text, so it has index 3. It has no name and is reached
    // by its position.
    const QList<report::TextItem> &textos = def->bands[3].texts;
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[0].name, QStringLiteral("DataText3"));
    EXPECT_FALSE(textos[0].wrap);
    EXPECT_EQ(textos[1].name, QStringLiteral("Etiqueta"));
    EXPECT_TRUE(textos[1].wrap);
    EXPECT_EQ(textos[1].text, QStringLiteral("Lote"));
    // The third text writes NAME= and WRAP in capitals and in the other order. The words are
    // recognised either way, while the name itself is kept as it was typed.
    EXPECT_EQ(textos[2].name, QStringLiteral("Otro"));
    EXPECT_TRUE(textos[2].wrap);
}

// Changes texts by name after the definition is read, as a screen does to adapt a report to its
// options. The name Lote is used in the header and, in small letters, in the detail, so one call
// must reach both bands.
TEST(ReportEngine, NamedTextsAreReboundAndBlanked)
{
    const auto def = report::Definition::parse(QStringLiteral("group BOD\n"
                                                              "band groupheader 0.25\n"
                                                              "text 0 0 3 left Arial 9 bold name=Titulo | Bodega [BOD]\n"
                                                              "text 3 0 3 left Arial 9 bold name=Lote | Lote\n"
                                                              "band detail 0.2\n"
                                                              "text 0 0 1 left Arial 9 normal | [COD]\n"
                                                              "text 1 0 1 left Arial 9 normal name=DataText3 | [CANT]\n"
                                                              "text 2 0 1 left Arial 9 normal name=lote | [LOTE]\n"));
    ASSERT_TRUE(def.has_value());
    const QStringList columnas = {QStringLiteral("BOD"), QStringLiteral("NOMBOD"), QStringLiteral("COD"),
                                  QStringLiteral("CANT"), QStringLiteral("LOTE")};
    // Both rows belong to warehouse 01, so a [Count] placed in the group header must show 2
    // although it is drawn before the rows.
    const QList<QVariantList> filas = {{"01", "PRINCIPAL", "a", 5, "L1"}, {"01", "PRINCIPAL", "b", 7, "L2"}};
    const struct {
        const char *caso;
        QList<std::pair<QString, QString>> textos;
        QStringList lineas;
    } casos[] = {
        {"as written", {}, {"Bodega 01 Lote", "a 5 L1", "b 7 L2"}},
        {"a data text rebound to another column", {{"DATATEXT3", "[NOMBOD]"}}, {"Bodega 01 Lote", "a PRINCIPAL L1", "b PRINCIPAL L2"}},
        {"every text of a name blanked", {{"Lote", ""}}, {"Bodega 01", "a 5", "b 7"}},
        {"a text given words and fields", {{"titulo", "Bod. [BOD] [NOMBOD] ([Count])"}}, {"Bod. 01 PRINCIPAL (2) Lote", "a 5 L1", "b 7 L2"}},
        {"a name the report lacks", {{"Text22", "Fecha vence"}}, {"Bodega 01 Lote", "a 5 L1", "b 7 L2"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        report::Report r(*def);
        // setText answers whether some text has that name. For a name that the report lacks it
        // answers false, and the lines stay as written.
        for (const auto &[nombre, contenido] : c.textos)
            EXPECT_EQ(r.setText(nombre, contenido), r.hasText(nombre));
        r.setRows(columnas, filas);
        print::RecordingCanvas canvas;
        r.render(canvas);
        // A blanked text leaves no trace in the line: with Lote emptied, the header reads Bodega
        // 01 and the rows end at the amount.
        EXPECT_EQ(canvas.document().lines(1), c.lineas);
    }
    report::Report r(*def);
    EXPECT_TRUE(r.hasText(QStringLiteral("LOTE")));
    EXPECT_FALSE(r.hasText(QStringLiteral("Text22")));
    EXPECT_FALSE(r.hasText(QString()));   // the texts without a name are not found by an empty one
    EXPECT_FALSE(r.setText(QString(), QStringLiteral("x")));
    EXPECT_FALSE(r.hasBand(QString()));   // nor the unnamed bands
}

// Rows for three levels: `filas` items in subgroups of 3, groups of 7 and families of 20 items
// (so the runs of the levels end at different rows), with one long name that wraps.
report::Report reporteEnNiveles(const char *texto, int filas, const QStringList &apagadas)
{
    // Shared by the test of the nested levels and by the one that compares element by element, so
    // a change in the rows built here also changes what the file of expected pages must contain.
    auto def = report::Definition::parse(QString::fromUtf8(texto));
    EXPECT_TRUE(def.has_value());
    report::Report r(*def);
    // The levels are switched off before the rows are set, and the report goes on to be drawn as a
    // whole or copied row by row.
    for (const QString &banda : apagadas)
        r.clearBandKey(banda);
    QList<QVariantList> rows;
    // Row 20 shows how the codes are made: family 01, group 002 (20 / 7 = 2), subgroup S0 (20 / 3
    // = 6, even), mark M1 and amount 7. The remainders make group and subgroup codes come back
    // later, so a run has to be told by the change between neighbouring rows and not by the code
    // alone.
    for (int i = 0; i < filas; ++i)
        rows.append({QStringLiteral("%1").arg(i / 20, 2, 10, QChar(u'0')), QStringLiteral("%1").arg(i / 7 % 3, 3, 10, QChar(u'0')),
                     QStringLiteral("S%1").arg(i / 3 % 2), QStringLiteral("M%1").arg(i / 11), QStringLiteral("a%1").arg(i),
                     QVariant::fromValue(db::Decimal(i % 13))});
    r.setRows(kColumnasNiveles, rows);
    return r;
}

// The same comparison as with one level, now with up to three levels of headers that wait for
// their last row. Nested headers are harder to place, since several may have to wait at once and
// move together to the next page.
TEST(ReportEngine, NestedGroupsLaidOutAsTheRowsComeGiveThePagesOfTheWholeReport)
{
    // Headers that count and sum their group wait for its last row; pages are drawn again, in any
    // order, from where they start; a header is never the last thing on its page.
    const QList<QStringList> niveles = {
        {},
        {QStringLiteral("SubGrupo"), QStringLiteral("TotSubg")},
        {QStringLiteral("Familia"), QStringLiteral("Grupo"), QStringLiteral("TotFami")},
    };
    for (const QStringList &apagadas : niveles) {
        SCOPED_TRACE(apagadas.join(u',').toStdString());
        const report::Report entero = reporteEnNiveles(kNiveles, 400, apagadas);
        print::RecordingCanvas todo;
        entero.render(todo);
        const QList<QStringList> esperadas = paginas(todo.document());
        ASSERT_GT(esperadas.size(), 3);
        for (const QStringList &pagina : esperadas) {
            const QString ultima = pagina.last();
            // Headers begin with a capital F, G or S, footers with a small t and the summary with
            // T. A page may end with a footer or a row, but not with a header cut off from its
            // first row.
            EXPECT_FALSE(ultima.startsWith(u'F') || ultima.startsWith(u'G') || ultima.startsWith(u'S')) << ultima.toStdString();
        }
        // Adds the amounts independently of the engine. 400 rows are 30 full cycles of 0 to 12, at
        // 78 each, plus 0 to 9, which gives 2340 + 45 = 2385.
        int total = 0;
        for (int i = 0; i < 400; ++i)
            total += i % 13;
        EXPECT_EQ(esperadas.last().last(), QStringLiteral("T 400 ") + report::Report::formatNumber(total, 0));
        // 21 is a multiple of both 3 and 7, so those packets often end together with a subgroup
        // and a group. 4 rarely does, and 400 brings all the rows at once.
        for (const int paquete : {1, 4, 21, 400}) {
            SCOPED_TRACE(paquete);
            auto r = std::make_shared<report::Report>(entero.definition());
            // The layout is made before the columns come (rows read from a cursor).
            report::Layout layout(r);
            // The layout already exists when the columns arrive and is then advanced without a
            // single row. Neither may fix anything about the pages too early.
            r->setColumns(entero.columns());
            layout.advance();
            int antes = 0;
            for (int i = 0; i < entero.rowCount(); ++i) {
                QVariantList fila;
                for (int k = 0; k < entero.columns().size(); ++k)
                    fila << entero.value(i, k);
                r->addRow(fila);
                if ((i + 1) % paquete)
                    continue;
                layout.advance();
                EXPECT_FALSE(layout.complete());
                EXPECT_GE(layout.pageCount(), antes);
                antes = layout.pageCount();
                // The pages ready are final: the last one ready, then the first, drawn again.
                for (const int p : {layout.pageCount(), 1}) {
                    // Before the first page is ready the count is 0 and neither number is in
                    // range, so nothing is drawn.
                    if (p >= 1 && p <= layout.pageCount()) {
                        ASSERT_EQ(layout.record(p).lines(1), esperadas[p - 1]) << "page " << p << " after row " << i;
                    }
                }
            }
            layout.advance(true);
            ASSERT_TRUE(layout.complete());
            EXPECT_EQ(paginas(layout.record()), esperadas);
            // Drawing the pages from last to first shows that each can be drawn on its own, with
            // its header numbers and totals, without having drawn the page before it.
            for (int p = layout.pageCount(); p >= 1; --p)
                ASSERT_EQ(layout.record(p).lines(1), esperadas[p - 1]) << "page " << p;
        }
    }
}

// The minimum and maximum report over rows like the stock procedure's, read as the panel reads them:
// the first warehouse's rows laid out as they come, the others held and released warehouse by
// warehouse, the layout advanced every 64 rows. Names short, long enough to wrap on two or three
// lines, with a line break, one word wider than its box, or none at all; figures with and without
// value.
void minimosYMaximosComoSeLeen(const std::shared_ptr<report::Report> &r, report::Layout &layout)
{
    // The text sizes and the four decimals describe the columns so that the rows can be packed.
    // The order here is the order of the values in fila further down.
    r->setColumns(db::ColumnList{{QStringLiteral("CODIGO"), {}, {}, db::FieldType::Text, 20},
                                 {QStringLiteral("NOMBRE"), {}, {}, db::FieldType::Text, 120},
                                 {QStringLiteral("UNIDAD"), {}, {}, db::FieldType::Text, 4},
                                 {QStringLiteral("NOMGRUPO"), {}, {}, db::FieldType::Text, 40},
                                 {QStringLiteral("CODBOD"), {}, {}, db::FieldType::Text, 2},
                                 {QStringLiteral("NOMBOD"), {}, {}, db::FieldType::Text, 40},
                                 {QStringLiteral("CANT"), {}, {}, db::FieldType::Decimal, 0, 4},
                                 {QStringLiteral("MINIMO"), {}, {}, db::FieldType::Decimal, 0, 4},
                                 {QStringLiteral("MAXIMO"), {}, {}, db::FieldType::Decimal, 0, 4},
                                 {QStringLiteral("FALTANTE"), {}, {}, db::FieldType::Decimal, 0, 4},
                                 {QStringLiteral("EXCEDENTE"), {}, {}, db::FieldType::Decimal, 0, 4}});
    const QStringList nombres = {
        QStringLiteral("TORNILLO"),
        QStringLiteral("DETERGENTE LIQUIDO MULTIUSOS CON AROMA A LIMON PRESENTACION GALON"),
        QStringLiteral("CABLE ELECTRICO ENCAUCHETADO CALIBRE DOCE TRES HILOS ROLLO DE CIEN METROS COLOR NEGRO USO EXTERIOR"),
        QStringLiteral("PINTURA BLANCA\nBASE AGUA"),
        QStringLiteral("SUPERCALIFRAGILISTICOESPIALIDOSOEXTRAORDINARIAMENTELARGO"),
        QString(),
        QStringLiteral("CAJA  DE  CARTON"),
    };
    const QStringList bodegas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    // Gives an empty value when i is a multiple of k and otherwise a figure in eighths: for i = 3
    // it is 111 / 8 = 13.875. The calls use different divisors, so the empty cells fall on
    // different rows in each column.
    const auto numero = [](int i, int k) { return i % k == 0 ? QVariant() : QVariant::fromValue(db::Decimal(i * 37 % 1000) / db::Decimal(8)); };
    std::map<QString, std::vector<int>> retenidas;
    int leidas = 0;
    for (int i = 0; i < 240; ++i) {
        for (const QString &bodega : bodegas) {
            // The seven names take turns, and every third item has its number added to the end, so
            // the same name is measured with different lengths. The groups change every 40 items,
            // which gives six in each warehouse.
            const QVariantList fila{QStringLiteral("A%1").arg(i, 5, 10, QChar(u'0')), nombres[i % nombres.size()] + (i % 3 ? QString() : QStringLiteral(" %1").arg(i)),
                                    QStringLiteral("UND"), QStringLiteral("GRUPO %1").arg(i / 40), bodega, QStringLiteral("BODEGA ") + bodega,
                                    numero(i, 5), numero(i + 1, 7), numero(i + 2, 11), numero(i, 3), numero(i, 4)};
            // Rows of warehouse 01 go straight into the report. Those of 02 and 03 are held,
            // because the report needs all the rows of a warehouse together and the reading brings
            // them item by item.
            if (bodega == bodegas.first())
                r->addRow(fila);
            else
                retenidas[bodega].push_back(r->holdRow(fila));
            // The counter includes the rows held, so some calls come after few new rows of the
            // first warehouse. 240 items in 3 warehouses make 720 rows read.
            if (++leidas % 64 == 0)
                layout.advance();
        }
    }
    // The map gives 02 before 03, which is the order of the warehouses in the report. The same
    // counter goes on, so the 480 rows released also advance the layout every 64.
    for (const auto &[bodega, filas] : retenidas)
        for (const int fila : filas) {
            r->releaseRow(fila);
            if (++leidas % 64 == 0)
                layout.advance();
        }
    layout.advance(true);
}

// Every element of every page: kind, position to a ten-thousandth of an inch, font size and text.
QStringList volcado(const print::Document &d)
{
    QStringList out;
    // The first line gives the number of pages, so a change in the paging shows at once when two
    // dumps are compared.
    out << QStringLiteral("páginas %1").arg(d.pageCount);
    for (const print::Element &e : d.elements)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(e.page)
                   .arg(int(e.kind))
                   .arg(e.x, 0, 'f', 4)
                   .arg(e.y, 0, 'f', 4)
                   .arg(e.x2, 0, 'f', 4)
                   .arg(e.y2, 0, 'f', 4)
                   .arg(e.font.pointSize, 0, 'f', 1)
                   .arg(int(e.align))
                   .arg(QString(e.text).replace(u'\n', QStringLiteral("\\n")));
    // One line per element: a line break inside a text was written as a backslash and an n, or it
    // would split the element in two when the file is read by lines. The text is put in last, so a
    // percent sign with a digit in it is not taken for a place to fill.
    return out;
}

TEST(ReportEngine, TheMinAndMaxPagesAndTheNestedGroupsPrintAsTheyAlwaysHave)
{
    // What the layout prints, element by element, against what it printed before it measured each
    // band's texts once per run and compared each key column once per row (the file beside this
    // test). Any change in a page's break, a wrapped name's lines or a figure shows here.
    QString error;
    // Loads the shipped definition and not a copy in the test, so an edit to that report also has
    // to be reflected in the expected file.
    auto definicion = report::Definition::load(
        report::locateDefinition(QString(), QStringLiteral("Inventario/Reportes"), QStringLiteral("minymax")), &error);
    ASSERT_TRUE(definicion.has_value()) << error.toStdString();
    auto r = std::make_shared<report::Report>(*definicion);
    r->setParameter(QStringLiteral("NomCia"), QStringLiteral("Compañía de prueba"));
    r->setParameter(QStringLiteral("Tit"), QStringLiteral("Mínimos y máximos"));
    r->setParameter(QStringLiteral("Usuario"), QStringLiteral("Impreso por: PRUEBA"));
    r->setParameter(QStringLiteral("Version"), QStringLiteral("Versión 1"));
    report::Layout layout(r);
    minimosYMaximosComoSeLeen(r, layout);
    ASSERT_TRUE(layout.complete());
    // The dump has three parts in a fixed order: the minimum and maximum report, the nested groups
    // with all the levels, and the same without the subgroup. The file has to keep that order.
    QStringList obtenido = volcado(layout.record());

    for (const QStringList &apagadas : {QStringList{}, QStringList{QStringLiteral("SubGrupo"), QStringLiteral("TotSubg")}}) {
        const report::Report niveles = reporteEnNiveles(kNiveles, 400, apagadas);
        print::RecordingCanvas canvas;
        niveles.render(canvas);
        obtenido << volcado(canvas.document());
    }

    // VELQUOR_SOURCE_DIR is a string literal joined to the rest when compiling, so the file is
    // found whatever the folder the test runs in.
    QFile archivo(QStringLiteral(VELQUOR_SOURCE_DIR "/tests/report/paginas_esperadas.txt"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList esperado = QString::fromUtf8(archivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The sizes are compared first, since the loop uses one index for both lists.
    ASSERT_EQ(obtenido.size(), esperado.size());
    // Stops at the first element that differs. After a moved row most of the later positions would
    // differ too and hide the cause.
    for (int i = 0; i < obtenido.size(); ++i)
        ASSERT_EQ(obtenido[i], esperado[i]) << "element " << i;
}

// --- the program's reports ----------------------------------------------------------------------

class ReportesTest : public ProgramaTest {
protected:
    // Both handlers are static and may hold the function made by guarde, which captures this
    // fixture. They are removed before the fixture goes away, so that no later print calls into an
    // object that no longer exists.
    void TearDown() override
    {
        PanelMinYMax::setMostrarReporte({});
        ui::DataGrid::setPrintHandler({});
        ProgramaTest::TearDown();
    }
    // A preview that keeps what it is shown instead of opening the window.
    VistaPreviaReporte guarde()
    {
        // Waits for the reading to end when there is one, so the document recorded holds all the
        // pages. The pages are kept as well, because ultimoReporte reaches the rows through them.
        return [this](print::ReportJob &job, std::shared_ptr<const print::Pages> paginas, QWidget *, LecturaReporte *lectura) {
            if (lectura)
                lectura->espere_fin();
            trabajos << job;
            documentos << paginas->record();
            reportes << paginas;
        };
    }
    // Logs in; the program body installed the reports with the preview window, the test puts its own
    // preview in its place.
    Tfprincipal *entre()
    {
        // The login has to come first: it installs the handlers that open the real window, and
        // calling instale_reportes before it would have the test's preview replaced.
        Tfprincipal *w = login();
        instale_reportes(guarde());
        return w;
    }
    // Two items of a family of their own (sorting before the demo catalogue), stocked in every
    // warehouse through the ledger: the real stock procedure reports them with the demo rows.
    // Answers how many rows the report holds in all.
    int procedimientoMinYMax()
    {
        // The rows go in through the stock movement procedure and not straight into the balance
        // tables, so the balances that the report reads are the ones the ledger works out.
        const QString e = loc.companyPath();
        loc.exec(e, "update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('05', 'ASEO') matching (FAIN_COD)", {});
        loc.exec(e, "update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('05', '001', ?) "
                    "matching (FAIN_COD, GRIN_COD)", {QStringLiteral("ASEO")});
        // The limits are chosen to give one item of each kind. JAB01 will have 3 units against a
        // minimum of 10, a shortage, and KDET02 will have 2500 against a maximum of 2000, an
        // excess.
        loc.exec(e, "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ARTI_MAX, ARTI_EXIST) "
                    "values (?, ?, 'UND', '05', '001', ?, ?, 'B')",
                 {QStringLiteral("JAB01"), QStringLiteral("JABON EN BARRA"), 10, 1500});
        loc.exec(e, "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ARTI_MIN, ARTI_MAX, ARTI_EXIST) "
                    "values (?, ?, 'UND', '05', '001', ?, ?, 'B')",
                 {QStringLiteral("KDET02"), QStringLiteral("DETERGENTE"), 5, 2000});
        // The line number runs on over all the items and warehouses, since every movement belongs
        // to the same document.
        int linea = 0;
        // The codes are read by a function called on the spot. Its connection is closed when it
        // returns, before the movements are written, and the loop keeps the rows.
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

    // The report under the last pages shown (its rows, its export).
    const report::Report &ultimoReporte() const
    {
        // Needs at least one preview shown before. The cast is to a reference, so pages that do
        // not come from a Layout would raise an exception and not give a null.
        return dynamic_cast<const report::Layout &>(*reportes.last()).report();
    }

    // The three lists get one entry each per preview, in the order of the calls, so equal
    // positions belong to the same print unless a test has emptied one of them.
    QList<print::ReportJob> trabajos;
    QList<print::Document> documentos;
    QList<std::shared_ptr<const print::Pages>> reportes;
};

// Goes from the button of the main window to the pages, and then checks the same content as a PDF
// and as a table to export. The rows come from the real procedure over the demo company plus the
// two items added.
TEST_F(ReportesTest, MinAndMaxShowsItsTextsAndRowsInThePreview)
{
    const int filas = procedimientoMinYMax();
    const int bodegas = loc.value(loc.companyPath(), "select count(*) from BODEGA").toInt();
    Tfprincipal *w = entre();
    w->boton(QStringLiteral("BtMinyMax"))->click();
    w->panelMinYMax()->BtCalcular->click();
    EXPECT_EQ(errorTexts(), QStringList());
    // The preview put in by entre() waits for all the rows, so the document is whole as soon as
    // the click returns.
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(trabajos[0].destination, print::Destination::Preview);
    const print::Document &d = documentos[0];
    const QStringList textos = d.texts();
    for (const QString &t : {QStringLiteral("DISTRIBUIDORA LA MONTAÑA S.A.S."),
                             QStringLiteral("Mínimos y máximos, Fam: 0...zz Grp: 0...zz a:2026/12/12"),
                             QStringLiteral("Impreso por:ADMIN"), QStringLiteral("Velquor versión 2013")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
    // Each item has stock in every warehouse, so its code and name must appear once per warehouse,
    // no more and no less.
    EXPECT_EQ(textos.count(QStringLiteral("JAB01")), bodegas);
    EXPECT_EQ(textos.count(QStringLiteral("DETERGENTE")), bodegas);
    EXPECT_TRUE(textos.contains(QStringLiteral("2,500.00")));
    const QString primera = loc.value(loc.companyPath(), "select first 1 BODE_COD || ' ' || BODE_NOM from BODEGA order by BODE_COD").toString();
    // Takes the line right after the first warehouse's header. The figures are the stock 3, the
    // minimum 10, the maximum 1500, the shortage 10 - 3 = 7 and an excess of 0. If the header were
    // missing, the index would be -1 + 1 = 0 and the comparison would fail on the page's first
    // line.
    EXPECT_EQ(d.lines(1).value(d.lines(1).indexOf(QStringLiteral("Bodega ") + primera) + 1),
              QStringLiteral("JAB01 JABON EN BARRA UND ASEO 3.00 10.00 1,500.00 7.00 0.00"))
        << d.lines(1).join(u'\n').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Total artículos: %1").arg(filas)));

    // The same in a PDF file.
    const QString pdf = pdfText(d);
    for (const char *t : {"DISTRIBUIDORA LA MONTAÑA S.A.S.", "Mínimos y máximos, Fam: 0...zz Grp: 0...zz a:2026/12/12",
                          "Impreso por:ADMIN", "Velquor versión 2013", "JABON EN BARRA", "DETERGENTE"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

    // Its rows export like a grid's.
    const ui::ExportTable tabla = ultimoReporte().exportTable();
    // The titles are checked at the same positions as the values below, so a column that moved
    // would show in both.
    EXPECT_EQ(tabla.titles.value(2), QStringLiteral("Código"));
    EXPECT_EQ(tabla.titles.value(8), QStringLiteral("Existencia"));
    ASSERT_EQ(tabla.rows.size(), filas);
    EXPECT_EQ(tabla.rows[0].value(2).toString(), QStringLiteral("JAB01"));
    // The stock has to leave as a number and not as formatted text, so that a spreadsheet can
    // calculate with it.
    EXPECT_TRUE(ui::isExportNumber(tabla.rows[0].value(8)));
}

// Compares three views of the same warehouses: the changes along the report's rows, the
// procedure's own answer and the headers printed on the pages.
TEST_F(ReportesTest, MinAndMaxPrintsOneHeaderPerWarehouseInTheOrderOfItsRows)
{
    Tfprincipal *w = entre();
    w->boton(QStringLiteral("BtMinyMax"))->click();
    w->panelMinYMax()->BtCalcular->click();
    ASSERT_EQ(documentos.size(), 1);
    const print::Document &d = documentos[0];
    const report::Report &r = ultimoReporte();
    // The warehouses as the rows run: a group ends where the warehouse changes.
    QStringList bodegas;
    const int codigo = r.columnIndex(QStringLiteral("CODBOD")), nombre = r.columnIndex(QStringLiteral("NOMBOD"));
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString b = QStringLiteral("Bodega ") + r.value(i, codigo).toString() + u' ' + r.value(i, nombre).toString();
        // A name is added only when it differs from the one before. A warehouse split into two
        // runs would therefore appear twice and fail the comparison with the distinct list.
        if (bodegas.isEmpty() || bodegas.last() != b)
            bodegas << b;
    }
    // Every warehouse with rows comes once, in code order.
    const QStringList esperadas = loc.value(loc.companyPath(),
                                            "select cast(list(b, '|') as varchar(4000)) from (select distinct 'Bodega ' || CODBOD || ' ' || NOMBOD b "
                                            "from existencias_minymax(?, '0', 'zz', '0', 'zz', '0', 'zz', 'C', 'G', 'N') order by 1)",
                                            {QDate(2026, 12, 12)})
                                      .toString()
                                      .split(u'|');
    EXPECT_EQ(bodegas, esperadas);
    ASSERT_GE(bodegas.size(), 2);
    // One header per warehouse, in the same order, each over its own rows.
    QStringList encabezados;
    // Takes the headers in the order in which they were drawn. A header repeated inside its
    // warehouse would make this list longer than the one from the rows.
    for (const QString &t : d.texts())
        if (t.startsWith(QStringLiteral("Bodega ")))
            encabezados << t;
    EXPECT_EQ(encabezados, bodegas);
    int fila = 0;
    QString bodega;
    const int articulo = r.columnIndex(QStringLiteral("CODIGO"));
    // Walks the elements in drawing order and keeps the last header seen. Each item code found in
    // the first column must be the next row of the report, and its warehouse must be that of the
    // header above it.
    for (int p = 1; p <= d.pageCount; ++p)
        for (const print::Element &e : d.onPage(p)) {
            if (e.kind != print::Element::Text)
                continue;
            // The test on x accepts a code only at the left edge, because the same text could also
            // appear inside another column. The row advances just on a match, so a row that was
            // not printed stops the count and shows at the end.
            if (e.text.startsWith(QStringLiteral("Bodega ")))
                bodega = e.text;
            else if (fila < r.rowCount() && e.text == r.value(fila, articulo).toString() && e.x < 0.5) {
                EXPECT_EQ(bodega, QStringLiteral("Bodega ") + r.value(fila, codigo).toString() + u' ' + r.value(fila, nombre).toString())
                    << "row " << fila;
                ++fila;
            }
        }
    EXPECT_EQ(fila, r.rowCount());
    // The pages are those of the rows, not of a header every other row.
    EXPECT_LT(d.pageCount, r.rowCount() / 20 + 3);
    // One footer per warehouse, counting its rows.
    EXPECT_EQ(d.texts().filter(QStringLiteral("Artículos de la bodega: ")).size(), bodegas.size());
}

// The panel reads the procedure once over the warehouse range and lays its rows out warehouse by
// warehouse: the report holds what the procedure answers for each warehouse alone, in the same order,
// also when the range's first warehouse has no rows (then every row waits for the end of the reading).
TEST_F(ReportesTest, MinAndMaxReadsTheProcedureOnceAndAnswersEachWarehouseAsItAlone)
{
    // Compares the panel's report with the procedure asked one warehouse at a time, for several
    // ranges. Code, warehouse, stock and shortage are joined into one text per row, so both values
    // and order have to agree.
    procedimientoMinYMax();
    const QString e = loc.companyPath();
    // The code 00 sorts before the demo's warehouses and has no movements, which makes it the
    // first of the range with nothing to lay out.
    loc.exec(e, "insert into BODEGA (BODE_COD, BODE_NOM) values ('00', 'SIN MOVIMIENTO')", {});
    // A connection apart from the program's, so the expected rows do not depend on what the panel
    // is reading.
    db::Connection c(QStringLiteral("comparacion"));
    c.params().database = e;
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
    // Each warehouse of the range through the procedure of ten arguments, filtered.
    auto esperadas = [&](const QString &desde, const QString &hasta) {
        QStringList r;
        for (const db::Row &b : c.select(QStringLiteral("select BODE_COD from BODEGA where BODE_COD between ? and ? order by 1"),
                                         {desde, hasta}))
            for (const db::Row &f : c.select(QStringLiteral("select CODIGO, CODBOD, CANT, FALTANTE from existencias_minymax(?, '0', 'zz', "
                                                            "'0', 'zz', '0', 'zz', 'C', 'G', 'N') where codbod = ?"),
                                             {QDate(2026, 12, 12), b.value(0)}))
                r << f.text(0) + u' ' + f.text(1) + u' ' + f.value(2).toString() + u' ' + f.value(3).toString();
        // The rows of each warehouse are appended in the order of the codes, the same order in
        // which the panel has to release them.
        return r;
    };
    Tfprincipal *w = entre();
    PanelMinYMax *p = w->panelMinYMax();
    struct Caso {
        const char *desde, *hasta;
    };
    // The whole range (its first warehouse, 00, has no rows), from the first warehouse with rows, one
    // warehouse, and one in the middle of the range.
    const Caso casos[] = {{"", ""}, {"01", "03"}, {"02", "02"}, {"00", "01"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.desde) + ".." + k.hasta);
        w->boton(QStringLiteral("BtMinyMax"))->click();
        ASSERT_FALSE(p->isHidden());
        // With empty texts the boxes stay as the panel opens them, which stands for the whole
        // range. This case comes first in the table, before any other has chosen warehouses.
        if (*k.desde) {
            p->CbBodegaDesde->setCurrentIndex(p->CbBodegaDesde->findData(QString::fromLatin1(k.desde)));
            p->CbBodegaHasta->setCurrentIndex(p->CbBodegaHasta->findData(QString::fromLatin1(k.hasta)));
        }
        const qsizetype antes = reportes.size();
        p->BtCalcular->setFocus();
        // The space key presses the focused button, so this also checks that the report can be
        // started from the keyboard.
        QTest::keyClick(p->BtCalcular, Qt::Key_Space);
        ASSERT_EQ(reportes.size(), antes + 1);
        // One query for the whole range. With one per warehouse the procedure would run again for
        // each of them.
        EXPECT_EQ(p->consultas.size(), 1);
        const report::Report &r = ultimoReporte();
        const int codigo = r.columnIndex(QStringLiteral("CODIGO")), bodega = r.columnIndex(QStringLiteral("CODBOD")),
                  cant = r.columnIndex(QStringLiteral("CANT")), faltante = r.columnIndex(QStringLiteral("FALTANTE"));
        QStringList filas;
        for (int i = 0; i < r.rowCount(); ++i)
            filas << r.value(i, codigo).toString() + u' ' + r.value(i, bodega).toString() + u' ' + r.value(i, cant).toString() + u' ' +
                         r.value(i, faltante).toString();
        const QStringList esperado = *k.desde ? esperadas(QString::fromLatin1(k.desde), QString::fromLatin1(k.hasta))
                                              : esperadas(QStringLiteral("00"), QStringLiteral("ZZ"));
        // Two empty lists would be equal, so the expected one must have some rows before the
        // comparison means anything.
        ASSERT_GT(esperado.size(), 2);
        EXPECT_EQ(filas, esperado);
    }
    EXPECT_EQ(errorTexts(), QStringList());
}

// The boxes of groups depend on the boxes of families. Their content is compared with the codes
// read straight from the table for the same range of families.
TEST_F(ReportesTest, MinAndMaxGroupBoxesListTheGroupsOfTheChosenFamilies)
{
    Tfprincipal *w = entre();
    w->boton(QStringLiteral("BtMinyMax"))->click();
    PanelMinYMax *p = w->panelMinYMax();
    ASSERT_FALSE(p->isHidden());
    // Reads the code stored with each entry and not its visible text, since the code is what the
    // query will use.
    const auto codigos = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemData(i).toString();
        return out;
    };
    const auto grupos = [&](const char *desde, const char *hasta) {
        const QString lista = loc.value(loc.companyPath(),
                                        "select cast(list(GRIN_COD, '|') as varchar(4000)) from (select distinct GRIN_COD "
                                        "from GRUPO_INVENTARIO where FAIN_COD between ? and ? order by 1)",
                                        {QString::fromLatin1(desde), QString::fromLatin1(hasta)})
                                  .toString();
        // The first entry of each box has no code and leaves that end of the range open, so an
        // empty text goes in front of the list read from the table.
        return QStringList{QString()} + lista.split(u'|', Qt::SkipEmptyParts);
    };
    // No family chosen: the groups of every family, each code once.
    EXPECT_EQ(codigos(p->CbGrupoDesde), grupos("", "zz"));
    EXPECT_EQ(codigos(p->CbGrupoHasta), grupos("", "zz"));
    // One family: its own groups, in both boxes.
    const QString familia = loc.value(loc.companyPath(),
                                      "select first 1 FAIN_COD from GRUPO_INVENTARIO group by FAIN_COD "
                                      "having count(*) < (select count(distinct GRIN_COD) from GRUPO_INVENTARIO) order by 1")
                                .toString();
    // The query looks for a family that lacks some of the groups. With a family that had them all,
    // the boxes would look the same before and after the choice.
    ASSERT_FALSE(familia.isEmpty());
    p->CbFamiliaDesde->setCurrentIndex(p->CbFamiliaDesde->findData(familia));
    // Just the lower family is chosen, and the range already narrows to that one family at both
    // ends.
    const QStringList propios = grupos(familia.toLatin1().constData(), familia.toLatin1().constData());
    EXPECT_EQ(codigos(p->CbGrupoDesde), propios);
    EXPECT_EQ(codigos(p->CbGrupoHasta), propios);
    // The blank entry plus at least one group, so that index 1, chosen next, is a real group.
    ASSERT_GE(propios.size(), 2);
    // A group chosen stays chosen while the families change and still have it.
    p->CbGrupoDesde->setCurrentIndex(1);
    const QString elegido = p->CbGrupoDesde->currentData().toString();
    p->CbFamiliaHasta->setCurrentIndex(p->CbFamiliaHasta->count() - 1);
    EXPECT_EQ(codigos(p->CbGrupoDesde),
              grupos(familia.toLatin1().constData(), p->CbFamiliaHasta->currentData().toString().toLatin1().constData()));
    // The list was filled again for the wider range, so the choice has to be found by its code;
    // its position may have changed.
    EXPECT_EQ(p->CbGrupoDesde->currentData().toString(), elegido);
    p->BtCancelar->click();
    EXPECT_TRUE(p->isHidden());
}

// Puts slow queries without rows in the panel and checks two endings: all of them read with
// nothing found, and a cancel while they are being read. The times are measured on the machine at
// hand, so the test does not rely on a fixed speed.
TEST_F(ReportesTest, MinAndMaxCanBeCancelledBeforeItsFirstPage)
{
    Tfprincipal *w = entre();
    w->boton(QStringLiteral("BtMinyMax"))->click();
    PanelMinYMax *p = w->panelMinYMax();
    // Queries that read long and find nothing stand for the warehouses of a large company without
    // rows in the ranges.
    const QString vacia = QStringLiteral("select f.RDB$FIELD_NAME CODIGO, g.RDB$RELATION_NAME CODBOD from RDB$FIELDS f "
                                         "cross join RDB$RELATIONS g where f.RDB$FIELD_NAME || g.RDB$RELATION_NAME = 'X'");
    QElapsedTimer reloj;
    reloj.start();
    // Runs the query once just to time it. It joins two system tables without a common column and
    // compares a joined text, so the server has to go through all the pairs.
    loc.value(loc.companyPath(), vacia.toUtf8().constData());
    const qint64 una = std::max<qint64>(reloj.elapsed(), 1);
    // Enough queries for about four seconds, between 4 and 400. If one takes 50 ms this gives 4000
    // / 50 + 1 = 81. The time has a floor of 1 ms, which keeps the division valid.
    const int cuantas = int(std::clamp<qint64>(4000 / una + 1, 4, 400));

    // No row in any of them: nothing to show, said once the last is read.
    p->consultas = {{vacia, {}}, {vacia, {}}};
    EXPECT_EQ(muestre_reporte_minymax(*p, guarde()), ResultadoReporte::SinDatos);
    EXPECT_TRUE(documentos.isEmpty());

    // "Cancelar" while they are read: the reading stops at once and nothing is shown.
    p->consultas = QList<ConsultaReporte>(cuantas, ConsultaReporte{vacia, {}});
    bool avance = false;
    // The timer can fire only if the reading lets events through, which is also what makes the
    // button respond. Its checks run inside the call to muestre_reporte_minymax below.
    QTimer::singleShot(300, p, [&] {
        avance = !p->LbAvance->isHidden() && p->LbAvance->text().startsWith(QStringLiteral("Filas leídas: 0"));
        p->BtCancelar->click();
    });
    reloj.restart();
    EXPECT_EQ(muestre_reporte_minymax(*p, guarde()), ResultadoReporte::Cancelado);
    // Allows for the 300 ms before the click, up to two queries already started and a second of
    // margin. With queries of 50 ms the limit is 1400 ms, well under the four seconds of the full
    // reading.
    EXPECT_LT(reloj.elapsed(), 300 + 2 * una + 1000) << "one query: " << una << " ms, " << cuantas << " queries";
    EXPECT_TRUE(avance);
    EXPECT_TRUE(documentos.isEmpty());
    EXPECT_TRUE(p->isHidden());
}

// Puts a definition of its own in the installation folder, with other capitals than the program
// asks for, and then replaces it with one that cannot be read. The file is read anew for each
// report, so the change takes effect without logging in again.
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
    // The word Propio is found just in the test's definition, so this first text shows which file
    // was used. The company name shows that the parameters reach it as well.
    EXPECT_EQ(documentos[0].texts().value(0), QStringLiteral("Propio DISTRIBUIDORA LA MONTAÑA S.A.S."));

    // A definition that cannot be read: the reason, and no preview.
    writeFile(loc.installFolder() + QStringLiteral("/inventario/REPORTES/MINYMAX.rep"), QStringLiteral("bandas\n"));
    w->boton(QStringLiteral("BtMinyMax"))->click();
    w->panelMinYMax()->BtCalcular->click();
    // The count is still the 1 of the first report, so the failed attempt opened no preview.
    EXPECT_EQ(documentos.size(), 1);
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts()[0].startsWith(QStringLiteral("El reporte no se puede leer: "))) << errorTexts()[0].toStdString();
}

// Prints a grid through the handler installed at login and checks the fixed parts of the page: the
// page number on top, the title, the column titles, the rows and the date at the end.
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
    // Without a handler printGrid would have nowhere to send the pages, so this is asserted before
    // the call.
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
    // The middle of the text is compared with the middle of a letter page, 4.25 inches, which
    // holds for any title length.
    EXPECT_NEAR((titulo.left() + titulo.right()) / 2, 8.5 / 2, 0.01);
    const print::Element page = *d.findText(QStringLiteral("Page. 1"));
    EXPECT_NEAR((page.left() + page.right()) / 2, 8.5 / 2, 0.01);
    EXPECT_EQ(d.findText(QStringLiteral("Impreso: 2026/12/12"))->font, (print::Font{QStringLiteral("Arial"), 10, true}));
    // The double line under the page header.
    int bajoEncabezado = 0;
    for (const print::Element &e : d.onPage(1))
        if (e.kind == print::Element::Line && e.y > page.y && e.y < titulo.y)
            ++bajoEncabezado;
    // Counts just the lines between the page number and the title, so the rules drawn around the
    // table do not enter.
    EXPECT_EQ(bajoEncabezado, 2);
    // Every row, within the page's width.
    const int filas = loc.value(loc.companyPath(), "select count(*) from BODEGA").toInt();
    const QString primera = loc.value(loc.companyPath(), "select first 1 BODE_NOM from BODEGA order by BODE_COD").toString();
    EXPECT_TRUE(d.texts().contains(primera));
    // The page number and the title, one line of column titles, one line per warehouse and the
    // date. A name that wrapped or a row that was lost would change the count.
    EXPECT_EQ(lineas.size(), 2 + 1 + filas + 1) << lineas.join(u'\n').toStdString();
    for (const print::Element &e : d.elements)
        EXPECT_LE(e.kind == print::Element::Text ? e.right() : std::max(e.x, e.x2), 8.5 - 0.4 + 1e-6);

    const QString pdf = pdfText(d);
    for (const char *t : {"Page. 1", "Bodegas", "Impreso: 2026/12/12"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
}

// Prints the same descriptions beside one column of numbers and beside nine. Column widths must
// come from the content, and the page must turn to landscape when they do not fit upright. The
// checks work on the positions of the texts and then on what pdftotext reads.
TEST_F(ReportesTest, GridPrintSizesItsColumnsByTheirContentAndKeepsWordsWhole)
{
    login();
    // A narrow grid (portrait) and a wide one (landscape): codes, descriptions of several words, one
    // word longer than any column can take, and numbers.
    const QStringList descripciones = {QStringLiteral("JABON EN BARRA PARA ROPA BLANCA Y DE COLOR"),
                                       QStringLiteral("DETERGENTE LIQUIDO CONCENTRADO"),
                                       QStringLiteral("ARROZ"),
                                       QStringLiteral("HIPOPOTOMONSTROSESQUIPEDALIOFOBIAHIPOPOTOMONSTROSESQUIPEDALIOFOBIA")};
    for (const int numericas : {1, 9}) {
        SCOPED_TRACE(numericas);
        QStandardItemModel modelo(descripciones.size(), 2 + numericas);
        QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Descripción")};
        for (int c = 0; c < numericas; ++c)
            titulos << QStringLiteral("Existencia bodega %1").arg(c + 1);
        modelo.setHorizontalHeaderLabels(titulos);
        for (int r = 0; r < descripciones.size(); ++r) {
            modelo.setItem(r, 0, new QStandardItem(QStringLiteral("ART%1").arg(r + 1, 3, 10, QChar(u'0'))));
            modelo.setItem(r, 1, new QStandardItem(descripciones[r]));
            for (int c = 0; c < numericas; ++c) {
                auto *celda = new QStandardItem();
                // The cells hold numbers and not texts, so the print has to format them and align
                // them to the right by itself. Row 0 has 1234567.5 in the first numeric column and
                // 1234568.5 in the next.
                celda->setData(QVariant::fromValue(1234567.5 * (r + 1) + c), Qt::DisplayRole);
                modelo.setItem(r, 2 + c, celda);
            }
        }
        ui::DataGrid grid;
        grid.setModel(&modelo);
        // The loop prints twice with the same fixture, and the second round must not look at the
        // first document.
        documentos.clear();
        imprima_rejilla(grid, QStringLiteral("Existencias"), guarde());
        ASSERT_EQ(documentos.size(), 1);
        const print::Document &d = documentos[0];
        // Turned only when the columns need it.
        EXPECT_EQ(d.pageSize.width > d.pageSize.height, numericas > 1) << d.pageSize.width;
        // The grid's margin is 0.4 inches, so no text may end beyond this point, whichever way the
        // page is turned.
        const double derecha = d.pageSize.width - 0.4;
        // The texts of each line, left to right: none runs over the next one or off the page.
        QMap<int, QList<print::Element>> porLinea;
        // Groups the texts by their height in thousandths of an inch. Comparing the exact heights
        // could separate two texts of one line because of rounding.
        for (const print::Element &e : d.onPage(1))
            if (e.kind == print::Element::Text)
                porLinea[int(std::lround(e.y * 1000))] << e;
        for (QList<print::Element> &linea : porLinea) {
            // Sorted from left to right because the elements need not be drawn in that order.
            // After that each text has to be compared only with the one to its right.
            std::sort(linea.begin(), linea.end(), [](const auto &a, const auto &b) { return a.left() < b.left(); });
            for (int i = 0; i + 1 < linea.size(); ++i)
                EXPECT_LE(linea[i].right(), linea[i + 1].left() + 1e-6) << linea[i].text.toStdString() << " | "
                                                                       << linea[i + 1].text.toStdString();
            EXPECT_LE(linea.last().right(), derecha + 1e-6) << linea.last().text.toStdString();
        }
        // Whole words of the cells and titles, or one cut with "…"; never a part of a word.
        QSet<QString> palabras;
        for (const QString &t : titulos + descripciones)
            for (const QString &w : t.split(u' '))
                palabras << w;
        for (const print::Element &e : d.onPage(1)) {
            // Leaves out the item codes and any text with a point, which covers the amounts with
            // decimals. What remains are the words of titles and descriptions and the date line.
            if (e.kind != print::Element::Text || e.text.startsWith(QStringLiteral("ART")) || e.text.contains(u'.'))
                continue;
            for (const QString &w : e.text.split(u' ', Qt::SkipEmptyParts)) {
                // A word cut at its end is accepted because the longest description does not fit
                // in any column. A piece without the ellipsis is in neither list and fails.
                const bool propia = palabras.contains(w) || w.endsWith(QChar(0x2026));
                const bool fija = QStringList{QStringLiteral("Existencias"), QStringLiteral("Page."), QStringLiteral("1"),
                                              QStringLiteral("Impreso:"), QStringLiteral("2026/12/12")}
                                      .contains(w);
                EXPECT_TRUE(propia || fija) << w.toStdString();
            }
        }
        // The numbers stand on the right of their column, all at the same edge.
        QMap<int, QSet<int>> bordes;   // by column title's left edge: the right edges of its numbers
        for (int r = 0; r < descripciones.size(); ++r) {
            // Formats the expected number in English style with two decimals, so the first row is
            // looked up as 1,234,567.50.
            const QString n = QLocale(QLocale::English).toString(1234567.5 * (r + 1), 'f', 2);
            const auto e = d.findText(n);
            ASSERT_TRUE(e.has_value()) << n.toStdString() << "\n" << d.lines(1).join(u'\n').toStdString();
            bordes[0] << int(std::lround(e->right() * 1000));
        }
        // The numbers differ in their digits but must end at the same place. A set of rounded
        // right edges with a single value proves it.
        EXPECT_EQ(bordes[0].size(), 1);
        // pdftotext reads every word whole.
        const QString pdf = pdfText(d);
        // The expression asks for a blank or the end of the text on both sides of the word, so
        // letters read apart or joined to the next column do not count.
        for (const QString &w : {QStringLiteral("JABON"), QStringLiteral("DETERGENTE"), QStringLiteral("CONCENTRADO"),
                                 QStringLiteral("Descripción"), QStringLiteral("Código")})
            EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("(^|\\s)") + w + QStringLiteral("(\\s|$)"))))
                << w.toStdString() << "\n" << pdf.toStdString();
    }
}

// Saving must not depend on a printer. The list of printers is replaced by an empty one, a grid is
// printed to get its pages, and these are given to the real preview window, whose save button is
// pressed.
TEST_F(ReportesTest, ReportsAreSavedAsPdfWithoutAPrinter)
{
    login();
    print::setPrinterNamesOverride(QStringList{});
    QStandardItemModel modelo(3, 2);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    for (int r = 0; r < 3; ++r) {
        modelo.setItem(r, 0, new QStandardItem(QStringLiteral("C%1").arg(r)));
        modelo.setItem(r, 1, new QStandardItem(QStringLiteral("DESCRIPCION NUMERO %1").arg(r)));
    }
    ui::DataGrid grid;
    grid.setModel(&modelo);
    imprima_rejilla(grid, QStringLiteral("Listado"), guarde());
    ASSERT_EQ(reportes.size(), 1);
    // The preview of those pages, and its "Guardar reporte" into a PDF file.
    print::ReportJob job = trabajos[0];
    TFormMyPreview v(job, reportes[0]);
    // The window is made directly and not by the program's usual path, so its creation has to be
    // finished by hand before its buttons are used.
    v.finishCreation();
    ASSERT_TRUE(v.BtGuardar->isEnabled());
    QTemporaryDir carpeta;
    // The answer to the file dialog is queued after clearing what was recorded before, and before
    // the click that asks for the name.
    dialogs.clear();
    // The name is given without an extension, and the file is expected below as listado.pdf: the
    // save adds it from the type chosen.
    dialogs.expectFile(carpeta.filePath(QStringLiteral("listado")), 0);
    QTest::mouseClick(v.BtGuardar, Qt::LeftButton);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(u'|').toStdString();
    const QString archivo = carpeta.filePath(QStringLiteral("listado.pdf"));
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = textoPdf(archivo);
    ASSERT_FALSE(texto.isEmpty());
    for (const char *t : {"Listado", "Código", "DESCRIPCION NUMERO 2", "Impreso: 2026/12/12"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The override is shared by the whole process, so it is taken away for the tests that follow.
    print::setPrinterNamesOverride(std::nullopt);
}

// Checks the way from the first rows to a cancelled preview over a query with more than a hundred
// thousand rows. The first page must come quickly, more pages must arrive while the window is
// open, and a stop must leave a document that can be printed and saved.
TEST_F(ReportesTest, ALongReportShowsItsFirstPagesAndStopsWhenCancelled)
{
    login();
    auto def = report::Definition::parse(QStringLiteral("report largo\ntitle Largo\nband pageheader 0.3\n"
                                                        "text 0 0 7 center Arial 10 normal | Hoja [Page]\n"
                                                        "band detail 0.2\ntext 0 0 7 left Arial 9 normal | [A] [B]\n"
                                                        "band summary 0.3\ntext 0 0 7 left Arial 9 bold | Total: [Count]\n"));
    ASSERT_TRUE(def.has_value());
    // Far more rows than a packet reads: every pair of the system's domains.
    const int filas = loc.value(loc.companyPath(), "select count(*) * count(*) from RDB$FIELDS").toInt();
    ASSERT_GT(filas, 100000);
    LecturaReporte lectura(report::Report(*def), fdm->Velquor,
                           {{QStringLiteral("select f.RDB$FIELD_NAME, g.RDB$FIELD_NAME from RDB$FIELDS f cross join RDB$FIELDS g"), {}}});
    // The order of the calls matters: abra runs the query, vacia tells whether there is something
    // to show, and only then does empiece start the reading, with espere_paginas waiting for the
    // pages asked for.
    ASSERT_TRUE(lectura.abra());
    ASSERT_FALSE(lectura.vacia());
    QElapsedTimer reloj;
    reloj.start();
    lectura.empiece();
    lectura.espere_paginas(1);
    EXPECT_LT(reloj.elapsed(), 2000);
    ASSERT_GE(lectura.paginas()->pageCount(), 1);
    // If the reading had already ended there would be nothing left to cancel, and the checks on
    // the window would mean nothing.
    ASSERT_FALSE(lectura.terminada());

    // The preview opens on the pages ready, shows that more come, and its "Cancelar" stops the reading.
    bool visto = false;
    int paginas_al_cancelar = 0;
    // The call that shows the preview does not return until the window is closed, so the checks
    // are run from a timer while it is open. The timer repeats until the window is visible.
    auto *reloj_ventana = new QTimer(qApp);
    QObject::connect(reloj_ventana, &QTimer::timeout, reloj_ventana, [&] {
        TFormMyPreview *v = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFormMyPreview *>(w); p && p->isVisible())
                v = p;
        if (!v)
            return;
        // Stopped before the checks because the waits below let events through; a timer still
        // running would enter this function again in the middle of them.
        reloj_ventana->stop();
        reloj_ventana->deleteLater();
        visto = true;
        EXPECT_FALSE(v->completo());
        EXPECT_TRUE(v->BtDetener->isVisible());
        EXPECT_TRUE(v->LbEstado->text().startsWith(QStringLiteral("Generando página "))) << v->LbEstado->text().toStdString();
        // While pages are still coming, printing or saving would give an incomplete document
        // without the user having chosen it. Both buttons are enabled again after the stop.
        EXPECT_FALSE(v->BtImprimir->isEnabled());
        EXPECT_FALSE(v->BtGuardar->isEnabled());
        // Everything in reach on the smallest screen the program is made for.
        EXPECT_LE(v->minimumSizeHint().width(), 1366);
        // More pages come while the window is open.
        const int antes = v->paginas();
        QElapsedTimer espera;
        espera.start();
        // Waits in short steps that let events run, since the new pages reach the window through
        // them. It leaves after ten seconds if none comes, and the next check fails.
        while (v->paginas() == antes && espera.elapsed() < 10000)
            QTest::qWait(20);
        EXPECT_GT(v->paginas(), antes);
        EXPECT_EQ(v->LbPaginas->text(), QStringLiteral("de %1").arg(v->paginas()));
        QTest::mouseClick(v->BtDetener, Qt::LeftButton);
        // Taken right after the click, to compare later with the number of pages left once the
        // window is closed.
        paginas_al_cancelar = v->paginas();
        EXPECT_TRUE(v->completo());
        EXPECT_FALSE(v->BtDetener->isVisible());
        EXPECT_TRUE(v->BtImprimir->isEnabled());
        EXPECT_TRUE(v->BtGuardar->isEnabled());
        // This key closes the preview and lets muestre_en_vista_previa return, so the test can go
        // on.
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    reloj_ventana->start(20);
    print::ReportJob job;
    job.title = QStringLiteral("Largo");
    muestre_en_vista_previa(job, lectura.paginas(), nullptr, &lectura);
    ASSERT_TRUE(visto);
    EXPECT_TRUE(lectura.detenida());
    EXPECT_TRUE(lectura.terminada());
    // Fewer rows than the query has, so the stop really cut the reading and did not just hide the
    // rest.
    EXPECT_LT(lectura.filas(), filas);
    // The pages read stay, the last one where the reading stopped; no summary was reached.
    EXPECT_EQ(lectura.paginas()->pageCount(), paginas_al_cancelar);
    // The last page must be one that can be drawn, with its own number in the header, although it
    // was not full when the reading stopped.
    const print::Document ultima = lectura.paginas()->record(paginas_al_cancelar);
    EXPECT_EQ(ultima.lines(1).value(0), QStringLiteral("Hoja %1").arg(paginas_al_cancelar));
    EXPECT_TRUE(ultima.texts().filter(QStringLiteral("Total:")).isEmpty());
}

// 150 rows make a grid of more than two pages, so there is a first, a middle and a last page to
// check. The page number and the column titles repeat on each one, while the title comes once.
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
    // The date closes the print after the last row, so it is looked for as the last line of the
    // last page.
    EXPECT_EQ(d.lines(d.pageCount).last(), QStringLiteral("Impreso: 2026/12/12"));
}

}  // namespace
