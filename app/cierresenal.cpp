#include "cierresenal.h"

#include "platform/db/engine.h"
#include "shell/principal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const int kSenales[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kCantidad = int(sizeof kSenales / sizeof kSenales[0]);

// Passes of the message loop spent closing modal windows before the main window closes anyway.
constexpr int kPasadas = 200;

int g_aviso = -1;                            // the eventfd the handler writes to
volatile std::sig_atomic_t g_sin_leer = 0;   // signals since the GUI thread last read the eventfd
struct sigaction g_anteriores[kCantidad];
sigset_t g_mascara_anterior;                 // the signal mask the program was started with
bool g_instalado = false;
bool g_vigia = false;

sigset_t senales()
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (int s : kSenales)
        sigaddset(&conjunto, s);
    return conjunto;
}

extern "C" void al_recibir_senal(int senal)
{
    const int guardado = errno;
    g_sin_leer = g_sin_leer + 1;
    if (g_sin_leer >= 3) {
        // Nobody reads: the GUI thread is stuck. The signal does what it would have done.
        ::signal(senal, SIG_DFL);
        ::raise(senal);
    }
    const std::uint64_t uno = 1;
    [[maybe_unused]] ssize_t n = ::write(g_aviso, &uno, sizeof uno);
    errno = guardado;
}

// The one thread that takes the signals: every other thread blocks them. A signal delivered to the
// GUI thread would interrupt its poll() and leave errno at EINTR, and Firebird 3 opens its shared
// lock files in a loop that repeats fstat() for as long as errno says EINTR, even after a call that
// succeeded: the next attach or detach of that thread would never return.
extern "C" void *vigie_senales(void *)
{
    const sigset_t conjunto = senales();
    ::pthread_sigmask(SIG_UNBLOCK, &conjunto, nullptr);
    for (;;)
        ::pause();
    return nullptr;
}

// A program started from this one gets the signal mask this one was started with.
extern "C" void restaure_mascara_en_hijo() { ::pthread_sigmask(SIG_SETMASK, &g_mascara_anterior, nullptr); }

}  // namespace

bool CierrePorSenal::instale()
{
    if (g_instalado)
        return true;
    g_aviso = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (g_aviso < 0)
        return false;
    const sigset_t conjunto = senales();
    // Blocked here first, so that the threads made from now on (the engine's, Qt's) inherit it.
    ::pthread_sigmask(SIG_BLOCK, &conjunto, &g_mascara_anterior);
    if (!g_vigia) {
        pthread_t hilo;
        if (::pthread_create(&hilo, nullptr, vigie_senales, nullptr) != 0) {
            ::pthread_sigmask(SIG_SETMASK, &g_mascara_anterior, nullptr);
            ::close(g_aviso);
            g_aviso = -1;
            return false;
        }
        ::pthread_detach(hilo);
        ::pthread_atfork(nullptr, nullptr, restaure_mascara_en_hijo);
        g_vigia = true;
    }
    struct sigaction accion {};
    accion.sa_handler = al_recibir_senal;
    accion.sa_mask = conjunto;
    accion.sa_flags = SA_RESTART;
    for (int i = 0; i < kCantidad; ++i) {
        struct sigaction actual {};
        ::sigaction(kSenales[i], nullptr, &actual);
        g_anteriores[i] = actual;
        // Started under nohup, or in the background of a shell without job control: an interrupt or
        // a hang-up that the caller chose to ignore stays ignored. A request to terminate never is.
        if (kSenales[i] != SIGTERM && actual.sa_handler == SIG_IGN)
            continue;
        ::sigaction(kSenales[i], &accion, nullptr);
    }
    g_sin_leer = 0;
    g_instalado = true;
    // The database library would otherwise cut every connection itself on SIGINT and SIGTERM,
    // before the exit row could be written.
    db::leaveSignalsToTheProgram();
    return true;
}

void CierrePorSenal::retire()
{
    if (!g_instalado)
        return;
    for (int i = 0; i < kCantidad; ++i)
        ::sigaction(kSenales[i], &g_anteriores[i], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &g_mascara_anterior, nullptr);
    ::close(g_aviso);
    g_aviso = -1;
    g_instalado = false;
}

CierrePorSenal::CierrePorSenal(Tfprincipal *principal, QObject *parent) : QObject(parent), principal_(principal)
{
    instale();
    listo_ = principal && !principal->primera_activacion;
    if (g_aviso >= 0) {
        aviso_ = new QSocketNotifier(g_aviso, QSocketNotifier::Read, this);
        connect(aviso_, &QSocketNotifier::activated, this, &CierrePorSenal::lea_senales);
    }
    if (principal)
        connect(
            principal, &Tfprincipal::inicioTerminado, this,
            [this] {
                listo_ = true;
                if (pedido_)
                    cierre();
            },
            Qt::QueuedConnection);
}

CierrePorSenal::~CierrePorSenal() = default;

void CierrePorSenal::lea_senales()
{
    std::uint64_t cuenta = 0;
    if (::read(g_aviso, &cuenta, sizeof cuenta) <= 0)
        return;
    g_sin_leer = 0;
    // A signal of another kind may have interrupted this thread's last system call: the closing
    // attaches and detaches, which Firebird must not take for an interrupted call (see above).
    errno = 0;
    pedido_ = true;
    pasadas_ = 0;
    cierre();
}

bool CierrePorSenal::cierre_ventanas_modales()
{
    if (QWidget *menu = QApplication::activePopupWidget()) {
        menu->close();
        return true;
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
        return true;
    }
    return false;
}

void CierrePorSenal::cierre()
{
    if (cerrada_)
        return;
    if (cierre_ventanas_modales() && ++pasadas_ < kPasadas) {
        // Once the loop of the window just rejected has ended, the next one (if any) goes.
        QTimer::singleShot(0, this, &CierrePorSenal::cierre);
        return;
    }
    if (principal_ && !listo_ && pasadas_ < kPasadas)
        return;   // the start-up finishes first; inicioTerminado brings us back
    cerrada_ = true;
    // An error of the closing steps is logged and then shown; the user asked the program to end, so
    // its message goes as soon as it is up instead of holding the program open.
    QTimer barrido;
    connect(&barrido, &QTimer::timeout, this, [this] { cierre_ventanas_modales(); });
    barrido.start(10);
    if (principal_)
        principal_->close();
    barrido.stop();
    // Whatever else is still shown (the splash window, a preview), the program ends here.
    QCoreApplication::quit();
}
