#include "reports/pantallas_reportes.h"

#include "platform/ui/screenbase.h"
#include "reports/graficorep.h"
#include "reports/rngabc.h"
#include "reports/rngdisponibilidad.h"
#include "reports/rngexistencias.h"
#include "reports/rngminimos.h"
#include "reports/rngmovimiento.h"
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
void registrar_pantallas_reportes()
{
    registre<Tfrngexistencias>("Tfrngexistencias");
    registre<Tfrngcostos>("Tfrngcostos");
    registre<Tfrngminimos>("Tfrngminimos");
    registre<Tfrngmaximos>("Tfrngmaximos");
    registre<Tfrngdisponibilidad>("Tfrngdisponibilidad");
    registre<Tfrngrotacion>("Tfrngrotacion");
    registre<Tfrngcomprarti>("Tfrngcomprarti");
    registre<Tfrngkardexarti>("Tfrngkardexarti");
    registre<Tfrngabcinventa>("Tfrngabcinventa");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfgraficorep"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfgraficorep>(parent);
    });
}
