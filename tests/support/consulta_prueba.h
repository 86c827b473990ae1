#pragma once

// Driving a document's consultation as a user does: opened through the slot its opener writes, keys
// pressed where the focus is, what a grid shows, and the modal screens it opens closed as they show.

#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QHeaderView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace consulta_prueba {

// Closes the windows named `clase` as soon as they show (the print screens and reviews that the
// consultations open modally).
class CierreVentanas {
public:
    explicit CierreVentanas(const QString &clase)
    {
        QObject::connect(&reloj_, &QTimer::timeout, [clase] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (v->objectName() == clase && v->isVisible())
                    v->close();
        });
        reloj_.start(10);
    }

private:
    QTimer reloj_;
};

// The consultation of class `clase` on document `id` (as text: the slot's value), opened through
// `ranura` as its openers do, shown as the active window; null when it closed itself on opening.
template <typename T>
QPointer<T> consulte(const char *clase, QString &ranura, const QString &id)
{
    ranura = id;
    QPointer<T> w = qobject_cast<T *>(RegistroPantallas::instancia().crear(QString::fromLatin1(clase), nullptr));
    if (!w)
        return w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(1200, 640);
    w->show();
    if (w)
        QApplication::setActiveWindow(w);
    (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
    QApplication::processEvents();
    return w;
}

// A key pressed on the screen's widget that has the focus (the screen itself when none of its own has).
inline void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, k, mods);
    QApplication::processEvents();
}

// The captions of a grid's columns in the order shown.
inline QStringList titulos(ui::DataGrid *g)
{
    QStringList t;
    QHeaderView *h = g->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int col = h->logicalIndex(v);
        if (!g->isColumnHidden(col))
            t << g->model()->headerData(col, Qt::Horizontal).toString();
    }
    return t;
}

// The shown text of a grid's cell, by its column's key.
inline QString celda(ui::DataGrid *g, int fila, const char *columna)
{
    return g->displayText(g->model()->index(fila, g->columnOf(QString::fromLatin1(columna)))).trimmed();
}

}  // namespace consulta_prueba
