/*
 * Sends key and mouse events to live widgets and turns exported files back into plain rows, so a
 * test can compare what was typed or shown with what was written. The text, CSV, HTML and RTF
 * readers start from readFile and end in a Table; a workbook goes through unzipMember and
 * readSheet to typed cells, which sheetTable flattens into the same form. The readers report no
 * errors: a file that cannot be opened or unzipped comes back empty and shows up as a mismatch in
 * the comparison. The fixture changes state shared by the whole process, such as the dialogs and
 * the clock, so what SetUp installs has to be undone in TearDown before the next test.
 */
#pragma once

// What the grid tests stand on: a fresh copy of the demo location, the main data module connected
// to its company database (so record sets get the one error handler and the display names), the
// recording dialogs, and helpers that type as a user would and read exported files back.

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "shell/pantallamaestra.h"
#include "support/location.h"
#include "support/qtprint.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace gridtest {

using Table = QList<QStringList>;   // titles first, then the rows, as text

inline void PrintTo(const Table &t, std::ostream *os)
{
    // The qualified call reaches the global overload for one row; inside this namespace the plain
    // name would find the function being defined first.
    for (const QStringList &row : t) {
        ::PrintTo(row, os);
        *os << '\n';
    }
}

// Shows `w` as the active window.
inline bool activate(QWidget *w)
{
    // Without an active window QApplication::focusWidget() is null and press and type fail, so
    // call this first and check the result: it is false when the window does not become active in
    // time.
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Keys to whatever has the focus, as the keyboard sends them.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    // A fatal assertion leaves only this helper; the calling test is marked as failed but goes on
    // with its next line.
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key, modifiers);
}

// Types one Latin-1 character at a time; a character outside Latin-1 would turn into a null
// character.
inline void type(const QString &text)
{
    for (QChar c : text) {
        // Looked up again for each character because the first key may open a cell editor that
        // takes the focus; the rest of the text must go there.
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, c.toLatin1());
    }
}

