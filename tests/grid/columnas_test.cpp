// What a person reads in a grid: columns as wide as what they show with the spare width given to the
// description, numbers right-aligned in the program's format, row numbers in the order shown, and
// the spreadsheet export of a sorted grid with number and date cells at the grid's widths.

#include "platform/ui/gridfooter.h"
#include "platform/ui/ordenrejilla.h"
#include "sites.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

using namespace gridtest;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The horizontal span of the dark pixels (the letters) inside `r` of a rendered widget.
struct Ink {
    int left = -1, right = -1;
    bool any() const { return left >= 0; }
};

Ink inkIn(const QImage &image, const QRect &r)
{
    Ink ink;
    for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
        for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

class ColumnasTest : public SitesTest {
protected:
    int width(const char *field) const { return grid->columnWidth(column(field)); }
    int visibleWidth() const
    {
        int total = 0;
        for (int c : grid->visibleColumns())
            total += grid->columnWidth(c);
        return total;
    }
    void resizeWindow(int w)
    {
        window.resize(w, 400);
        settle();
    }
    // Drags the right edge of a column's title by `dx` pixels, as the user widens a column.
    void dragTitleEdge(int column, int dx)
    {
        QHeaderView *header = grid->horizontalHeader();
        const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(header->viewport(), edge + QPoint(dx / 2, 0));
        QTest::mouseMove(header->viewport(), edge + QPoint(dx, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(dx, 0));
        settle();
    }
};

TEST_F(ColumnasTest, ColumnsAreAsWideAsWhatTheyShowAndTheDescriptionTakesTheSpareWidth)
{
    settle();
    const QFontMetrics metrics(grid->font());
    // Every text shown and every title fits its column.
    for (int c : grid->visibleColumns()) {
        SCOPED_TRACE(grid->columnKey(c).toStdString());
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c));
        for (int r = 0; r < sites->rowCount(); ++r)
            EXPECT_GT(grid->columnWidth(c), metrics.horizontalAdvance(grid->displayText(sites->index(r, c))));
    }
    // Codes stay narrow: a two-letter code's column is its title's width, far below the names'.
    EXPECT_EQ(width("CODIGO"), grid->contentWidth(column("CODIGO")));
    EXPECT_LT(width("CODIGO"), width("NOMBRE") / 2);
    // The names are the description: they take the spare width, and the columns fill the view.
    EXPECT_EQ(grid->stretchColumn(), column("NOMBRE"));
    EXPECT_GT(width("NOMBRE"), grid->contentWidth(column("NOMBRE")));
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);

    // A wider window widens the description alone; the others keep their widths.
    const int codigo = width("CODIGO"), valor = width("VALOR"), nombre = width("NOMBRE");
    resizeWindow(1000);
    EXPECT_EQ(width("CODIGO"), codigo);
    EXPECT_EQ(width("VALOR"), valor);
    EXPECT_EQ(width("NOMBRE"), nombre + 300);
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());

    // A narrow one gives the description back its content's width, never less: the grid scrolls.
    resizeWindow(260);
    EXPECT_EQ(width("NOMBRE"), grid->contentWidth(column("NOMBRE")));
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
    resizeWindow(700);
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
}

// A screen that sets up many columns at once (titles, formats, the column taking the spare width) sizes
// them once, when it is done, and ends with the widths it would have had changing them one by one: each
// sizing measures every visible cell of the first rows, and a document of some hundred lines set up
// column by column measured them some fifty times.
TEST_F(ColumnasTest, ManyColumnChangesAtOnceSizeTheColumnsOnceToTheSameWidths)
{
    settle();
    auto cambie = [&](const char *titulo, const char *formato, const char *estirada) {
        sites->setDisplayName(QStringLiteral("CODIGO"), QString::fromUtf8(titulo));
        grid->setNumberFormat(QStringLiteral("VALOR"), QString::fromLatin1(formato));
        grid->setStretchColumn(QString::fromLatin1(estirada));
    };
    auto anchos = [&] {
        QList<int> w;
        for (int c : grid->visibleColumns())
            w << grid->columnWidth(c);
        return w;
    };
    // One by one: a sizing per change.
    int antes = grid->fitCount();
    cambie("Código del sitio", "#,##0.0000", "NOMBRE");
    EXPECT_EQ(grid->fitCount() - antes, 3);
    const QList<int> unoAUno = anchos();
    cambie("Código", "#,##0.00", "NOMBRE");
    // Together: none until the batch ends, then one, to the same widths.
    antes = grid->fitCount();
    {
        ui::DataGrid::FitBatch lote(grid);
        cambie("Código del sitio", "#,##0.0000", "NOMBRE");
        {
            ui::DataGrid::FitBatch dentro(grid);
            grid->setNumberFormat(QStringLiteral("VALOR"), QStringLiteral("#,##0.0000"));
        }
        EXPECT_EQ(grid->fitCount(), antes);
    }
    EXPECT_EQ(grid->fitCount() - antes, 1);
    EXPECT_EQ(anchos(), unoAUno);
    // A batch that changed nothing sizes nothing.
    antes = grid->fitCount();
    { ui::DataGrid::FitBatch lote(grid); }
    EXPECT_EQ(grid->fitCount(), antes);
}

