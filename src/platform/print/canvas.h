#pragma once

// The print canvas: what every printed page of the program is drawn on. Positions and sizes are in
// inches from the top left corner of the sheet; font sizes in points. Three implementations:
//   RecordingCanvas (document.h)  keeps every text, line, box and image with its page: the stored
//                                 report that the preview shows, the file destinations write and the
//                                 tests read;
//   PainterCanvas (paintercanvas.h) paints on a QPainter: a printer (QPrinter), a PDF file
//                                 (QPdfWriter) or a picture of one page (the preview);
//   anything else that draws pages (a report engine) only needs this interface.
//
//     print::RecordingCanvas canvas(print::PageSize::letter());
//     canvas.setFont({"Arial", 10, true});
//     canvas.drawText(1.0, 1.0, "Entrada de mercancía No. EA 000123");
//     canvas.drawText(7.5, 1.0, "1,234.50", print::Align::Right);
//     canvas.newPage();
//     print::writePdf(canvas.document(), "/tmp/entrada.pdf");

#include <QColor>
#include <QImage>
#include <QString>

namespace print {

struct Font {
    QString family;          // empty: the canvas's default family
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;  // drawn under the text; the text's width does not change
    bool operator==(const Font &) const = default;
};

// Where x stands on a text: its left edge, its right edge or its centre.
enum class Align { Left, Right, Center };

struct Pen {
    double width = 0.5;   // points; 0 is the thinnest line the device draws
    Qt::PenStyle style = Qt::SolidLine;
    QColor color = Qt::black;
    bool operator==(const Pen &) const = default;
};

// A sheet, portrait, in inches.
struct PageSize {
    double width = 8.5;
    double height = 11.0;
    static PageSize letter() { return {8.5, 11.0}; }
    bool operator==(const PageSize &) const = default;
};

// The family drawn when a font names none.
QString defaultFontFamily();

// Measures of a text in inches, the same for every canvas (the fonts are measured at 1200 dots per
// inch, so a text wraps the same way on the screen, the printer and a PDF file).
double textWidth(const Font &font, const QString &text);
double lineHeight(const Font &font);   // from the top of one line to the top of the next
double ascent(const Font &font);       // from the top of the line to the baseline
// The text cut at its end with "…" so that it fits in `width` inches (the text itself when it fits;
// nothing but "…" or an empty text when not even that does).
QString elide(const Font &font, const QString &text, double width);
// The text cut after its last whole word that fits in `width` inches, with "…" after it (the text
// itself when it fits). A cut at a word that would keep less than half of the width cuts inside the
// word instead, as elide() does: "A SUPERCALIFRAGIL…" says more than "A…".
QString elideAtWord(const Font &font, const QString &text, double width);
// The same counted in characters: at most `length` characters, the "…" among them.
QString cutAtWord(const QString &text, int length);

class Canvas {
public:
    virtual ~Canvas();

    // The sheet every page of this canvas has.
    virtual PageSize pageSize() const = 0;
    // The page being drawn, from 1.
    virtual int page() const = 0;
    // Ends the page and starts the next one.
    virtual void newPage() = 0;
    // The title of the print job (the printer's queue, the PDF's title).
    virtual void setTitle(const QString &title) = 0;

    virtual void setFont(const Font &font) { font_ = font; }
    const Font &font() const { return font_; }
    virtual void setPen(const Pen &pen) { pen_ = pen; }
    const Pen &pen() const { return pen_; }

    // One line of text in the current font; y is the top of the line.
    virtual void drawText(double x, double y, const QString &text, Align align = Align::Left) = 0;
    // A line with the current pen.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // A box outlined with the current pen, filled with `fill` when it is valid.
    virtual void drawRect(double x, double y, double width, double height, const QColor &fill = {}) = 0;
    // A picture stretched into the box.
    virtual void drawImage(double x, double y, double width, double height, const QImage &image) = 0;

    // Measures in the current font.
    double textWidth(const QString &text) const { return print::textWidth(font_, text); }
    double lineHeight() const { return print::lineHeight(font_); }

protected:
    Font font_;
    Pen pen_;
};

}  // namespace print
