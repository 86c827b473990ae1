/*
 * Opens screens by class name through the registry and lets callers wait on a screen or follow its
 * activations. The main window does the opening when it exists; otherwise the screen becomes a
 * window of its own. A modal run spins a local event loop that FinModal ends, while Activacion is
 * an event filter attached to the screen it follows.
 */
#include "shell/apertura.h"

#include "platform/ui/screenbase.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

namespace {

// Ends a modal loop when its window is hidden (closed) or destroyed.
class FinModal : public QObject {
public:
    // The loop is held by reference, so the filter must not outlive it; ejecute_modal declares the
    // loop first and therefore destroys it last.
    FinModal(QEventLoop &lazo, QObject *parent) : QObject(parent), lazo_(lazo) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Minimising a window also sends Hide but leaves isVisible() true, so that case does not
        // end the loop.
        if (evento->type() == QEvent::Hide || evento->type() == QEvent::Close)
            if (auto *w = qobject_cast<QWidget *>(objeto); w && (evento->type() == QEvent::Close || !w->isVisible()))
                lazo_.quit();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QEventLoop &lazo_;
};

// Follows the activations of one screen.
class Activacion : public QObject {
public:
    // Parented to the screen, so the filter and its callback are freed together with it.
    Activacion(QWidget *pantalla, std::function<void()> activar)
        : QObject(pantalla), pantalla_(pantalla), activar_(std::move(activar))
    {
        pantalla->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != pantalla_)
            return false;
        // The parent is looked up at the first show, not in the constructor, so a screen placed in
        // its MDI sub-window after siga_activacion was called is still followed.
        if (evento->type() == QEvent::Show && !mostrada_) {
            mostrada_ = true;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(pantalla_->parentWidget()))
                connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates ahora) {
                    cambie(ahora.testFlag(Qt::WindowActive));
                });
            // Set before the callback, so the activation report that goes with this show does not
            // run it a second time.
            activa_ = true;
            activar_();
        } else if (evento->type() == QEvent::ActivationChange && pantalla_->isWindow()) {
            // Child widgets get ActivationChange too when their top-level window changes; an MDI
            // screen is followed through its sub-window instead.
            cambie(pantalla_->isActiveWindow());
        } else if (evento->type() == ui::activationRequestEvent()) {
            // An explicit request runs the callback even if the screen already counts as active,
            // and the event is consumed.
            if (pantalla_->isVisible())
                activar_();
            return true;
        }
        return false;
    }

private:
    // Runs the callback only on a passage from inactive to active: the reports active, active,
    // inactive, active after the first show run it once, at the last one.
    void cambie(bool activa)
    {
        if (!activa) {
            activa_ = false;
            return;
        }
        // A hidden screen leaves activa_ false, so a later report, once it is visible, still
        // counts.
        if (activa_ || !pantalla_->isVisible())
            return;
        activa_ = true;
        activar_();
    }

    QWidget *pantalla_;
    std::function<void()> activar_;
    bool mostrada_ = false;
    bool activa_ = false;
};

}  // namespace

QWidget *abra_consulta_documento(const QString &clase, int tipo, const QString &id)
{
    QString *ranura = fdm ? fdm->ranura(tipo) : nullptr;
    // These checks come before the write, so a refusal leaves the slot as it was. After the write,
    // a failed opening empties the slot and does not restore the earlier id.
    if (clase.isEmpty() || !ranura || !RegistroPantallas::instancia().existe(clase))
        return nullptr;
    *ranura = id;
    QWidget *w = abra_pantalla(clase);
    if (!w)
        ranura->clear();
    return w;
}

QWidget *abra_pantalla(const QString &clase, bool modal)
{
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    if (!registro.existe(clase))
        return nullptr;
    if (fprincipal)
        return fprincipal->abra_pantalla(clase, modal);
    QWidget *w = registro.crear(clase, nullptr);
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    ui::placeFocus(w);
    // A modal window blocks the one under it: keys typed before it is active would be dropped.
    if (modal)
        ui::waitForActivation(w);
    return w;
}

int ejecute_modal(QWidget *pantalla)
{
    if (!pantalla)
        return 0;
    // Becomes null if the screen is deleted while events run, hence the checks from the loop
    // onwards.
    QPointer<QWidget> w(pantalla);
    // Deleting on close would free the screen before its result is read; the delete at the end
    // replaces it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget *padre = fprincipal ? static_cast<QWidget *>(fprincipal) : nullptr;
    // Reparenting hides the widget and resets its position, so size and place are set afterwards.
    w->setParent(padre, Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    // Centred on the main window, or on the screen.
    const QRect area = padre ? padre->geometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect(0, 0, 1024, 768));
    QSize tamano = w->size();
    // Equal minimum and maximum sizes mark a fixed-size screen, which keeps its size. Others take
    // the area less a margin, held to 600-900 by 400-560: an area of 1024 by 768 gives 894 by 560.
    if (w->minimumSize() != w->maximumSize())
        tamano = QSize(qMin(900, qMax(600, area.width() - 130)), qMin(560, qMax(400, area.height() - 120)));
    w->resize(tamano);
    w->move(area.center() - QPoint(tamano.width() / 2, tamano.height() / 2));

    QEventLoop lazo;
    FinModal fin(lazo, nullptr);
    w->installEventFilter(&fin);
    QObject::connect(w, &QObject::destroyed, &lazo, &QEventLoop::quit);
    w->show();
    w->raise();
    w->activateWindow();
    // The cursor in the screen's first input, and keys typed meanwhile kept for it.
    ui::placeFocus(w);
    ui::waitForActivation(w);
    // If the screen was closed or destroyed before this point, its quit has already been spent,
    // and a loop started now would have nothing left to end it.
    if (w && w->isVisible())
        lazo.exec(QEventLoop::DialogExec);
    int resultado = 0;
    if (w) {
        w->removeEventFilter(&fin);
        resultado = w->property("resultadoModal").toInt();
        delete w.data();
    }
    return resultado;
}

void siga_activacion(QWidget *pantalla, std::function<void()> activar)
{
    if (pantalla)
        new Activacion(pantalla, std::move(activar));
}
