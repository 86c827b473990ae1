#pragma once

// The screens a test left open, deleted when it is done: every top-level window that is a screen.
// Deleting one screen may take others' windows with it, so each is looked at while it lives.

#include "platform/ui/screenbase.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

inline void borre_pantallas_abiertas()
{
    QList<QPointer<QWidget>> ventanas;
    for (QWidget *w : QApplication::topLevelWidgets())
        ventanas << w;
    for (const QPointer<QWidget> &w : std::as_const(ventanas))
        if (w && qobject_cast<ui::ScreenBase *>(w.data()))
            delete w.data();
}
