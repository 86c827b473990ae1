/*
 * Sends drawn pages to printers, to files and to pictures. The work is done on Pages, and the
 * Document overloads wrap their argument in a DocumentPages and call the same code. PDF and
 * printer output go through paint(), which replays the pages on a QtCanvas. Text and RTF record a
 * page at a time and keep its lines, while HTML places the recorded elements. The printer
 * functions share one replaceable list of names, so a list set by setPrinterNamesOverride() also
 * decides what printDocument() accepts. Failures come back as false, with the reason in *error
 * when the caller passed a pointer.
 */
#include "platform/print/output.h"

#include "platform/print/paintercanvas.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace print {

namespace {

// Returns a reference so that setPrinterNamesOverride() can assign through it. nullopt means the
// system's printers are asked, while an empty list is still an override and means there are none.
std::optional<QStringList> &printerOverride()
{
    static std::optional<QStringList> names;
    return names;
}

// Always returns false, so that a caller can store the message and leave in one statement. A null
// `error` drops the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// QSaveFile writes to a temporary file and puts it in place at commit(). When a step fails, the
// file that was there before keeps its contents.
bool saveText(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    // The order matters: commit() is reached only after the file opened and took all the bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, file.errorString());
    return true;
}

QString rtfEscape(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (u < 128)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

}  // namespace

// Printers

QStringList printerNames()
{
    if (printerOverride())
        return *printerOverride();
    return QPrinterInfo::availablePrinterNames();
}

// With an override the first name is the default, and value(0) gives an empty string for an empty
// list. Otherwise the system's default is used, or its first printer when none is marked as
// default.
QString defaultPrinterName()
{
    if (printerOverride())
        return printerOverride()->value(0);
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? printerNames().value(0) : name;
}

bool hasPrinters()
{
    return !printerNames().isEmpty();
}

void setPrinterNamesOverride(std::optional<QStringList> names)
{
    printerOverride() = std::move(names);
}

PageSize printerPageSize(const QString &printerName)
{
    // The name is checked against printerNames(), so an override counts here too. A name that
    // exists only in the override passes this test, gets a null QPrinterInfo below, and ends as
    // letter through the invalid size.
    if (printerName.isEmpty() || !printerNames().contains(printerName))
        return PageSize::letter();
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    const QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
    if (!size.isValid())
        return PageSize::letter();
    const QSizeF inches = size.size(QPageSize::Inch);
    return {inches.width(), inches.height()};
}

// An inch is 254 tenths of a millimetre. A width of 8.27 inches is 2100.58 tenths, rounds to 2101
// and comes back as about 8.2717 inches, while 8.5 is exactly 2159 tenths and stays as it is.
PageSize customPaper(double widthInches, double heightInches)
{
    const double w = std::round(widthInches * 254.0);
    const double h = std::round(heightInches * 254.0);
    return {w / 254.0, h / 254.0};
}

// Renderers

const QList<FileRenderer> &fileRenderers()
{
    // Built once and kept for the whole run, so the pointers findRenderer() gives out stay valid.
    // The lambdas pick the Pages overload of each writer, since an overloaded name alone can't be
    // stored in a std::function.
    static const QList<FileRenderer> renderers = {
        {QStringLiteral("Adobe Acrobat (PDF)"), QStringLiteral("*.pdf"),
         [](const Pages &p, const QString &f, QString *e) { return writePdf(p, f, e); }},
        {QStringLiteral("Página web (HTML)"), QStringLiteral("*.html"),
         [](const Pages &p, const QString &f, QString *e) { return writeHtml(p, f, e); }},
        {QStringLiteral("Texto enriquecido (RTF)"), QStringLiteral("*.rtf"),
         [](const Pages &p, const QString &f, QString *e) { return writeRtf(p, f, e); }},
        {QStringLiteral("Texto plano"), QStringLiteral("*.txt"),
         [](const Pages &p, const QString &f, QString *e) { return writeText(p, f, e); }},
    };
    return renderers;
}

// The display name is the key: the match is exact, case included, so changing a name in
// fileRenderers() also changes what ReportJob::renderer must hold.
const FileRenderer *findRenderer(const QString &name)
{
    for (const FileRenderer &r : fileRenderers())
        if (r.name == name)
            return &r;
    return nullptr;
}

// Drops the number mark first, then replaces other characters with "_", then tidies blanks and
// final dots. The mark must follow a blank or start the title, so "Turno. 5" keeps its "no.", and
// something must come after it. "A/B: 1" becomes "A_B_ 1".
QString fileTitle(const QString &title)
{
    // "No." (or "Nº", "N°") standing alone before the number names nothing a file needs.
    static const QRegularExpression numero(QStringLiteral("(^|\\s)(No\\.|N[º°]\\.?)\\s*(?=\\S)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString limpio = title.trimmed();
    limpio.replace(numero, QStringLiteral("\\1"));
    QString name;
    for (QChar c : limpio)
        name += (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.') ? c : QChar(u'_');
    // simplified() closes the gaps left by the steps before. It also turns a title of blanks into
    // an empty name, which gets the fallback below.
    name = name.simplified();
    // A name that ends in a dot loses it: the extension comes after.
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("reporte") : name;
}

// The printer of a job

void setUpPrinter(QPrinter &printer, const ReportJob &job)
{
    // A print file wins over a printer name. The PDF format is set explicitly, so it doesn't
    // depend on the file's extension.
    if (!job.printFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.printFileName);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!job.printerName.isEmpty())
            printer.setPrinterName(job.printerName);
    }
    // At least one copy is asked for, even if the job holds zero or a negative number.
    printer.setCopyCount(qMax(1, job.copies));
    printer.setCollateCopies(job.collate);
    printer.setDuplex(job.duplex);
    // Half-filled or reversed ranges are left out: 3 to 0, or 5 to 2, means all pages.
    // printDocument() uses the same condition for the pages it draws, so the two must change
    // together.
    if (job.fromPage > 0 && job.toPage >= job.fromPage)
        printer.setFromTo(job.fromPage, job.toPage);
}

void takeFromPrinter(const QPrinter &printer, ReportJob &job)
{
    // "Print to file" in the system dialog is a PDF file with the printer's name left empty.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        job.printFileName = printer.outputFileName();
    } else {
        // Clearing the old print file is needed because setUpPrinter() and printDocument() look at
        // it first, and the job would still go to the file.
        job.printFileName.clear();
        job.printerName = printer.printerName();
    }
    job.copies = printer.copyCount();
    job.collate = printer.collateCopies();
    job.duplex = printer.duplex();
    // Only a page range or "all pages" changes the job. With another choice, such as the current
    // page, the job keeps the pages it had.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        job.fromPage = printer.fromPage();
        job.toPage = printer.toPage();
    } else if (printer.printRange() == QPrinter::AllPages) {
        job.fromPage = job.toPage = 0;
    }
}

