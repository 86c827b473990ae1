/*
 * Puts seven print screens into the screen registry, each as a name with a factory. Registering
 * builds no window: a lambda creates its screen, under the parent it receives, when it is called.
 * The names are plain text shared with the code that opens the screens, so the compiler does not
 * notice when the two sides differ.
 */
#include "receivables/pantallas_impresion_caja.h"

#include "platform/ui/screenbase.h"
#include "receivables/imprdevcheque.h"
#include "receivables/impranticipocar.h"
#include "receivables/impraplicacar.h"
#include "receivables/imprnotacar.h"
#include "receivables/imprrecicaja.h"
#include "receivables/imprreciprov.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

void registrar_impresiones_caja()
{
    // The return type is written out so that each factory yields a QWidget *, whatever class it
    // creates.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprrecicaja"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprrecicaja>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprreciprov"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprreciprov>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprdevcheque"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprdevcheque>(parent);
    });
    // The customer account's documents.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprimenotadebitocar"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprimenotadebitocar>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprimenotacreditocar"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprimenotacreditocar>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprimeplicacion"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprimeplicacion>(parent);
    });
    // The advance's definition for type 45 names its print screen with this same string; change
    // both together.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprimeanticiposcar"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprimeanticiposcar>(parent);
    });
}
