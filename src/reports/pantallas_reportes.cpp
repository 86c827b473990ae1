#include "reports/pantallas_reportes.h"

#include "platform/ui/screenbase.h"
#include "reports/graficorep.h"
#include "reports/rngabc.h"
#include "reports/rngcompara.h"
#include "reports/rngcomproxart.h"
#include "reports/rngdisponibilidad.h"
#include "reports/rngexistencias.h"
#include "reports/rngminimos.h"
#include "reports/rngmovimiento.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

// One line per screen of the area.
void registrar_pantallas_reportes()
{
    registre_pantalla<Tfrngexistencias>("Tfrngexistencias");
    registre_pantalla<Tfrngcostos>("Tfrngcostos");
    registre_pantalla<Tfrngminimos>("Tfrngminimos");
    registre_pantalla<Tfrngmaximos>("Tfrngmaximos");
    registre_pantalla<Tfrngdisponibilidad>("Tfrngdisponibilidad");
    registre_pantalla<Tfrngrotacion>("Tfrngrotacion");
    registre_pantalla<Tfrngcomprarti>("Tfrngcomprarti");
    registre_pantalla<Tfrngkardexarti>("Tfrngkardexarti");
    registre_pantalla<Tfrngcomproxart>("Tfrngcomproxart");
    registre_pantalla<Tfrngcompara>("Tfrngcompara");
    registre_pantalla<Tfrngabcinventa>("Tfrngabcinventa");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfgraficorep"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfgraficorep>(parent);
    });
}
