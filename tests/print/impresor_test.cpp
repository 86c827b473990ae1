// The layout engine: scales, passes, page breaks, text and number items, the vocabulary and the
// print command's destinations, drawn on the recording canvas and on PDF files.

#include "fixture.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>

#include <cmath>

namespace {

// Tolerance in inches for positions that are plain products of grid units and a four-decimal
// factor. Checks that go through right() use 1e-6 instead, since a right edge also depends on a
// measured text width.
constexpr double kEps = 1e-9;

// Keeps the order in which the document lists its texts, so callers can compare the result with an
// ordered list as well as count it. The match is on the prefix alone: a test has to name its rows
// ("R01") and postings ("C01") so that no header or total on the page begins with the same letter.
QStringList textosQueEmpiezan(const print::Document &doc, int pagina, const QString &inicio)
{
    QStringList out;
    for (const QString &t : doc.texts(pagina))
        if (t.startsWith(inicio))
            out << t;
    return out;
}

// Takes the first match in the page's element order and returns a copy. When there is none it
// records a failure that does not stop the test, because ASSERT macros cannot be used in a
// function that returns a value; the caller then goes on with an empty element, so further
// failures after this message are a consequence of it.
print::Element primero(const print::Document &doc, print::Element::Kind kind, int pagina)
{
    for (const print::Element &e : doc.onPage(pagina))
        if (e.kind == kind)
            return e;
    ADD_FAILURE() << "no element of kind " << kind << " on page " << pagina;
    return {};
}

// Encodes a one-colour picture in memory, ready for a layout's picture column or for a file in the
// installation folder. Tests recognise the picture later by its pixel size, so different pictures
// in one test need different sizes. QBuffer writes straight into `bytes`, which is therefore
// complete once save() returns.
QByteArray bmp(int w, int h, QColor color)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

class ImpresorTest : public PrintTest {};

// The factor is the sheet's inches divided by the grid's units (1500 across, 2000 down), kept to
// four decimals. Letter paper: 8.5 / 1500 = 0.005667, kept as 0.0057, so raw() is 57; 11 / 2000 =
// 0.0055 exactly, so raw() is 55.
TEST_F(ImpresorTest, ScalesComeFromTheSheetRoundedHalfToEven)
{
    struct Caso {
        double ancho, alto;
        int64_t x, y;   // the factors in ten-thousandths
    } casos[] = {
        {8.5, 11, 57, 55},           // letter: 0.0057 and 0.0055
        {8.5, 14, 57, 70},           // legal
        {210 / 25.4, 297 / 25.4, 55, 58},   // A4: 0.00551 and 0.005846
        {5.5, 8.5, 37, 42},          // half letter: 0.003667 and 0.00425 (a tie, to the even 0.0042)
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ancho);
        EXPECT_EQ(TImpresorFormato::escala(c.ancho, 1500).raw(), c.x);
        EXPECT_EQ(TImpresorFormato::escala(c.alto, 2000).raw(), c.y);
    }
    // The two ties have to be tested together. Rounding half up would turn the first into 1, and
    // cutting off the digits would turn the second into 1; rounding to the even digit is what
    // gives 0 and 2.
    EXPECT_EQ(TImpresorFormato::escala(0.075, 1500).raw(), 0);   // 0.00005: a tie, to the even 0
    EXPECT_EQ(TImpresorFormato::escala(0.225, 1500).raw(), 2);   // 0.00015: a tie, to the even 0.0002

    // On letter paper a position 1500 across lands at 8.55 inches.
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    // The far corner of the grid shows that positions use the rounded factor: 1500 * 0.0057 =
    // 8.55, a little beyond the 8.5 inches of the sheet, while 2000 * 0.0055 gives exactly 11.
    elemento(11, QStringLiteral("EA"), QStringLiteral("T"), 1500, 2000, 0, 0, QStringLiteral("ESQUINA"));
    auto imp = impresor();
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    // Compared as exact decimals and after the drawing, since the factors depend on the sheet that
    // was drawn on.
    EXPECT_EQ(imp->escala_x, *db::Decimal::parse(QStringLiteral("0.0057")));
    EXPECT_EQ(imp->escala_y, *db::Decimal::parse(QStringLiteral("0.0055")));
    const auto e = doc.findText(QStringLiteral("ESQUINA"));
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->x, 8.55, kEps);
    EXPECT_NEAR(e->y, 11.0, kEps);
}

// The layout of the page tests: header text and page number on every page, rows from 400, a total
// and a rule after the rows of the last page.
class PaginasTest : public PrintTest {
protected:
    // `paginas` is "S" for a layout that breaks into pages and "N" for a one-page one. Ten rows at
    // a spacing of 40 run from 400 to 760, so they stay above the rule at 880 and the total at 900
    // even before the rule is moved. The key (11, "EA") must be free: a test that calls this in a
    // loop deletes the layout first.
    void layout(const QString &paginas, int nroitems = 10)
    {
        formato(11, QStringLiteral("EA"), nroitems, paginas, 40);
        elemento(11, QStringLiteral("EA"), QStringLiteral("T"), 100, 100, 0, 0, QStringLiteral("ENCABEZADO"));
        // The closing "S" marks the line as a totals element. That ties it to the last page and
        // makes it move down by one spacing for each row printed there; the empty argument before
        // it is the text, which a line does not have.
        elemento(11, QStringLiteral("EA"), QStringLiteral("L"), 100, 880, 1300, 0, {}, QStringLiteral("S"));
        item(11, QStringLiteral("EA"), Item{QStringLiteral("CODIGO"), 100, 400, 10, QStringLiteral("S")});
        item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO PAGINA"), 1400, 50, 3});
        // After the position come length 0, which a number item may have and still print, "N" for
        // not repeated per row, "S" for a totals item and "0" for no decimals.
        Item total{QStringLiteral("TOTAL"), 1400, 900, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("0")};
        item(11, QStringLiteral("EA"), total);
    }
    // The fixture's total of 1000 as the default locale writes it, for example "1,000" or "1.000".
    // Building it from the separator keeps the tests independent of the machine's regional
    // settings.
    QString mil() const { return QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("000"); }
};

// With 10 rows a page, 23 rows need three pages. The test checks which rows land on which page,
// what is repeated on the pages, and that positions start again from the items' own place after a
// break.
TEST_F(PaginasTest, TwentyThreeRowsOnTenPerPageGiveTenTenAndThree)
{
    layout(QStringLiteral("S"));
    auto imp = impresor(23);
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    ASSERT_EQ(doc.pageCount, 3);
    // First and last row number of each page. Pages count from 1 and the list from 0, hence the p
    // - 1 below.
    const QList<std::pair<int, int>> rangos = {{1, 10}, {11, 20}, {21, 23}};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        QStringList esperadas;
        // Row codes have two digits padded with a zero, so row 3 is "R03". Comparing the whole
        // ordered list shows that no row is lost, doubled or moved at a page break, which a count
        // would not.
        for (int r = rangos[p - 1].first; r <= rangos[p - 1].second; ++r)
            esperadas << QStringLiteral("R%1").arg(r, 2, 10, QChar(u'0'));
        EXPECT_EQ(textosQueEmpiezan(doc, p, QStringLiteral("R")), esperadas);
        EXPECT_TRUE(doc.findText(QStringLiteral("ENCABEZADO"), p));
        EXPECT_EQ(doc.findText(QString::number(p), p).has_value(), true);
        // The totals only on the last page.
        EXPECT_EQ(doc.findText(mil(), p).has_value(), p == 3);
        EXPECT_EQ(doc.count(print::Element::Line, p), p == 3 ? 1 : 0);
    }
    // Each row one spacing below the previous one, from the item's own position on every page.
    const double ey = 0.0055;
    // R03 is the third row, two spacings down: (400 + 80) * 0.0055 = 2.64 inches. R11 opens page 2
    // and is back at 400 * 0.0055 = 2.2, the same height as R01.
    EXPECT_NEAR(doc.findText(QStringLiteral("R01"))->y, 400 * ey, kEps);
    EXPECT_NEAR(doc.findText(QStringLiteral("R03"))->y, (400 + 2 * 40) * ey, kEps);
    EXPECT_NEAR(doc.findText(QStringLiteral("R11"))->y, 400 * ey, kEps);
    EXPECT_NEAR(doc.findText(QStringLiteral("R23"))->y, (400 + 2 * 40) * ey, kEps);
    // The totals' rule follows the three rows of the last page; the total item itself does not move.
    const print::Element regla = primero(doc, print::Element::Line, 3);
    // The shift counts the three rows of this page and not the 23 of the document: 880 + 120 =
    // 1000 units, or 5.5 inches. The total stays at 900 units, 4.95 inches, so here the rule ends
    // up below it.
    EXPECT_NEAR(regla.y, (880 + 3 * 40) * ey, kEps);
    EXPECT_NEAR(doc.findText(mil())->y, 900 * ey, kEps);
    EXPECT_EQ(imp->pagina, 3);
}

