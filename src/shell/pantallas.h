#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

// The screen registry: every screen registers a factory under its class name, and an opener asks for
// it by name, so an area opens another area's screens without linking it. A name that is not
// registered (its area is not in this build) answers null, and the menu entry that would open it is
// disabled. Each area registers its screens in one function of its own that the program body calls
// (a registration left to static initialisers would be dropped by the linker with the static
// libraries).
class RegistroPantallas {
public:
    using Fabrica = std::function<QWidget *(QWidget *parent)>;

    static RegistroPantallas &instancia();
    void registrar(const QString &clase, Fabrica fabrica);
    void quitar(const QString &clase);
    bool existe(const QString &clase) const;
    QWidget *crear(const QString &clase, QWidget *parent = nullptr) const;

private:
    QHash<QString, Fabrica> fabricas_;
};

