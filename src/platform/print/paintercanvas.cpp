/*
 * Draws on a QPainter, turning positions in inches into device pixels and point sizes into pixels
 * through the dots per inch. PainterCanvas works on a painter somebody else opened, and QtCanvas
 * owns one for a paged device. For QtCanvas the order is constructor, begin(), drawing, end(): the
 * sheet is set first, and the real resolution is known only in begin().
 */
#include "platform/print/paintercanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

namespace print {

PainterCanvas::PainterCanvas(QPainter &painter, double dpiX, double dpiY, PageSize size, std::function<bool()> nextPage)
    : painter_(painter), dpiX_(dpiX), dpiY_(dpiY), size_(size), nextPage_(std::move(nextPage))
{
    // The painter of a QtCanvas isn't open yet at this point, so begin() sets its font and pen
    // instead.
    if (painter_.isActive()) {
        setFont(Font{});
        setPen(Pen{});
    }
}

// Without a nextPage function, as for a picture, only the page counter moves.
void PainterCanvas::newPage()
{
    if (nextPage_)
        nextPage_();
    ++page_;
}

void PainterCanvas::setFont(const Font &font)
{
    Canvas::setFont(font);
    // The size in device pixels, so that a point is the same on every device and in every picture.
    QFont f(font.family.isEmpty() ? defaultFontFamily() : font.family);
    // 10 points are 13 pixels at 96 dpi and 167 at 1200. Qt refuses a pixel size of zero, hence
    // the minimum of 1.
    f.setPixelSize(qMax(1, int(font.pointSize * dpiY_ / 72.0 + 0.5)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    painter_.setFont(f);
}

void PainterCanvas::setPen(const Pen &pen)
{
    Canvas::setPen(pen);
    QPen p(pen.color);
    p.setStyle(pen.style);
    // The width is in points, so one point at 96 dpi is 1.33 pixels. Qt draws a pen of width 0 one
    // pixel wide.
    p.setWidthF(pen.width * dpiX_ / 72.0);
    painter_.setPen(p);
}

void PainterCanvas::drawText(double x, double y, const QString &text, Align align)
{
    if (text.isEmpty())
        return;
    // Placed with the same measures the layout code used, so that a right edge is where it was asked.
    const double width = print::textWidth(font_, text) * dpiX_;
    double left = x * dpiX_;
    if (align == Align::Right)
        left -= width;
    else if (align == Align::Center)
        left -= width / 2;
    // `y` is the top of the line but QPainter places text by its baseline, so the ascent is added.
    const double baseline = (y + print::ascent(font_)) * dpiY_;
    // QPainter draws text in the pen's colour. The pen set for lines and boxes is put aside and
    // restored afterwards.
    const QPen saved = painter_.pen();
    painter_.setPen(QPen(Qt::black));
    painter_.drawText(QPointF(left, baseline), text);
    painter_.setPen(saved);
}

void PainterCanvas::drawLine(double x1, double y1, double x2, double y2)
{
    painter_.drawLine(point(x1, y1), point(x2, y2));
}

// normalized() allows negative sizes. The fill goes first so that the outline stays on top, and
// the empty brush keeps drawRect() from filling the box.
void PainterCanvas::drawRect(double x, double y, double width, double height, const QColor &fill)
{
    const QRectF r(point(x, y), point(x + width, y + height));
    if (fill.isValid())
        painter_.fillRect(r.normalized(), fill);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r.normalized());
}

void PainterCanvas::drawImage(double x, double y, double width, double height, const QImage &image)
{
    if (image.isNull())
        return;
    painter_.drawImage(QRectF(point(x, y), point(x + width, y + height)).normalized(), image);
}

// QtCanvas

QtCanvas::QtCanvas(QPagedPaintDevice &device, PageSize size) : QtCanvas(device, size, std::make_unique<QPainter>()) {}

// The painter is made before the base class, which keeps a reference to it; moving the unique_ptr
// doesn't move the painter. The resolution of 1 only holds the place until begin(). The device is
// held by reference and must outlive the canvas.
QtCanvas::QtCanvas(QPagedPaintDevice &device, PageSize size, std::unique_ptr<QPainter> painter)
    : PainterCanvas(*painter, 1, 1, size, [&device] { return device.newPage(); }), device_(device), owned_(std::move(painter))
{
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // A sheet wider than high is the portrait sheet turned: printers take their paper portrait and
    // turn what is drawn.
    const bool landscape = size.width > size.height;
    // An 11 by 8.5 sheet is set as 8.5 by 11 in landscape. ExactMatch keeps a custom size from
    // becoming a similar standard one.
    const QSizeF portrait = landscape ? QSizeF(size.height, size.width) : QSizeF(size.width, size.height);
    const QPageSize sheet(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(sheet, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

// Closes a painter left open when the caller leaves without end().
QtCanvas::~QtCanvas()
{
    if (owned_->isActive())
        owned_->end();
}

bool QtCanvas::begin()
{
    if (!owned_->begin(&device_))
        return false;
    // Font and pen sizes depend on these values, so both are set again after them.
    dpiX_ = device_.logicalDpiX();
    dpiY_ = device_.logicalDpiY();
    // The painter of a printer may start with a page offset; the sheet's corner is (0, 0).
    setFont(font_);
    setPen(pen_);
    return true;
}

// False also when begin() failed or the job was already ended.
bool QtCanvas::end()
{
    return owned_->isActive() ? owned_->end() : false;
}

bool QtCanvas::isActive() const
{
    return owned_->isActive();
}

void QtCanvas::setTitle(const QString &title)
{
    PainterCanvas::setTitle(title);
    if (auto *pdf = dynamic_cast<QPdfWriter *>(&device_))
        pdf->setTitle(title);
    else if (auto *printer = dynamic_cast<QPrinter *>(&device_))
        printer->setDocName(title);
}

}  // namespace print
