#pragma once

// Drop-down lists as wide as what they offer, and boxes as wide as what they show.

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace ui {

// The open list of `combo` is at least as wide as its widest entry (a screen's width at most), however
// narrow the box itself is laid out: "20 - ALIMENTOS" and "Administrador del sistema" are read whole
// before they are chosen. The entries are measured each time the list is opened by the user (a click,
// F4, Alt+Down, Space), so entries added later count and a box never opened costs nothing.
void fitPopupToItems(QComboBox *combo);
// The same for every drop-down of `screen`.
void fitPopupsToItems(QWidget *screen);

// The width `box` needs to show `text` whole, with whatever the style puts around the text (frame,
// margins): a read-only box that names something ("MAYORISTAS") is read, not cut to its first letters
// by a layout that gives it its smallest size.
int widthForText(const QLineEdit *box, const QString &text);

}  // namespace ui
