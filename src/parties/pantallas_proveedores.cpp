#include "parties/pantallas_proveedores.h"

#include "parties/buscprove.h"
#include "parties/calificacion.h"
#include "parties/compromisos.h"
#include "parties/fichaproveedor.h"
#include "items/pantallas_articulos.h"
#include "parties/dmter.h"
#include "parties/gruprov.h"
#include "platform/ui/screenbase.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

namespace {

template <typename T>
void registre_proveedor(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [](QWidget *parent) -> QWidget * {
        T *w = new T();
        w->finishCreation();
        // A screen given a parent is a window of its own over it.
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}

}  // namespace

void registrar_pantallas_proveedores()
{
    registre_proveedor<Tfnvoproveedor>("Tfnvoproveedor");
    registre_proveedor<Tfmodproveedor>("Tfmodproveedor");
    registre_proveedor<Tfgruprov>("Tfgruprov");
    registre_proveedor<Tfbuscprove>("Tfbuscprove");
    registre_proveedor<Tfcriteriosprv>("Tfcriteriosprv");
    registre_proveedor<Tfcalificaprov>("Tfcalificaprov");
    registre_proveedor<Tfbusccomproprv>("Tfbusccomproprv");
    registre_proveedor<Tfcompromisoprov>("Tfcompromisoprov");
}

QString elija_proveedor(const QString &texto)
{
    if (!fdm || !fdmter)
        return {};
    fdmter->nombre_seleccionado = texto;
    fdm->modo_consulta = false;
    fdm->seleccion_modal = true;
    auto *pantalla = ui::ScreenBase::create<Tfbuscprove>();
    const int resultado = ejecute_modal(pantalla);
    const QString nit = resultado == 1 ? fdmter->nit_seleccionado : QString();
    fdmter->nit_seleccionado.clear();
    return nit;
}
