#pragma once

// The buttons of the screens' key rows: the mouse presses them and the keyboard uses the key their
// caption names (or their access key), so they never take the focus from the screen's boxes and grids.

class QPushButton;
class QString;
class QWidget;

namespace ui {

QPushButton *keyButton(const QString &text, QWidget *parent, const char *name);

}  // namespace ui
