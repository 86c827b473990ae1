/*
 * Builds the two modify-account screens on the shared FichaCuenta card; the first flag given to
 * the base tells the local chart (false) from the NIIF one (true). Each constructor takes the
 * handed code, runs the access check and then reads the account, and lea_o_cierre() deals with an
 * account that could not be read.
 */
#include "accounting/modcuenta.h"

#include "accounting/dmcnt.h"
#include "platform/ui/dialogs.h"
#include "shell/entrega.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The account to modify; one that is not there (deleted meanwhile) is told and the screen closes.
void lea_o_cierre(FichaCuenta *pantalla, bool leida, const QString &codigo)
{
    if (leida)
        return;
    pantalla->BtGrabar->setEnabled(false);
    ui::dialogs().information(QStringLiteral("La cuenta ") + codigo + QStringLiteral(" no existe."));
    // The zero timer puts leave() off until the event loop runs again, since this is called from
    // the constructor, before finishCreation(). With the screen as context, the call is dropped if
    // the screen is destroyed first.
    QTimer::singleShot(0, pantalla, [pantalla] { pantalla->leave(); });
}

}  // namespace

Tfmodcuenta::Tfmodcuenta(QWidget *parent) : FichaCuenta(false, true, parent)
{
    setObjectName(QStringLiteral("Tfmodcuenta"));
    setWindowTitle(QStringLiteral("Modificar cuenta"));
    setFixedSize(Ancho, Alto);
    const QString codigo = fdmcnt ? tome_texto(fdmcnt->cuenta_seleccionada) : QString();
    revise_acceso();
    // The account is read when BtGrabar is still enabled after revise_acceso(), so the access
    // check has to come first.
    if (BtGrabar->isEnabled())
        lea_o_cierre(this, lea(codigo), codigo);
    EdNombre->setFocus();
    finishCreation();
}

Tfmodcuentaniif::Tfmodcuentaniif(QWidget *parent) : FichaCuenta(true, true, parent)
{
    setObjectName(QStringLiteral("Tfmodcuentaniif"));
    setWindowTitle(QStringLiteral("Modificar cuenta NIIF"));
    setFixedSize(Ancho, Alto);
    const QString codigo = fdmcnt ? tome_texto(fdmcnt->cuenta_seleccionada) : QString();
    revise_acceso();
    if (BtGrabar->isEnabled())
        lea_o_cierre(this, lea(codigo), codigo);
    EdNombre->setFocus();
    finishCreation();
}
