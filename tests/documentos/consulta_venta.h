#pragma once

// A sales document's consultation opened as the crossings and the movement queries open it: the id in
// the billing module's slot, the screen created by its class name and shown as the active window.

#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>

template <typename T>
QPointer<T> abra_consulta_venta(QString &ranura, const char *clase, int id)
{
    ranura = QString::number(id);
    QPointer<T> w = qobject_cast<T *>(RegistroPantallas::instancia().crear(QString::fromLatin1(clase), nullptr));
    if (!w)
        return w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(1200, 700);
    w->show();
    if (w)
        QApplication::setActiveWindow(w);
    (void)QTest::qWaitFor([&] { return !w || !w->isVisible() || w->isActiveWindow(); });
    return w;
}

// What a cell of the lines' grid shows.
inline QString celda_consulta(ui::DataGrid *g, int fila, const char *campo)
{
    return g->displayText(g->model()->index(fila, g->columnOf(QString::fromLatin1(campo))));
}