// With "N" there is no page break: rows 11 to 23 are left out, and the totals follow on the same
// page. Looking at the last text as well as the count shows that it is the first ten rows that
// were kept.
TEST_F(PaginasTest, OnePageLayoutShowsTheRowsThatFitAndTheTotals)
{
    layout(QStringLiteral("N"));
    auto imp = impresor(23);
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    EXPECT_EQ(doc.pageCount, 1);
    EXPECT_EQ(textosQueEmpiezan(doc, 1, QStringLiteral("R")).size(), 10);
    EXPECT_EQ(textosQueEmpiezan(doc, 1, QStringLiteral("R")).last(), QStringLiteral("R10"));
    EXPECT_TRUE(doc.findText(mil(), 1));
    EXPECT_TRUE(doc.findText(QStringLiteral("1"), 1));
}

TEST_F(PaginasTest, ALayoutWithoutRoomForARowPrintsNoneAndStillItsHeaderAndTotals)
{
    // 23 rows and 5 posting rows. Rows per page 0 or empty leave no room for a row, and below 2 no
    // room for a posting row (they start one spacing below their items): none of those is printed,
    // on a layout of several pages (where a page break never makes room) as on a one-page layout.
    struct Caso {
        const char *paginas;
        // A QVariant and not an int, so that a case can store NULL in the column as well as 0 or a
        // negative number.
        QVariant nroitems;
        // Expected rows, posting rows and pages, counted over the whole document. A page has room
        // for one posting row fewer than its rows, because postings start one spacing down: 2 rows
        // a page leave 1 posting, 1 leaves none.
        int filas, asientos, hojas;
    } casos[] = {
        {"S", 0, 0, 0, 1},
        {"S", QVariant(), 0, 0, 1},
        {"N", 0, 0, 0, 1},
        {"N", QVariant(), 0, 0, 1},
        {"S", -3, 0, 0, 1},
        // One row a page: the rows print, one on each page, and the postings have no room.
        {"S", 1, 23, 0, 23},
        {"N", 1, 1, 0, 1},
        // Two: the first posting row fits under the rows of a one-page layout.
        {"N", 2, 2, 1, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.paginas) + " " + c.nroitems.toString().toStdString());
        // Deleting the header row takes the layout's items and elements with it. Without this the
        // second case would fail on the layout's key.
        dm.Velquor.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'EA'"));
        layout(QString::fromLatin1(c.paginas));
        // layout() takes its row count as an int and cannot carry NULL, so the value under test is
        // written over the default of 10 afterwards.
        dm.Velquor.execute(QStringLiteral("update FORMATOS set FORM_NROITEMS = ? where TIDO_COD = 11 and PREF_PRE = 'EA'"),
                           {c.nroitems});
        // Placed at 1500, well below the document rows, the first posting row would stand at 1540.
        // The accounts are named C1 to C5, so they cannot be mixed up with the rows counted by
        // "R".
        item(11, QStringLiteral("EA"), Item{QStringLiteral("CUENTA CONTABLE"), 100, 1500, 10, QStringLiteral("S")});
        auto imp = impresor(23);
        imp->imprime_postings = true;
        QList<Fila> asientos;
        for (int i = 1; i <= 5; ++i)
            asientos << Fila{{QStringLiteral("CUENTA"), QStringLiteral("C%1").arg(i)}};
        imp->ponga_contabilizacion(asientos);
        const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
        ASSERT_EQ(doc.pageCount, c.hojas);
        int filas = 0, cuentas = 0;
        // Sums over the pages, because with one row a page the 23 rows are spread over 23 pages.
        // The header is checked on each page along the way, including a page that shows no row at
        // all.
        for (int p = 1; p <= doc.pageCount; ++p) {
            filas += int(textosQueEmpiezan(doc, p, QStringLiteral("R")).size());
            cuentas += int(textosQueEmpiezan(doc, p, QStringLiteral("C")).size());
            EXPECT_TRUE(doc.findText(QStringLiteral("ENCABEZADO"), p)) << p;
        }
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(cuentas, c.asientos);
        // The totals on the last page, and their rule right under the rows printed there.
        EXPECT_TRUE(doc.findText(mil(), doc.pageCount));
        const int en_la_ultima = int(textosQueEmpiezan(doc, doc.pageCount, QStringLiteral("R")).size());
        // The shift follows the rows really printed on the last page. With none, the rule stays at
        // 880 units (4.84 inches); with one it stands at 920 (5.06 inches), even when the document
        // had 23 rows.
        EXPECT_NEAR(primero(doc, print::Element::Line, doc.pageCount).y, (880 + 40 * en_la_ultima) * 0.0055, kEps);
        // Nothing printed below the sheet.
        for (const print::Element &e : doc.elements)
            EXPECT_LE(e.y, 11.0);
    }
}

TEST_F(PaginasTest, TotalsElementsFollowTheRowsOfTheLastPage)
{
    layout(QStringLiteral("S"));
    // 5 rows with a spacing of 40: the rule marked totals goes 200 units lower.
    auto imp = impresor(5);
    print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    // Five rows of 40 units: 880 + 200 = 1080 units, or 5.94 inches.
    EXPECT_NEAR(primero(doc, print::Element::Line, 1).y, (880 + 200) * 0.0055, kEps);
    // The same element on a print without rows is not moved.
    imp->imprime_filas = false;
    // The same printer object is drawn again with its rows switched off. The new document replaces
    // the old one, so what the first drawing shifted must leave no trace in it.
    doc = dibuje(*imp, QStringLiteral("EA"));
    // Stops the test unless exactly one line was drawn; otherwise the loop below could find
    // nothing to compare and pass.
    ASSERT_EQ(doc.count(print::Element::Line), 1);
    for (const print::Element &e : doc.elements)
        if (e.kind == print::Element::Line)
            EXPECT_NEAR(e.y, 880 * 0.0055, kEps);
}

TEST_F(PaginasTest, CarryForwardMarkOnEveryPageBreak)
{
    layout(QStringLiteral("S"));
    // The anchor is itself a totals item, which belongs to the last page. Its position must still
    // be found on the pages before, where the mark goes.
    Item ancla{QStringLiteral("TOTAL FACTURA"), 1300, 950, 10, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("0")};
    item(11, QStringLiteral("EA"), ancla);
    auto imp = impresor(23);
    imp->anclas_pasan = {QStringLiteral("TOTAL FACTURA")};
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const auto pasan = doc.findText(QStringLiteral("PASAN"), p);
        // Pages 1 and 2 end in a break and carry the mark; page 3 is the end of the document and
        // must not.
        EXPECT_EQ(pasan.has_value(), p < 3);
        if (pasan) {
            EXPECT_NEAR(pasan->x, (1300 - 100) * 0.0057, kEps);
            EXPECT_NEAR(pasan->y, 950 * 0.0055, kEps);
        }
    }
}

// With 10 rows a page the postings have nine places, since the first one stands one spacing below
// the items. The tenth posting then forces a second page although the document has a single row of
// its own.
TEST_F(ImpresorTest, TenPostingRowsPrintNineThenOne)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    elemento(11, QStringLiteral("EA"), QStringLiteral("T"), 100, 100, 0, 0, QStringLiteral("ENCABEZADO"));
    item(11, QStringLiteral("EA"), Item{QStringLiteral("CUENTA CONTABLE"), 100, 1000, 10, QStringLiteral("S")});
    item(11, QStringLiteral("EA"), Item{QStringLiteral("DEBITO CONTABLE"), 1400, 1000, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("2")});
    auto imp = impresor(1);
    imp->imprime_postings = true;
    QList<Fila> asientos;
    for (int i = 1; i <= 10; ++i)
        asientos << Fila{{QStringLiteral("CUENTA"), QStringLiteral("C%1").arg(i, 2, 10, QChar(u'0'))},
                         {QStringLiteral("DEBITO"), QVariant::fromValue(db::Decimal(i))}};
    imp->ponga_contabilizacion(asientos);
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    ASSERT_EQ(doc.pageCount, 2);
    EXPECT_EQ(textosQueEmpiezan(doc, 1, QStringLiteral("C")).size(), 9);
    EXPECT_EQ(textosQueEmpiezan(doc, 2, QStringLiteral("C")), QStringList{QStringLiteral("C10")});
    // The page opened for the postings is a full page of the layout, with its header text, and not
    // a bare continuation.
    EXPECT_TRUE(doc.findText(QStringLiteral("ENCABEZADO"), 2));
    // The first posting row stands one spacing below its items' position, on both pages.
    EXPECT_NEAR(doc.findText(QStringLiteral("C01"))->y, (1000 + 40) * 0.0055, kEps);
    EXPECT_NEAR(doc.findText(QStringLiteral("C10"))->y, (1000 + 40) * 0.0055, kEps);
    // The amount of the tenth posting, written with the item's two decimals and the default
    // locale's decimal point, must have moved to page 2 together with its account.
    EXPECT_TRUE(doc.findText(QStringLiteral("10") + QLocale().decimalPoint() + QStringLiteral("00"), 2));
}

