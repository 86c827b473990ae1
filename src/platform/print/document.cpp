/*
 * Keeps a drawn report as a flat list of elements, each with its page number and its own font or
 * pen. RecordingCanvas appends to that list and takeDocument() hands it over; save() and load()
 * carry it through a binary file, and replay() draws it again on another canvas. Pages are drawn
 * on demand instead, and record() turns them into such a document.
 */
#include "platform/print/document.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace print {

namespace {

constexpr quint32 kMagic = 0x56514E44;   // "VQND"
// 2: the font's underline follows each element.
constexpr quint16 kVersion = 2;

// The order and widths here are the file format: readElement() must take the fields back in the
// same order. A new field goes at the end with a higher kVersion, as the underline did.
void writeElement(QDataStream &out, const Element &e)
{
    out << qint32(e.kind) << qint32(e.page) << e.x << e.y << e.x2 << e.y2 << e.width << e.height << e.text
        << e.font.family << e.font.pointSize << e.font.bold << e.font.italic << qint32(e.align) << e.pen.width
        << qint32(e.pen.style) << e.pen.color << e.fill << e.image << e.font.underline;
}

Element readElement(QDataStream &in, quint16 version)
{
    Element e;
    qint32 kind = 0, page = 0, align = 0, style = 0;
    in >> kind >> page >> e.x >> e.y >> e.x2 >> e.y2 >> e.width >> e.height >> e.text >> e.font.family
        >> e.font.pointSize >> e.font.bold >> e.font.italic >> align >> e.pen.width >> style >> e.pen.color >> e.fill
        >> e.image;
    // A version 1 element ends at its image; reading on would eat the start of the next one. The
    // underline then keeps its default.
    if (version >= 2)
        in >> e.font.underline;
    e.kind = Element::Kind(kind);
    e.page = page;
    e.align = Align(align);
    e.pen.style = Qt::PenStyle(style);
    return e;
}

}  // namespace

// A text's x is its anchor, so the edge has to be measured: right-aligned at 7.5 and 0.6 wide, it
// starts at 6.9.
double Element::left() const
{
    if (kind != Text)
        return x;
    const double w = textWidth(font, text);
    switch (align) {
    case Align::Right: return x - w;
    case Align::Center: return x - w / 2;
    case Align::Left: break;
    }
    return x;
}

double Element::right() const
{
    return kind == Text ? left() + textWidth(font, text) : x + width;
}

QList<Element> Document::onPage(int page) const
{
    QList<Element> out;
    for (const Element &e : elements)
        if (e.page == page)
            out << e;
    return out;
}

QStringList Document::texts(int page) const
{
    QStringList out;
    for (const Element &e : elements)
        if (e.kind == Element::Text && (page == 0 || e.page == page))
            out << e.text;
    return out;
}

QStringList Document::lines(int page) const
{
    QList<const Element *> texts;
    for (const Element &e : elements)
        if (e.kind == Element::Text && e.page == page && !e.text.isEmpty())
            texts << &e;
    std::stable_sort(texts.begin(), texts.end(), [](const Element *a, const Element *b) { return a->y < b->y; });
    QStringList out;
    for (qsizetype i = 0; i < texts.size();) {
        qsizetype j = i;
        const double top = texts[i]->y;
        // Tops are compared with the line's first one, not with the previous: 1.00, 1.06 and 1.12
        // give a line of two texts and then a new line.
        while (j < texts.size() && texts[j]->y - top < 0.1)
            ++j;
        QList<const Element *> line = texts.mid(i, j - i);
        // x is no guide across alignments: an amount right-aligned at 7.5 may start before a text
        // at 7.0.
        std::stable_sort(line.begin(), line.end(),
                         [](const Element *a, const Element *b) { return a->left() < b->left(); });
        QStringList parts;
        for (const Element *e : line)
            parts << e->text;
        out << parts.join(u' ');
        i = j;
    }
    return out;
}

std::optional<Element> Document::findText(const QString &text, int page) const
{
    for (const Element &e : elements)
        if (e.kind == Element::Text && e.text == text && (page == 0 || e.page == page))
            return e;
    return std::nullopt;
}

int Document::count(Element::Kind kind, int page) const
{
    return int(std::count_if(elements.cbegin(), elements.cend(),
                             [&](const Element &e) { return e.kind == kind && (page == 0 || e.page == page); }));
}

bool Document::save(const QString &fileName, QString *error) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream out(&file);
    // A fixed stream version keeps the encoding of colours, images and texts the same whichever Qt
    // 6 writes the file; load() must set the same one.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << title << pageSize.width << pageSize.height << qint32(pageCount)
        << qint32(elements.size());
    for (const Element &e : elements)
        writeElement(out, e);
    // QSaveFile writes to a temporary file until commit(), so a failed save leaves an earlier
    // report as it was.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<Document> Document::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // A file too short for the magic number reads as 0 and is refused here too.
    if (magic != kMagic || version > kVersion) {
        if (error)
            *error = QStringLiteral("El archivo no es un reporte almacenado.");
        return std::nullopt;
    }
    Document doc;
    qint32 pages = 0, count = 0;
    in >> doc.title >> doc.pageSize.width >> doc.pageSize.height >> pages >> count;
    doc.pageCount = qMax(1, int(pages));
    // The stream's status ends the loop when the file holds fewer elements than it says; the
    // half-read last one is dropped with `doc` below.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i)
        doc.elements << readElement(in, version);
    if (in.status() != QDataStream::Ok) {
        if (error)
            *error = QStringLiteral("El archivo del reporte está incompleto.");
        return std::nullopt;
    }
    return doc;
}

