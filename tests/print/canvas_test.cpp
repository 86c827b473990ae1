// The print canvas: what the recording canvas keeps, the stored report, and what the PDF, text,
// HTML and RTF files and the page pictures hold.

#include "fixture.h"

#include "platform/print/paintercanvas.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QRegularExpression>

namespace {

print::Document muestra()
{
    print::RecordingCanvas c(print::PageSize::letter());
    c.setTitle(QStringLiteral("Entrada de mercancía No. EA000123"));
    c.setFont({QStringLiteral("Arial"), 12, true});
    c.drawText(1, 1, QStringLiteral("DISTRIBUIDORA LA MONTAÑA"));
    c.setFont({QStringLiteral("Arial"), 10});
    c.drawText(7.5, 1, QStringLiteral("1,234.50"), print::Align::Right);
    c.drawText(1, 1.5, QStringLiteral("Código"));
    c.drawText(3, 1.52, QStringLiteral("Descripción"));
    c.setPen({1.0});
    c.drawLine(1, 2, 7.5, 2);
    c.drawRect(1, 2.2, 6.5, 3, QColor(Qt::yellow));
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::red);
    c.drawImage(6, 6, 1, 1, img);
    c.newPage();
    c.drawText(1, 1, QStringLiteral("SEGUNDA PAGINA"));
    c.newPage();
    return c.takeDocument();
}

QString texto(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString pdfinfo(const QString &archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {archivo});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CanvasTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString archivo(const QString &nombre) const { return dir.filePath(nombre); }
};

TEST_F(CanvasTest, RecordingKeepsEveryElementWithItsPage)
{
    const print::Document doc = muestra();
    EXPECT_EQ(doc.pageCount, 3);   // the last page is empty but started
    EXPECT_EQ(doc.texts(1).size(), 4);
    EXPECT_EQ(doc.texts(2), QStringList{QStringLiteral("SEGUNDA PAGINA")});
    EXPECT_TRUE(doc.texts(3).isEmpty());
    EXPECT_EQ(doc.count(print::Element::Line), 1);
    EXPECT_EQ(doc.count(print::Element::Rect, 1), 1);
    EXPECT_EQ(doc.count(print::Element::Image, 1), 1);
    const auto titulo = doc.findText(QStringLiteral("DISTRIBUIDORA LA MONTAÑA"));
    ASSERT_TRUE(titulo);
    EXPECT_TRUE(titulo->font.bold);
    EXPECT_EQ(titulo->font.pointSize, 12);
    // Texts within a tenth of an inch make one line, left to right.
    EXPECT_EQ(doc.lines(1), (QStringList{QStringLiteral("DISTRIBUIDORA LA MONTAÑA 1,234.50"),
                                         QStringLiteral("Código Descripción")}));
    // A right-aligned text ends at its x.
    const auto monto = doc.findText(QStringLiteral("1,234.50"));
    EXPECT_NEAR(monto->right(), 7.5, 1e-9);
    EXPECT_LT(monto->left(), 7.5);
}

