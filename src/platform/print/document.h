#pragma once

// A drawn report kept in memory: every text, line, box and picture with its page and position. The
// recording canvas makes one; the preview shows it page by page, the printer and the file
// destinations replay it, and it can be stored in a file of its own (the ".ndr" stored reports that
// the preview opens again).

#include "platform/print/canvas.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace print {

struct Element {
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    int page = 1;
    // Text: x as the alignment says, y the top of the line. Line: from (x, y) to (x2, y2).
    // Rect and Image: the box (x, y, width, height).
    double x = 0, y = 0;
    double x2 = 0, y2 = 0;
    double width = 0, height = 0;
    QString text;
    Font font;
    Align align = Align::Left;
    Pen pen;
    QColor fill;
    QImage image;

    // The left edge of a text as drawn (a right-aligned text starts at x minus its width).
    double left() const;
    double right() const;
};

struct Document {
    QString title;
    PageSize pageSize;
    int pageCount = 1;
    QList<Element> elements;

    QList<Element> onPage(int page) const;
    // The texts in drawing order, of one page or (page 0) of all.
    QStringList texts(int page = 0) const;
    // The texts of a page as lines: texts whose tops lie within a tenth of an inch are one line,
    // joined left to right with one blank.
    QStringList lines(int page) const;
    // The first text element equal to `text` (from page `page`, 0 = any); nullopt when none.
    std::optional<Element> findText(const QString &text, int page = 0) const;
    int count(Element::Kind kind, int page = 0) const;

    // The stored-report file; false (and *error) when it cannot be written or read.
    bool save(const QString &fileName, QString *error = nullptr) const;
    static std::optional<Document> load(const QString &fileName, QString *error = nullptr);
};

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(PageSize size = PageSize::letter());

    PageSize pageSize() const override { return doc_.pageSize; }
    int page() const override { return page_; }
    void newPage() override;
    void setTitle(const QString &title) override { doc_.title = title; }
    void drawText(double x, double y, const QString &text, Align align = Align::Left) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double width, double height, const QColor &fill = {}) override;
    void drawImage(double x, double y, double width, double height, const QImage &image) override;

    const Document &document() const { return doc_; }
    Document takeDocument();

private:
    Document doc_;
    int page_ = 1;
};

// Draws a document on another canvas: every page, with a new page between them.
void replay(const Document &document, Canvas &canvas);
// Draws one page (from 1) of a document on a canvas.
void replayPage(const Document &document, int page, Canvas &canvas);

// Pages drawn one at a time when asked: what the preview, the printer and the files take. A recorded
// document is one kind (DocumentPages); a report is another, laid out as its rows come and drawn
// again page by page, so a report of thousands of pages keeps its rows and where each page starts,
// not every text of every page.
class Pages {
public:
    virtual ~Pages();
    virtual QString title() const = 0;
    virtual PageSize pageSize() const = 0;
    // The pages ready to be drawn. While complete() is false more may come (the report is still
    // reading its rows).
    virtual int pageCount() const = 0;
    virtual bool complete() const { return true; }
    // Draws page `page` (from 1 to pageCount()) on the canvas's current page.
    virtual void drawPage(int page, Canvas &canvas) const = 0;

    // One page, or (page 0) every page, recorded.
    Document record(int page = 0) const;
};

class DocumentPages : public Pages {
public:
    explicit DocumentPages(Document document) : doc_(std::move(document)) {}
    QString title() const override { return doc_.title; }
    PageSize pageSize() const override { return doc_.pageSize; }
    int pageCount() const override { return doc_.pageCount; }
    void drawPage(int page, Canvas &canvas) const override { replayPage(doc_, page, canvas); }
    const Document &document() const { return doc_; }

private:
    Document doc_;
};

// Draws the pages from `first` to `last` (0: the last one) on a canvas, with a new page between them.
void replay(const Pages &pages, Canvas &canvas, int first = 1, int last = 0);

}  // namespace print
