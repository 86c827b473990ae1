#pragma once

// Export of a grid's selection to a file: plain text, comma-separated values, an HTML table, an RTF
// table or a spreadsheet workbook. The save dialog offers the five types in a fixed order and the
// type the user picks decides the format:
//
//   0  "Archivo texto (*.txt)"                 txt  tab-separated lines, titles first (UTF-8)
//   1  "Valores separados por comas (*.csv)"   csv  RFC 4180: commas, quoted when needed, CRLF (UTF-8)
//   2  "Archivo HTML (*.htm)"                  htm  one <table>, titles in <th>, text escaped
//   3  "Texto con formato (*.rtf)"             rtf  one table, titles bold, non-ASCII as \'xx or \uN
//   4  "Libro de Microsoft Excel (*.xlsx)"     xlsx an Office Open XML workbook
//
// The workbook is what the library writes, an .xlsx file: the type says so and the name gets that
// extension, so a spreadsheet never finds an .xlsx inside a file called .xls (it warns that the file
// is not what its name says). Some screens show the same five types with English descriptions
// (exportTypes(true)).
//
// Values travel typed: a db::Decimal or an integer is a number cell in the workbook, shown in the
// grid's format ("#,##0.00"); a date is a date cell shown yyyy/mm/dd in the workbook and
// "yyyy/MM/dd" elsewhere; everything else is text. The workbook's columns are as wide as the
// grid's. HTML and RTF, documents to read, write numbers as the grid shows them ("2,520.00"); the
// text and CSV files, read back by other programs, write them with the grid's decimals and no group
// separators ("2520.00").
//
// A spreadsheet opens the text and CSV files too, and would run a text cell that starts with "=",
// "+", "-", "@", a tab or a carriage return as a formula ("=HYPERLINK(...)"): those two formats
// write such a text (titles included) after an apostrophe, inside the CSV quotes when the field
// needs them: =1+1 is written '=1+1, and =HYPERLINK("x","y") as "'=HYPERLINK(""x"",""y"")".
// Numbers are not text: a negative amount stays -2.5. The workbook writes text cells as strings, never as formulas, and HTML and
// RTF are documents: all three keep the text as it is.
//
// A name with nothing but blanks once its folders and the format's extension are taken off ("",
// "  ", "/tmp/", ".csv" for CSV) is no name: nothing is written.

#include "platform/db/numberformat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ui {

enum class ExportFormat { Text, Csv, Html, Rtf, Spreadsheet };

struct ExportType {
    QString description;   // as the save dialog lists it
    QString pattern;       // "*.TXT"
    QString extension;     // "txt"
    ExportFormat format;
};

// The five types in the order of the save dialog.
const QList<ExportType> &exportTypes(bool english = false);
// The save dialog's filter: the descriptions joined with ";;".
QString exportFilter(bool english = false);
// The format of the type at `index` (from 0) of the filter; nothing for any other index.
std::optional<ExportFormat> exportFormatOfType(int index);
QString exportExtension(ExportFormat format);

// The file name the export writes: when the last characters of `chosen` (as many as the extension
// has), compared without regard to case, are not the format's extension, "." and the extension are
// appended ("lista" -> "lista.csv", "lista.txt" -> "lista.txt.csv", "cuadro.xls" ->
// "cuadro.xls.xlsx"; "listacsv" and "LISTA.CSV" stay).
// A blank name (see above) gives an empty text.
QString exportFileName(const QString &chosen, ExportFormat format);
// Whether the name of `fileName` is blank for `format`, and what the user is told then
// ("Debe indicar el nombre del archivo.").
bool isBlankExportName(const QString &fileName, ExportFormat format);
QString exportNameMissing();

// The folder the export's save dialog starts in: the user's documents folder, else the home folder.
QString exportFolder();

// What is exported: the titles of the columns and the rows' values, one per column; and, where
// known, each column's width on screen in pixels (0 or missing: sized to its text) and how its
// numbers are shown (missing: plain, as exportText writes them).
struct ExportTable {
    QStringList titles;
    QList<QVariantList> rows;
    QList<int> widths;
    QList<std::optional<db::NumberFormat>> numberFormats;
};

// A value as the text formats write it: decimals plain, dates yyyy/MM/dd, NULL empty; a number with
// the format's decimals when one is given ("2520.00").
QString exportText(const QVariant &value);
QString exportText(const QVariant &value, const std::optional<db::NumberFormat> &format);
// Whether a value is a number (written as a number in the workbook, right-aligned in HTML and RTF).
bool isExportNumber(const QVariant &value);
// Whether a value is a text cell: not NULL, a number, a date, a time or a flag.
bool isExportTextCell(const QVariant &value);
// Whether a text starts as a spreadsheet formula does ("=", "+", "-", "@", tab, carriage return).
bool startsLikeAFormula(const QString &text);

// The contents of the text formats.
QByteArray textExport(const ExportTable &table);
QByteArray csvExport(const ExportTable &table);
QByteArray htmlExport(const ExportTable &table, const QString &title = {});
QByteArray rtfExport(const ExportTable &table);
// RTF text of one value: \, { and } escaped, Latin-1 letters as \'xx, anything else past ASCII as \uN?.
QString rtfEscape(const QString &text);

// Writes `table` to `fileName` in `format`. False with a message in *error when the name is blank
// (exportNameMissing(), nothing written) or the file could not be written (nothing is left
// half-written under that name by the text formats).
bool writeExport(const ExportTable &table, ExportFormat format, const QString &fileName, QString *error = nullptr,
                 const QString &title = {});

}  // namespace ui