// RecordingCanvas

RecordingCanvas::RecordingCanvas(PageSize size)
{
    doc_.pageSize = size;
}

// The count follows at once, so a page with nothing drawn on it still counts.
void RecordingCanvas::newPage()
{
    ++page_;
    doc_.pageCount = page_;
}

void RecordingCanvas::drawText(double x, double y, const QString &text, Align align)
{
    Element e;
    e.kind = Element::Text;
    e.page = page_;
    e.x = x;
    e.y = y;
    e.text = text;
    e.font = font_;
    e.align = align;
    doc_.elements << e;
}

void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2)
{
    Element e;
    e.kind = Element::Line;
    e.page = page_;
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.width = x2 - x1;
    e.height = y2 - y1;
    e.pen = pen_;
    doc_.elements << e;
}

void RecordingCanvas::drawRect(double x, double y, double width, double height, const QColor &fill)
{
    Element e;
    e.kind = Element::Rect;
    e.page = page_;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    e.pen = pen_;
    e.fill = fill;
    doc_.elements << e;
}

void RecordingCanvas::drawImage(double x, double y, double width, double height, const QImage &image)
{
    Element e;
    e.kind = Element::Image;
    e.page = page_;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    e.image = image;
    doc_.elements << e;
}

Document RecordingCanvas::takeDocument()
{
    Document d = std::move(doc_);
    // Leaves the canvas ready to record another document from page 1 on the same sheet size; the
    // current font and pen stay.
    doc_ = Document{};
    doc_.pageSize = d.pageSize;
    page_ = 1;
    return d;
}

// Replay

namespace {

// Sets the element's own font or pen before drawing, so a page can be replayed without the ones
// before it. The canvas is left with the last ones set.
void drawElement(const Element &e, Canvas &canvas)
{
    switch (e.kind) {
    case Element::Text:
        canvas.setFont(e.font);
        canvas.drawText(e.x, e.y, e.text, e.align);
        break;
    case Element::Line:
        canvas.setPen(e.pen);
        canvas.drawLine(e.x, e.y, e.x2, e.y2);
        break;
    case Element::Rect:
        canvas.setPen(e.pen);
        canvas.drawRect(e.x, e.y, e.width, e.height, e.fill);
        break;
    case Element::Image:
        canvas.drawImage(e.x, e.y, e.width, e.height, e.image);
        break;
    }
}

}  // namespace

void replay(const Document &document, Canvas &canvas)
{
    canvas.setTitle(document.title);
    // Elements are kept in drawing order, page by page; a stored report may hold them in any order.
    QList<const Element *> order;
    order.reserve(document.elements.size());
    for (const Element &e : document.elements)
        order << &e;
    // The sort is stable because, within a page, later elements must still be drawn over earlier
    // ones.
    std::stable_sort(order.begin(), order.end(), [](const Element *a, const Element *b) { return a->page < b->page; });
    int page = 1;
    for (const Element *e : order) {
        if (e->page < 1 || e->page > document.pageCount)
            continue;
        // Blank pages are kept: with elements on pages 1 and 3 of 4, newPage() runs twice before
        // page 3 and once more after the loop. The canvas must stand on its first page at the
        // start.
        while (page < e->page) {
            canvas.newPage();
            ++page;
        }
        drawElement(*e, canvas);
    }
    while (page < document.pageCount) {
        canvas.newPage();
        ++page;
    }
}

// Sends neither title nor newPage(): the elements land on the page the canvas is on, whatever
// their number.
void replayPage(const Document &document, int page, Canvas &canvas)
{
    for (const Element &e : document.elements)
        if (e.page == page)
            drawElement(e, canvas);
}

// Pages

Pages::~Pages() = default;

// A single page goes to a fresh canvas, where recording starts at page 1 whatever number was asked
// for; 0 or less records through replay().
Document Pages::record(int page) const
{
    RecordingCanvas canvas(pageSize());
    if (page > 0) {
        canvas.setTitle(title());
        drawPage(page, canvas);
    } else {
        replay(*this, canvas);
    }
    return canvas.takeDocument();
}

void replay(const Pages &pages, Canvas &canvas, int first, int last)
{
    canvas.setTitle(pages.title());
    const int n = pages.pageCount();
    // Of 5 pages, first 4 and last 0 gives pages 4 and 5, with one newPage() between them. A first
    // beyond the last draws nothing.
    if (last <= 0 || last > n)
        last = n;
    first = qMax(1, first);
    for (int p = first; p <= last; ++p) {
        if (p > first)
            canvas.newPage();
        pages.drawPage(p, canvas);
    }
}

}  // namespace print
