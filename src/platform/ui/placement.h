#pragma once

// Where a screen opens inside the main window. `client` is the main window's client area (its
// contents, toolbars and status panel included: the fixed margins below leave room for them).
//
// A screen that fills the main window cascades below the open ones:
//     left = 6 × open, top = 8 × open, width = client width − 6 × open − 130,
//     height = client height − 8 × open − 120
// A fixed-size screen is centred:
//     left = ceiling((client width − width − 125) / 2), top = ceiling((client height − height − 120) / 2)

#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiSubWindow;

namespace ui {

// n / 2 rounded up, for negative n as well: ceilingHalf(-5) == -2, ceilingHalf(5) == 3.
constexpr int ceilingHalf(int n)
{
    return n >= 0 ? (n + 1) / 2 : n / 2;   // integer division truncates towards zero
}

QRect cascadeGeometry(QSize client, int openChildren);
QPoint centredPosition(QSize client, QSize size);
QRect centredGeometry(QSize client, QSize size);

// The sub-windows of the window's MDI area that are open (shown and not closed), other than `window`.
int openChildrenBesides(const QMdiSubWindow *window);
// The client area the rules measure: the contents of the window holding the MDI area.
QSize mainClientSize(const QMdiSubWindow *window);

// Apply the rules to a sub-window already added to its QMdiArea. An invalid `client` means
// mainClientSize(window). The centred rule keeps the sub-window's current size.
void placeCascaded(QMdiSubWindow *window, QSize client = {});
void placeCentred(QMdiSubWindow *window, QSize client = {});

}  // namespace ui
