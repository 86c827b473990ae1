#pragma once

// The buttons of the screens' key rows: the mouse presses them and the keyboard uses the key their
// caption names (or their access key), so they never take the focus from the screen's boxes and grids.

class QPushButton;
class QString;
class QWidget;

namespace ui {

QPushButton *keyButton(const QString &text, QWidget *parent, const char *name);

// A button beside a box that opens a picker or a catalogue ("..."): it has no key of its own, so Tab
// reaches it and Space or Enter presses it, while Enter walking a screen's fields passes it by (the
// property kPassedByEnter).
QPushButton *pickerButton(const QString &text, QWidget *parent, const char *name);
inline constexpr const char *kPassedByEnter = "velquorPassedByEnter";

// A button of a key row that answers no key (its caption may keep a name such as "F2: Reporte" while F2
// belongs to another panel of the screen): Tab reaches it and Space presses it, so a keyboard reaches
// what the mouse does; Enter walking the fields passes it by.
QPushButton *clickButton(const QString &text, QWidget *parent, const char *name);

}  // namespace ui
