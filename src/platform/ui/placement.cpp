#include "platform/ui/placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

QRect cascadeGeometry(QSize client, int openChildren)
{
    const int n = openChildren;
    return QRect(6 * n, 8 * n, client.width() - 6 * n - 130, client.height() - 8 * n - 120);
}

QPoint centredPosition(QSize client, QSize size)
{
    return QPoint(ceilingHalf(client.width() - size.width() - 125), ceilingHalf(client.height() - size.height() - 120));
}

QRect centredGeometry(QSize client, QSize size)
{
    return QRect(centredPosition(client, size), size);
}

int openChildrenBesides(const QMdiSubWindow *window)
{
    const QMdiArea *area = window ? window->mdiArea() : nullptr;
    if (!area)
        return 0;
    int n = 0;
    for (const QMdiSubWindow *w : area->subWindowList()) {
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

void placeCascaded(QMdiSubWindow *window, QSize client)
{
    if (!client.isValid())
        client = mainClientSize(window);
    window->setGeometry(cascadeGeometry(client, openChildrenBesides(window)));
}

void placeCentred(QMdiSubWindow *window, QSize client)
{
    if (!client.isValid())
        client = mainClientSize(window);
    window->move(centredPosition(client, window->size()));
}

}  // namespace ui
