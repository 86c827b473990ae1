/*
 * Builds push buttons in layers: keyButton() makes one that takes no focus, and the other two add
 * Tab focus and the kPassedByEnter mark to it.
 */
#include "platform/ui/keybutton.h"

#include <QPushButton>
#include <QString>

namespace ui {

QPushButton *keyButton(const QString &text, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QPushButton *pickerButton(const QString &text, QWidget *parent, const char *name)
{
    auto *b = keyButton(text, parent, name);
    // Tab focus only: a mouse click still leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setProperty(kPassedByEnter, true);
    return b;
}

QPushButton *clickButton(const QString &text, QWidget *parent, const char *name)
{
    return pickerButton(text, parent, name);
}

}  // namespace ui
