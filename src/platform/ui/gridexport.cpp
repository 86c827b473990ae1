/*
 * Turns a table of typed values into a file in one of five formats. writeExport turns down a blank
 * name; then the text, CSV, HTML and RTF builders return their whole contents as bytes for
 * writeBytes to save, while writeWorkbook hands the cells to libxlsxwriter, which writes the file
 * itself. A value's type, tested by isExportNumber and isExportTextCell, decides its number
 * format, alignment and formula apostrophe. Titles, widths and number formats are matched to cells
 * by column position. The file name is used as given, so exportFileName has to run first when the
 * extension may be absent.
 */
#include "platform/ui/gridexport.h"

#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <algorithm>

namespace ui {

namespace {

// The workbook library keeps at most this many characters in a cell.
constexpr int kMaxCellText = 32767;

QString cannotCreate(const QString &fileName, const QString &reason)
{
    QString text = QStringLiteral("No se puede crear el archivo ") + QDir::toNativeSeparators(fileName);
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

// A text a spreadsheet would take for a formula ("=HYPERLINK(...)", "+1+1", "-2+3", "@SUM(...)", or
// one that starts with a tab or a carriage return) gets a leading apostrophe, which the spreadsheet
// reads as "this is text" and does not show. Numbers, dates and everything else keep their text.
QString cellText(const QVariant &value, const std::optional<db::NumberFormat> &format = std::nullopt)
{
    QString text = exportText(value, format);
    // The type matters as well as the text: the string "-5" becomes '-5, while a db::Decimal of -5
    // stays -5.
    if (isExportTextCell(value) && startsLikeAFormula(text))
        text.prepend(u'\'');
    return text;
}

// Quotes a field only when a comma, a quote or a line end inside it would be read as structure.
// Inner quotes are doubled before the outer ones go on: a"b becomes "a""b".
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// One line of the text format: tabs and line ends inside a value would break the columns.
QString textField(QString text)
{
    text.replace(u'\t', u' ');
    // The pair goes before the single characters, so that a Windows line end becomes one space and
    // not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// The UTF-8 byte order mark lets a spreadsheet recognise the encoding; without it accented letters
// may be read in the local code page.
QByteArray withBom(const QString &text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeBytes(const QByteArray &bytes, const QString &fileName, QString *error)
{
    // QSaveFile writes to a temporary file and commit() moves it over the target, so a failure
    // leaves an earlier file of that name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = cannotCreate(fileName, file.errorString());
        return false;
    }
    file.write(bytes);
    // A failed write() is remembered by QSaveFile and makes commit() return false, so this one
    // test covers both.
    if (!file.commit()) {
        if (error)
            *error = cannotCreate(fileName, file.errorString());
        return false;
    }
    return true;
}

lxw_datetime toLxw(const QDateTime &dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    // Seconds are fractional in the library's structure: 5 s and 250 ms go in as 5.25.
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

// The workbook stores numbers as doubles, so a db::Decimal is converted here and digits beyond a
// double's precision are lost.
double numberOf(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toDouble();
    return v.toDouble();
}

// The column's format of a number as HTML and RTF show it ("2,520.00"), else its plain text.
QString documentText(const QVariant &value, const std::optional<db::NumberFormat> &format)
{
    if (format && isExportNumber(value))
        return format->format(value);
    return exportText(value);
}

bool writeWorkbook(const ExportTable &table, const QString &fileName, QString *error)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *book = workbook_new(path.constData());
    if (!book) {
        if (error)
            *error = cannotCreate(fileName, {});
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy/mm/dd");
    lxw_format *stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy/mm/dd hh:mm:ss");
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm:ss");

    // One cell format per number format of the columns.
    QHash<QString, lxw_format *> numberFormats;
    // A null entry means the library's default cell format, used for columns with no number
    // format.
    QList<lxw_format *> columnFormats(table.titles.size(), nullptr);
    for (int c = 0; c < table.titles.size(); ++c) {
        const std::optional<db::NumberFormat> f = table.numberFormats.value(c);
        if (!f)
            continue;
        const QString code = f->spreadsheetCode();
        // The reference points into the hash, and a code seen for the first time inserts a null
        // pointer that the block below fills. Two columns with the same code thus share one
        // workbook format.
        lxw_format *&format = numberFormats[code];
        if (!format) {
            format = workbook_add_format(book);
            format_set_num_format(format, code.toLatin1().constData());
        }
        columnFormats[c] = format;
    }

    QList<int> widths(table.titles.size(), 8);
    // Grows a column's width in characters and never shrinks it: from the initial 8, a text of 4
    // leaves 8, one of 20 gives 22, and one of 100 stops at 60. The cap also keeps clamp's lower
    // bound from passing its upper one. Cells beyond the last title have no width entry and are
    // ignored.
    auto widen = [&](int column, int chars) {
        if (column < widths.size())
            widths[column] = std::clamp(chars + 2, widths[column], 60);
    };
    for (int c = 0; c < table.titles.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.titles[c].left(kMaxCellText).toUtf8().constData(), bold);
        widen(c, int(table.titles[c].size()));
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList &row = table.rows[r];
        // Sheet row 0 holds the titles, so the first data row goes to sheet row 1.
        const lxw_row_t sheetRow = lxw_row_t(r + 1);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &v = row[c];
            const lxw_col_t col = lxw_col_t(c);
            // A NULL leaves its cell unwritten, which keeps it apart from a zero or an empty text.
            if (!v.isValid() || v.isNull())
                continue;
            const int type = v.userType();
            if (isExportNumber(v)) {
                // value(c) gives a null format for a column past the end of the list, where
                // indexing would be out of range.
                worksheet_write_number(sheet, sheetRow, col, numberOf(v), columnFormats.value(c));
            } else if (type == QMetaType::QDate) {
                lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
                worksheet_write_datetime(sheet, sheetRow, col, &d, date);
            } else if (type == QMetaType::QDateTime) {
                lxw_datetime d = toLxw(v.toDateTime());
                worksheet_write_datetime(sheet, sheetRow, col, &d, stamp);
            } else if (type == QMetaType::QTime) {
                // The date fields stay at zero, so the library stores a time of day with no date
                // part.
                lxw_datetime d{};
                const QTime t = v.toTime();
                d.hour = t.hour();
                d.min = t.minute();
                d.sec = t.second();
                worksheet_write_datetime(sheet, sheetRow, col, &d, time);
            } else if (type == QMetaType::Bool) {
                worksheet_write_boolean(sheet, sheetRow, col, v.toBool(), nullptr);
            } else {
                const QString text = exportText(v);
                // The library turns down a string over its limit and would leave the cell empty,
                // so the text is cut first.
                if (!text.isEmpty())
                    worksheet_write_string(sheet, sheetRow, col, text.left(kMaxCellText).toUtf8().constData(), nullptr);
            }
            // Measured in the grid's format, since that is what the cell displays: 2520 shown as
            // "2,520.00" counts 8 characters, not 4, and asks for a width of 10.
            widen(c, int(documentText(v, table.numberFormats.value(c)).size()));
        }
    }
    // The grid's widths where the table has them, else widths from the texts.
    for (int c = 0; c < widths.size(); ++c) {
        // A missing width comes back as 0 and takes the fallback. The two calls use different
        // units: pixels from the grid, characters from widen.
        const int pixels = table.widths.value(c);
        if (pixels > 0)
            worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(pixels), nullptr);
        else
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    }

    // Closing is what writes the file, and it frees the workbook with its sheet and formats even
    // when it fails. None of those pointers may be used after this line.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = cannotCreate(fileName, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

}  // namespace

QString exportNameMissing()
{
    return QStringLiteral("Debe indicar el nombre del archivo.");
}

// Both lists must keep the same order and the same formats. exportFormatOfType looks an index up
// in the Spanish list even when the dialog showed the English descriptions, so a type moved in one
// list alone would export the wrong format.
const QList<ExportType> &exportTypes(bool english)
{
    static const QList<ExportType> spanish = {
        {QStringLiteral("Archivo texto (*.txt)"), QStringLiteral("*.TXT"), QStringLiteral("txt"), ExportFormat::Text},
        {QStringLiteral("Valores separados por comas (*.csv)"), QStringLiteral("*.CSV"), QStringLiteral("csv"),
         ExportFormat::Csv},
        {QStringLiteral("Archivo HTML (*.htm)"), QStringLiteral("*.HTM"), QStringLiteral("htm"), ExportFormat::Html},
        {QStringLiteral("Texto con formato (*.rtf)"), QStringLiteral("*.RTF"), QStringLiteral("rtf"), ExportFormat::Rtf},
        {QStringLiteral("Libro de Microsoft Excel (*.xlsx)"), QStringLiteral("*.XLSX"), QStringLiteral("xlsx"),
         ExportFormat::Spreadsheet},
    };
    static const QList<ExportType> inEnglish = {
        {QStringLiteral("Text files (*.txt)"), QStringLiteral("*.TXT"), QStringLiteral("txt"), ExportFormat::Text},
        {QStringLiteral("Comma separated values (*.csv)"), QStringLiteral("*.CSV"), QStringLiteral("csv"),
         ExportFormat::Csv},
        {QStringLiteral("HTML file (*.htm)"), QStringLiteral("*.HTM"), QStringLiteral("htm"), ExportFormat::Html},
        {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("*.RTF"), QStringLiteral("rtf"), ExportFormat::Rtf},
        {QStringLiteral("Microsoft Excel Workbook (*.xlsx)"), QStringLiteral("*.XLSX"), QStringLiteral("xlsx"),
         ExportFormat::Spreadsheet},
    };
    return english ? inEnglish : spanish;
}

QString exportFilter(bool english)
{
    QStringList descriptions;
    for (const ExportType &t : exportTypes(english))
        descriptions << t.description;
    return descriptions.join(QStringLiteral(";;"));
}

std::optional<ExportFormat> exportFormatOfType(int index)
{
    const QList<ExportType> &types = exportTypes();
    // An index of -1, as Dialogs::filterIndex gives for an unknown type, ends here too.
    if (index < 0 || index >= types.size())
        return std::nullopt;
    return types[index].format;
}

QString exportExtension(ExportFormat format)
{
    for (const ExportType &t : exportTypes())
        if (t.format == format)
            return t.extension;
    return {};
}

bool isBlankExportName(const QString &fileName, ExportFormat format)
{
    QString name = fileName;
    // Both searches give -1 when there is no folder, and mid(0) then keeps the whole name. For
    // "/tmp/ .csv" the last slash is at 4, leaving " .csv"; without the extension only a blank
    // remains, so the name counts as blank.
    const qsizetype folder = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(QDir::separator()));
    name = name.mid(folder + 1);
    const QString extension = u'.' + exportExtension(format);
    if (name.endsWith(extension, Qt::CaseInsensitive))
        name.chop(extension.size());
    return name.trimmed().isEmpty();
}

QString exportFileName(const QString &chosen, ExportFormat format)
{
    // Tested first, because "/tmp/" would otherwise become "/tmp/.csv" and look like a real name.
    if (isBlankExportName(chosen, format))
        return {};
    const QString extension = exportExtension(format);
    // The dot takes no part in the comparison, which is why "listacsv" is left alone.
    if (chosen.right(extension.size()).compare(extension, Qt::CaseInsensitive) != 0)
        return chosen + u'.' + extension;
    return chosen;
}

QString exportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that does not exist, so the path is checked before it is
    // offered.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString exportText(const QVariant &value, const std::optional<db::NumberFormat> &format)
{
    // The format applies to numbers alone. A NULL is not a number for isExportNumber, so it falls
    // through and gives an empty text.
    if (format && isExportNumber(value))
        return format->plainText(value);
    return exportText(value);
}

QString exportText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3 and not
    // 0.30000000000000004.
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return db::variantToText(value);
}

