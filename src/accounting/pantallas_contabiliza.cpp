/*
 * Connects the cash area to accounting postings and registers the posting review and the interface
 * list, each with its own factory function.
 */
#include "accounting/pantallas_contabiliza.h"

#include "accounting/contabiliza.h"
#include "accounting/contabilizacion.h"
#include "accounting/interfaces.h"
#include "shell/pantallas.h"

void registrar_pantallas_contabiliza()
{
    // The cash data module posts through this area's contract.
    instale_contabilidad_caja();
    RegistroPantallas &r = RegistroPantallas::instancia();
    r.registrar(QStringLiteral("Tfcontabiliza"), [](QWidget *parent) -> QWidget * {
        auto *w = new Tfcontabiliza(parent);
        return w;
    });
    r.registrar(QStringLiteral("Tfinterfaces"), [](QWidget *parent) -> QWidget * {
        auto *w = ui::ScreenBase::create<Tfinterfaces>();
        // The screen is created without a parent and gets it afterwards. Qt::Window keeps it a
        // separate window; setParent() without that flag would embed it in the parent.
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}
