#include "reports/pantallas_reportes.h"

#include "platform/ui/screenbase.h"
#include "reports/graficorep.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

// One line per screen of the area.
void registrar_pantallas_reportes()
{
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfgraficorep"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfgraficorep>(parent);
    });
}
