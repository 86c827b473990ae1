#pragma once

// Closing on a signal. SIGTERM (kill), SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal went
// away) end the program the way "&Salir" does: the main window closes on the GUI thread (the exit
// audit row, the presence mark cleared), the message loop ends and the program body releases the
// connections.
//
// The handler only writes to an eventfd (all a signal handler may safely do), and it runs on a thread
// of its own: every other thread, the GUI's and the database engine's, blocks these signals, so none
// of their system calls is ever interrupted by them. A QSocketNotifier on the eventfd wakes the
// message loop, which does the closing. Modal dialogs and popup menus are rejected first, innermost
// first, one per pass of the loop, so that the code that opened each one sees it cancelled and
// returns before the main window goes; a message raised by the closing steps themselves is logged
// and dismissed. A signal that arrives during the start-up is kept until the first activation has
// run. When the GUI thread does not read the eventfd at all (a hung program), the third signal in a
// row ends the program with the signal's default action.

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class Tfprincipal;

class CierrePorSenal : public QObject {
    Q_OBJECT

public:
    // Watches the signals for `principal`; installs the handlers if instale() was not called yet.
    explicit CierrePorSenal(Tfprincipal *principal, QObject *parent = nullptr);
    ~CierrePorSenal() override;

    // Installs the handlers of SIGTERM, SIGINT and SIGHUP and blocks them in the calling thread.
    // Call it first thing in main, before any other thread exists: the threads made later inherit
    // the block, and a signal that arrives before the message loop runs waits in the eventfd.
    // Programs started from this one get the original signal mask back. False when the eventfd or
    // the thread cannot be made (the signals keep their default action).
    static bool instale();
    // Puts back the actions and the calling thread's mask as they were before instale() and closes
    // the eventfd (tests).
    static void retire();

    bool pedido() const { return pedido_; }   // a signal asked the program to close

private:
    void lea_senales();
    void cierre();
    bool cierre_ventanas_modales();

    QPointer<Tfprincipal> principal_;
    QSocketNotifier *aviso_ = nullptr;
    bool pedido_ = false;
    bool listo_ = false;      // the first activation has run
    bool cerrada_ = false;
    int pasadas_ = 0;
};
