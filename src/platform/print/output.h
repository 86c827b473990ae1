#pragma once

// Where a drawn document goes: the system's printers, files (a stored report, the printer's own
// output, PDF, HTML, RTF, text) and pictures of its pages for a preview. Nothing here shows a dialog:
// each function answers false with an error text and the caller tells the user.

#include "platform/print/document.h"

#include <QImage>
#include <QList>
#include <QPrinter>
#include <QStringList>

#include <functional>
#include <optional>

namespace print {

// --- printers ------------------------------------------------------------------------------------
// The printers of the system (QPrinterInfo), or the list set for tests.
QStringList printerNames();
QString defaultPrinterName();   // empty when there is no printer
bool hasPrinters();
// Tests pin the printers the program sees (an empty list: a machine without printers); nullopt goes
// back to the system's.
void setPrinterNamesOverride(std::optional<QStringList> names);
// The sheet a printer uses unless told otherwise; letter when the printer is unknown or has none.
PageSize printerPageSize(const QString &printerName);
// A paper given in inches as a printer takes it: whole tenths of a millimetre.
PageSize customPaper(double widthInches, double heightInches);

// --- a report run --------------------------------------------------------------------------------
enum class Destination { Printer, Preview, File };

// What a file destination writes.
enum class FileKind {
    Snapshot,   // the stored report (".ndr"), which the preview opens again
    Native,     // the printer's own output (".prn"): the job as the system's print service takes it
    Renderer,   // one of fileRenderers()
};

struct FileRenderer {
    QString name;      // the display name of the format list
    QString pattern;   // "*.pdf"
    std::function<bool(const Pages &, const QString &fileName, QString *error)> write;
    QString extension() const { return pattern.mid(1); }   // ".pdf"
};

// PDF, HTML, RTF and text, in that order.
const QList<FileRenderer> &fileRenderers();
const FileRenderer *findRenderer(const QString &name);

// The settings of one report run: what the options dialog offers and what the user chose.
struct ReportJob {
    QString title;                                        // the job's title (printer queue, PDF title)
    QString setupTitle = QStringLiteral("Opciones");      // caption of the options dialog
    QString previewTitle = QStringLiteral("Vista preliminar");

    bool allowPrinter = true, allowPreview = true, allowFile = true;
    bool allowCopies = true, allowCollate = true, allowDuplex = true, allowPrinterSetup = true;
    Destination defaultDestination = Destination::Printer;

    Destination destination = Destination::Printer;
    QString printerName;            // empty: the default printer
    // The system print dialog's "print to file": the job is written to this PDF file instead of
    // reaching a printer (so a machine without printers prints too).
    QString printFileName;
    QString outputFileName;
    FileKind fileKind = FileKind::Snapshot;
    QString renderer;               // the renderer's name when fileKind is Renderer
    int copies = 1;
    bool collate = false;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    int fromPage = 0, toPage = 0;   // 0: every page

    bool previewModal = true;
    bool aborted = false;           // the options dialog was cancelled
};

// The printer as the job sets it (its printer or its print file, copies, collation, duplex, pages),
// and back: what the system print dialog left in it goes into the job, the file of "print to file"
// included.
void setUpPrinter(QPrinter &printer, const ReportJob &job);
void takeFromPrinter(const QPrinter &printer, ReportJob &job);
// What the job prints on, as the options dialog shows it: the printer's name, or "Archivo PDF: " and
// the file; empty when there is nothing to print on.
QString printerDescription(const ReportJob &job);

// A file name made of a report's title, in characters every file system takes, without the "No. "
// a document's title puts before its number: "Entrada de mercancía No. MED000123" gives
// "Entrada de mercancía MED000123". "reporte" for a title with nothing left.
QString fileTitle(const QString &title);

// --- writing -------------------------------------------------------------------------------------
// Each writer draws the pages one at a time.
bool writePdf(const Pages &pages, const QString &fileName, QString *error = nullptr);
bool writeText(const Pages &pages, const QString &fileName, QString *error = nullptr);
bool writeHtml(const Pages &pages, const QString &fileName, QString *error = nullptr);
bool writeRtf(const Pages &pages, const QString &fileName, QString *error = nullptr);
bool writePdf(const Document &document, const QString &fileName, QString *error = nullptr);
bool writeText(const Document &document, const QString &fileName, QString *error = nullptr);
bool writeHtml(const Document &document, const QString &fileName, QString *error = nullptr);
bool writeRtf(const Document &document, const QString &fileName, QString *error = nullptr);

// Prints on the job's printer (its copies, collation, duplex and page range), or into its print file.
// False with the reason when there is no such printer or it refuses the job.
bool printDocument(const Pages &pages, const ReportJob &job, QString *error = nullptr);
bool printDocument(const Document &document, const ReportJob &job, QString *error = nullptr);
// Writes the job's file in the job's file kind.
bool writeFile(const Pages &pages, const ReportJob &job, QString *error = nullptr);
bool writeFile(const Document &document, const ReportJob &job, QString *error = nullptr);

// A picture of one page (from 1) at `dpi` dots per inch, white sheet.
QImage renderPage(const Pages &pages, int page, double dpi);
QImage renderPage(const Document &document, int page, double dpi);

}  // namespace print
