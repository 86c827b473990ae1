#include "sales/pantallas_ventas.h"

#include "platform/ui/screenbase.h"
#include "sales/buscrevision.h"
#include "sales/consreviprecios.h"
#include "sales/imprrevision.h"
#include "sales/reviprecios.h"
#include "sales/revision_precios.h"
#include "shell/pantallas.h"

#include <QString>
#include <QWidget>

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

void registrar_pantallas_ventas()
{
    revision_precios::registre_documento_revision();
    registre<Tfbuscrevision>("Tfbuscrevision");
    registre<Tfreviprecios>("Tfreviprecios");
    registre<Tfconsreviprecios>("Tfconsreviprecios");
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprrevision"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tfimprrevision>(parent);
    });
}
