#pragma once

// What a search screen does with its list, whatever else its shape: Enter (with no modifier but the
// keypad's) or a double click on a row chooses it. Choosing is the screen's: a picker writes the row
// back and closes, a list opens or consults it. The screen owns the object (its parent) and builds
// its statements with the search rule of shell/busqueda.h.

#include <QObject>

#include <functional>

class QAbstractItemView;
class QEvent;

class EnlaceBusqueda : public QObject {
public:
    // `elija` runs on a double click and, unless `enter` is given, on Enter too (a screen whose Enter
    // on the list waits while something else has it, such as the filter row, gives its own `enter`).
    EnlaceBusqueda(QObject *pantalla, QAbstractItemView *lista, std::function<void()> elija,
                   std::function<void()> enter = {});

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QAbstractItemView *lista_;
    std::function<void()> elija_;
    std::function<void()> enter_;
};
