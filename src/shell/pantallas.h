#pragma once

#include "platform/ui/screenbase.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The screen registry: every screen registers a factory under its class name, and an opener asks for
// it by name, so an area opens another area's screens without linking it. A name that is not
// registered (its area is not in this build) answers null, and the menu entry that would open it is
// disabled. Each area registers its screens in one function of its own that the program body calls
// (a registration left to static initialisers would be dropped by the linker with the static
// libraries).
//
// A key or button that opens a screen not registered yet cannot work: it is shown disabled, like the
// menu entry, and comes alive when the screen is registered (enlace()).
class RegistroPantallas {
public:
    using Fabrica = std::function<QWidget *(QWidget *parent)>;

    static RegistroPantallas &instancia();
    void registrar(const QString &clase, Fabrica fabrica);
    void quitar(const QString &clase);
    bool existe(const QString &clase) const;
    QWidget *crear(const QString &clase, QWidget *parent = nullptr) const;
    // The registered class names, sorted.
    QStringList clases() const;
    // Whether one of `clases` is registered.
    bool alguna(const QStringList &clases) const;

    // Keeps `control` (a widget or an action) enabled exactly while one of `clases` is registered:
    // set now, and again after every registration or removal, for as long as the control lives.
    void enlace(QObject *control, const QStringList &clases);
    void enlace(QObject *control, const QString &clase) { enlace(control, QStringList{clase}); }
    // Runs `aviso` after every registration or removal, for as long as `dueno` lives.
    void al_cambiar(QObject *dueno, std::function<void()> aviso);

private:
    void avise();

    struct Aviso {
        QPointer<QObject> dueno;
        std::function<void()> aviso;
    };
    QHash<QString, Fabrica> fabricas_;
    QList<Aviso> avisos_;
};

// Registers the screen class T under its name `clase`: the factory builds the screen
// (ui::ScreenBase::create) and, given a parent, makes it a window of its own over it.
template <typename T>
void registre_pantalla(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [](QWidget *parent) -> QWidget * {
        T *w = ui::ScreenBase::create<T>();
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}