bool isExportTextCell(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || isExportNumber(value))
        return false;
    switch (value.userType()) {
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: case QMetaType::Bool:
        return false;
    default:
        return true;
    }
}

bool startsLikeAFormula(const QString &text)
{
    // front() may not be called on an empty string.
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=': case u'+': case u'-': case u'@': case u'\t': case u'\r':
        return true;
    default:
        return false;
    }
}

// Decides by the stored type, not by what the text looks like: a QString holding "12" is not a
// number. A NULL is not one either, whatever its type, so it gets no number format and no right
// alignment.
bool isExportNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.userType()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        // The id of db::Decimal is assigned at run time, so it cannot be a case label.
        return value.userType() == qMetaTypeId<db::Decimal>();
    }
}

QByteArray textExport(const ExportTable &table)
{
    QString out;
    QStringList line;
    for (const QString &t : table.titles)
        line << textField(cellText(t));
    out += line.join(u'\t') + u'\n';
    for (const QVariantList &row : table.rows) {
        line.clear();
        // The row's own length sets the number of fields: a short row gives a short line, and
        // cells past the titles are still written.
        for (int c = 0; c < row.size(); ++c)
            line << textField(cellText(row[c], table.numberFormats.value(c)));
        out += line.join(u'\t') + u'\n';
    }
    return withBom(out);
}