// Looks at the print file, then the named printer, then the default, the same order
// printDocument() follows, so what is shown is where the job goes.
QString printerDescription(const ReportJob &job)
{
    if (!job.printFileName.isEmpty())
        return QStringLiteral("Archivo PDF: ") + job.printFileName;
    return job.printerName.isEmpty() ? defaultPrinterName() : job.printerName;
}

// Writing

namespace {

// Pages drawn on a paged device: every page, or the job's range.
bool paint(const Pages &pages, QPagedPaintDevice &device, int first, int last)
{
    // The constructor gives the device its sheet, which has to happen before begin() opens the
    // first page.
    QtCanvas canvas(device, pages.pageSize());
    if (!canvas.begin())
        return false;
    replay(pages, canvas, first, last);
    // Finishing the job can fail too, so its result is the result of the whole painting.
    return canvas.end();
}

}  // namespace

bool writePdf(const Pages &pages, const QString &fileName, QString *error)
{
    QPdfWriter writer(fileName);
    // Must come before paint(), because QtCanvas::begin() reads the resolution to scale all it
    // draws. Fonts are rounded to whole pixels, and a fine grid keeps that error small: 10 points
    // are 166.67 pixels here, rounded to 167.
    writer.setResolution(1200);
    writer.setTitle(pages.title());
    writer.setCreator(QStringLiteral("Velquor Inventario"));
    // First page 1 and last page 0 stand for all the pages.
    if (!paint(pages, writer, 1, 0))
        return fail(error, QStringLiteral("No se pudo escribir el archivo ") + fileName);
    return true;
}

