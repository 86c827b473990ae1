#include "accounting/pantallas_contabiliza.h"

#include "accounting/contabiliza.h"
#include "accounting/interfaces.h"
#include "shell/pantallas.h"

void registrar_pantallas_contabiliza()
{
    RegistroPantallas &r = RegistroPantallas::instancia();
    r.registrar(QStringLiteral("Tfcontabiliza"), [](QWidget *parent) -> QWidget * {
        auto *w = new Tfcontabiliza(parent);
        return w;
    });
    r.registrar(QStringLiteral("Tfinterfaces"), [](QWidget *parent) -> QWidget * {
        auto *w = ui::ScreenBase::create<Tfinterfaces>();
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}
