#pragma once

// Drop-down lists as wide as what they offer.

class QComboBox;
class QWidget;

namespace ui {

// The open list of `combo` is at least as wide as its widest entry (a screen's width at most), however
// narrow the box itself is laid out, and stays so as entries are added or changed: "20 - ALIMENTOS" and
// "Administrador del sistema" are read whole before they are chosen.
void fitPopupToItems(QComboBox *combo);
// The same for every drop-down of `screen`.
void fitPopupsToItems(QWidget *screen);

}  // namespace ui
