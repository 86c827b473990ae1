#pragma once

// The program body: creates the data modules in their fixed order, shows the splash window, creates
// the main window and runs the message loop until it closes.

#include <QStringList>

#include <memory>

class QObject;
class Tfprincipal;

class Programa {
public:
    // Creates every data module and the main window; `parametros` is the command line without the
    // program's name. With `splash` false no splash window is shown (tests, benchmarks).
    Programa(const QStringList &parametros, bool splash = true);
    ~Programa();
    Tfprincipal *principal() const;
    int ejecute();   // shows the main window maximised and runs until it closes

private:
    std::unique_ptr<QObject> modulos_;
    std::unique_ptr<Tfprincipal> principal_;
};
