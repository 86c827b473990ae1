#pragma once

// A text box that offers codes from a list, shown with their names: the lookup of a range's "from" and
// "to" boxes (families, groups, brands ...). The box keeps what is typed; the list helps to find it.

#include <QList>
#include <QString>

#include <functional>

class QLineEdit;

namespace ui {

struct LookupEntry {
    QString code;
    QString name;
};

// `edit` offers the entries of `source` as "code - name": as the user types, those whose code starts
// with the text; on F4 or Alt+Down, all of them. Choosing one (Enter or a click) writes its code into
// the box. `source` is asked each time the list opens, so entries that depend on another box (the
// groups of the family typed) are those of that moment.
void attachLookup(QLineEdit *edit, std::function<QList<LookupEntry>()> source);

}  // namespace ui