// A document's first line: inserted with its defaults and its code still blank, the columns are sized
// on it; the code typed afterwards sizes its column again, once (a seven-character code was left to the
// width of its title). A value written into a column already measured sizes nothing.
TEST_F(ColumnasTest, AColumnBlankWhenMeasuredIsSizedAgainWhenItsFirstValueIsWritten)
{
    db::ClientDataSet lineas(dm->Velquor, QStringLiteral("CLineas"), &window);
    lineas.setCommandText(QStringLiteral("select * from SITIO where CODIGO = 'zz'"));
    lineas.setUpdateTable(QStringLiteral("SITIO"));
    lineas.setKeyFields({QStringLiteral("CODIGO")});
    dm->ConfigurarDataSet(lineas);
    ASSERT_TRUE(lineas.open());
    grid->setModel(&lineas);
    grid->setStretchColumn(QStringLiteral("NOMBRE"));
    settle();
    const int nota = grid->columnOf(QStringLiteral("NOTA"));
    ASSERT_GE(nota, 0);
    grid->setColumnHidden(nota, false);
    lineas.append();
    lineas.setValue(QStringLiteral("CODIGO"), QStringLiteral("05"));
    lineas.setValue(QStringLiteral("VALOR"), 0);
    settle();
    const int antes = grid->fitCount();
    const QString texto = QStringLiteral("G012904-NOTA-LARGA");
    lineas.setValue(QStringLiteral("NOTA"), texto);
    settle();
    EXPECT_EQ(grid->fitCount() - antes, 1);
    EXPECT_GT(grid->columnWidth(nota), QFontMetrics(grid->font()).horizontalAdvance(texto));
    // Measured now: later values leave the widths alone.
    lineas.setValue(QStringLiteral("NOTA"), texto + texto);
    lineas.setValue(QStringLiteral("CODIGO"), QStringLiteral("06"));
    settle();
    EXPECT_EQ(grid->fitCount() - antes, 1);
    lineas.cancel();
    grid->setModel(sites);
    grid->setColumnHidden(nota, true);
}

TEST_F(ColumnasTest, AScreensWidthsAndChoicesWinAndTheUsersDragIsKept)
{
    settle();
    // A width the screen gives a column.
    grid->setFixedColumnWidth(QStringLiteral("CODIGO"), 80);
    EXPECT_EQ(width("CODIGO"), 80);
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
    // The screen names the column that takes the spare width.
    grid->setStretchColumn(QStringLiteral("CIUDAD"));
    EXPECT_EQ(grid->stretchColumn(), column("CIUDAD"));
    EXPECT_EQ(width("NOMBRE"), grid->contentWidth(column("NOMBRE")));
    EXPECT_GT(width("CIUDAD"), grid->contentWidth(column("CIUDAD")));
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
    grid->setStretchColumn({});

    // The user widens the amounts: the description gives up what it had to spare.
    const int valor = width("VALOR");
    const int nombre = width("NOMBRE");
    dragTitleEdge(column("VALOR"), 40);
    EXPECT_EQ(width("VALOR"), valor + 40);
    EXPECT_TRUE(grid->isUserSized(column("VALOR")));
    EXPECT_EQ(width("NOMBRE"), nombre - 40);
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
    // Read again, the grid sizes its columns anew but keeps the user's width.
    ASSERT_TRUE(sites->refresh());
    settle();
    EXPECT_EQ(width("VALOR"), valor + 40);
    EXPECT_EQ(width("CODIGO"), 80);

    // Sizing off: the widths stay as they are whatever comes.
    grid->setAutoFitColumns(false);
    const int ciudad = width("CIUDAD");
    resizeWindow(1000);
    EXPECT_EQ(width("CIUDAD"), ciudad);
}