// Keeps the texts only, as lines, with a form feed between pages and none after the last one.
bool writeText(const Pages &pages, const QString &fileName, QString *error)
{
    QString text;
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (p > 1)
            text += u'\f';
        // A page recorded alone is page 1 of its own document, whatever its number in the report.
        for (const QString &line : pages.record(p).lines(1))
            text += line + QStringLiteral("\r\n");
    }
    return saveText(fileName, text.toUtf8(), error);
}

// Makes a box the size of the sheet for each page and places the elements in it by absolute
// position in inches.
bool writeHtml(const Pages &pages, const QString &fileName, QString *error)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                       .arg(pages.title().toHtmlEscaped());
    // Three decimals and always a point as decimal sign, as CSS needs: 1.25 gives "1.250in".
    const auto in = [](double v) { return QString::number(v, 'f', 3) + QStringLiteral("in"); };
    for (int p = 1; p <= pages.pageCount(); ++p) {
        html += QStringLiteral("<div style=\"position:relative;width:%1;height:%2;border:1px solid #ccc;margin:8px\">\n")
                    .arg(in(pages.pageSize().width), in(pages.pageSize().height));
        const Document page = pages.record(p);
        for (const Element &e : page.elements) {
            switch (e.kind) {
            case Element::Text:
                // left() has already worked out the alignment, so CSS needs only a left edge. The
                // six values go in through one arg() call: chained calls would take a "%1" inside
                // a report's text for a place to fill.
                html += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;white-space:pre;font-family:'%3';"
                                       "font-size:%4pt;%5\">%6</div>\n")
                            .arg(in(e.left()), in(e.y), e.font.family.toHtmlEscaped(),
                                 QString::number(e.font.pointSize),
                                 (e.font.bold ? QStringLiteral("font-weight:bold;") : QString()) +
                                     (e.font.underline ? QStringLiteral("text-decoration:underline;") : QString()),
                                 e.text.toHtmlEscaped());
                break;
            case Element::Rect:
                // CSS takes no negative sizes. A box at x 3 with width -1 is written as left 2,
                // width 1.
                html += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:%3;height:%4;border:1px solid black\"></div>\n")
                            .arg(in(qMin(e.x, e.x + e.width)), in(qMin(e.y, e.y + e.height)), in(std::abs(e.width)),
                                 in(std::abs(e.height)));
                break;
            case Element::Line:
                // A line is an empty box with one border. From (2, 1) to (2, 4) it has no width
                // and a height of 3 inches, so the later style turns the top border off and draws
                // the left one.
                html += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:%3;height:%4;"
                                       "border-top:1px solid black;%5\"></div>\n")
                            .arg(in(qMin(e.x, e.x2)), in(qMin(e.y, e.y2)), in(std::abs(e.x2 - e.x)), in(std::abs(e.y2 - e.y)),
                                 e.x == e.x2 ? QStringLiteral("border-top:0;border-left:1px solid black;") : QString());
                break;
            case Element::Image:
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return saveText(fileName, html.toUtf8(), error);
}

bool writeRtf(const Pages &pages, const QString &fileName, QString *error)
{
    // The size after \fs is in half points, so 20 is 10-point text.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n");
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (p > 1)
            rtf += QStringLiteral("\\page\n");
        for (const QString &line : pages.record(p).lines(1))
            rtf += rtfEscape(line) + QStringLiteral("\\par\n");
    }
    rtf += u'}';
    // The lines hold only ASCII after rtfEscape(), so no character is lost here.
    return saveText(fileName, rtf.toLatin1(), error);
}

// The temporary DocumentPages lives until the call returns, long enough because the pages are
// drawn before that. The other Document overloads work the same way.
bool writePdf(const Document &document, const QString &fileName, QString *error)
{
    return writePdf(DocumentPages(document), fileName, error);
}

