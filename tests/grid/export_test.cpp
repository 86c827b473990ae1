// "&Guardar selección": the save dialog, the extension rule, what is exported and the five writers.

#include "platform/ui/gridexport.h"
#include "sites.h"

#include <QDirIterator>
#include <QStandardItemModel>

using namespace gridtest;
using ui::ExportFormat;

namespace {

// Checks the grid's export from its helper functions up to the files on disk. The ExportRules
// cases call the ui functions directly on names, texts and small tables. The fixture cases mark
// cells in a grid, answer the save dialog through saveAs with a path and a type index, then parse
// the written file back and compare it. That index is the position in the dialog's type list, so 0
// to 4 stand for text, CSV, HTML, RTF and workbook throughout. The fixture cases share the grid,
// the recorded dialogs and the out folder, so a case that gives the grid a model of its own sets
// sites again at the end.
const QString kSpanishFilter = QStringLiteral(
    "Archivo texto (*.txt);;Valores separados por comas (*.csv);;Archivo HTML (*.htm);;"
    "Texto con formato (*.rtf);;Libro de Microsoft Excel (*.xlsx)");
// Same five patterns in the same order as the Spanish list, with other descriptions. The order has
// to match, because a type index is turned into a format without regard to the language shown.
const QString kEnglishFilter = QStringLiteral(
    "Text files (*.txt);;Comma separated values (*.csv);;HTML file (*.htm);;Rich Text Format (*.rtf);;"
    "Microsoft Excel Workbook (*.xlsx)");

// Sorted, because a directory iterator promises no order and the callers compare whole lists.
// QDir::Files alone leaves out dot files, so the cases that fear a file named just ".csv" also
// list the folder with QDir::Hidden.
QStringList filesIn(const QString &dir)
{
    QStringList names;
    for (QDirIterator it(dir, QDir::Files); it.hasNext();)
        names << QFileInfo(it.next()).fileName();
    names.sort();
    return names;
}

// Reads an exported file back as text rows, whatever its format.
Table readBack(const QString &path, ExportFormat format, int columns)
{
    // The column count matters to the workbook alone, whose cells are read one by one and then
    // laid out as rows. With no default case, a compiler that warns about unhandled enumerators
    // points here when a format is added.
    switch (format) {
    case ExportFormat::Text: return readText(path);
    case ExportFormat::Csv: return readCsv(path);
    case ExportFormat::Html: return readHtml(path);
    case ExportFormat::Rtf: return readRtf(path);
    case ExportFormat::Spreadsheet: return sheetTable(readSheet(path), columns);
    }
    return {};
}

// The rule compares the end of the name with the extension's letters, ignoring case and not asking
// for a dot: "listacsv" already ends in "csv" and stays as it is, while "pagina.html" ends in
// "tml", not "htm", and becomes "pagina.html.htm". For a workbook four letters count, so
// "libro.XLS" ends in ".XLS" and gets ".xlsx".
TEST(ExportRules, ExtensionIsAppendedWhenTheLastLettersDiffer)
{
    const struct {
        const char *chosen;
        ExportFormat format;
        // Empty when the choice holds no name: nothing but blanks may be left between the last
        // slash and the chosen format's own extension. Another format's extension does count as a
        // name, so ".txt" saved as CSV gives ".txt.csv" but ".csv" gives nothing.
        const char *written;
    } cases[] = {
        {"lista", ExportFormat::Csv, "lista.csv"},
        {"lista.txt", ExportFormat::Csv, "lista.txt.csv"},
        {"listacsv", ExportFormat::Csv, "listacsv"},
        {"LISTA.CSV", ExportFormat::Csv, "LISTA.CSV"},
        {"lista.Csv", ExportFormat::Csv, "lista.Csv"},
        // The workbook is an .xlsx: a name ending in .xls gets the extension that says what it is.
        {"lista.xlsx", ExportFormat::Spreadsheet, "lista.xlsx"},
        {"libro.XLSX", ExportFormat::Spreadsheet, "libro.XLSX"},
        {"libro.XLS", ExportFormat::Spreadsheet, "libro.XLS.xlsx"},
        {"libroxlsx", ExportFormat::Spreadsheet, "libroxlsx"},
        {"libro", ExportFormat::Spreadsheet, "libro.xlsx"},
        {"pagina.html", ExportFormat::Html, "pagina.html.htm"},
        {"pagina.htm", ExportFormat::Html, "pagina.htm"},
        {"informe.rtf", ExportFormat::Text, "informe.rtf.txt"},
        {"texto.rtf", ExportFormat::Rtf, "texto.rtf"},
        {"ab", ExportFormat::Csv, "ab.csv"},
        {"/tmp/carpeta.csv/datos", ExportFormat::Csv, "/tmp/carpeta.csv/datos.csv"},
        {".txt", ExportFormat::Csv, ".txt.csv"},
        // No name at all: nothing to append the extension to.
        {"", ExportFormat::Csv, ""},
        {"   ", ExportFormat::Text, ""},
        {"/tmp/", ExportFormat::Csv, ""},
        {".csv", ExportFormat::Csv, ""},
        {"/tmp/  .XLSX", ExportFormat::Spreadsheet, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ui::exportFileName(QString::fromLatin1(c.chosen), c.format), QString::fromLatin1(c.written)) << c.chosen;
}

TEST(ExportRules, TheTypeListFixesTheFormat)
{
    EXPECT_EQ(ui::exportFilter(), kSpanishFilter);
    EXPECT_EQ(ui::exportFilter(true), kEnglishFilter);
    const ExportFormat order[] = {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Html, ExportFormat::Rtf,
                                  ExportFormat::Spreadsheet};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ui::exportFormatOfType(i), order[i]) << i;
    // The indexes just outside 0 to 4 must yield no format at all rather than fall back to a
    // neighbour. The dialog case with a sixth type relies on the same refusal to write nothing.
    EXPECT_FALSE(ui::exportFormatOfType(-1));
    EXPECT_FALSE(ui::exportFormatOfType(5));
    QStringList patterns;
    for (const ui::ExportType &t : ui::exportTypes())
        patterns << t.pattern;
    // The patterns in the type list are upper case although the filter text shows them in lower
    // case, so neither can be compared with the other as it stands.
    EXPECT_EQ(patterns, QStringList({"*.TXT", "*.CSV", "*.HTM", "*.RTF", "*.XLSX"}));
}

TEST(ExportRules, RtfKeepsOnlyAsciiAndEscapesWhatRtfReserves)
{
    const struct {
        const char *text;
        const char *rtf;
    } cases[] = {
        {"plain", "plain"},
        {"a{b}c\\d", "a\\{b\\}c\\\\d"},
        {"año ÑÚ", "a\\'f1o \\'d1\\'da"},
        {"€ 5 Ω", "\\u8364? 5 \\u937?"},
        {"dos\nlíneas", "dos\\line l\\'edneas"},
        {"\xE2\x80\x94", "\\u8212?"},
        {"\xEF\xBF\xBD", "\\u-3?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ui::rtfEscape(QString::fromUtf8(c.text)), QString::fromLatin1(c.rtf)) << c.text;
}

TEST(ExportRules, CsvQuotesOnlyWhatNeedsIt)
{
    ui::ExportTable t;
    t.titles = {"a", "b,c"};
    // One value for each quoting reason, a quote and a line break, then a null and a plain number
    // that need none. The null must come out as an empty field without quotes, which gives the
    // last line ",3".
    t.rows = {{QStringLiteral("x\"y"), QStringLiteral("dos\nlíneas")}, {QVariant(), QVariant::fromValue(db::Decimal(3))}};
    // mid(3) skips the three bytes of the UTF-8 byte-order mark. Records end in CR LF, while the
    // line feed inside the quoted value stays a lone LF.
    EXPECT_EQ(QString::fromUtf8(ui::csvExport(t).mid(3)),
              QStringLiteral("a,\"b,c\"\r\n\"x\"\"y\",\"dos\nlíneas\"\r\n,3\r\n"));
}

TEST(ExportRules, AFileWithoutANameIsNotWritten)
{
    // Called with an empty name the writers used to make ".csv" (".txt", ...) in the working folder.
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // A writer given a relative name such as ".csv" would create it in the working folder, so that
    // folder is made the temporary one, where a stray file is noticed. Between here and the
    // restoring setCurrent there are only EXPECT checks: an ASSERT failing in the loop would
    // return early and leave later tests in a folder that has been removed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ui::ExportTable t;
    t.titles = {"a"};
    t.rows = {{QStringLiteral("x")}};
    for (ExportFormat f : {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Html, ExportFormat::Rtf,
                           ExportFormat::Spreadsheet}) {
        // Four ways of giving no name: a null string, blanks, the bare extension of the format
        // under test (".csv" for CSV), and a folder with its closing slash.
        for (const QString &name : {QString(), QStringLiteral("  "), u'.' + ui::exportExtension(f), dir.path() + u'/'}) {
            SCOPED_TRACE(name.toStdString());
            QString error;
            EXPECT_FALSE(ui::writeExport(t, f, name, &error));
            EXPECT_EQ(error, QStringLiteral("Debe indicar el nombre del archivo."));
        }
    }
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(' ').toStdString();
    // Needed besides filesIn, since a file called ".csv" or ".txt" is a hidden one and would not
    // show in the list above.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QDir::setCurrent(before);
}

// The two answers are independent, and a cell needs an apostrophe only when both are true. The
// amount -2.5 is exported as text starting with "-", so it looks like a formula, but it is not a
// text cell and must stay a number. Only the first character counts: " =1+1" starts with a blank
// and "a=b" with a letter, so neither is taken for a formula. An empty string is a text cell, a
// null value is not.
TEST(ExportRules, OnlyTextThatStartsLikeAFormulaIsTakenForOne)
{
    const struct {
        QVariant value;
        bool text;      // a text cell
        bool formula;   // and one a spreadsheet would run
    } cases[] = {
        {QStringLiteral("=1+1"), true, true},
        {QStringLiteral("+57 300"), true, true},
        {QStringLiteral("-2+3"), true, true},
        {QStringLiteral("@SUM(A1:A2)"), true, true},
        {QStringLiteral("\tx"), true, true},
        {QStringLiteral("\rx"), true, true},
        {QStringLiteral(" =1+1"), true, false},
        {QStringLiteral("a=b"), true, false},
        {QStringLiteral(""), true, false},
        {QVariant::fromValue(*db::Decimal::parse("-2.5")), false, true},
        {-7, false, true},
        {-0.5, false, true},
        {QDate(2026, 1, 2), false, false},
        {QVariant(), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(ui::isExportTextCell(c.value), c.text);
        EXPECT_EQ(ui::startsLikeAFormula(ui::exportText(c.value)), c.formula);
    }
}

using ExportTest = SitesTest;

TEST_F(ExportTest, EachFormatWritesTheMarkedRowsWithTheVisibleColumnsAndTheirTitles)
{
    const struct {
        int typeIndex;
        ExportFormat format;
        const char *file;
    } formats[] = {
        {0, ExportFormat::Text, "marcadas.txt"},  {1, ExportFormat::Csv, "marcadas.csv"},
        {2, ExportFormat::Html, "marcadas.htm"},  {3, ExportFormat::Rtf, "marcadas.rtf"},
        {4, ExportFormat::Spreadsheet, "marcadas.xlsx"},
    };
    // Marked once for all five formats, so the loop also shows that saving leaves the marked rows
    // as they were.
    markRows({0, 2});
    for (const auto &f : formats) {
        SCOPED_TRACE(f.file);
        // Drops what the previous round recorded, so the error and mismatch checks below speak of
        // this format alone.
        dialogs.clear();
        saveAs(out.filePath("marcadas"), f.typeIndex);
        const QString path = out.filePath(QString::fromLatin1(f.file));
        ASSERT_TRUE(QFile::exists(path)) << filesIn(out.path()).join(' ').toStdString();

        // Starts as what the text and CSV files hold; the branches below replace the cells that
        // other formats write differently. Index 0 is the title row, so grid row 0 is expected[1]
        // and grid row 2 is expected[2]. Column 2 holds the amount and column 3 the date.
        Table expected = {titles(), row(0), row(2)};
        if (f.format == ExportFormat::Spreadsheet) {
            // Dates are date cells: the workbook keeps their day number; amounts are number cells.
            expected[1][3] = sheetDate(QDate(2024, 1, 31));
            // The workbook stores the bare number, so the trailing zero of the amount is gone and
            // 1234.50 reads back as 1234.5.
            expected[1][2] = QStringLiteral("1234.5");
            expected[2][2] = QStringLiteral("7");
        } else if (f.format == ExportFormat::Html || f.format == ExportFormat::Rtf) {
            // Documents to read show the amounts as the grid does.
            expected[1][2] = shownValue(0);
            expected[2][2] = shownValue(2);
        }
        EXPECT_EQ(readBack(path, f.format, 6), expected);
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
        EXPECT_TRUE(dialogs.mismatches().isEmpty());
    }

    // The text formats are UTF-8 with a byte-order mark; the RTF file is plain ASCII with escapes.
    bool bom = false;
    withoutBom(readFile(out.filePath("marcadas.csv")), &bom);
    EXPECT_TRUE(bom);
    QString rtf;
    readRtf(out.filePath("marcadas.rtf"), &rtf);
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi"))) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("Monta\\'f1a"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\'d1and\\'fa")));
    // 0xC3 is the first UTF-8 byte of the letters from U+00C0 to U+00FF, among them ñ and ú.
    // Finding none shows that these letters went out as escapes and not as raw UTF-8.
    EXPECT_FALSE(readFile(out.filePath("marcadas.rtf")).contains("\xC3"));
    EXPECT_TRUE(QString::fromUtf8(readFile(out.filePath("marcadas.htm")))
                    .contains(QStringLiteral("Montaña, &quot;alta&quot; &lt;b&gt; &amp; co")));
}

TEST_F(ExportTest, TheWorkbookIsARealWorkbookWithNumbersAndDatesTyped)
{
    markRows({0, 1, 3});
    saveAs(out.filePath("Libro.XLSX"), 4);
    const QString path = out.filePath("Libro.XLSX");
    ASSERT_TRUE(QFile::exists(path)) << "the name the user chose is kept: " << filesIn(out.path()).join(' ').toStdString();
    // The signature that opens a zip archive, the container an .xlsx file must be.
    EXPECT_TRUE(readFile(path).startsWith("PK\x03\x04"));
    const QStringList members = zipMembers(path);
    for (const char *m : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/styles.xml",
                          "xl/sharedStrings.xml"})
        EXPECT_TRUE(members.contains(QString::fromLatin1(m))) << m << " in " << members.join(' ').toStdString();

    const QList<QList<SheetCell>> sheet = readSheet(path);
    // The title row plus three marked rows. The rows are packed together in the sheet, so sheet
    // rows 1, 2 and 3 hold grid rows 0, 1 and 3.
    ASSERT_EQ(sheet.size(), 4);
    // Looks a cell up by the column number it carries, not by its place in the list, so a skipped
    // cell does not shift the ones after it. A column that is not there gives a default cell. The
    // row must exist, which the size check above guarantees.
    auto at = [&](int r, int c) {
        for (const SheetCell &cell : sheet[r])
            if (cell.column == c)
                return cell;
        return SheetCell{};
    };
    // Codes stay text (leading zero kept), amounts are numbers, dates are numbers with a date style.
    EXPECT_FALSE(at(1, 0).number);
    EXPECT_EQ(at(1, 0).text, QStringLiteral("01"));
    EXPECT_TRUE(at(1, 2).number);
    EXPECT_EQ(at(1, 2).text.toDouble(), 1234.5);
    EXPECT_EQ(at(2, 2).text.toDouble(), -0.25);
    EXPECT_TRUE(at(3, 2).number);
    EXPECT_EQ(at(3, 2).text.toDouble(), 0.0);
    EXPECT_TRUE(at(2, 3).number);
    EXPECT_EQ(at(2, 3).text, sheetDate(QDate(2025, 12, 24)));
    // A date in a workbook is just a day number; the style is what makes it show as a date. Style
    // 0 is the default format, under which the reader would see the bare number.
    EXPECT_NE(at(2, 3).style, 0);
    EXPECT_TRUE(QString::fromUtf8(unzipMember(path, "xl/styles.xml")).contains(QLatin1String("yyyy/mm/dd")));
    EXPECT_EQ(at(0, 1).text, QStringLiteral("Nombre, del sitio"));
    EXPECT_EQ(at(3, 5).text, QStringLiteral("XXX"));   // a code without a name in the lookup list
}

// The user's home for one test: HOME and the XDG configuration folder pointed at a folder of the
// test's own, put back afterwards.
class OtherHome {
public:
    // Both variables are saved before the body changes them. XDG_CONFIG_HOME has to move along
    // with HOME, because when it is set it takes precedence over the .config folder under HOME and
    // would bring the real user's settings into the test.
    OtherHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(".config").toUtf8());
    }
    ~OtherHome()
    {
        qputenv("HOME", home_);
        // qgetenv returns a null array for a variable that was not set. Putting that back as an
        // empty value would leave the variable defined, so it is removed instead.
        if (config_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }
    // Declared ahead of the saved values, so the folder exists when the constructor body uses its
    // path. It is removed after the destructor's body has already put the environment back.
    QTemporaryDir dir;

private:
    QByteArray home_, config_;
};

TEST_F(ExportTest, TheSaveDialogOffersTheFiveTypesAndStartsInTheDocumentsFolder)
{
    OtherHome home;
    // Without a documents folder the dialog starts at home, never in the program's working folder.
    saveAs(out.filePath("a"), 1);
    ui::RecordingDialogs::Call call = dialogs.lastCall();
    EXPECT_EQ(call.kind, ui::RecordingDialogs::Kind::SaveFile);
    EXPECT_EQ(call.value, kSpanishFilter);
    EXPECT_EQ(call.dir, home.dir.filePath("Sitios"));

    // With one, there, on the grid's export name.
    ASSERT_TRUE(QDir(home.dir.path()).mkdir("Documents"));
    // The same grid saves again after the folder was created, so the starting folder has to be
    // looked up at every save and not remembered from the first one.
    saveAs(out.filePath("c"), 1);
    EXPECT_EQ(dialogs.lastCall().dir, home.dir.filePath("Documents/Sitios"));
    // The folder the user's settings name for documents wins.
    ASSERT_TRUE(QDir(home.dir.path()).mkpath(".config"));
    ASSERT_TRUE(QDir(home.dir.path()).mkdir("Papeles"));
    QFile dirs(home.dir.filePath(".config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // $HOME here must resolve to the test's home. The Documents folder still exists at this point,
    // so getting Papeles proves that the setting takes precedence over it.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papeles\"\n");
    dirs.close();
    EXPECT_EQ(ui::exportFolder(), home.dir.filePath("Papeles"));
    // Removed so that the list at the end holds just one file saved under each language.
    QFile::remove(out.filePath("c.csv"));

    grid->setEnglishExportTypes(true);
    saveAs(out.filePath("b"), 2);
    EXPECT_EQ(dialogs.lastCall().value, kEnglishFilter);
    // The English descriptions choose the same formats.
    EXPECT_EQ(filesIn(out.path()), QStringList({"a.csv", "b.htm"}));
}

TEST_F(ExportTest, NamesChosenInTheDialogFollowTheExtensionRule)
{
    const struct {
        const char *chosen;
        int type;
        const char *written;
    } cases[] = {
        {"lista", 1, "lista.csv"},       {"lista.txt", 1, "lista.txt.csv"},
        {"listacsv", 1, "listacsv"},     {"LISTA.CSV", 1, "LISTA.CSV"},
        {"cuadro.xlsx", 4, "cuadro.xlsx"}, {"cuadro.xls", 4, "cuadro.xls.xlsx"}, {"nota", 0, "nota.txt"},
    };
    for (const auto &c : cases) {
        // A new folder for every case, so the listing shows exactly the file this choice produced
        // and nothing from earlier cases.
        QTemporaryDir dir;
        saveAs(dir.filePath(QString::fromLatin1(c.chosen)), c.type);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QString::fromLatin1(c.written)}) << c.chosen;
    }
}

TEST_F(ExportTest, ABlockOfCellsExportsThoseCellsInTheColumnOrderShown)
{
    // The user drags VALOR to be the second column, then marks a block from row 1, NOMBRE to row 3,
    // VALOR (which now stands left of NOMBRE, so the block spans those two columns).
    QHeaderView *header = grid->horizontalHeader();
    // moveSection takes places on screen while column() gives the model's column, hence the
    // conversion through visualIndex. The model's numbers do not change, so row(1)[2] is still
    // VALOR below, although it is now written ahead of row(1)[1].
    header->moveSection(header->visualIndex(column("VALOR")), 1);
    clickCell(cell(1, "VALOR"));
    clickCell(cell(3, "NOMBRE"), Qt::ShiftModifier);
    saveAs(out.filePath("bloque"), 1);
    EXPECT_EQ(readCsv(out.filePath("bloque.csv")),
              Table({{"VALOR", "Nombre, del sitio"}, {row(1)[2], row(1)[1]}, {row(2)[2], row(2)[1]}, {row(3)[2], row(3)[1]}}));
}

TEST_F(ExportTest, MarkedColumnsExportEveryRowOfThoseColumns)
{
    QHeaderView *header = grid->horizontalHeader();
    // Clicks the middle of the title, since a press near its edge would start resizing the column
    // instead of marking it.
    auto clickTitle = [&](int col, Qt::KeyboardModifiers modifiers) {
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    };
    clickTitle(column("CODIGO"), Qt::NoModifier);
    // Control adds this column to the first. The columns lying between the two must not appear in
    // the file, and all four rows must, although no cell was clicked.
    clickTitle(column("CIUDAD"), Qt::ControlModifier);
    saveAs(out.filePath("columnas"), 0);
    EXPECT_EQ(readText(out.filePath("columnas.txt")),
              Table({{"CODIGO", "CIUDAD"}, {"01", "Medellín"}, {"02", "Bogotá"}, {"03", ""}, {"04", "XXX"}}));
}

TEST_F(ExportTest, NothingMarkedExportsTheCurrentCellOnly)
{
    clickCell(cell(2, "NOMBRE"));
    // clearSelection drops the marks but keeps the current cell, which is the case under test;
    // clear() would lose both.
    grid->selectionModel()->clearSelection();
    ASSERT_TRUE(grid->selectionModel()->selection().isEmpty());
    ASSERT_EQ(grid->currentIndex(), cell(2, "NOMBRE"));
    saveAs(out.filePath("celda"), 1);
    EXPECT_EQ(readCsv(out.filePath("celda.csv")), Table({{"Nombre, del sitio"}, {QStringLiteral("Ñandú")}}));
}

TEST_F(ExportTest, SelectAllExportsEveryRowBeyondTheFirstPacket)
{
    exec("create table NUMERO (N integer not null primary key, TXT varchar(20))");
    exec("grant all on NUMERO to public");
    // Fills the table in a single statement with N from 1 to 2500 and texts "n1" to "n2500", well
    // beyond what one read brings.
    exec("execute block as declare i integer = 1; begin while (i <= 2500) do begin "
         "insert into NUMERO values (:i, 'n' || :i); i = i + 1; end end");
    db::ClientDataSet numbers(dm->Velquor, QStringLiteral("CNumero"));
    numbers.setCommandText(QStringLiteral("select N, TXT from NUMERO order by N"));
    dm->ConfigurarDataSet(numbers);
    ASSERT_TRUE(numbers.open());
    // Opening reads only the first 1000 of the 2500 rows. Without this check the case could pass
    // with every row already in memory and prove nothing about fetching the rest.
    ASSERT_EQ(numbers.recordCount(), 1000);
    grid->setModel(&numbers);
    grid->setFocus();

    // Before select-all only the current cell goes out.
    saveAs(out.filePath("antes"), 1);
    EXPECT_EQ(readCsv(out.filePath("antes.csv")), Table({{"N"}, {"1"}}));

    grid->menuAction(ui::DataGrid::MenuEntry::SelectAll)->trigger();
    // Select-all has to read the remaining 1500 rows first; otherwise the file would stop at row
    // 1000 with no sign that anything was left out.
    EXPECT_EQ(numbers.recordCount(), 2500);
    saveAs(out.filePath("todo"), 1);
    const Table all = readCsv(out.filePath("todo.csv"));
    ASSERT_EQ(all.size(), 2501);
    EXPECT_EQ(all.first(), QStringList({"N", "TXT"}));
    EXPECT_EQ(all[1], QStringList({"1", "n1"}));
    EXPECT_EQ(all.last(), QStringList({"2500", "n2500"}));
    // numbers is a local of this test, so the grid is given its usual model before that data set
    // is destroyed.
    grid->setModel(sites);
}

TEST_F(ExportTest, ACancelledDialogOrATypeOutsideTheListWritesNothing)
{
    markRows({0, 1});
    dialogs.expectCancel();
    grid->menuAction(ui::DataGrid::MenuEntry::SaveSelection)->trigger();
    // Proves that the dialog was opened and cancelled, so the empty folder is not merely the
    // result of a menu action that did nothing.
    EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::SaveFile), 1);
    EXPECT_TRUE(filesIn(out.path()).isEmpty());

