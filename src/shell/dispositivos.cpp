/*
 * Connects a barcode scanner and a scale to the main window. `instale_dispositivos` creates one
 * object that owns both devices and puts its open and release calls into the window's hooks. Each
 * scanner data event ends in `lectura_scanner`, which stores the code in `fdm->articulo_buscado`
 * and then wakes the child window in use. The profile names come from the configuration held by
 * `fdm`, so that must exist and be loaded before `abra` runs.
 */
#include "shell/dispositivos.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/screenbase.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/principal.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<Dispositivos> &instalados()
{
    // A QPointer turns null when the object is destroyed, so `dispositivos()` gives null, not a
    // dangling pointer, once the main window has deleted its child.
    static QPointer<Dispositivos> d;
    return d;
}

const QString kModulo = QStringLiteral("FACTURACION");
const QString kCategoria = QStringLiteral("POS");
const QString kPerfilScanner =
    QStringLiteral("NOMBRE DEL PERFIL DEL DRIVER OPOS PARA EL SCANNER DE CODIGO DE BARRAS SERIAL O USB");
const QString kPerfilBalanza = QStringLiteral("NOMBRE DEL PERFIL DEL DRIVER OPOS PARA LA BALANZA SERIAL/USB");

// The child window the user is working in: a window of its own that is active (a modal picker), else
// the main window's active child.
QWidget *hija_activa(Tfprincipal &principal)
{
    // Only a visible window parented directly to the main window counts here; with a dialog opened
    // from another child active, the search falls through to the MDI area.
    if (QWidget *ventana = QApplication::activeWindow(); ventana && ventana != &principal && ventana->isVisible() &&
                                                          ventana->parentWidget() == &principal)
        return ventana;
    if (!principal.mdi())
        return nullptr;
    QMdiSubWindow *sub = principal.mdi()->activeSubWindow();
    return sub && sub->isVisible() ? sub->widget() : nullptr;
}
}  // namespace

Dispositivos::Dispositivos(Tfprincipal &principal) : QObject(&principal), principal_(principal)
{
    // With decoding on, the label holds just the code's characters; otherwise the raw scan data is
    // passed on.
    connect(&scanner, &devices::Scanner::dataEvent, this, [this](int) {
        lectura_scanner(scanner.decodeData() ? scanner.scanDataLabel() : scanner.scanData());
    });
}

// As a child of the window, this object can be destroyed when the `Tfprincipal` part is already
// gone, so `libere` must touch only the two devices, never `principal_`.
Dispositivos::~Dispositivos() { libere(); }

void Dispositivos::abra()
{
    if (!fdm)
        return;
    // The profiles file has to be set before either `open`, which looks its profile up by name.
    devices::setProfilesFile(QDir(Diraplicacion(false)).filePath(QStringLiteral("dispositivos.ini")));
    // A missing configuration row shows an error and gives an empty text; empty or all blanks
    // after trimming means no device, and its block is skipped.
    principal_.perfil_scanner = fdm->configuracion(kModulo, kCategoria, kPerfilScanner).trimmed();
    principal_.perfil_balanza = fdm->configuracion(kModulo, kCategoria, kPerfilBalanza).trimmed();
    if (!principal_.perfil_scanner.isEmpty()) {
        if (scanner.open(principal_.perfil_scanner) != devices::Success) {
            ui::dialogs().warning(QStringLiteral("Error abriendo el scanner. Revise las conexiones y el nombre del perfil "
                                                 "OPOS. Actualmente usando el perfil:") +
                                  principal_.perfil_scanner + QStringLiteral(". Continuando sin lector de código de barras."));
        } else {
            scanner.setDecodeData(true);
            scanner.setDataEventEnabled(true);
            if (scanner.claim(1000) != devices::Success) {
                ui::dialogs().warning(QStringLiteral("Error accediendo al scanner. Puede haber otra aplicación activa "
                                                     "usándolo. Continuando sin lector de código de barras."));
                // Closed without having been enabled, so `libere` later skips the disable and
                // release steps for it.
                scanner.close();
            } else {
                scanner.setDeviceEnabled(true);
            }
        }
    }
    if (!principal_.perfil_balanza.isEmpty()) {
        if (balanza.open(principal_.perfil_balanza) != devices::Success) {
            ui::dialogs().warning(QStringLiteral("Error abriendo la balanza. Revise las conexiones y el nombre del perfil "
                                                 "OPOS de la balanza. Actualmente usando el perfil:") +
                                  principal_.perfil_balanza + QStringLiteral(". Continuando sin balanza."));
        } else if (balanza.claim(1000) != devices::Success) {
            ui::dialogs().warning(QStringLiteral("Error accediendo a la balanza. Puede haber otra aplicación activa "
                                                 "usándola. Continuando sin balanza."));
            balanza.close();
        } else {
            balanza.setDeviceEnabled(true);
        }
    }
}

void Dispositivos::libere()
{
    for (devices::Device *d : {static_cast<devices::Device *>(&scanner), static_cast<devices::Device *>(&balanza)}) {
        if (d->deviceEnabled()) {
            d->setDeviceEnabled(false);
            d->release();
        }
        // Runs for both devices, enabled or not. A second call, from the destructor after the
        // hook, finds them disabled and only closes again.
        d->close();
    }
}

void Dispositivos::lectura_scanner(const QString &codigo)
{
    if (fdm)
        fdm->articulo_buscado = codigo;
    scanner.clearInput();
    // OPOS switches data events off as it delivers one; without this line the scanner would report
    // a single code and then stay silent.
    scanner.setDataEventEnabled(true);
    QWidget *hija = hija_activa(principal_);
    if (!hija)
        return;
    if (hija->inherits("TFBuscarti")) {
        if (auto *caja = hija->findChild<QLineEdit *>(QStringLiteral("EdBuscar"))) {
            caja->setText(codigo);
            caja->setFocus();
        }
        return;
    }
    // The screen takes the code from articulo_buscado as when it is active again. A screen that runs
    // its activation on the window's activation event gets that event instead.
    QEvent pedido(ui::activationRequestEvent());
    // `sendEvent` returns at once with whether the screen handled the request; false leads to the
    // plain activation event.
    if (!QCoreApplication::sendEvent(hija, &pedido)) {
        QEvent activacion(QEvent::WindowActivate);
        QCoreApplication::sendEvent(hija, &activacion);
    }
}

void instale_dispositivos(Tfprincipal &principal)
{
    auto *d = new Dispositivos(principal);
    instalados() = d;
    principal.abra_dispositivos = [d] { d->abra(); };
    principal.libere_dispositivos = [d] { d->libere(); };
}

Dispositivos *dispositivos() { return instalados(); }