TEST_F(ColumnasTest, ALongTextDoesNotTakeTheWholeGridAndEmptyGridsStillChooseTheDescription)
{
    exec("alter table SITIO alter NOMBRE type varchar(200)");
    exec("alter table SITIO alter NOTA type varchar(200)");
    exec("update SITIO set NOMBRE = ? where CODIGO = '02'", {QString(200, u'x')});
    exec("update SITIO set NOTA = ? where CODIGO = '03'", {QString(150, u'x')});
    ASSERT_TRUE(sites->refresh());
    grid->setColumnHidden(column("NOTA"), false);
    grid->fitColumns();
    resizeWindow(1400);
    const QFontMetrics metrics(grid->font());
    // The description reads whole up to eighty average letters, any other column up to fifty; the
    // spare width may give more.
    const int description = metrics.averageCharWidth() * 80, other = metrics.averageCharWidth() * 50;
    ASSERT_GT(metrics.horizontalAdvance(QString(150, u'x')), description);
    EXPECT_EQ(grid->stretchColumn(), column("NOMBRE"));
    EXPECT_EQ(grid->contentWidth(column("NOMBRE")), description);
    EXPECT_EQ(grid->contentWidth(column("NOTA")), other);
    EXPECT_EQ(width("NOTA"), other);
    EXPECT_GE(visibleWidth(), grid->viewport()->width());
    grid->setColumnHidden(column("NOTA"), true);
    grid->fitColumns();
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());

    // No rows: the titles size the columns and the widest text field is the description.
    sites->setCommandText(QStringLiteral("select * from SITIO where CODIGO = 'zz'"));
    ASSERT_TRUE(sites->open());
    settle();
    ASSERT_EQ(sites->rowCount(), 0);
    EXPECT_EQ(grid->contentWidth(column("NOMBRE")), grid->horizontalHeader()->sectionSizeHint(column("NOMBRE")));
    EXPECT_EQ(grid->stretchColumn(), column("NOMBRE"));
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
    // The first rows that come size the columns by what they hold.
    sites->setCommandText(QStringLiteral("select * from SITIO order by CODIGO"));
    ASSERT_TRUE(sites->open());
    settle();
    EXPECT_EQ(grid->contentWidth(column("NOMBRE")), description);
}

// A document of hundreds of lines is sized without measuring every text: the widest of each column
// must still fit, wherever it lies, whatever letters or digits make it up.
TEST_F(ColumnasTest, TheWidestTextOfManyRowsFitsItsColumnWhereverItLies)
{
    exec("delete from SITIO");
    exec("alter table SITIO alter NOMBRE type varchar(60)");
    const struct {
        int fila;
        const char *nombre, *valor, *nota;
    } destacadas[] = {
        {40, "WWWWWWWW", "-99999.99", "ABCDEFGH"},   // fewer letters, each wide; a negative figure
        {250, "MMMMMMMMM", "99999.99", "88888888"},  // far down; the digits' own widths
        {299, "Wm", "123456.78", "WWWWWWWW"},        // the last row: the widest figure and note
    };
    for (int i = 0; i < 300; ++i) {
        QString nombre = QString(12 + i % 7, u'i'), valor = QStringLiteral("%1.25").arg(i % 90), nota = QStringLiteral("%1").arg(10000000 + i);
        for (const auto &d : destacadas)
            if (d.fila == i) {
                nombre = QString::fromLatin1(d.nombre);
                valor = QString::fromLatin1(d.valor);
                nota = QString::fromLatin1(d.nota);
            }
        const QString codigo = QString(QChar(u'A' + i / 26 % 26)) + QChar(u'A' + i % 26);
        exec("insert into SITIO (CODIGO, NOMBRE, VALOR, NOTA) values (?, ?, ?, ?)",
             {codigo, nombre, QVariant::fromValue(*db::Decimal::parse(valor)), nota});
    }
    ASSERT_TRUE(sites->refresh());
    grid->setColumnHidden(column("NOTA"), false);
    grid->setStretchColumn(QStringLiteral("NOTA"));
    grid->fitColumns();
    settle();
    ASSERT_EQ(sites->rowCount(), 300);
    const QFontMetrics metrics(grid->font());
    for (const char *campo : {"NOMBRE", "VALOR", "NOTA"}) {
        SCOPED_TRACE(campo);
        int widest = 0;
        for (int r = 0; r < sites->rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(grid->displayText(cell(r, campo))));
        EXPECT_GT(grid->contentWidth(column(campo)), widest);
    }
    // The rows' numbers fit their header, up to the last.
    EXPECT_GT(grid->verticalHeader()->width(), grid->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("300")));
}

