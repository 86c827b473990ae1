/*
 * Catches the list's Enter key through an event filter and its double clicks through a signal, and
 * hands each to the screen's callback.
 */
#include "shell/enlacebusqueda.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

// elija_ must stay declared before enter_: the fallback copies the member, since the parameter has
// already been moved from.
EnlaceBusqueda::EnlaceBusqueda(QObject *pantalla, QAbstractItemView *lista, std::function<void()> elija,
                               std::function<void()> enter)
    : QObject(pantalla), lista_(lista), elija_(std::move(elija)), enter_(enter ? std::move(enter) : elija_)
{
    lista_->installEventFilter(this);
    connect(lista_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { elija_(); });
}

bool EnlaceBusqueda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lista_ && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            enter_();
            // True keeps the list from handling the key too.
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
