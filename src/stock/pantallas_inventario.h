#pragma once

// The screens of the stock documents and stock queries, registered by class name so that menus,
// buttons and other areas open them without linking this library.

#include "platform/ui/screenbase.h"
#include "shell/pantallas.h"

#include <QWidget>

void registrar_pantallas_inventario();

// Registers a screen class under its name: a screen given a parent is a window of its own over it.
template <typename T>
void registre_pantalla_inventario(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [](QWidget *parent) -> QWidget * {
        T *w = ui::ScreenBase::create<T>();
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}