QByteArray csvExport(const ExportTable &table)
{
    QString out;
    QStringList line;
    for (const QString &t : table.titles)
        line << csvField(cellText(t));
    out += line.join(u',') + QStringLiteral("\r\n");
    for (const QVariantList &row : table.rows) {
        line.clear();
        for (int c = 0; c < row.size(); ++c)
            line << csvField(cellText(row[c], table.numberFormats.value(c)));
        out += line.join(u',') + QStringLiteral("\r\n");
    }
    return withBom(out);
}

// Builds a whole page around one table. The encoding is declared in the meta tag, so no byte order
// mark is written. The title goes only into the page's head, not above the table.
QByteArray htmlExport(const ExportTable &table, const QString &title)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                  title.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\">\n<tr>");
    for (const QString &t : table.titles)
        out += QStringLiteral("<th>") + t.toHtmlEscaped() + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    for (const QVariantList &row : table.rows) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &v = row[c];
            out += isExportNumber(v) ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            // Escaping comes before the line breaks are put in; in the other order the <br> tags
            // would be escaped and shown as text.
            out += documentText(v, table.numberFormats.value(c)).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
            out += QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out.toUtf8();
}

QString rtfEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        // Each continue moves on to the next character and skips the range tests below. The space
        // after \line and \tab ends the control word and is not shown.
        switch (c) {
        case u'\\': out += QStringLiteral("\\\\"); continue;
        case u'{': out += QStringLiteral("\\{"); continue;
        case u'}': out += QStringLiteral("\\}"); continue;
        case u'\n': out += QStringLiteral("\\line "); continue;
        // Dropped so that a Windows line end gives a single \line, from its line feed.
        case u'\r': continue;
        case u'\t': out += QStringLiteral("\\tab "); continue;
        default: break;
        }
        if (c < 0x80)
            out += ch;
        else if (c >= 0xA0 && c <= 0xFF)
            out += QStringLiteral("\\'%1").arg(int(c), 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1?").arg(int(qint16(c)));
    }
    return out;
}