// Tests the cut on its own first and then through a layout. `ini` counts from 1, and 0 is taken as
// 1. A start beyond the 21 characters of the text, or a length of 0, gives an empty piece.
TEST_F(ImpresorTest, WordKeepingCutAndJustification)
{
    const QString caja = QStringLiteral("CAJA DE CARTON GRANDE");
    // In the first case 16 characters are "CAJA DE CARTON G"; keeping words takes the piece back
    // to the blank at 15 and drops it, leaving "CAJA DE CARTON". The piece asked for from 16 then
    // begins with that blank, so the two pieces joined give the whole text again.
    struct Caso {
        QString texto;
        int ini, lon;
        bool opcion;
        // `justifica` "A" fills the piece to its length with blanks. "ab cd" to 6 needs one blank
        // for its one gap and gets it; to 7 it would need two, and the text is left as it is. "uno
        // dos tres" has 12 characters and two gaps: 14 widens both, 13 the left one.
        QString cortar, justifica;
        QString pieza;
    } casos[] = {
        {caja, 1, 16, true, QStringLiteral("N"), {}, QStringLiteral("CAJA DE CARTON")},
        {caja, 1, 10, true, QStringLiteral("N"), {}, QStringLiteral("CAJA DE CA")},
        {caja, 16, 16, true, QStringLiteral("N"), {}, QStringLiteral(" GRANDE")},
        // Without the host option, or without "N" on the item, the piece is cut where it falls.
        {caja, 1, 16, false, QStringLiteral("N"), {}, QStringLiteral("CAJA DE CARTON G")},
        {caja, 1, 16, true, QStringLiteral("S"), {}, QStringLiteral("CAJA DE CARTON G")},
        {caja, 1, 0, true, QStringLiteral("N"), {}, QString()},
        {caja, 30, 5, false, {}, {}, QString()},
        {caja, 0, 4, false, {}, {}, QStringLiteral("CAJA")},
        {QStringLiteral("ab cd"), 1, 6, true, {}, QStringLiteral("A"), QStringLiteral("ab  cd")},
        {QStringLiteral("ab cd"), 1, 7, true, {}, QStringLiteral("A"), QStringLiteral("ab cd")},
        {QStringLiteral("abcdefgh"), 1, 9, true, {}, QStringLiteral("A"), QStringLiteral("abcdefgh")},
        // Added blanks are spread over the gaps from the left.
        {QStringLiteral("uno dos tres"), 1, 14, true, {}, QStringLiteral("A"), QStringLiteral("uno  dos  tres")},
        {QStringLiteral("uno dos tres"), 1, 13, true, {}, QStringLiteral("A"), QStringLiteral("uno  dos tres")},
        {QStringLiteral("ab cd"), 1, 6, false, {}, QStringLiteral("A"), QStringLiteral("ab cd")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.texto + u'/' + QString::number(c.ini) + u'/' + QString::number(c.lon)).toStdString());
        // corte_texto is called without any printer object, so everything it depends on is in
        // these six arguments, the host option included.
        EXPECT_EQ(TImpresorFormato::corte_texto(c.texto, c.ini, c.lon, c.opcion, c.cortar, c.justifica), c.pieza);
    }

    // Through a layout: "D" puts the right edge at the item's position.
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    // Sixteen characters at 1000 units across; with "N" on the item and cortar_palabras on the
    // printer, the text drawn is the word-kept piece from the first case of the table.
    Item nombre{QStringLiteral("NOMBRE"), 1000, 300, 16};
    nombre.cortar = QStringLiteral("N");
    nombre.justifica = QStringLiteral("D");
    item(11, QStringLiteral("EA"), nombre);
    auto imp = impresor();
    imp->cortar_palabras = true;
    imp->agregue(QStringLiteral("NOMBRE"), Bloque::Pagina, Clase::Texto, [caja] { return QVariant(caja); });
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    const auto e = doc.findText(QStringLiteral("CAJA DE CARTON"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->align, print::Align::Right);
    // For a right-aligned element x already holds the right edge, 5.7 inches. right() has to agree
    // with it, with the wider tolerance because the text's width comes in.
    EXPECT_NEAR(e->x, 1000 * 0.0057, kEps);
    EXPECT_NEAR(e->right(), 1000 * 0.0057, 1e-6);
}

