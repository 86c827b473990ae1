#pragma once

// A double click on a widget running an action.

#include <functional>

class QWidget;

namespace ui {

// From now on a double click on `widget` runs `action` (and goes no further). The filter lives as a
// child of the widget and goes with it.
void onDoubleClick(QWidget *widget, std::function<void()> action);

}  // namespace ui