    // A sixth type is not one of the list: the recording dialogs note it, the grid writes nothing.
    saveAs(out.filePath("sexto"), 5);
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_EQ(dialogs.mismatches().size(), 1);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(ExportTest, AFileThatCannotBeWrittenGoesToTheMainErrorHandler)
{
    markRows({0});
    // One text format and the workbook, so that a failure is reported alike whether plain text or
    // a zip archive was being written.
    for (int type : {1, 4}) {
        SCOPED_TRACE(type);
        dialogs.clear();
        const QString chosen = out.filePath("no/existe/lista");
        saveAs(chosen, type);
        const QStringList errors = errorTexts();
        // Stops here when the count is wrong, since errors[0] below would read outside the list.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Se presento el siguiente error: No se puede crear el archivo ")))
            << errors[0].toStdString();
        // The dot shows that the path in the message already carries the added extension: the user
        // chose plain "lista".
        EXPECT_TRUE(errors[0].contains(QStringLiteral("lista.")));
    }
    // The error handler logged both.
    EXPECT_EQ(loc.errorLog().count(QStringLiteral("No se puede crear el archivo")), 2) << loc.errorLog().toStdString();
}

// A grid of texts a spreadsheet would run as formulas, beside amounts that are numbers.
class FormulaExportTest : public ExportTest {
protected:
    struct Caso {
        QString text;      // as typed in the document
        QString written;   // as the text and CSV files hold it
    };
    // The single source for the model's first column and for the expected files. Five texts begin
    // with =, +, - or @ and gain an apostrophe; the last two hold "=" or "-" further in and must
    // come out untouched.
    static QList<Caso> casos()
    {
        return {
            {QStringLiteral("=HYPERLINK(\"http://x.example/?a=1,b=2\",\"clic\")"),
             QStringLiteral("'=HYPERLINK(\"http://x.example/?a=1,b=2\",\"clic\")")},
            {QStringLiteral("+1+1"), QStringLiteral("'+1+1")},
            {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
            {QStringLiteral("@SUM(A1:A9)"), QStringLiteral("'@SUM(A1:A9)")},
            {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
            {QStringLiteral("Tornillo 3/8 = 2 und"), QStringLiteral("Tornillo 3/8 = 2 und")},
            {QStringLiteral("a-b"), QStringLiteral("a-b")},
        };
    }
    void SetUp() override
    {
        ExportTest::SetUp();
        const QList<Caso> c = casos();
        model.setColumnCount(3);
        model.setRowCount(int(c.size()));
        // The second title starts with "=" on purpose: titles are written to the same files and
        // need the same treatment as the cells.
        model.setHorizontalHeaderLabels({QStringLiteral("Detalle"), QStringLiteral("=Saldo"), QStringLiteral("Cantidad")});
        for (int r = 0; r < c.size(); ++r) {
            model.setItem(r, 0, new QStandardItem(c[r].text));
            auto *saldo = new QStandardItem;
            // Row r holds -(r + 1).5, so -1.5 in the first row. Every number is negative, so an
            // apostrophe wrongly added to numbers would show in every line.
            saldo->setData(QVariant::fromValue(*db::Decimal::parse(QStringLiteral("-%1.5").arg(r + 1))), Qt::DisplayRole);
            model.setItem(r, 1, saldo);
            auto *cantidad = new QStandardItem;
            cantidad->setData(-(r + 1), Qt::DisplayRole);
            model.setItem(r, 2, cantidad);
        }
        grid->setModel(&model);
        grid->setFocus();
        grid->menuAction(ui::DataGrid::MenuEntry::SelectAll)->trigger();
    }
    void TearDown() override
    {
        // The grid lets go of the model before the base class takes its part down, so it is back
        // on sites by then.
        grid->setModel(sites);
        ExportTest::TearDown();
    }
    // What the text and CSV files should read back as (amounts with the grid's two decimals).
    static Table esperado()
    {
        Table t{{"Detalle", "'=Saldo", "Cantidad"}};
        const QList<Caso> c = casos();
        for (int r = 0; r < c.size(); ++r)
            t << QStringList{c[r].written, QStringLiteral("-%1.50").arg(r + 1), QString::number(-(r + 1))};
        return t;
    }
    QStandardItemModel model;
};

TEST_F(FormulaExportTest, TextAndCsvWriteFormulaLikeTextAfterAnApostropheAndKeepNumbers)
{
    const struct {
        int type;
        ExportFormat format;
        const char *file;
    } formatos[] = {{0, ExportFormat::Text, "formulas.txt"}, {1, ExportFormat::Csv, "formulas.csv"}};
    for (const auto &f : formatos) {
        SCOPED_TRACE(f.file);
        saveAs(out.filePath("formulas"), f.type);
        EXPECT_EQ(readBack(out.filePath(QString::fromLatin1(f.file)), f.format, 3), esperado());
    }
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    // In the CSV file the apostrophe stands inside the quotes, and the quotes of the text are doubled.
    const QString csv = withoutBom(readFile(out.filePath("formulas.csv")));
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Detalle,'=Saldo,Cantidad\r\n")));
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n\"'=HYPERLINK(\"\"http://x.example/?a=1,b=2\"\",\"\"clic\"\")\",-1.50,-1\r\n")))
        << csv.toStdString();
    // The third row, hence -3.50 and -3. Its text needs the apostrophe but no quotes, having
    // neither comma, quote nor line break.
    EXPECT_TRUE(csv.contains(QStringLiteral("\r\n'-2+3,-3.50,-3\r\n"))) << csv.toStdString();
}

