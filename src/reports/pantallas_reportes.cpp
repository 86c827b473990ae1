/*
 * Registers the report screens under their class names as text, which is how the menus find them:
 * TMenuInformes enables a button only if the registry knows its name and passes that same name on
 * to open the window. The report menus themselves are registered alongside the range reports,
 * because "Informes" opens its sub-menus by the same route.
 */
#include "reports/pantallas_reportes.h"

#include "platform/ui/screenbase.h"
#include "reports/graficorep.h"
#include "reports/mnuinformes.h"
#include "reports/rngabc.h"
#include "reports/rngcomprobantes.h"
#include "reports/rngarticulos.h"
#include "reports/rngcatalogos.h"
#include "reports/rngcompromisos.h"
#include "reports/rngcompara.h"
#include "reports/rngcomproxart.h"
#include "reports/rngdisponibilidad.h"
#include "reports/rngensambles.h"
#include "reports/rngexistencias.h"
#include "reports/rngminimos.h"
#include "reports/rngmovimiento.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

// One line per screen of the area.
void registrar_pantallas_reportes()
{
    // The text and the class must be changed together, and with them the name given to boton() in
    // mnuinformes.cpp; a button whose name the registry does not know stays disabled.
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
    registre_pantalla<Tfmnuinformes>("Tfmnuinformes");
    registre_pantalla<Tfmnucatalogos>("Tfmnucatalogos");
    registre_pantalla<Tfmnucomproba>("Tfmnucomproba");
    registre_pantalla<Tfmnuexisten>("Tfmnuexisten");
    registre_pantalla<Tfmnumovimien>("Tfmnumovimien");
    registre_pantalla<Tfrngensambles>("Tfrngensambles");
    registre_pantalla<Tfrngproduccion>("Tfrngproduccion");
    registre_pantalla<Tfrngfaltantesinv>("Tfrngfaltantesinv");
    registre_pantalla<Tfrngcronologico>("Tfrngcronologico");
    registre_pantalla<Tfrngconsecutivoinv>("Tfrngconsecutivoinv");
    registre_pantalla<Tfrngarticulos>("Tfrngarticulos");
    registre_pantalla<Tfrngproductos>("Tfrngproductos");
    registre_pantalla<Tfrngartbarras>("Tfrngartbarras");
    registre_pantalla<Tfrnggrupos>("Tfrnggrupos");
    registre_pantalla<Tfrngmarcas>("Tfrngmarcas");
    registre_pantalla<Tfrngbodegas>("Tfrngbodegas");
    registre_pantalla<Tfrngreservas>("Tfrngreservas");
    registre_pantalla<Tfrngordenes>("Tfrngordenes");
    registre_pantalla<Tfrngtransito>("Tfrngtransito");
    // The chart is a dialog made through ui::DialogBase::create, so it brings its own factory
    // instead of using registre_pantalla.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfgraficorep"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfgraficorep>(parent);
    });
}
