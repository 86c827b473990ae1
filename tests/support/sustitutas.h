#pragma once

// Stand-ins for screens of other areas: each class name registered in the screen registry makes a
// plain widget named after it, shown without taking the focus, and tells the test it was made. The
// test undoes them (registrations first, then the widgets made) when it is done with them.

#include "shell/pantallas.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class PantallasSustitutas {
public:
    PantallasSustitutas() = default;
    PantallasSustitutas(const PantallasSustitutas &) = delete;
    PantallasSustitutas &operator=(const PantallasSustitutas &) = delete;
    ~PantallasSustitutas() { quite(); }

    // Registers a stand-in for `clase`; `al_abrir` runs each time one is made.
    void registre(const QString &clase, std::function<void(const QString &clase)> al_abrir = {})
    {
        registradas_ << clase;
        RegistroPantallas::instancia().registrar(clase, [this, clase, al_abrir = std::move(al_abrir)](QWidget *) {
            auto *w = new QWidget;
            w->setObjectName(clase);
            w->setAttribute(Qt::WA_ShowWithoutActivating);
            abiertas_ << w;
            if (al_abrir)
                al_abrir(clase);
            return w;
        });
    }
    // The stand-ins made so far (those not deleted since).
    const QList<QPointer<QWidget>> &abiertas() const { return abiertas_; }
    // Takes the registrations out and deletes the widgets made.
    void quite()
    {
        for (const QString &c : std::as_const(registradas_))
            RegistroPantallas::instancia().quitar(c);
        registradas_.clear();
        for (const QPointer<QWidget> &w : std::as_const(abiertas_))
            delete w.data();
        abiertas_.clear();
    }

private:
    QStringList registradas_;
    QList<QPointer<QWidget>> abiertas_;
};