// The order of the two steps in the text format matters. Had the tab become a blank first, " =1+1"
// would no longer start like a formula and would get no apostrophe; the expected "' =1+1" shows
// that the start is judged on the original text. In CSV the carriage return forces quotes and the
// tab does not.
TEST_F(FormulaExportTest, TabsAndCarriageReturnsAtTheStartOfATextAreNeutralisedToo)
{
    const struct {
        QString text;
        int type;
        QString line;   // the data line as written
    } casos[] = {
        {QStringLiteral("\t=1+1"), 1, QStringLiteral("'\t=1+1,-1.50,-1")},
        {QStringLiteral("\r=1+1"), 1, QStringLiteral("\"'\r=1+1\",-1.50,-1")},
        // The text format has no room for a tab or a line end inside a value: they become blanks.
        {QStringLiteral("\t=1+1"), 0, QStringLiteral("' =1+1\t-1.50\t-1")},
        {QStringLiteral("\r=1+1"), 0, QStringLiteral("' =1+1\t-1.50\t-1")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.line.toStdString());
        // Changes the text of the first cell in place, so the selection made in SetUp still covers
        // the whole grid.
        model.item(0, 0)->setText(c.text);
        QTemporaryDir dir;
        saveAs(dir.filePath("linea"), c.type);
        const QString archivo = dir.filePath(c.type == 0 ? "linea.txt" : "linea.csv");
        // Splitting the CSV at CR LF keeps the lone carriage return inside the quoted value from
        // breaking the line in two. Index 1 is the first data line, after the titles.
        const QStringList lineas = withoutBom(readFile(archivo)).split(c.type == 0 ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        ASSERT_GE(lineas.size(), 2);
        EXPECT_EQ(lineas[1], c.line);
    }
}

TEST_F(FormulaExportTest, TheWorkbookKeepsTextAsStringsAndNeverWritesAFormula)
{
    saveAs(out.filePath("formulas"), 4);
    const QString path = out.filePath("formulas.xlsx");
    const QList<QList<SheetCell>> sheet = readSheet(path);
    const QList<Caso> c = casos();
    ASSERT_EQ(sheet.size(), c.size() + 1);
    // No apostrophe here, unlike in the text files: the string type of the cell already keeps the
    // title from being run.
    EXPECT_EQ(sheet[0][1].text, QStringLiteral("=Saldo"));
    EXPECT_FALSE(sheet[0][1].number);
    for (int r = 0; r < c.size(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(sheet[r + 1].size(), 3);
        // The text exactly as typed, as a string cell: a string is never run.
        EXPECT_FALSE(sheet[r + 1][0].number);
        EXPECT_EQ(sheet[r + 1][0].text, c[r].text);
        EXPECT_TRUE(sheet[r + 1][1].number);
        EXPECT_EQ(sheet[r + 1][1].text.toDouble(), -(r + 1.5));
        EXPECT_TRUE(sheet[r + 1][2].number);
        EXPECT_EQ(sheet[r + 1][2].text.toInt(), -(r + 1));
    }
    const QString xml = QString::fromUtf8(unzipMember(path, "xl/worksheets/sheet1.xml"));
    // Looks for a formula element both bare and with attributes. A cell of type "str" is the kind
    // that holds a formula's text result, so that must be absent too.
    EXPECT_FALSE(xml.contains(QLatin1String("<f>")) || xml.contains(QLatin1String("<f ")));
    EXPECT_FALSE(xml.contains(QLatin1String("t=\"str\"")));
}

TEST_F(ExportTest, ANameWithoutAFileNameWritesNothingAndSaysSo)
{
    markRows({0, 1});
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(out.path()));
    const struct {
        QString chosen;
        int type;
    } casos[] = {
        {QStringLiteral("   "), 1},
        {QStringLiteral(" "), 0},
        {out.path() + u'/', 1},
        {out.path() + QStringLiteral("/ "), 4},
        {out.filePath(".csv"), 1},
        {out.filePath("  .TXT"), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.chosen.toStdString());
        dialogs.clear();
        saveAs(c.chosen, c.type);
        // A choice without a name is told to the user as a notice and must not reach the error
        // handler, unlike a file that cannot be created.
        EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("Debe indicar el nombre del archivo.")});
        EXPECT_TRUE(errorTexts().isEmpty());
        EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    }
    QDir::setCurrent(before);
}