// A double click as the mouse makes it: a click, then the second press that Qt reports as a double click.
inline void doubleClick(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// An empty result means either an empty file or one that could not be opened.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- reading exported files back ----------------------------------------------------------------------

inline QString withoutBom(const QByteArray &bytes, bool *hadBom = nullptr)
{
    // The mark is three bytes in UTF-8, hence the mid(3) below. `hadBom` is set in both cases, so
    // the caller need not initialise it.
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (hadBom)
        *hadBom = bom;
    return QString::fromUtf8(bom ? bytes.mid(3) : bytes);
}

// Splits on line feeds, then on tabs. Blank lines vanish, but a row of empty cells survives
// because its tabs remain. A carriage return before the line feed would stay in the last cell.
inline Table readText(const QString &path)
{
    Table t;
    const QStringList lines = withoutBom(readFile(path)).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        t << line.split(u'\t');
    return t;
}

// RFC 4180.
inline Table readCsv(const QString &path)
{
    const QString text = withoutBom(readFile(path));
    Table t;
    QStringList row;
    QString field;
    // True between an opening quote and its closing one; commas and line ends met meanwhile belong
    // to the field.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote stands for one, and the extra step skips its twin. So "a""b",c gives
            // the fields a"b and c. This test must come before the one for a closing quote.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            // Only CR and LF together end a row; either of them alone falls through to the last
            // branch and is kept as field text.
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            field.clear();
            t << row;
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Adds a last row that has no line end. After a final CRLF both are empty, so no extra row
    // appears.
    if (!field.isEmpty() || !row.isEmpty())
        t << (row << field);
    return t;
}

inline QString htmlUnescape(QString s)
{
    s.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand goes last: an escaped "&lt;" is stored as "&amp;lt;" and must come back as
    // "&lt;", not as "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

inline Table readHtml(const QString &path)
{
    const QString html = QString::fromUtf8(readFile(path));
    // The lazy match stops at the nearest closing tag, and rows may span lines. Only a bare <tr>
    // without attributes counts as a row.
    static const QRegularExpression rowRe(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    // Takes header and data cells alike, with or without attributes. It would match <thead> too,
    // so it is run only on the inside of a row.
    static const QRegularExpression cellRe(QStringLiteral("<t[hd][^>]*>(.*?)</t[hd]>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    Table t;
    for (auto rows = rowRe.globalMatch(html); rows.hasNext();) {
        const QString row = rows.next().captured(1);
        QStringList cells;
        for (auto m = cellRe.globalMatch(row); m.hasNext();)
            cells << htmlUnescape(m.next().captured(1));
        t << cells;
    }
    return t;
}

// The text of an RTF cell: escapes decoded, control words dropped.
inline QString rtfText(const QString &rtf)
{
    QString out;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        // Null when the backslash is the last character; the control word below is then empty and
        // the loop ends.
        const QChar n = i + 1 < rtf.size() ? rtf[i + 1] : QChar();
        if (n == u'\\' || n == u'{' || n == u'}') {
            out += n;
            ++i;
        } else if (n == u'\'') {
            // Two hex digits taken directly as the character code: \'f1 gives 0xF1, ñ. With the
            // loop's own step, the 3 added below passes all four characters.
            out += QChar(rtf.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
        } else {
            qsizetype j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter())
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            while (k < rtf.size() && (rtf[k].isDigit() || rtf[k] == u'-'))
                ++k;
            const QString number = rtf.mid(j, k - j);
            // One space after a control word only delimits it and is not text; a second space
            // would be kept.
            if (k < rtf.size() && rtf[k] == u' ')
                ++k;
            if (word == QLatin1String("u")) {
                out += QChar(char16_t(number.toShort()));
                if (k < rtf.size() && rtf[k] == u'?')
                    ++k;
            } else if (word == QLatin1String("line")) {
                out += u'\n';
            } else if (word == QLatin1String("tab")) {
                out += u'\t';
            }
            // The loop adds one, so reading resumes at k.
            i = k - 1;
        }
    }
    return out;
}

inline Table readRtf(const QString &path, QString *raw = nullptr)
{
    // Latin-1 maps each byte to one character, so nothing is lost before rtfText decodes the
    // escapes; `raw` receives this undecoded text.
    const QString rtf = QString::fromLatin1(readFile(path));
    if (raw)
        *raw = rtf;
    // The line feed required right after \cell keeps the \cellx column definitions from ending a
    // match.
    static const QRegularExpression cellRe(QStringLiteral("\\\\pard\\\\intbl(.*?)\\\\cell\\n"),
                                           QRegularExpression::DotMatchesEverythingOption);
    Table t;
    for (const QString &row : rtf.split(QStringLiteral("\\row\n"))) {
        QStringList cells;
        for (auto m = cellRe.globalMatch(row); m.hasNext();)
            cells << rtfText(m.next().captured(1)).trimmed();
        // Skips pieces without cells, such as what follows the last row. Cells are trimmed above,
        // so spaces at their edges cannot be checked with this reader.
        if (!cells.isEmpty())
            t << cells;
    }
    return t;
}

// A member of a zip file, through unzip(1).
inline QByteArray unzipMember(const QString &zip, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // Gives up after 20 seconds. A program that cannot start, a time-out and a missing member all
    // give empty bytes.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

inline QStringList zipMembers(const QString &zip)
{
    QProcess p;
    // -Z1 lists the bare member names, one per line.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct SheetCell {
    QString text;         // the shared string, or the number as written
    bool number = false;
    // The cell's style index as stored, 0 when the cell names none.
    int style = 0;
    int column = 0;       // from 0
};

// The column of a cell reference ("C7" -> 2).
inline int sheetColumn(const QString &ref)
{
    int column = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        // Base 26 with digits from A = 1 to Z = 26: "AB3" gives 1 * 26 + 2 = 28, column 27 from 0.
        // Expects capitals; a reference without letters gives -1, which sheetTable ignores.
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// The first sheet of a workbook as rows of cells (empty cells are absent).
inline QList<QList<SheetCell>> readSheet(const QString &path)
{
    // Read before the sheet, since its text cells hold only an index into this list.
    QStringList shared;
    QXmlStreamReader strings(unzipMember(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inSi = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (strings.isStartElement() && strings.name() == QLatin1String("t") && inSi) {
            // Appends, because a string with mixed formatting is split over several <t> runs
            // inside one <si>.
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            inSi = false;
            shared << current;
        }
    }
    QList<QList<SheetCell>> rows;
    QXmlStreamReader sheet(unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    SheetCell cell;
    QString cellType;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("row")) {
            rows.append(QList<SheetCell>());
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            // Starts afresh so that no text, number flag or style carries over from the previous
            // cell.
            cell = SheetCell();
            cellType = sheet.attributes().value(QStringLiteral("t")).toString();
            cell.style = sheet.attributes().value(QStringLiteral("s")).toInt();
            cell.column = sheetColumn(sheet.attributes().value(QStringLiteral("r")).toString());
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            if (cellType == QLatin1String("s")) {
                // An index beyond the list gives an empty text.
                cell.text = shared.value(v.toInt());
            } else {
                cell.text = v;
                // A cell without a type is numeric by default in the format.
                cell.number = cellType.isEmpty() || cellType == QLatin1String("n");
            }
            // Reached only from a <v> element, so a cell that has just a style is left out.
            rows.last().append(cell);
        }
    }
    return rows;
}

// The sheet as text rows `columns` wide: numbers as written, empty cells empty.
inline Table sheetTable(const QList<QList<SheetCell>> &sheet, int columns)
{
    Table t;
    for (const QList<SheetCell> &row : sheet) {
        // Starts with `columns` empty texts, so each value lands in its own column despite the
        // gaps; cells beyond that width are dropped.
        QStringList cells(columns);
        for (const SheetCell &c : row)
            if (c.column >= 0 && c.column < columns)
                cells[c.column] = c.text;
        t << cells;
    }
    return t;
}

// The widths of the first sheet's columns in pixels, from the first column on. The workbook keeps
// them in characters of the default font, whose digits are 7 pixels wide.
inline QList<int> sheetColumnPixels(const QString &path)
{
    QList<int> widths;
    QXmlStreamReader sheet(unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("col")) {
            const int first = sheet.attributes().value(QStringLiteral("min")).toInt();
            const int last = sheet.attributes().value(QStringLiteral("max")).toInt();
            const int pixels = qRound(sheet.attributes().value(QStringLiteral("width")).toDouble() * 7);
            // Grows the list before the indexing below; columns no <col> element covers keep 0.
            // `min` and `max` count from 1, inclusive: 2 to 3 with width 10 gives 0, 70, 70.
            while (widths.size() < last)
                widths << 0;
            for (int c = first; c <= last; ++c)
                widths[c - 1] = pixels;
        }
    }
    return widths;
}

// A date as the workbook keeps it: days since 1899-12-30.
inline QString sheetDate(const QDate &d)
{
    // This base matches Excel from 1900-03-01 (day 61) on, as Excel also counts a 29 February 1900
    // that never existed.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// --- the fixture -------------------------------------------------------------------------------------

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so that messages raised while the data module is set up are already
        // recorded.
        ui::setDialogs(&dialogs);
        // A fixed moment keeps results that depend on the current date the same on any day.
        db::Clock::fix(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        dm = std::make_unique<Tfdm>();
        dm->usuario_actual = QStringLiteral("ADMIN");
        dm->modulo_actual = QStringLiteral("INVENTARIO");
        dm->duracion_busquedas = 2000;
        dm->prepare_conexion(dm->Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm->Velquor.open();
        dm->cargue_configuracion();
        conecte_rejillas_con_fdm();
    }

    void TearDown() override
    {
        // The static handlers and the validator are cleared while the data module still exists, so
        // none can be called after it is gone.
        ui::DataGrid::setPrintHandler({});
        ui::DataGrid::setErrorHandler({});
        instale_validador_cuentas(nullptr);
        QApplication::clipboard()->clear();
        dm.reset();
        db::Clock::fix({});
        // Last, because destroying the data module may still show a message; it cannot wait
        // longer, as `dialogs` dies with the fixture.
        ui::setDialogs(nullptr);
    }

    QStringList errorTexts() const { return dialogs.texts(ui::RecordingDialogs::Kind::Error); }
    QStringList informationTexts() const { return dialogs.texts(ui::RecordingDialogs::Kind::Information); }

    // These go to the database by its path rather than through the data module's record sets, so
    // they see edits only once applyUpdates has written them.
    void exec(const QString &sql, const QVariantList &params = {}) { loc.exec(loc.companyPath(), sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        return loc.value(loc.companyPath(), sql, params);
    }
    // A null or non-numeric value counts as 0.
    int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // Declared before `dm`, so it is destroyed after it: the location outlives the connection that
    // uses it.
    TestLocation loc;
    ui::RecordingDialogs dialogs;
    std::unique_ptr<Tfdm> dm;
    QTemporaryDir out;
};

}  // namespace gridtest
