/*
 * Registers the third party screens and holds the helpers that open them, name the module for
 * access checks and pick a third party. Data reaches a screen through shared fields of `fdmter`
 * and `fdm`, so these must be written before the screen is created.
 */
#include "parties/pantallas_terceros.h"

#include "parties/ciudades.h"
#include "parties/dmter.h"
#include "parties/docsterc.h"
#include "parties/modtercero.h"
#include "parties/nvodocterc.h"
#include "parties/nvotercero.h"
#include "parties/terceros.h"
#include "platform/ui/screenbase.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

void registre_pantalla_terceros(const char *clase, ui::ScreenBase *(*crear)())
{
    // The lambda captures the function pointer by value, so it stays usable after this call
    // returns.
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase), [crear](QWidget *parent) -> QWidget * {
        ui::ScreenBase *w = crear();
        // A screen given a parent is a window of its own over it.
        if (parent)
            w->setParent(parent, Qt::Window);
        return w;
    });
}

void registrar_pantallas_terceros()
{
    registre_pantalla_terceros<Tfterceros>("Tfterceros");
    registre_pantalla_terceros<Tfnvotercero>("Tfnvotercero");
    registre_pantalla_terceros<Tfmodtercero>("Tfmodtercero");
    registre_pantalla_terceros<Tfdocsterc>("Tfdocsterc");
    registre_pantalla_terceros<Tfnvodocterc>("Tfnvodocterc");
    registre_pantalla_terceros<Tfciudades>("Tfciudades");
    registre_pantalla_terceros<Tfpaises>("Tfpaises");
}

QWidget *abra_pantalla_terceros(const QString &clase, bool modal) { return abra_pantalla(clase, modal); }

void abra_sobre_tercero(const QString &nit, const QString &clase)
{
    if (nit.isEmpty() || !fdmter)
        return;
    fdmter->nit_consulta = nit;
    abra_pantalla_terceros(clase);
}

QList<QPair<QString, int>> derechos_ficha_cliente()
{
    return {{QStringLiteral("INVENTARIO"), 134}, {QStringLiteral("FACTURACION"), 10}, {QStringLiteral("CARTERA"), 0}};
}

QString modulo_acceso_terceros()
{
    // Without `fdm` the module name is empty and comes back unchanged.
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    return modulo == QLatin1String("C. X PAGAR") ? QStringLiteral("CAJA") : modulo;
}

QString elija_tercero(const QString &texto, QString *nombre)
{
    if (!fdm || !fdmter)
        return {};
    // The constructor of `Tfterceros` reads these three fields: browse mode off makes it a picker
    // of active third parties, and the modal flag lets it report 1 for a choice.
    fdmter->nombre_seleccionado = texto;
    fdm->modo_consulta = false;
    fdm->seleccion_modal = true;
    auto *pantalla = ui::ScreenBase::create<Tfterceros>();
    const int resultado = ejecute_modal(pantalla);
    // Both fields are taken before the result is tested, so nothing is left for the next screen
    // that reads them.
    const QString nit = tome(fdmter->nit_seleccionado);
    const QString elegido = tome(fdmter->nombre_seleccionado);
    if (resultado != 1)
        return {};
    if (nombre)
        *nombre = elegido;
    return nit;
}
