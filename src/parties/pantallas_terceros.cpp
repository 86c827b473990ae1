#include "parties/pantallas_terceros.h"

#include "items/pantallas_articulos.h"
#include "parties/ciudades.h"
#include "parties/dmter.h"
#include "parties/docsterc.h"
#include "parties/modtercero.h"
#include "parties/nvodocterc.h"
#include "parties/nvotercero.h"
#include "parties/terceros.h"
#include "platform/ui/screenbase.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

namespace {

template <typename T>
void registre(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [](QWidget *parent) -> QWidget * {
        T *w = ui::ScreenBase::create<T>();
        // A screen given a parent is a window of its own over it.
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}

}  // namespace

void registrar_pantallas_terceros()
{
    registre<Tfterceros>("Tfterceros");
    registre<Tfnvotercero>("Tfnvotercero");
    registre<Tfmodtercero>("Tfmodtercero");
    registre<Tfdocsterc>("Tfdocsterc");
    registre<Tfnvodocterc>("Tfnvodocterc");
    registre<Tfciudades>("Tfciudades");
    registre<Tfpaises>("Tfpaises");
}

QWidget *abra_pantalla_terceros(const QString &clase, bool modal) { return abra_pantalla_articulos(clase, modal); }

QString modulo_acceso_terceros()
{
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    return modulo == QLatin1String("C. X PAGAR") ? QStringLiteral("CAJA") : modulo;
}

QString elija_tercero(const QString &texto, QString *nombre)
{
    if (!fdm || !fdmter)
        return {};
    fdmter->nombre_seleccionado = texto;
    fdm->modo_consulta = false;
    fdm->seleccion_modal = true;
    auto *pantalla = ui::ScreenBase::create<Tfterceros>();
    const int resultado = ejecute_modal(pantalla);
    QString nit;
    if (resultado == 1) {
        nit = fdmter->nit_seleccionado;
        if (nombre)
            *nombre = fdmter->nombre_seleccionado;
    }
    fdmter->nit_seleccionado.clear();
    fdmter->nombre_seleccionado.clear();
    return nit;
}