TEST_F(CanvasTest, StoredReportComesBackWhole)
{
    const print::Document doc = muestra();
    ASSERT_TRUE(doc.save(archivo(QStringLiteral("reporte.ndr"))));
    QString error;
    const auto leido = print::Document::load(archivo(QStringLiteral("reporte.ndr")), &error);
    ASSERT_TRUE(leido) << error.toStdString();
    EXPECT_EQ(leido->title, doc.title);
    EXPECT_EQ(leido->pageCount, 3);
    EXPECT_EQ(leido->texts(), doc.texts());
    EXPECT_EQ(leido->elements.size(), doc.elements.size());
    EXPECT_EQ(leido->elements.at(6).image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(leido->elements.at(5).fill, QColor(Qt::yellow));

    // An underlined text stays underlined, the others plain.
    print::Document subrayado = doc;
    subrayado.elements[0].font.underline = true;
    ASSERT_TRUE(subrayado.save(archivo(QStringLiteral("subrayado.ndr"))));
    const auto con_subrayado = print::Document::load(archivo(QStringLiteral("subrayado.ndr")), &error);
    ASSERT_TRUE(con_subrayado) << error.toStdString();
    EXPECT_TRUE(con_subrayado->elements.at(0).font.underline);
    for (int i = 1; i < con_subrayado->elements.size(); ++i)
        EXPECT_FALSE(con_subrayado->elements.at(i).font.underline) << i;

    // Replayed on another canvas it draws the same pages.
    print::RecordingCanvas otra;
    print::replay(*leido, otra);
    EXPECT_EQ(otra.document().pageCount, 3);
    EXPECT_EQ(otra.document().texts(2), doc.texts(2));

    // Not a stored report, a missing file.
    QFile basura(archivo(QStringLiteral("basura.ndr")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("no es un reporte");
    basura.close();
    EXPECT_FALSE(print::Document::load(archivo(QStringLiteral("basura.ndr")), &error));
    EXPECT_EQ(error, QStringLiteral("El archivo no es un reporte almacenado."));
    EXPECT_FALSE(print::Document::load(archivo(QStringLiteral("no-existe.ndr")), &error));
}

TEST_F(CanvasTest, PdfHoldsTheTextsOnTheirPagesAndTheSheet)
{
    const print::Document doc = muestra();
    ASSERT_TRUE(print::writePdf(doc, archivo(QStringLiteral("a.pdf"))));
    const QString t = textoPdf(archivo(QStringLiteral("a.pdf")));
    const QStringList paginas = t.split(u'\f');
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("DISTRIBUIDORA LA MONTAÑA"))) << t.toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Descripción")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("SEGUNDA")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("SEGUNDA PAGINA")));
    const QString info = pdfinfo(archivo(QStringLiteral("a.pdf")));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Entrada de mercancía No. EA000123"))) << info.toStdString();

    print::Document media = doc;
    media.pageSize = print::customPaper(5.5, 8.5);
    ASSERT_TRUE(print::writePdf(media, archivo(QStringLiteral("b.pdf"))));
    EXPECT_TRUE(pdfinfo(archivo(QStringLiteral("b.pdf"))).contains(QStringLiteral("396 x 612 pts")));

    EXPECT_FALSE(print::writePdf(doc, dir.filePath(QStringLiteral("no/existe/c.pdf"))));
}

TEST_F(CanvasTest, PagePictureShowsTextsWhereTheyStand)
{
    print::RecordingCanvas c;
    c.setFont({QStringLiteral("Arial"), 20, true});
    c.drawText(4, 1, QStringLiteral("DERECHA"), print::Align::Right);
    c.drawText(4, 3, QStringLiteral("IZQUIERDA"));
    const QImage img = print::renderPage(c.document(), 1, 100);
    ASSERT_EQ(img.size(), QSize(850, 1100));
    const auto tinta = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // The right-aligned text ends at 4 inches, the left-aligned one starts there.
    EXPECT_TRUE(tinta(300, 400, 100, 135));
    EXPECT_FALSE(tinta(403, 850, 95, 140));
    EXPECT_TRUE(tinta(400, 500, 300, 335));
    EXPECT_FALSE(tinta(0, 398, 295, 340));
}

TEST_F(CanvasTest, FileKindsAndRenderers)
{
    const print::Document doc = muestra();
    print::ReportJob job;
    job.fileKind = print::FileKind::Renderer;
    struct Caso {
        const char *renderer;
        const char *nombre;
        const char *contiene;
    } casos[] = {
        {"Texto plano", "a.txt", "DISTRIBUIDORA LA MONTAÑA 1,234.50"},
        {"Página web (HTML)", "a.html", "Descripción"},
        {"Texto enriquecido (RTF)", "a.rtf", "{\\rtf1"},
        {"Adobe Acrobat (PDF)", "a.pdf", "%PDF"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.renderer);
        job.renderer = QString::fromUtf8(c.renderer);
        job.outputFileName = archivo(QString::fromLatin1(c.nombre));
        QString error;
        ASSERT_TRUE(print::writeFile(doc, job, &error)) << error.toStdString();
        EXPECT_TRUE(texto(job.outputFileName).contains(QString::fromUtf8(c.contiene)));
    }
    EXPECT_TRUE(texto(archivo(QStringLiteral("a.txt"))).contains(QStringLiteral("\fSEGUNDA PAGINA")));
    EXPECT_TRUE(texto(archivo(QStringLiteral("a.rtf"))).contains(QStringLiteral("Descripci\\u243?n")));
    EXPECT_EQ(print::fileRenderers().constFirst().extension(), QStringLiteral(".pdf"));

    // The stored report and the printer's own output.
    job.fileKind = print::FileKind::Snapshot;
    job.outputFileName = archivo(QStringLiteral("a.ndr"));
    ASSERT_TRUE(print::writeFile(doc, job));
    EXPECT_TRUE(print::Document::load(job.outputFileName));
    job.fileKind = print::FileKind::Native;
    job.outputFileName = archivo(QStringLiteral("a.prn"));
    ASSERT_TRUE(print::writeFile(doc, job));
    EXPECT_TRUE(texto(job.outputFileName).startsWith(QStringLiteral("%PDF")));

    QString error;
    job.fileKind = print::FileKind::Renderer;
    job.renderer = QStringLiteral("Excel");
    job.outputFileName = archivo(QStringLiteral("a.xls"));
    EXPECT_FALSE(print::writeFile(doc, job, &error));
    EXPECT_EQ(error, QStringLiteral("Formato de archivo desconocido: Excel"));
    job.outputFileName = QStringLiteral("  ");
    EXPECT_FALSE(print::writeFile(doc, job, &error));
}

TEST_F(CanvasTest, PrintersAndPaper)
{
    print::setPrinterNamesOverride(QStringList{});
    EXPECT_FALSE(print::hasPrinters());
    EXPECT_TRUE(print::defaultPrinterName().isEmpty());
    QString error;
    EXPECT_FALSE(print::printDocument(muestra(), print::ReportJob{}, &error));
    EXPECT_EQ(error, QStringLiteral("No hay impresoras instaladas."));
    print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega")});
    EXPECT_EQ(print::defaultPrinterName(), QStringLiteral("Oficina"));
    // A printer the system does not know has no paper of its own: letter.
    EXPECT_EQ(print::printerPageSize(QStringLiteral("Oficina")), print::PageSize::letter());
    EXPECT_EQ(print::printerPageSize(QStringLiteral("Otra")), print::PageSize::letter());
    print::setPrinterNamesOverride(std::nullopt);

    // Custom paper in whole tenths of a millimetre.
    EXPECT_DOUBLE_EQ(print::customPaper(8.5, 11).width, 8.5);
    EXPECT_DOUBLE_EQ(print::customPaper(3.15, 2).width, 800 / 254.0);
    EXPECT_DOUBLE_EQ(print::customPaper(3.15, 2).height, 2.0);
}

TEST_F(CanvasTest, WhatThePrintDialogLeavesIsWhatThePrintUses)
{
    // "Print to file": the job prints into that PDF file, whatever printer was named before, and
    // with no printer installed.
    print::ReportJob job;
    job.printerName = QStringLiteral("Oficina");
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        print::setUpPrinter(printer, job);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(2);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        print::takeFromPrinter(printer, job);
    }
    EXPECT_EQ(job.printFileName, pdf);
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.fromPage, 2);
    EXPECT_EQ(job.toPage, 2);
    EXPECT_EQ(print::printerDescription(job), QStringLiteral("Archivo PDF: ") + pdf);
    print::RecordingCanvas c;
    for (int p = 1; p <= 3; ++p) {
        if (p > 1)
            c.newPage();
        c.drawText(1, 1, QStringLiteral("HOJA %1").arg(p));
    }
    QString error;
    ASSERT_TRUE(print::printDocument(c.document(), job, &error)) << error.toStdString();
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("HOJA 2"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("HOJA 1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("HOJA 3"))) << texto.toStdString();

    // Back on a printer: the file is forgotten and the printer chosen is the job's. Every page again.
    {
        QPrinter printer(QPrinter::HighResolution);
        print::setUpPrinter(printer, job);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), pdf);
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrintRange(QPrinter::AllPages);
        print::takeFromPrinter(printer, job);
        EXPECT_EQ(job.printerName, printer.printerName());
    }
    EXPECT_TRUE(job.printFileName.isEmpty());
    EXPECT_EQ(job.fromPage, 0);
    EXPECT_EQ(job.toPage, 0);
    // With no printer installed, a job for a printer still says so.
    EXPECT_FALSE(print::printDocument(c.document(), job, &error));
    EXPECT_EQ(error, QStringLiteral("No hay impresoras instaladas."));
}

}  // namespace

