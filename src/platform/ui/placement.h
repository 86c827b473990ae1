#pragma once

// Where a screen opens inside the main window. `client` is the main window's client area (its
// contents, toolbars and status panel included: the fixed margins below leave room for them).
//
// A screen that fills the main window cascades below the open ones:
//     left = 6 × open, top = 8 × open, width = client width − 6 × open − 130,
//     height = client height − 8 × open − 120
// (a screen may ask for another horizontal step than 6, kCascadeStepXProperty below)
// A fixed-size screen is centred:
//     left = ceiling((client width − width − 125) / 2), top = ceiling((client height − height − 120) / 2)
//
// The margins were meant to leave room for the main window's panels, but they do not: its button
// panel alone is 150 pixels wide, so a cascaded window would be 20 pixels wider than the area the
// child windows live in, cutting its close box, the buttons at its right and its scroll bar. The
// rules therefore give the wanted place, and the sub-window then goes where it fits inside the MDI
// area: no wider or taller than the room left from its corner (never below its minimum size), and
// moved back in when it would still stick out.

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

// The horizontal step of the cascade per open window, and the property through which a screen asks
// for its own (an int above 0 on the screen the sub-window holds: the delivery list steps 3).
inline constexpr int kCascadeStepX = 6;
inline constexpr const char *kCascadeStepXProperty = "cascadeStepX";

QRect cascadeGeometry(QSize client, int openChildren, int stepX = kCascadeStepX);
QPoint centredPosition(QSize client, QSize size);
QRect centredGeometry(QSize client, QSize size);

// `wanted` fitted into an area of `area` size (coordinates from the area's top left): the size
// reduced to the room left from the corner, but not below `minimum`, and at most the area's; then the
// corner moved so that the rectangle lies inside (when it can: a minimum larger than the area keeps
// the corner at 0).
QRect fitInside(const QRect &wanted, QSize area, QSize minimum = {});

// The sub-windows of the window's MDI area that are open (shown and not closed), other than `window`.
int openChildrenBesides(const QMdiSubWindow *window);
// The client area the rules measure: the contents of the window holding the MDI area.
QSize mainClientSize(const QMdiSubWindow *window);
// The room the sub-windows have: the MDI area's viewport. Invalid without an area.
QSize childArea(const QMdiSubWindow *window);

// Apply the rules to a sub-window already added to its QMdiArea, then fit it into the area. An
// invalid `client` means mainClientSize(window). The centred rule keeps the sub-window's current size
// (reduced only where the area is smaller and the window allows it); a sub-window holding a
// fixed-size screen is first made exactly the screen's size with its frame and title bar.
void placeCascaded(QMdiSubWindow *window, QSize client = {});
void placeCentred(QMdiSubWindow *window, QSize client = {});

}  // namespace ui