// A text longer than its item ends at its last whole word with "…"; a text spread over two items of
// the same keyword (DAFO_INI 1 and 11) is not marked on its first piece, only where it finally ends.
TEST_F(ImpresorTest, ALongTextEndsAtAWordUnlessAnotherItemGoesOnWithIt)
{
    const QString texto = QStringLiteral("CAJA DE CARTON GRANDE PARA MUDANZA");
    const QChar puntos(0x2026);
    // An item of the keyword at `y`, `lon` characters from `ini`.
    const auto pieza = [](int y, int lon, int ini = 1) {
        Item i{QStringLiteral("NOMBRE"), 100, y, lon};
        i.ini = ini;
        return i;
    };
    struct Caso {
        const char *caso;
        QList<Item> items;
        QStringList textos;
    };
    // The text has 34 characters. Items of 15 from 1 and 10 from 16 take "CAJA DE CARTON " and
    // "GRANDE PAR"; the second is the last to show the text and does not reach its end, so it goes
    // back to "GRANDE" and gets the mark. With 30 from 16 the remaining 19 characters fit and no
    // mark is due.
    const Caso casos[] = {
        {"one item", {pieza(100, 16)}, {QStringLiteral("CAJA DE CARTON") + puntos}},
        {"the whole text fits", {pieza(100, 40)}, {texto}},
        {"two pieces", {pieza(100, 15), pieza(150, 10, 16)}, {QStringLiteral("CAJA DE CARTON "), QStringLiteral("GRANDE") + puntos}},
        {"two pieces, the text ends in the second", {pieza(100, 15), pieza(150, 30, 16)},
         {QStringLiteral("CAJA DE CARTON "), QStringLiteral("GRANDE PARA MUDANZA")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // Removes the layout of the case before, with its items, so that the key is free and no
        // old item is drawn along.
        loc.exec(loc.companyPath(), QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'EA'"));
        formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
        for (const Item &i : c.items)
            item(11, QStringLiteral("EA"), i);
        auto imp = impresor();
        imp->agregue(QStringLiteral("NOMBRE"), Bloque::Pagina, Clase::Texto, [texto] { return QVariant(texto); });
        const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
        // Compares the complete list of texts, so an extra mark or a piece drawn twice also fails.
        EXPECT_EQ(doc.texts(), c.textos);
    }
}

// Each item keeps to its box on its line (docs/formatos.md, "Boxes"): a text ends at a word with
// "…" before its neighbour on the right (an item, a fixed text, the widest figure of a number
// column), a figure is drawn whole in a smaller size when its left neighbour leaves it too little
// room, and nothing that shares a line with an item is drawn over it.
TEST_F(ImpresorTest, ItemsKeepToTheirBoxesOnTheirLine)
{
    // Shorter than the 60 characters the helper below gives a text item, so the item's own length
    // does not cut it. Where it comes out shortened, the neighbour on the line is the cause.
    const QString largo = QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR");
    // 1234567.89 as the default locale writes it, such as "1,234,567.89". It is the widest of the
    // figures used here, so it also decides the width of the number column.
    const QString cifra = QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("234") + QLocale().groupSeparator() +
                          QStringLiteral("567") + QLocale().decimalPoint() + QStringLiteral("89");
    const QChar puntos(0x2026);
    // For a number `x` is the right edge and the figure grows to the left; for a text from the
    // next helper `x` is the left edge. The cases below rely on this: a number at 250 with a text
    // at 100 shares the 150 units between them.
    const auto numero = [](const char *dato, int x, int y, const char *repite = "N") {
        return Item{QString::fromLatin1(dato), x, y, 0, QString::fromLatin1(repite), QStringLiteral("N"), QStringLiteral("2")};
    };
    const auto texto = [](const char *dato, int x, int y, int lon = 60, const char *repite = "N") {
        return Item{QString::fromLatin1(dato), x, y, lon, QString::fromLatin1(repite)};
    };
    struct Fijo {
        int x, y;
        QString cadena;
    };
    struct Caso {
        const char *caso;
        QList<Item> items;
        QList<Fijo> fijos;
        // The text of A as drawn: whole, or ending with "…" before `hasta` (grid units across).
        bool a_entero;
        int hasta;
        // The figure of N: drawn smaller than the layout's 10 points.
        bool n_menor;
    };
    // A fixed text at 305 is still on the line of an item at 300, since 5 units are less than 0.03
    // inches, while 340 is a different line. In the squeezed cases the figure has 150 or 120 units
    // less its left neighbour's text, too little at 10 points. A case with N must list it as its
    // last item, because a check below takes the position from there.
    const Caso casos[] = {
        {"alone on its line", {texto("A", 100, 300)}, {}, true, 0, false},
        {"before a text on its line", {texto("A", 100, 300), texto("B", 400, 300)}, {}, false, 400, false},
        {"a text on another line is no neighbour", {texto("A", 100, 300), texto("B", 400, 340)}, {}, true, 0, false},
        {"before a fixed text", {texto("A", 100, 300)}, {{400, 305, QStringLiteral("Lote:")}}, false, 400, false},
        {"before the figure on its right", {texto("A", 100, 300), numero("N", 700, 300)}, {}, false, 700, false},
        {"a figure with room", {numero("N", 700, 300)}, {{100, 300, QStringLiteral("Total:")}}, true, 0, false},
        {"a figure squeezed by a fixed text", {numero("N", 250, 300)}, {{100, 300, QStringLiteral("Total:")}}, true, 0, true},
        {"a figure squeezed by a text", {texto("A", 100, 300), numero("N", 220, 300)}, {}, false, 220, true},
        {"a row's text before the widest figure of its column",
         {texto("D", 100, 470, 60, "S"), numero("V", 700, 470, "S")}, {}, true, 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        loc.exec(loc.companyPath(), QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'EA'"));
        formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
        for (const Item &i : c.items)
            item(11, QStringLiteral("EA"), i);
        for (const Fijo &f : c.fijos)
            elemento(11, QStringLiteral("EA"), QStringLiteral("T"), f.x, f.y, 0, 0, f.cadena);
        auto imp = impresor(0);
        QList<Fila> f;
        // The narrow figures stand around the wide one on purpose. If the text's room were worked
        // out row by row, the first and third rows would show more of the text than the second.
        for (const char *v : {"5", "1234567.89", "12.5"})
            f << Fila{{QStringLiteral("PREF"), QStringLiteral("EA")}, {QStringLiteral("D"), largo},
                      {QStringLiteral("V"), QVariant::fromValue(*db::Decimal::parse(QString::fromLatin1(v)))}};
        imp->ponga_filas(f);
        // The keywords are registered for each case, whether its layout has the item or not; a
        // keyword without an item draws nothing.
        imp->agregue(QStringLiteral("A"), Bloque::Pagina, Clase::Texto, [largo] { return QVariant(largo); });
        imp->agregue(QStringLiteral("B"), Bloque::Pagina, Clase::Texto, [] { return QVariant(QStringLiteral("LOTE-77")); });
        imp->agregue(QStringLiteral("N"), Bloque::Pagina, Clase::Numero,
                     [] { return QVariant::fromValue(*db::Decimal::parse(QStringLiteral("1234567.89"))); });
        imp->agregue_columna(QStringLiteral("D"), Bloque::Fila, Clase::Texto, QStringLiteral("D"));
        imp->agregue_columna(QStringLiteral("V"), Bloque::Fila, Clase::Numero, QStringLiteral("V"));
        const print::Document doc = dibuje(*imp, QStringLiteral("EA"));

        // colocaciones() tells what was placed for each item: its keyword, the text as printed and
        // whether the figure was made smaller. The drawn element is then looked up by that text,
        // so the record and the drawing are checked against each other.
        for (const TImpresorFormato::Colocacion &k : imp->colocaciones()) {
            SCOPED_TRACE(k.clave.toStdString());
            const std::optional<print::Element> dibujado = doc.findText(k.impreso);
            ASSERT_TRUE(dibujado.has_value()) << k.impreso.toStdString();
            const print::Element &e = *dibujado;
            if (k.clave == u"A") {
                if (c.a_entero) {
                    EXPECT_EQ(k.impreso, largo);
                } else {
                    EXPECT_TRUE(k.impreso.endsWith(puntos)) << k.impreso.toStdString();
                    // chopped(1) takes off the "…". What remains must be the beginning of the full
                    // text, so nothing but the end was lost.
                    EXPECT_TRUE(largo.startsWith(k.impreso.chopped(1))) << k.impreso.toStdString();
                    // The limit in inches: a neighbour at 400 means the text must end before 400 *
                    // 0.0057 = 2.28.
                    EXPECT_LT(e.right(), c.hasta * 0.0057) << k.impreso.toStdString();
                }
            }
            if (k.clave == u"N") {
                EXPECT_EQ(k.impreso, cifra) << "a figure is never cut";
                // The flag in the record and the size of the drawn font must tell the same story,
                // in the cases with room as well as in the squeezed ones.
                EXPECT_EQ(k.reducida, c.n_menor);
                EXPECT_EQ(e.font.pointSize < 10, c.n_menor) << e.font.pointSize;
                // Making the figure smaller must not move it: its right edge stays on the item's
                // position, so a column of figures remains aligned.
                EXPECT_NEAR(e.right(), 0.0057 * (c.items.constLast().x), 1e-6) << "right edge at the position";
            }
            if (k.clave == u"D") {
                // Every row's text keeps out of the figures' column, whatever the row's own figure.
                EXPECT_TRUE(k.impreso.endsWith(puntos)) << k.impreso.toStdString();
                // Works because D is the first item of its layout, so the first record belongs to
                // the first row's text.
                EXPECT_EQ(k.impreso, imp->colocaciones().first().impreso) << "the same box on every row";
                const print::Font diez{QStringLiteral("Arial"), 10};
                // The figures' column begins at 700 * 0.0057 = 3.99 inches less the width of the
                // widest figure at the layout's 10 points. The rows with 5 and 12.5 have to
                // respect that limit too.
                EXPECT_LT(e.right(), 700 * 0.0057 - print::textWidth(diez, cifra));
            }
        }
        // What shares a line is never drawn over each other.
        for (const print::Element &a : doc.elements)
            for (const print::Element &b : doc.elements)
                if (&a != &b && a.kind == print::Element::Text && b.kind == print::Element::Text && std::abs(a.y - b.y) < 0.1) {
                    // Two texts less than 0.1 inch apart in height count as one line, which is
                    // well under a row spacing of 40 units (0.22 inches). One of them must end
                    // where the other begins or before; the small allowance lets them touch.
                    EXPECT_TRUE(a.right() <= b.left() + 1e-6 || b.right() <= a.left() + 1e-6)
                        << a.text.toStdString() << " over " << b.text.toStdString();
                }
    }

    // A note's column ends before its neighbour on its first line.
    loc.exec(loc.companyPath(), QStringLiteral("delete from FORMATOS where TIDO_COD = 11 and PREF_PRE = 'EA'"));
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    // A note of length 80 would reach 800 units across, to 900, so it is B at 500 that sets the
    // limit here.
    item(11, QStringLiteral("EA"), Item{QStringLiteral("OBSERVACIONES"), 100, 300, 80});
    item(11, QStringLiteral("EA"), texto("B", 500, 300));
    auto imp = impresor();
    QList<Fila> f = filas(1);
    f[0].insert(QStringLiteral("OBSERVACIONES"), QStringLiteral("una nota de varias palabras que no cabe en una sola línea de la columna"));
    imp->ponga_filas(f);
    imp->agregue(QStringLiteral("B"), Bloque::Pagina, Clase::Texto, [] { return QVariant(QStringLiteral("LOTE-77")); });
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    // More than two texts means B and at least two lines of the note. If the note had stayed on
    // one line, the limit below would say nothing about wrapping.
    EXPECT_GT(doc.texts().size(), 2);
    for (const print::Element &e : doc.elements)
        if (e.text != u"LOTE-77") {
            EXPECT_LT(e.right(), 500 * 0.0057) << e.text.toStdString();
        }
}

// Amounts round half away from zero, unlike the scales: 1234.5 gives 1,235 and -2.5 gives -3. A
// format that is not a whole number ("x", "1.5" or empty) means two decimals. -0.4 without
// decimals prints as 0 and not as -0, and 999.995 carries into a new thousands group.
TEST_F(ImpresorTest, NumbersWithThousandsSeparatorAndFormatDecimals)
{
    // Both locales are named here, so this table does not depend on the machine; the part through
    // a layout further down uses the default one.
    const QLocale co(QLocale::Spanish, QLocale::Colombia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Parsed from text to keep the value exact. 999.995 has no exact form as a double, and its
    // rounding would then rest on the nearest binary value.
    const auto d = [](const char *t) { return *db::Decimal::parse(QString::fromLatin1(t)); };
    struct Caso {
        const char *valor;
        QString formato;
        QString us, co;
    } casos[] = {
        {"1234.5", QStringLiteral("0"), QStringLiteral("1,235"), QStringLiteral("1.235")},
        {"1234.5", QStringLiteral("x"), QStringLiteral("1,234.50"), QStringLiteral("1.234,50")},
        {"1234.5", QString(), QStringLiteral("1,234.50"), QStringLiteral("1.234,50")},
        {"1234.5", QStringLiteral("1.5"), QStringLiteral("1,234.50"), QStringLiteral("1.234,50")},
        {"1234567.125", QStringLiteral("2"), QStringLiteral("1,234,567.13"), QStringLiteral("1.234.567,13")},
        {"-2.5", QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("-3")},
        {"0.5", QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")},
        {"-0.4", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
        {"12.3456", QStringLiteral("6"), QStringLiteral("12.345600"), QStringLiteral("12,345600")},
        {"999.995", QStringLiteral("2"), QStringLiteral("1,000.00"), QStringLiteral("1.000,00")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const int dec = TImpresorFormato::decimales_formato(c.formato);
        EXPECT_EQ(TImpresorFormato::formatee_numero(d(c.valor), dec, false, us), c.us);
        EXPECT_EQ(TImpresorFormato::formatee_numero(d(c.valor), dec, false, co), c.co);
    }
    // The third argument puts the currency sign in front of the figure without changing its
    // rounding.
    EXPECT_EQ(TImpresorFormato::formatee_numero(d("1234.5"), 0, true, us), QStringLiteral("$1,235"));

    // Through a layout: right edge at the position; a text item of length 0 prints nothing, a number
    // item of length 0 still prints.
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("VALOR"), 1200, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("0")});
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO"), 100, 300, 0});
    auto imp = impresor();
    // The value arrives as text although the item is a number; it is converted and then formatted,
    // so "1234.5" prints as a rounded, grouped figure.
    imp->agregue(QStringLiteral("VALOR"), Bloque::Pagina, Clase::Numero, [] { return QVariant(QStringLiteral("1234.5")); });
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    const QString esperado = QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("235");
    // Exactly one text: NUMERO has a value in the fixture, but its item of length 0 leaves no text
    // at all, not even an empty one.
    EXPECT_EQ(doc.texts(), QStringList{esperado});
    EXPECT_EQ(doc.findText(esperado)->align, print::Align::Right);
    EXPECT_NEAR(doc.findText(esperado)->x, 1200 * 0.0057, kEps);
}

// A zero is left out when the host asks for suppression and the setting is anything but "SI" among
// the values tried; an empty setting counts as "NO". Without the host's request the setting has no
// effect.
TEST_F(ImpresorTest, ZeroNumbersAreSuppressedUnlessConfigured)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("VALOR"), 1200, 300, 0, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("0")});
    auto imp = impresor();
    imp->agregue(QStringLiteral("VALOR"), Bloque::Pagina, Clase::Numero, [] { return QVariant::fromValue(db::Decimal(0)); });
    struct Caso {
        bool suprimir;
        const char *clave;
        bool impreso;
    } casos[] = {{false, "NO", true}, {true, "NO", false}, {true, "SI", true}, {true, "", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        // The setting changes between drawings of the same printer object, so it has to be looked
        // up when printing. A value kept from the first drawing would fail the "SI" case.
        setConfig("FACTURACION", "DOCUMENTOS", "IMPRIMIR CANTIDADES Y PRECIOS EN CERO", QString::fromLatin1(c.clave));
        imp->suprimir_ceros = c.suprimir;
        EXPECT_EQ(dibuje(*imp, QStringLiteral("EA")).texts() == QStringList{QStringLiteral("0")}, c.impreso);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

// Differences of case or of a blank before or after make another keyword. The items lie on the
// same spot on purpose, which does not matter for the check: any spelling accepted by mistake
// would add a second text to the list.
TEST_F(ImpresorTest, KeywordsMatchExactly)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    const QStringList datos = {QStringLiteral("NUMERO"), QStringLiteral("numero"), QStringLiteral("NUMERO "),
                               QStringLiteral(" NUMERO"), QStringLiteral("Numero"), QStringLiteral("NO EXISTE")};
    for (const QString &d : datos)
        item(11, QStringLiteral("EA"), Item{d, 100, 300, 10});
    // Not printed items print nothing either.
    Item oculto{QStringLiteral("PREFIJO"), 100, 400, 10};
    // PREFIJO is a keyword that has a value in the fixture, so its absence below comes from this
    // mark and not from an unknown name.
    oculto.imprime = QStringLiteral("N");
    item(11, QStringLiteral("EA"), oculto);
    auto imp = impresor();
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    EXPECT_EQ(doc.texts(), QStringList{QStringLiteral("000123")});
}

TEST_F(ImpresorTest, SameLayoutOnTwoSheetsKeepsItsProportions)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    elemento(11, QStringLiteral("EA"), QStringLiteral("T"), 750, 1000, 0, 0, QStringLiteral("CENTRO"));
    elemento(11, QStringLiteral("EA"), QStringLiteral("C"), 150, 200, 1200, 1600);
    auto imp = impresor();
    for (const print::PageSize hoja : {print::PageSize::letter(), print::PageSize{5.5, 8.5}, print::PageSize{8.5, 14}}) {
        SCOPED_TRACE(hoja.height);
        const print::Document doc = dibuje(*imp, QStringLiteral("EA"), hoja);
        const auto centro = doc.findText(QStringLiteral("CENTRO"));
        ASSERT_TRUE(centro);
        // The tolerance is a hundredth of the sheet because of the rounded factors. On the half
        // letter the centre falls at 750 * 0.0037 = 2.775 inches of 5.5, a share of 0.5045; kEps
        // would reject that.
        EXPECT_NEAR(centro->x / hoja.width, 0.5, 0.01);
        EXPECT_NEAR(centro->y / hoja.height, 0.5, 0.01);
        const print::Element caja = primero(doc, print::Element::Rect, 1);
        EXPECT_NEAR(caja.x / hoja.width, 0.1, 0.01);
        EXPECT_NEAR(caja.width / hoja.width, 0.8, 0.01);
        EXPECT_NEAR(caja.height / hoja.height, 0.8, 0.01);
    }
}

// The size stored with a layout counts when both measures are there and above zero; otherwise the
// sheet is letter. In the last case 3.15 inches are 80.01 mm, taken as 800 tenths, and so 800 /
// 254 = 3.1496 inches.
TEST_F(ImpresorTest, PaperOfTheLayoutOnlyWhenBothSizesAreFilled)
{
    struct Caso {
        QVariant ancho, alto;
        print::PageSize hoja;
    } casos[] = {
        {QStringLiteral("5.5"), QStringLiteral("8.5"), {5.5, 8.5}},
        {QStringLiteral("8.5"), QVariant(), print::PageSize::letter()},
        {QVariant(), QStringLiteral("5.5"), print::PageSize::letter()},
        {QStringLiteral("0"), QStringLiteral("5.5"), print::PageSize::letter()},
        // Whole tenths of a millimetre, as a printer takes a custom paper.
        {QStringLiteral("3.15"), QStringLiteral("2"), {800 / 254.0, 508 / 254.0}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        // A prefix of its own for each case, so the layouts can stay side by side and none has to
        // be deleted.
        const QString pref = QStringLiteral("P%1").arg(n++);
        formato(11, pref, 10, QStringLiteral("S"), 40, c.ancho, c.alto);
        auto imp = impresor(1, pref);
        // The layout has to be loaded before its paper is asked for. Going on after a failed load
        // would compare the default sheet and hide the cause.
        ASSERT_TRUE(imp->cargue_formato(pref));
        const print::PageSize hoja = imp->tamano_papel(QString());
        EXPECT_NEAR(hoja.width, c.hoja.width, kEps);
        EXPECT_NEAR(hoja.height, c.hoja.height, kEps);
    }
}

TEST_F(ImpresorTest, PrefixWithoutLayoutPrintsNothingEvenWithTheGeneralOne)
{
    // The demo has the general layout "0000" of the entries.
    ASSERT_EQ(dm.Velquor.selectValue(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = 11 and PREF_PRE = '0000'")).toInt(), 1);
    auto imp = impresor(3, QStringLiteral("ZZ"));
    // Sends the output straight to a PDF file in the installation folder, with no options dialog.
    // Its name is the title followed by prefix and number, here "Entrada No " and "ZZ000123".
    imp->salida_pdf = true;
    imp->titulo_archivo = QStringLiteral("Entrada No ");
    // The refusal has to be complete: a false result, one message, an empty document and no file.
    // The general layout exists, and plain printing must not fall back on it.
    EXPECT_FALSE(imp->imprima());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_TRUE(imp->documento().elements.isEmpty());
    EXPECT_FALSE(QFile::exists(loc.installFolder() + QStringLiteral("/Entrada No ZZ000123.PDF")));

    // F10 prints the same document on the general layout, here to the PDF file of the installation.
    dialogs.clear();
    // The argument asks for the general layout. Prefix and number still come from the document, so
    // the file name keeps "ZZ" although layout "0000" was used.
    EXPECT_TRUE(imp->imprima(true));
    EXPECT_TRUE(infos().isEmpty());
    EXPECT_EQ(imp->archivo_salida(), QDir(loc.installFolder()).filePath(QStringLiteral("Entrada No ZZ000123.PDF")));
    ASSERT_TRUE(QFile::exists(imp->archivo_salida()));
    const QString texto = textoPdf(imp->archivo_salida());
    EXPECT_TRUE(texto.contains(QStringLiteral("ENTRADA DE MERCANCIA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("000123"))) << texto.toStdString();
}

TEST_F(ImpresorTest, PrintingWithoutPrintersOffersTheOptionsAndAPdfFile)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40, {}, {}, QStringLiteral("CAJA"));
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO"), 100, 300, 10});
    auto imp = impresor();
    // Options not asked for, but this machine has no printer: the options come, with the files.
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("entrada"));
    // The handler has to be set up before imprima(), which shows the dialog and returns when it
    // has been closed. The same order holds wherever a test answers a window.
    cuando_aparezca<TdtSetupForm>([&](TdtSetupForm *d) {
        EXPECT_FALSE(d->RbImpresora->isEnabled());
        EXPECT_TRUE(d->RbArchivo->isEnabled());
        QTest::mouseClick(d->RbArchivo, Qt::LeftButton);
        ASSERT_TRUE(d->EdArchivo->isEnabled());
        d->CbFormato->setCurrentIndex(d->CbFormato->findText(QStringLiteral("Adobe Acrobat (PDF)")));
        // The name is given without an extension; the chosen format adds ".pdf", as the checks
        // after the printing show.
        d->EdArchivo->setText(pdf);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    EXPECT_TRUE(imp->imprima());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(imp->archivo_salida(), pdf + QStringLiteral(".pdf"));
    EXPECT_TRUE(textoPdf(pdf + QStringLiteral(".pdf")).contains(QStringLiteral("000123")));

    // Cancelled: nothing printed, nothing said.
    cuando_aparezca<TdtSetupForm>([](TdtSetupForm *d) { QTest::keyClick(d->BtOk, Qt::Key_Escape); });
    EXPECT_FALSE(imp->imprima());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // A host that checks the printers stops before anything.
    dialogs.clear();
    // This check comes first even for PDF output, which would need no printer: the host's wish to
    // verify printers wins over the destination.
    imp->verificar_impresoras = true;
    imp->salida_pdf = true;
    EXPECT_FALSE(imp->imprima());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay impresoras instaladas.")});
}

TEST_F(ImpresorTest, LogicalPrinterOfTheLayout)
{
    // Puts two made-up names in the place of the machine's printers, so the result does not depend
    // on what is installed.
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    QFile cfg(QDir(loc.installFolder()).filePath(QStringLiteral("impresoras.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    // MINICAJA stands before CAJA to catch a search for part of a name, which would pick "Oficina"
    // for CAJA. The lines end in CR LF, and the CR must not stay on the printer's name, or
    // "Bodega" would not be found in the list.
    cfg.write("MINICAJA,Oficina\r\nCAJA,Bodega\r\nVIEJA,Epson LX-300\r\n");
    // Closing writes the buffered text to disk; the printing below reads the file by its name.
    cfg.close();
    struct Caso {
        QString logica;
        QString impresora;   // empty: the default printer
    } casos[] = {
        {QStringLiteral("CAJA"), QStringLiteral("Bodega")},
        {QStringLiteral("VIEJA"), QString()},      // not installed here
        {QStringLiteral("OTRA"), QString()},       // not in impresoras.cfg
        {QString(), QString()},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.logica.toStdString());
        const QString pref = QStringLiteral("P%1").arg(n++);
        formato(11, pref, 10, QStringLiteral("S"), 40, {}, {}, c.logica);
        item(11, pref, Item{QStringLiteral("NUMERO"), 100, 300, 10});
        auto imp = impresor(1, pref);
        dialogs.clear();
        // These printers exist only in the list: the job is refused, and the user told so.
        EXPECT_FALSE(imp->imprima());
        // Although the job was refused, its destination, printer and drawn document can still be
        // read, which is how the choice of printer is tested without printing.
        EXPECT_EQ(imp->trabajo().destination, print::Destination::Printer);
        EXPECT_EQ(imp->trabajo().printerName, c.impresora);
        EXPECT_EQ(imp->documento().texts(), QStringList{QStringLiteral("000123")});
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors().at(0).startsWith(QStringLiteral("No se pudo imprimir en "))) << errors().at(0).toStdString();
    }
}

// Goes through the options with the keyboard, as a user would, and reads the PDF back. That way
// the file is checked against the layout, and not just the recorded drawing.
TEST_F(ImpresorTest, PdfFileChosenInTheOptionsHoldsWhatTheLayoutPrinted)
{
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("SI"));
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    elemento(11, QStringLiteral("EA"), QStringLiteral("T"), 100, 100, 0, 0, QStringLiteral("ENTRADA DE PRUEBA"));
    item(11, QStringLiteral("EA"), Item{QStringLiteral("CODIGO"), 100, 400, 10, QStringLiteral("S")});
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO PAGINA"), 1400, 50, 3});
    auto imp = impresor(23);

    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("factura"));
    cuando_aparezca<TdtSetupForm>([&](TdtSetupForm *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Opciones"));
        d->RbArchivo->setFocus();
        QTest::keyClick(d->RbArchivo, Qt::Key_Space);
        // With a file as destination and no name typed yet, the dialog cannot be accepted. The
        // name typed next is what enables the button.
        EXPECT_FALSE(d->BtOk->isEnabled());
        QTest::keyClicks(d->EdArchivo, nombre);
        d->CbFormato->setFocus();
        QTest::keyClick(d->CbFormato, Qt::Key_Down);
        // Two steps down the list reach the PDF format. The check on the text that follows would
        // show at once if the order of the formats changed.
        QTest::keyClick(d->CbFormato, Qt::Key_Down);
        EXPECT_EQ(d->CbFormato->currentText(), QStringLiteral("Adobe Acrobat (PDF)"));
        d->BtOk->setFocus();
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    EXPECT_TRUE(imp->imprima());
    EXPECT_EQ(imp->archivo_salida(), nombre + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFile::exists(nombre + QStringLiteral(".pdf")));
    // The output goes under the name with its extension; nothing may be left behind under the bare
    // name that was typed.
    EXPECT_FALSE(QFile::exists(nombre));
    const QString texto = textoPdf(nombre + QStringLiteral(".pdf"));
    // R10 and R11 stand on either side of the first page break, R01 and R23 at the two ends of the
    // document.
    for (const QString &t : {QStringLiteral("ENTRADA DE PRUEBA"), QStringLiteral("R01"), QStringLiteral("R10"),
                             QStringLiteral("R11"), QStringLiteral("R23")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // The extracted text has a form feed for each page, so 23 rows at 10 a page give three.
    EXPECT_EQ(texto.count(u'\f'), 3);   // three pages
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ImpresorTest, CancelledOptionsPrintNothing)
{
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("SI"));
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO"), 100, 300, 10});
    auto imp = impresor();
    cuando_aparezca<TdtSetupForm>([](TdtSetupForm *d) { QTest::keyClick(d->BtOk, Qt::Key_Escape); });
    EXPECT_FALSE(imp->imprima());
    // Cancelling leaves no drawn document either, so a host that looks at it afterwards does not
    // find pages nobody asked for.
    EXPECT_TRUE(imp->documento().elements.isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ImpresorTest, PreviewOnAMachineWithoutPrinters)
{
    setConfig("INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("SI"));
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("CODIGO"), 100, 400, 10, QStringLiteral("S")});
    auto imp = impresor(23);
    // Filled inside the preview's handler and checked after imprima(), when the window is no
    // longer there to be asked.
    int paginas = 0;
    cuando_aparezca<TdtSetupForm>([](TdtSetupForm *d) {
        // The preview and the files can be chosen; the preview stays the default.
        EXPECT_EQ(d->LbImpresora->text(), QStringLiteral("No hay impresoras instaladas!"));
        EXPECT_FALSE(d->RbImpresora->isEnabled());
        EXPECT_TRUE(d->RbArchivo->isEnabled());
        EXPECT_TRUE(d->RbVistaPrevia->isChecked());
        // The accept button holds the focus when the dialog opens, so a plain Return leads to the
        // preview.
        EXPECT_EQ(d->BtOk->window()->focusWidget(), d->BtOk);
        QTest::keyClick(d->BtOk, Qt::Key_Return);
    });
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("entrada.pdf"));
    cuando_aparezca<TFormMyPreview>([&](TFormMyPreview *v) {
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Vista preliminar"));
        paginas = v->paginas();
        QTest::keyClick(v->SbHoja, Qt::Key_E);
        // The key E jumps to the last page: 23 rows at 10 a page end on page 3.
        EXPECT_EQ(v->pagina(), 3);
        // Printing from the preview goes through the print dialog, whose "print to file" needs no
        // printer.
        v->dialogo_impresion = [&](print::ReportJob &j, int, QWidget *) {
            // Stands in for the user's answer in the print dialog: a file name is set in the job,
            // and true means accepted.
            j.printFileName = pdf;
            return true;
        };
        QTest::mouseClick(v->BtImprimir, Qt::LeftButton);
        // Ends the preview after the printing; imprima() can then return its result.
        QTest::keyClick(v->SbHoja, Qt::Key_X);
    });
    EXPECT_TRUE(imp->imprima());
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // R01 is on the first page alone, so finding it once means the file holds the document once.
    EXPECT_EQ(textoPdf(pdf).count(QStringLiteral("R01")), 1);
}

TEST_F(ImpresorTest, AnnulledPictureUnderEverythingOnEveryPage)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    elemento(11, QStringLiteral("EA"), QStringLiteral("C"), 100, 380, 1300, 500);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("CODIGO"), 100, 400, 10, QStringLiteral("S")});
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO"), 100, 1500, 10});
    auto imp = impresor(15);
    imp->anulado = true;
    // Without anulado.bmp in the installation the program draws its own mark.
    print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    ASSERT_EQ(doc.pageCount, 2);
    for (int p = 1; p <= 2; ++p) {
        // Elements are drawn in their order in the document, so the first one of a page lies under
        // the rest. The filled page would otherwise be covered by the picture.
        const print::Element primero = doc.onPage(p).at(0);
        EXPECT_EQ(primero.kind, print::Element::Image);
        EXPECT_FALSE(primero.image.isNull());
        EXPECT_NEAR(primero.x, 1, kEps);
        EXPECT_NEAR(primero.y, 1, kEps);
        // The picture starts one inch from the corner, whatever the scale, and ends at 1500 units
        // both ways: 8.55 inches across and 8.25 down. Its size is the difference between the two.
        EXPECT_NEAR(primero.x + primero.width, 1500 * 0.0057, kEps);
        EXPECT_NEAR(primero.y + primero.height, 1500 * 0.0055, kEps);
    }
    // The installation's picture when there is one.
    QFile f(QDir(loc.installFolder()).filePath(QStringLiteral("anulado.bmp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp(7, 3, Qt::red));
    f.close();
    doc = dibuje(*imp, QStringLiteral("EA"));
    // The size of 7 by 3 tells the installation's picture from the program's own mark. The printer
    // object is the same as before, so the file is looked for again at each drawing.
    EXPECT_EQ(doc.onPage(1).at(0).image.size(), QSize(7, 3));
    imp->anulado = false;
    EXPECT_EQ(dibuje(*imp, QStringLiteral("EA")).count(print::Element::Image), 0);
}

TEST_F(ImpresorTest, PicturesLogoAndDrawnElements)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    // A "G" element carries its own picture as bytes in the layout, while the logo below is an
    // item whose picture the host supplies.
    elemento(11, QStringLiteral("EA"), QStringLiteral("G"), 1000, 100, 300, 200, {}, QStringLiteral("N"), bmp(4, 4, Qt::blue));
    item(11, QStringLiteral("EA"), Item{QStringLiteral("LOGO COMPANIA"), 100, 100, 150});
    auto imp = impresor();
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::green);
    imp->agregue(QStringLiteral("LOGO COMPANIA"), Bloque::Pagina, Clase::Imagen, [logo] { return QVariant(logo); });
    print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    ASSERT_EQ(doc.count(print::Element::Image), 2);
    // The layout's elements come before its items in the document, so the graphic is first and the
    // logo second.
    const print::Element grafico = doc.elements.at(0);
    EXPECT_EQ(grafico.image.size(), QSize(4, 4));
    EXPECT_NEAR(grafico.width, 300 * 0.0057, kEps);
    const print::Element logoDibujado = doc.elements.at(1);
    EXPECT_EQ(logoDibujado.image.pixelColor(0, 0), QColor(Qt::green));
    // A box DAFO_LONG units across and down.
    EXPECT_NEAR(logoDibujado.width, 150 * 0.0057, kEps);
    EXPECT_NEAR(logoDibujado.height, 150 * 0.0055, kEps);

    // A host that draws its logos apart draws each once, before the passes.
    imp->logo_aparte = true;
    // 25 rows at 10 a page bring more pages. Page 1 then has the graphic and the logo, page 2 the
    // graphic alone, as the layout's own elements are repeated and the logo drawn apart is not.
    imp->ponga_filas(filas(25));
    doc = dibuje(*imp, QStringLiteral("EA"));
    EXPECT_EQ(doc.count(print::Element::Image, 1), 2);
    EXPECT_EQ(doc.count(print::Element::Image, 2), 1);
}

TEST_F(ImpresorTest, NotesWrapInTheirColumnAndMayContinueOnNewPages)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("OBSERVACIONES"), 100, 1900, 40});
    auto imp = impresor();
    QList<Fila> f = filas(1);
    QStringList palabras;
    for (int i = 0; i < 60; ++i)
        palabras << QStringLiteral("palabra%1").arg(i);
    f[0].insert(QStringLiteral("OBSERVACIONES"), palabras.join(u' '));
    imp->ponga_filas(f);
    print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    // A note's column is ten units wide for each character of the item's length: 40 gives 400
    // units, so it runs from 0.57 to 2.85 inches.
    const double izquierda = 100 * 0.0057, derecha = izquierda + 400 * 0.0057;
    EXPECT_EQ(doc.pageCount, 1);
    EXPECT_GT(doc.texts().size(), 3);
    // Joining the lines with blanks must give back the original sentence, which shows that no word
    // is lost, split or repeated where a line ends. The same check after the page break covers the
    // step to the new page.
    EXPECT_EQ(doc.texts().join(u' '), palabras.join(u' '));
    for (const print::Element &e : doc.elements) {
        EXPECT_NEAR(e.x, izquierda, kEps);
        EXPECT_LE(e.right(), derecha + 1e-6);
    }
    // Near the bottom of the sheet a continued note goes on at the top of a new page.
    imp->notas_continuas = true;
    doc = dibuje(*imp, QStringLiteral("EA"));
    EXPECT_EQ(doc.pageCount, 2);
    EXPECT_EQ(doc.texts().join(u' '), palabras.join(u' '));
    for (const print::Element &e : doc.elements)
        EXPECT_LE(e.y, 11.0);
}

TEST_F(ImpresorTest, AContinuedNoteEndsEvenOnASheetTooShortForALine)
{
    // A label-sized sheet: after the first page not even one line fits under the top margin, and
    // each new page still takes one.
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("OBSERVACIONES"), 100, 100, 40});
    auto imp = impresor();
    QList<Fila> f = filas(1);
    f[0].insert(QStringLiteral("OBSERVACIONES"), QStringLiteral("uno\ndos\ntres\ncuatro\ncinco\nseis\nsiete\nocho"));
    imp->ponga_filas(f);
    imp->notas_continuas = true;
    // A sheet 0.55 inches high. The line breaks in the note make eight short lines, so wrapping
    // plays no part in the result.
    const print::Document doc = dibuje(*imp, QStringLiteral("EA"), print::customPaper(4, 0.55));
    EXPECT_EQ(doc.texts().join(u' '), QStringLiteral("uno dos tres cuatro cinco seis siete ocho"));
    // At least one new page is needed, or the loop below would have nothing to check.
    ASSERT_GT(doc.pageCount, 1);
    // Each further page holds exactly one line. Taking at least one is what brings the note to its
    // end, since a page that took none would be followed by another just like it.
    for (int p = 2; p <= doc.pageCount; ++p)
        EXPECT_EQ(doc.texts(p).size(), 1) << p;
}

TEST_F(PaginasTest, RowNotesTakeTheRowsBelowTheirRowAndContinueOnTheNextPage)
{
    // Five places a page, shared by the document's rows and the lines of their notes.
    formato(11, QStringLiteral("EA"), 5, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("CODIGO"), 100, 400, 10, QStringLiteral("S")});
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NOTA"), 300, 400, 100, QStringLiteral("S")});
    item(11, QStringLiteral("EA"), Item{QStringLiteral("TOTAL FACTURA"), 1300, 950, 10});
    // Turns a height back into a place on the page, counted from 0: y = 2.64 gives 480 units, and
    // (480 - 400) / 40 = 2. A text that is missing gives -1, which no case expects.
    const auto fila_de = [](const print::Document &doc, const QString &t) {
        const auto e = doc.findText(t);
        EXPECT_TRUE(e) << t.toStdString();
        return e ? int(std::lround((e->y / 0.0055 - 400) / 40)) : -1;
    };
    struct Caso {
        QString nota;
        // page and row of each text
        QList<std::tuple<QString, int, int>> donde;
    } casos[] = {
        {QStringLiteral("uno\ndos\ntres"),
         {{QStringLiteral("R01"), 1, 0}, {QStringLiteral("uno"), 1, 1}, {QStringLiteral("tres"), 1, 3}, {QStringLiteral("R02"), 1, 4}}},
        {QStringLiteral("a1\na2\na3\na4\na5\na6"),
         {{QStringLiteral("R01"), 1, 0}, {QStringLiteral("a4"), 1, 4}, {QStringLiteral("a5"), 2, 0}, {QStringLiteral("a6"), 2, 1},
          {QStringLiteral("R02"), 2, 2}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nota.toStdString());
        auto imp = impresor(2);
        imp->anclas_pasan = {QStringLiteral("TOTAL FACTURA")};
        const QString nota = c.nota;
        // The value is asked for row by row, and columna() reads the row being printed. R02 gets
        // an empty value and takes up no place for a note. The function keeps a plain pointer to
        // the printer that holds it, which stays alive until the end of the case.
        imp->agregue(QStringLiteral("NOTA"), Bloque::Fila, Clase::Nota,
                     [i = imp.get(), nota] { return i->columna(QStringLiteral("CODIGO")) == QStringLiteral("R01") ? QVariant(nota) : QVariant(); });
        const print::Document doc = dibuje(*imp, QStringLiteral("EA"));
        for (const auto &[texto, pagina, fila] : c.donde) {
            SCOPED_TRACE(texto.toStdString());
            ASSERT_TRUE(doc.findText(texto, pagina));
            EXPECT_EQ(fila_de(doc, texto), fila);
        }
        // Two rows alone would fit on one page, so a second page, and with it the carry-forward
        // mark, is due to the note.
        EXPECT_EQ(doc.findText(QStringLiteral("PASAN")).has_value(), doc.pageCount > 1);
    }
}

TEST_F(ImpresorTest, PageSpecificLayoutsAddTheirPagesAfterTheDocument)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    Item uno{QStringLiteral("NUMERO"), 100, 100, 10};
    // A copy at the same spot that differs in keyword and page, so the page column is what
    // separates the two items when the option is on.
    Item dos = uno;
    dos.dato = QStringLiteral("PREFIJO");
    dos.pagina = 2;
    item(11, QStringLiteral("EA"), uno);
    item(11, QStringLiteral("EA"), dos);
    auto imp = impresor();
    print::Document doc = dibuje(*imp, QStringLiteral("EA"));
    // Without the option the page column is not looked at.
    EXPECT_EQ(doc.pageCount, 1);
    EXPECT_EQ(doc.texts(1), (QStringList{QStringLiteral("000123"), QStringLiteral("EA")}));
    // With the option on, the item of page 2 leaves the first page and gets one of its own,
    // although a single row needs no second page.
    imp->paginas_layout = true;
    doc = dibuje(*imp, QStringLiteral("EA"));
    EXPECT_EQ(doc.pageCount, 2);
    EXPECT_EQ(doc.texts(1), QStringList{QStringLiteral("000123")});
    EXPECT_EQ(doc.texts(2), QStringList{QStringLiteral("EA")});
}

// The older company keywords ("... COMPANIA") stand for the user's branch; the branch's ("... SUCURSAL")
// say the same, and the company's own ("... EMPRESA") are the main window's, none in this fixture.
TEST_F(ImpresorTest, CompanyBranchAndAuditKeywords)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    // Each item is put 50 units below the one before, giving every keyword a line of its own and
    // making the order of the texts that of the list.
    int y = 100;
    for (const char *k : {"NOMBRE COMPANIA", "DIR COMPANIA", "TELS COMPANIA", "NOMBRE SUCURSAL", "DIR SUCURSAL",
                          "TELS SUCURSAL", "NOMBRE EMPRESA", "DIR EMPRESA", "TELS EMPRESA", "NOMBRE USUARIO", "CODIGO USUARIO", "FECHA REGISTRO", "HORA REGISTRO",
                          "USUARIO REGISTRO", "FECHA", "FECHA LETRAS"})
        item(11, QStringLiteral("EA"), Item{QString::fromLatin1(k), 100, y += 50, 40});
    dm.agencia_usuario = 1;
    dm.nombre_usuario = QStringLiteral("Administrador del sistema");
    // The database dates and signs its audit rows itself: an older history is written as the owner.
    const struct {
        // The three entries belong to one document. The REGISTRO keywords must take the second:
        // the first "I" is older, and the last entry is newer but is an "A".
        const char *oper, *fecha, *hora, *usuario;
    } historia[] = {
        {"I", "2026-12-01", "08:15:30", "VIEJO"},
        {"I", "2026-12-02", "14:05:09", "BODEGUERO"},
        {"A", "2026-12-03", "10:00:00", "ADMIN"},
    };
    for (const auto &h : historia) {
        // Insert and update go in pairs: the update finds its row by the highest AUDI_ID, which is
        // the entry just added. Inserting all three first would change the last one three times.
        dm.Velquor.execute(QStringLiteral("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER) values (11, 77, ?)"),
                           {QString::fromLatin1(h.oper)});
        loc.exec(loc.companyPath(),
                 QStringLiteral("update AUDITORIA set AUDI_FECHA = ?, AUDI_HORA = ?, AUDI_USUARIO = ? "
                                "where AUDI_ID = (select max(AUDI_ID) from AUDITORIA)"),
                 {QString::fromLatin1(h.fecha), QString::fromLatin1(h.hora), QString::fromLatin1(h.usuario)});
    }
    TImpresorFormato imp(11);
    // Ties the printer to the document's audit entries, which were written with 77 as AUDI_IDDOC.
    imp.id_documento = 77;
    // RDB$DATABASE has a single row in Firebird, so the query gives exactly one row of constants.
    // The column names are what the layout's keywords read, and the casts give FECHA a real date
    // type, which the long form of the date needs.
    ASSERT_TRUE(imp.cargue_documento(QStringLiteral("select cast('EA' as varchar(4)) as PREF, cast('000123' as varchar(10)) as NUMERO, "
                                                    "cast('2026-12-12' as date) as FECHA from RDB$DATABASE")));
    ASSERT_EQ(imp.filas().size(), 1);
    print::Document doc = dibuje(imp, QStringLiteral("EA"));
    // Day and month names depend on the default locale, so the expected text is built here and cut
    // at a word to the 40 characters of the item.
    const QString letras = print::cutAtWord(QLocale().toString(QDate(2026, 12, 12), QStringLiteral("dddd, MMMM d, yyyy")), 40);
    // Sixteen keywords give thirteen texts: the three EMPRESA ones have no value here and leave no
    // gap in the list.
    EXPECT_EQ(doc.texts(), (QStringList{QStringLiteral("PRINCIPAL MEDELLIN"), QStringLiteral("Calle 10 # 43-12"),
                                        QStringLiteral("604 444 1234"), QStringLiteral("PRINCIPAL MEDELLIN"),
                                        QStringLiteral("Calle 10 # 43-12"), QStringLiteral("604 444 1234"),
                                        QStringLiteral("Administrador del sistema"),
                                        QStringLiteral("ADMIN"), QStringLiteral("2026/12/02"), QStringLiteral("14:05:09"),
                                        QStringLiteral("BODEGUERO"), QStringLiteral("2026/12/12"), letras}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // A user of no branch: the branch keywords print nothing.
    dm.agencia_usuario = 0;
    TImpresorFormato sin(11);
    sin.id_documento = 77;
    ASSERT_TRUE(sin.cargue_documento(QStringLiteral("select cast('EA' as varchar(4)) as PREF from RDB$DATABASE")));
    doc = dibuje(sin, QStringLiteral("EA"));
    EXPECT_FALSE(doc.texts().contains(QStringLiteral("PRINCIPAL MEDELLIN"))) << doc.texts().join(u'|').toStdString();
}

// Three keys print and one leaves, and each of them closes the window. Prefix "EA" has its own
// layout, so F10 ends in the same file name as F2 and Return.
TEST_F(ImpresorTest, PrintScreenKeys)
{
    formato(11, QStringLiteral("EA"), 10, QStringLiteral("S"), 40);
    item(11, QStringLiteral("EA"), Item{QStringLiteral("NUMERO"), 100, 300, 10});
    struct Caso {
        int tecla;
        bool impreso;
        QString archivo;
    } casos[] = {
        {Qt::Key_F2, true, QStringLiteral("Entrada EA000123.PDF")},
        {Qt::Key_Return, true, QStringLiteral("Entrada EA000123.PDF")},
        {Qt::Key_F10, true, QStringLiteral("Entrada EA000123.PDF")},
        {Qt::Key_Escape, false, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecla);
        // Clears away the file of the case before. Left in place, it would make Escape look as if
        // it had printed, and a key that printed nothing look as if it had.
        QFile::remove(QDir(loc.installFolder()).filePath(QStringLiteral("Entrada EA000123.PDF")));
        TImpresionDocumento pantalla(11, QStringLiteral("Impresión de entradas"));
        pantalla.finishCreation();
        pantalla.impresor->ponga_filas(filas(1));
        pantalla.impresor->salida_pdf = true;
        pantalla.impresor->titulo_archivo = QStringLiteral("Entrada ");
        pantalla.show();
        QApplication::setActiveWindow(&pantalla);
        // The key goes to the widget that has the focus, and there may be none until the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.tecla));
        EXPECT_FALSE(pantalla.isVisible());
        EXPECT_EQ(pantalla.impreso(), c.impreso);
        // The file on disk, impreso() and archivo_salida() must agree: after Escape there is no
        // file and the output name is still empty.
        EXPECT_EQ(QFile::exists(QDir(loc.installFolder()).filePath(QStringLiteral("Entrada EA000123.PDF"))), c.impreso);
        EXPECT_EQ(pantalla.impresor->archivo_salida().isEmpty(), !c.impreso);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

}  // namespace