bool writeText(const Document &document, const QString &fileName, QString *error)
{
    return writeText(DocumentPages(document), fileName, error);
}

bool writeHtml(const Document &document, const QString &fileName, QString *error)
{
    return writeHtml(DocumentPages(document), fileName, error);
}

bool writeRtf(const Document &document, const QString &fileName, QString *error)
{
    return writeRtf(DocumentPages(document), fileName, error);
}

bool printDocument(const Pages &pages, const ReportJob &job, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    QString name;
    // Only a job for a real printer is checked against the printer list. A print file skips this,
    // so it works with no printers installed.
    if (job.printFileName.isEmpty()) {
        name = job.printerName.isEmpty() ? defaultPrinterName() : job.printerName;
        if (name.isEmpty() || !printerNames().contains(name))
            return fail(error, QStringLiteral("No hay impresoras instaladas."));
        // A copy of the job carries the resolved name, so the printer that was checked is the one
        // set up, even when the job left the name empty.
        ReportJob named = job;
        named.printerName = name;
        setUpPrinter(printer, named);
        if (!printer.isValid())
            return fail(error, QStringLiteral("No se pudo imprimir en ") + name);
    } else {
        name = job.printFileName;
        setUpPrinter(printer, job);
    }
    printer.setDocName(pages.title());
    // From 2 to 4 paints pages 2, 3 and 4. An unset or reversed range paints from 1 to 0, which is
    // all of them.
    const bool range = job.fromPage > 0 && job.toPage >= job.fromPage;
    if (!paint(pages, printer, range ? job.fromPage : 1, range ? job.toPage : 0))
        return fail(error, QStringLiteral("No se pudo imprimir en ") + name);
    return true;
}

bool printDocument(const Document &document, const ReportJob &job, QString *error)
{
    return printDocument(DocumentPages(document), job, error);
}

bool writeFile(const Pages &pages, const ReportJob &job, QString *error)
{
    if (job.outputFileName.trimmed().isEmpty())
        return fail(error, QStringLiteral("Falta el nombre del archivo."));
    switch (job.fileKind) {
    case FileKind::Snapshot:
        // A recorded document is saved as it is. Other kinds of pages are drawn into a new
        // recording first, which holds all the pages in memory.
        if (const auto *d = dynamic_cast<const DocumentPages *>(&pages))
            return d->document().save(job.outputFileName, error);
        return pages.record().save(job.outputFileName, error);
    case FileKind::Native: {
        // The print service of this system takes PDF: the printer's own output is the job as PDF.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.outputFileName);
        printer.setDocName(pages.title());
        if (!paint(pages, printer, 1, 0))
            return fail(error, QStringLiteral("No se pudo escribir el archivo ") + job.outputFileName);
        return true;
    }
    case FileKind::Renderer:
        if (const FileRenderer *r = findRenderer(job.renderer))
            return r->write(pages, job.outputFileName, error);
        return fail(error, QStringLiteral("Formato de archivo desconocido: ") + job.renderer);
    }
    return false;
}

bool writeFile(const Document &document, const ReportJob &job, QString *error)
{
    return writeFile(DocumentPages(document), job, error);
}

// Sizes are rounded to the nearest pixel and are at least 1: letter at 96 dpi gives 816 by 1056. A
// page number out of range gives a blank white sheet.
QImage renderPage(const Pages &pages, int page, double dpi)
{
    const PageSize size = pages.pageSize();
    const int w = qMax(1, int(size.width * dpi + 0.5));
    const int h = qMax(1, int(size.height * dpi + 0.5));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Qt stores the resolution in dots per metre: 96 dpi becomes 3780.
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PainterCanvas canvas(painter, dpi, dpi, size);
    if (page >= 1 && page <= pages.pageCount())
        pages.drawPage(page, canvas);
    // Painting has to finish before the image is handed to the caller.
    painter.end();
    return image;
}

QImage renderPage(const Document &document, int page, double dpi)
{
    return renderPage(DocumentPages(document), page, dpi);
}

}  // namespace print
