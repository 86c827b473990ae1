#include "receivables/pantallas_impresion_caja.h"

#include "platform/ui/screenbase.h"
#include "receivables/imprdevcheque.h"
#include "receivables/imprrecicaja.h"
#include "receivables/imprreciprov.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

void registrar_impresiones_caja()
{
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprrecicaja"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprrecicaja>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprreciprov"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprreciprov>(parent);
    });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprdevcheque"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprdevcheque>(parent);
    });
}