TEST_F(ColumnasTest, NumbersShowInTheProgramsFormatRightAligned)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));   // the workstation changes nothing
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid->displayText(cell(r, "VALOR")), shownValue(r)) << r;
    // A column's own pattern.
    grid->setNumberFormat(QStringLiteral("VALOR"), QStringLiteral("#,###"));
    EXPECT_EQ(grid->displayText(cell(0, "VALOR")), QStringLiteral("1,235"));
    grid->setNumberFormat(QStringLiteral("VALOR"), QStringLiteral("#,###.00##"));
    EXPECT_EQ(grid->displayText(cell(0, "VALOR")), QStringLiteral("1,234.50"));
    QLocale::setDefault(before);

    // As drawn: the amount's letters hug the right edge of its cell, the name's the left one.
    grid->selectionModel()->clear();
    settle();
    const QImage image = grid->viewport()->grab().toImage();
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const QRect amount = grid->visualRect(cell(r, "VALOR"));
        const Ink a = inkIn(image, amount.adjusted(1, 1, -1, -1));
        ASSERT_TRUE(a.any());
        EXPECT_LT(amount.right() - a.right, a.left - amount.left());
        const QRect name = grid->visualRect(cell(r, "NOMBRE"));
        const Ink n = inkIn(image, name.adjusted(1, 1, -1, -1));
        ASSERT_TRUE(n.any());
        EXPECT_LT(n.left - name.left(), name.right() - n.right);
    }

    // Over any model: whole numbers as they are, decimals as amounts, both to the right.
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"Texto", "Entero", "Monto"});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("abc")));
    auto *entero = new QStandardItem;
    entero->setData(123456, Qt::DisplayRole);
    model.setItem(0, 1, entero);
    auto *monto = new QStandardItem;
    monto->setData(QVariant::fromValue(*db::Decimal::parse("2520")), Qt::DisplayRole);
    model.setItem(0, 2, monto);
    grid->setModel(&model);
    EXPECT_EQ(grid->displayText(model.index(0, 1)), QStringLiteral("123456"));
    EXPECT_EQ(grid->displayText(model.index(0, 2)), QStringLiteral("2,520.00"));
    grid->selectionModel()->clear();
    settle();
    const QImage other = grid->viewport()->grab().toImage();
    for (int c : {1, 2}) {
        const QRect r = grid->visualRect(model.index(0, c));
        const Ink ink = inkIn(other, r.adjusted(1, 1, -1, -1));
        ASSERT_TRUE(ink.any()) << c;
        EXPECT_LT(r.right() - ink.right, ink.left - r.left()) << c;
    }
    grid->setModel(sites);
}

TEST_F(ColumnasTest, RowNumbersCountTheRowsInTheOrderShown)
{
    OrdenRejilla orden;
    orden.setFilasAlternas(false);
    orden.setSourceModel(sites);
    grid->setModel(&orden);
    settle();
    QHeaderView *numbers = grid->verticalHeader();
    auto section = [&](int row) {
        grid->selectionModel()->clear();
        settle();
        return numbers->viewport()
            ->grab(QRect(0, numbers->sectionViewportPosition(row), numbers->width(), numbers->sectionSize(row)))
            .toImage();
    };
    const QImage first = section(0), last = section(3);
    ASSERT_NE(first, last);

    // Sorted backwards, the row on top is still "1" and the bottom one "4": the numbers are the
    // view's, not the places the rows had before sorting.
    orden.setClaves({{column("CODIGO"), Qt::DescendingOrder}});
    ASSERT_EQ(orden.index(0, column("CODIGO")).data().toString(), QStringLiteral("04"));
    EXPECT_EQ(section(0), first);
    EXPECT_EQ(section(3), last);

    // Filtered to the fourth site alone: it is row "1".
    orden.setFiltro(column("NOMBRE"), QStringLiteral("cuatro"));
    ASSERT_EQ(orden.rowCount(), 1);
    EXPECT_EQ(section(0), first);
    grid->setModel(sites);
}

