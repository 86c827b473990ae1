#pragma once

// Driving the modal windows a test opens: the test names what to do with the window before the code
// that opens it runs, and a timer does it as soon as the window shows.

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs `accion` on the modal window of type T as soon as it shows (polled every 10 ms; a failure
// after five seconds without it).
template <typename T>
void cuando_aparezca_modal(std::function<void(T *)> accion)
{
    auto *reloj = new QTimer(qApp);
    auto intentos = std::make_shared<int>(0);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, intentos, accion] {
        T *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (w && w->isVisible()) {
            reloj->stop();
            reloj->deleteLater();
            accion(w);
        } else if (++*intentos > 500) {
            reloj->stop();
            reloj->deleteLater();
            ADD_FAILURE() << "the window never showed";
        }
    });
    reloj->start(10);
}