TEST_F(ExportTest, AGridOverAnyModelExportsWhatItShows)
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({"Mes", "Cantidad", "Fecha"});
    for (int r = 0; r < 3; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("Mes %1").arg(r + 1)));
        auto *n = new QStandardItem;
        n->setData((r + 1) * 10, Qt::DisplayRole);
        model.setItem(r, 1, n);
        auto *d = new QStandardItem;
        d->setData(QDate(2026, r + 1, 1), Qt::DisplayRole);
        model.setItem(r, 2, d);
    }
    grid->setModel(&model);
    grid->setFocus();
    // This model has no field names, so the title serves as the column's key.
    EXPECT_EQ(grid->columnKey(1), QStringLiteral("Cantidad"));
    markRows({0, 2});
    saveAs(out.filePath("modelo"), 4);
    const QList<QList<SheetCell>> sheet = readSheet(out.filePath("modelo.xlsx"));
    // Rows 0 and 2 are marked, which gives quantities 10 and 30 and the first days of January and
    // March. The workbook returns each date as its day number, while the text file below shows it
    // as yyyy/mm/dd.
    EXPECT_EQ(sheetTable(sheet, 3), Table({{"Mes", "Cantidad", "Fecha"},
                                          {"Mes 1", "10", sheetDate(QDate(2026, 1, 1))},
                                          {"Mes 3", "30", sheetDate(QDate(2026, 3, 1))}}));
    ASSERT_EQ(sheet.size(), 3);
    EXPECT_TRUE(sheet[1][1].number);
    saveAs(out.filePath("modelo"), 0);
    EXPECT_EQ(readText(out.filePath("modelo.txt")),
              Table({{"Mes", "Cantidad", "Fecha"}, {"Mes 1", "10", "2026/01/01"}, {"Mes 3", "30", "2026/03/01"}}));
    grid->setModel(sites);
}

}  // namespace
