#include "assembly/pantallas_ensambles.h"

#include "assembly/ensamble.h"
#include "assembly/imprensamble.h"
#include "assembly/maestros.h"
#include "platform/ui/screenbase.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

namespace {

// Registers a screen class under its name: a screen given a parent is a window of its own over it.
template <typename T>
void registre(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [](QWidget *parent) -> QWidget * {
        T *w = ui::ScreenBase::create<T>();
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}

}  // namespace

// One line per screen of the area.
void registrar_pantallas_ensambles()
{
    ensambles::registre_documento_ensamble();
    registre<Tfensambles>("Tfensambles");
    registre<Tfedtensambles>("Tfedtensambles");
    registre<Tfbuscensamble>("Tfbuscensamble");
    registre<Tfoperarios>("Tfoperarios");
    registre<Tfmaquinas>("Tfmaquinas");
    registre<Tfturnos>("Tfturnos");
    registre<Tfimprensamble>("Tfimprensamble");
}
