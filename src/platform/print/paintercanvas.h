#pragma once

// The canvas that paints with Qt: on a printer (QPrinter), a PDF file (QPdfWriter) or a picture.

#include "platform/print/canvas.h"

#include <QPainter>

#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace print {

// Paints on an open painter whose device has the given dots per inch, with (0, 0) at the top left
// corner of the sheet. newPage() calls `nextPage` (a paged device's newPage()).
class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPainter &painter, double dpiX, double dpiY, PageSize size,
                  std::function<bool()> nextPage = {});

    PageSize pageSize() const override { return size_; }
    int page() const override { return page_; }
    void newPage() override;
    void setTitle(const QString &title) override { title_ = title; }
    void setFont(const Font &font) override;
    void setPen(const Pen &pen) override;
    void drawText(double x, double y, const QString &text, Align align = Align::Left) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double width, double height, const QColor &fill = {}) override;
    void drawImage(double x, double y, double width, double height, const QImage &image) override;

    const QString &title() const { return title_; }

protected:
    QPointF point(double x, double y) const { return {x * dpiX_, y * dpiY_}; }

    QPainter &painter_;
    double dpiX_, dpiY_;
    PageSize size_;
    std::function<bool()> nextPage_;
    int page_ = 1;
    QString title_;
};

// A painter canvas over a printer or a PDF writer: sets the device's sheet to the page size with no
// margins, and owns the painter. begin() must succeed before drawing; end() finishes the job.
class QtCanvas : public PainterCanvas {
public:
    QtCanvas(QPagedPaintDevice &device, PageSize size);
    ~QtCanvas() override;

    bool begin();
    bool end();
    bool isActive() const;
    void setTitle(const QString &title) override;

private:
    QtCanvas(QPagedPaintDevice &device, PageSize size, std::unique_ptr<QPainter> painter);

    QPagedPaintDevice &device_;
    std::unique_ptr<QPainter> owned_;
};

}  // namespace print
