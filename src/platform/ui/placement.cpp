/*
 * Computes the opening rectangle of an MDI sub-window and applies it. The geometry functions are
 * plain arithmetic on sizes; the two placing functions gather their input from the live widgets
 * and end in place(), which fits the result into the viewport when that has a usable size. The
 * sub-window has to be in its area beforehand, because the area is found through it.
 */
#include "platform/ui/placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace ui {

QRect cascadeGeometry(QSize client, int openChildren, int stepX)
{
    const int n = openChildren;
    return QRect(stepX * n, 8 * n, client.width() - stepX * n - 130, client.height() - 8 * n - 120);
}

QPoint centredPosition(QSize client, QSize size)
{
    // A 400 × 300 window in a 1000 × 700 client area goes to x = ceiling(475 / 2) = 238 and y =
    // 280 / 2 = 140.
    return QPoint(ceilingHalf(client.width() - size.width() - 125), ceilingHalf(client.height() - size.height() - 120));
}

QRect centredGeometry(QSize client, QSize size)
{
    return QRect(centredPosition(client, size), size);
}

QRect fitInside(const QRect &wanted, QSize area, QSize minimum)
{
    // One axis: the start and the length within [0, room).
    auto fit = [](int start, int length, int room, int least) {
        start = qMax(start, 0);
        if (start + length > room)
            length = room - start;
        // The minimum wins over the room. With start 700, length 300, room 800 and least 200, the
        // length is cut to 100, raised to 200, and the start then moves back to 600.
        length = qMax(qMin(length, room), least);
        if (start + length > room)
            start = qMax(room - length, 0);
        return std::pair{start, length};
    };
    const auto [x, width] = fit(wanted.x(), wanted.width(), area.width(), qMax(minimum.width(), 0));
    const auto [y, height] = fit(wanted.y(), wanted.height(), area.height(), qMax(minimum.height(), 0));
    return QRect(x, y, width, height);
}

int openChildrenBesides(const QMdiSubWindow *window)
{
    const QMdiArea *area = window ? window->mdiArea() : nullptr;
    if (!area)
        return 0;
    int n = 0;
    for (const QMdiSubWindow *w : area->subWindowList()) {
        // isHidden() tells the sub-window's own state; isVisible() would also be false while the
        // main window is not shown.
        if (w != window && !w->isHidden())
            ++n;
    }
    return n;
}

QSize mainClientSize(const QMdiSubWindow *window)
{
    const QMdiArea *area = window ? window->mdiArea() : nullptr;
    if (!area)
        return {};
    return area->window()->contentsRect().size();
}

QSize childArea(const QMdiSubWindow *window)
{
    const QMdiArea *area = window ? window->mdiArea() : nullptr;
    if (!area)
        return {};
    return area->viewport()->size();
}

namespace {

void place(QMdiSubWindow *window, const QRect &wanted)
{
    // An area not shown yet has no size of its own: the rule's place stands.
    const QSize area = childArea(window);
    // The order of the tests matters: without an MDI area the size is invalid, and mdiArea() is
    // not dereferenced.
    if (!area.isValid() || area.isEmpty() || !window->mdiArea()->isVisible()) {
        window->setGeometry(wanted);
        return;
    }
    window->setGeometry(fitInside(wanted, area, window->minimumSizeHint().expandedTo(window->minimumSize())));
}

}  // namespace

void placeCascaded(QMdiSubWindow *window, QSize client)
{
    if (!client.isValid())
        client = mainClientSize(window);
    int stepX = kCascadeStepX;
    if (const QWidget *screen = window->widget()) {
        bool ok = false;
        const int own = screen->property(kCascadeStepXProperty).toInt(&ok);
        // An unset property leaves ok false, and zero or a negative step is refused, so the
        // standard step stays.
        if (ok && own > 0)
            stepX = own;
    }
    place(window, cascadeGeometry(client, openChildrenBesides(window), stepX));
}

void placeCentred(QMdiSubWindow *window, QSize client)
{
    if (!client.isValid())
        client = mainClientSize(window);
    // A screen of fixed size gets a sub-window of exactly its size (with the frame and title bar),
    // not the larger one the sub-window's layout would offer around it.
    if (const QWidget *screen = window->widget(); screen && screen->minimumSize() == screen->maximumSize())
        window->resize(window->minimumSizeHint());
    // The size is read after the resize above, so a fixed-size screen is centred by its final
    // size.
    place(window, centredGeometry(client, window->size()));
}

}  // namespace ui