// Writes one row definition and repeats it before each row, since RTF has no table-wide columns.
// The titles fix the column count: cells beyond it are dropped and a short row is filled with
// empty cells.
QByteArray rtfExport(const ExportTable &table)
{
    const int columns = int(table.titles.size());
    // Column widths in twips: the grid's, else from the longest text of each column.
    QList<int> chars(columns, 4);
    for (int c = 0; c < columns; ++c)
        chars[c] = std::max(chars[c], int(table.titles[c].size()));
    for (const QVariantList &row : table.rows)
        for (int c = 0; c < columns && c < row.size(); ++c)
            chars[c] = std::max(chars[c], int(documentText(row[c], table.numberFormats.value(c)).size()));
    QString rowDefinition = QStringLiteral("\\trowd\\trgaph70");
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        // The grid's width where known (a pixel of a 96 dpi screen is 15 twips).
        const int pixels = table.widths.value(c);
        // \cellx takes the right edge of a cell, not its width, so the widths add up: two columns
        // of 100 pixels give 1500 and 3000. Without a pixel width, 10 characters give 10 * 120 +
        // 200 = 1400 twips, and from 49 characters on the cap of 6000 applies.
        right += pixels > 0 ? pixels * 15 : std::clamp(chars[c] * 120 + 200, 600, 6000);
        rowDefinition += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(right);
    }
    rowDefinition += u'\n';

    // The code page named here is the one the \'xx escapes of rtfEscape are read in, so the two
    // must change together.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\f0\\fs20\n");
    out += rowDefinition;
    for (const QString &t : table.titles)
        out += QStringLiteral("\\pard\\intbl\\b ") + rtfEscape(t) + QStringLiteral("\\b0\\cell\n");
    out += QStringLiteral("\\row\n");
    for (const QVariantList &row : table.rows) {
        out += rowDefinition;
        for (int c = 0; c < columns; ++c) {
            // A missing cell comes back as an invalid value and is written empty. The number of
            // \cell marks has to match the \cellx entries of the row definition.
            const QVariant v = row.value(c);
            out += isExportNumber(v) ? QStringLiteral("\\pard\\intbl\\qr ") : QStringLiteral("\\pard\\intbl ");
            out += rtfEscape(documentText(v, table.numberFormats.value(c))) + QStringLiteral("\\cell\n");
        }
        out += QStringLiteral("\\row\n");
    }
    // \pard leaves the table's paragraph settings, so the closing paragraph falls outside the last
    // row.
    out += QStringLiteral("\\pard\\par\n}\n");
    return out.toLatin1();   // only ASCII is left after escaping
}

bool writeExport(const ExportTable &table, ExportFormat format, const QString &fileName, QString *error,
                 const QString &title)
{
    // Without a name the export would write a hidden ".csv" (or ".txt"...) in whatever folder the
    // program runs in.
    if (isBlankExportName(fileName, format)) {
        if (error)
            *error = exportNameMissing();
        return false;
    }
    // The four text formats are built in memory before the file is opened. Only HTML uses the
    // title.
    switch (format) {
    case ExportFormat::Text: return writeBytes(textExport(table), fileName, error);
    case ExportFormat::Csv: return writeBytes(csvExport(table), fileName, error);
    case ExportFormat::Html: return writeBytes(htmlExport(table, title), fileName, error);
    case ExportFormat::Rtf: return writeBytes(rtfExport(table), fileName, error);
    case ExportFormat::Spreadsheet: return writeWorkbook(table, fileName, error);
    }
    return false;
}

}  // namespace ui