TEST_F(ColumnasTest, TheWorkbookOfASortedGridHasNumberAndDateCellsAtTheGridsWidths)
{
    OrdenRejilla orden;
    orden.setSourceModel(sites);
    orden.setClaves({{column("VALOR"), Qt::DescendingOrder}});
    grid->setModel(&orden);
    grid->setFocus();
    settle();
    grid->selectAllRows();
    saveAs(out.filePath("ordenada"), 4);
    const QString path = out.filePath("ordenada.xlsx");
    const QList<QList<SheetCell>> sheet = readSheet(path);
    ASSERT_EQ(sheet.size(), 5);
    auto at = [&](int r, int c) {
        for (const SheetCell &cell : sheet[r])
            if (cell.column == c)
                return cell;
        return SheetCell{};
    };
    // Rows in the order shown; amounts are number cells, dates date cells, codes text.
    const char *codes[] = {"01", "03", "04", "02"};
    const double values[] = {1234.5, 7, 0, -0.25};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(at(r + 1, 0).number);
        EXPECT_EQ(at(r + 1, 0).text, QString::fromLatin1(codes[r]));
        EXPECT_TRUE(at(r + 1, 2).number);
        EXPECT_EQ(at(r + 1, 2).text.toDouble(), values[r]);
    }
    EXPECT_TRUE(at(1, 3).number);
    EXPECT_EQ(at(1, 3).text, sheetDate(QDate(2024, 1, 31)));
    // The amounts carry the grid's format; the dates theirs.
    const QString styles = QString::fromUtf8(unzipMember(path, "xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QLatin1String("formatCode=\"#,##0.00\""))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QLatin1String("yyyy/mm/dd")));
    EXPECT_NE(at(1, 2).style, 0);
    EXPECT_NE(at(1, 2).style, at(1, 3).style);

    // Each column as wide as in the grid (the workbook keeps widths in characters of 7 pixels).
    const QList<int> widths = sheetColumnPixels(path);
    const QList<int> shown = grid->visibleColumns();
    ASSERT_EQ(widths.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(widths[i], grid->columnWidth(shown[i]), 1) << grid->columnKey(shown[i]).toStdString();

    // HTML, for reading, shows the amounts as the grid does; CSV writes them plain.
    saveAs(out.filePath("ordenada"), 2);
    EXPECT_EQ(readHtml(out.filePath("ordenada.htm")).value(1).value(2), QStringLiteral("1,234.50"));
    saveAs(out.filePath("ordenada"), 1);
    EXPECT_EQ(readCsv(out.filePath("ordenada.csv")).value(1).value(2), QStringLiteral("1234.50"));
    grid->setModel(sites);
}

}  // namespace

TEST_F(ColumnasTest, AColumnWidensToShowItsFootersSumWhole)
{
    // Values that fit their column one by one and whose sum does not.
    exec("update SITIO set VALOR = 987654.25");
    sites->refresh();
    auto *pie = new ui::GridFooter(grid, &window);
    window.layout()->addWidget(pie);
    pie->setSumColumns({QStringLiteral("VALOR")});
    settle();
    QFont negrita = pie->font();
    negrita.setBold(true);
    const int suma = QFontMetrics(negrita).horizontalAdvance(pie->text(QStringLiteral("VALOR")));
    EXPECT_EQ(pie->text(QStringLiteral("VALOR")), QStringLiteral("3,950,617.00"));
    EXPECT_GT(width("VALOR"), suma);
    // ... and stays so when the rows are read again.
    sites->refresh();
    settle();
    EXPECT_GT(width("VALOR"), suma);
    EXPECT_EQ(visibleWidth(), grid->viewport()->width());
}

namespace {

// A lookup column shows any of its names, not only those of the rows read: the widest fits the column
// ("Administrador del sistema", never "Administrador del sister"), and the drop-down that edits a
// cell opens as wide as its entries however narrow the column is.
TEST_F(ColumnasTest, ALookupColumnFitsItsWidestNameAndItsEditorOpensAsWideAsItsEntries)
{
    const QString largo = QStringLiteral("Administrador del sistema de la bodega");
    grid->setLookupList(QStringLiteral("CIUDAD"), {{QStringLiteral("MED"), QStringLiteral("Medellín")},
                                                   {QStringLiteral("BOG"), QStringLiteral("Bogotá")},
                                                   {QStringLiteral("ADM"), largo}});
    settle();
    const QFontMetrics metrics(grid->font());
    EXPECT_GT(width("CIUDAD"), metrics.horizontalAdvance(largo)) << "no row shows it, and still it fits";

    // A column the user made narrow: the open list still shows the names whole.
    grid->setColumnWidth(column("CIUDAD"), 40);
    grid->setCurrentIndex(cell(0, "CIUDAD"));
    grid->edit(cell(0, "CIUDAD"));
    settle();
    auto *editor = grid->findChild<QComboBox *>();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor, Qt::LeftButton);
    EXPECT_GE(editor->view()->minimumWidth(), QFontMetrics(editor->view()->font()).horizontalAdvance(largo));
    editor->hidePopup();
}

}  // namespace
