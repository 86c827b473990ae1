#pragma once

// Driving the program's screens as a user does: a screen opened as a menu opens it, the screen of a
// class that is showing, and a value typed into a cell of a grid.

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screenbase.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// A screen of the program created at the size given and shown as the active window, as a menu opens
// it; null when it closed itself on opening.
template <typename T>
T *abra_pantalla(int ancho, int alto)
{
    QPointer<T> w = ui::ScreenBase::create<T>();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(ancho, alto);
    w->show();
    if (w)
        QApplication::setActiveWindow(w);
    (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
    return w.data();
}

// The top-level screen of a class that is showing, or null.
inline QWidget *pantalla_visible(const char *clase)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(clase))
            return w;
    return nullptr;
}

// Types `texto` into the cell of column `campo` in the current row of a grid (the first row when none
// is current), as a user does: the first key opens the cell editor, Enter commits it.
inline void escriba_en_celda(ui::DataGrid *g, db::ClientDataSet *ds, const QString &campo, const QString &texto)
{
    const int fila = qMax(0, ds->currentRow());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(fila, ds->columnOfField(campo)));
    QTest::keyClick(g, texto.at(0).toLatin1());
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}