namespace {

const QChar kPuntos(0x2026);

// A text too long for its room is cut after its last whole word with "…", in characters (the layouts'
// DAFO_LONG) and in inches (the banded reports' boxes); a cut that would keep less than half of the
// room cuts inside the word instead.
TEST(CorteDeTextos, ATextEndsAtAWordWithAnEllipsis)
{
    const struct {
        const char *texto;
        int largo;
        QString pieza;
    } casos[] = {
        {"DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR", 27, QStringLiteral("DETERGENTE EN POLVO") + kPuntos},
        {"DETERGENTE EN POLVO HOGAREÑA", 28, QStringLiteral("DETERGENTE EN POLVO HOGAREÑA")},   // fits
        {"DETERGENTE EN POLVO HOGAREÑA", 20, QStringLiteral("DETERGENTE EN POLVO") + kPuntos},  // the blank at the room
        {"QUIMICOS DEL VALLE DE ABURRA S.A.", 30, QStringLiteral("QUIMICOS DEL VALLE DE ABURRA") + kPuntos},
        {"CAJA GRANDE, DE CARTON", 14, QStringLiteral("CAJA GRANDE") + kPuntos},                // no comma before "…"
        {"A SUPERCALIFRAGILISTICO", 12, QStringLiteral("A SUPERCALI") + kPuntos},              // "A…" would say nothing
        {"SUPERCALIFRAGILISTICO", 8, QStringLiteral("SUPERCA") + kPuntos},
        {"UNO DOS", 1, QString(kPuntos)},
        {"UNO DOS", 0, QString()},
        {"", 5, QString()},
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE((texto + u'/' + QString::number(c.largo)).toStdString());
        const QString pieza = print::cutAtWord(texto, c.largo);
        EXPECT_EQ(pieza, c.pieza);
        EXPECT_LE(pieza.size(), qMax(0, c.largo));
    }

    // In inches: whole words that fit with the "…", never a piece of a word when a word fits.
    const print::Font arial{QStringLiteral("Arial"), 9};
    const QString frase = QStringLiteral("DETERGENTE EN POLVO HOGAREÑA BEBE 1000 GR");
    for (double ancho : {1.0, 1.5, 2.0, 2.5}) {
        SCOPED_TRACE(ancho);
        const QString pieza = print::elideAtWord(arial, frase, ancho);
        EXPECT_LE(print::textWidth(arial, pieza), ancho + 1e-6);
        ASSERT_TRUE(pieza.endsWith(kPuntos)) << pieza.toStdString();
        const QString sin = pieza.chopped(1);
        EXPECT_TRUE(frase.startsWith(sin + u' ')) << pieza.toStdString();
    }
    EXPECT_EQ(print::elideAtWord(arial, frase, 10.0), frase);
    // A single word too wide is cut inside it, as before.
    const QString palabra = print::elideAtWord(arial, QStringLiteral("DESCRIPCIONMUYLARGA"), 0.6);
    EXPECT_TRUE(palabra.endsWith(kPuntos));
    EXPECT_LE(print::textWidth(arial, palabra), 0.6 + 1e-6);
}

// Widths are measured once per font and text and answered again from memory: a text measured in
// one font never answers for another font, size or weight.
TEST(CorteDeTextos, WidthsAreThoseOfTheirOwnFont)
{
    const QString texto = QStringLiteral("CAJA GRANDE DE CARTON");
    const print::Font normal{QStringLiteral("Arial"), 9};
    const print::Font negrilla{QStringLiteral("Arial"), 9, true};
    const print::Font doble{QStringLiteral("Arial"), 18};
    const double primera = print::textWidth(normal, texto);
    ASSERT_GT(primera, 0.5);
    EXPECT_DOUBLE_EQ(print::textWidth(normal, texto), primera);
    EXPECT_GT(print::textWidth(negrilla, texto), primera);
    EXPECT_NEAR(print::textWidth(doble, texto), 2 * primera, 0.05 * primera);
    EXPECT_LT(print::textWidth(normal, texto.left(4)), primera);
    EXPECT_DOUBLE_EQ(print::textWidth(normal, QString()), 0.0);
}

// The file a report is saved to is named after its title, without the "No. " before the number.
TEST(CorteDeTextos, AFileIsNamedAfterTheDocument)
{
    const struct {
        const char *titulo, *archivo;
    } casos[] = {
        {"Entrada de mercancía No. MED000123", "Entrada de mercancía MED000123"},
        {"Entrada de mercancía No. 0000000170", "Entrada de mercancía 0000000170"},
        {"Comprobante Nº 77", "Comprobante 77"},
        {"Informe de noches", "Informe de noches"},          // "no" inside a word stays
        {"Saldos a 2026/12/01", "Saldos a 2026_12_01"},      // no folder in a title
        {"No. ", "No"},
        {"", "reporte"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(print::fileTitle(QString::fromUtf8(c.titulo)), QString::fromUtf8(c.archivo));
    }
}

}  // namespace
