/*
 * Builds the production plan search on the generic document search, with the list described by
 * plan_produccion::definicion(), and adds the consolidated plan to it. The button and F8 both end
 * in consolidado(), which hands the plan in focus to the next screen through the shared
 * fdmInv->id_plan_produccion, so that value must be set before the screen opens.
 */
#include "production/buscplanp.h"

#include "parties/comunes.h"
#include "platform/ui/datagrid.h"
#include "production/planproduc.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

Tfbuscplanp::Tfbuscplanp(QWidget *parent) : TBusquedaDocumento(plan_produccion::definicion(), parent)
{
    setObjectName(QStringLiteral("Tfbuscplanp"));
    GrDocumentos->setSelectionTextColours(Qt::white, Qt::yellow);
    GrDocumentos->setStretchColumn(QStringLiteral("PLPR_CONC"));
    BtConsolidado = terceros_comun::boton(QStringLiteral("F8: Consolidado"), this, "BtConsolidado");
    fila_teclas()->insertWidget(1, BtConsolidado);
    // The consolidated plan comes alive with its screen.
    RegistroPantallas::instancia().enlace(BtConsolidado, QStringLiteral("Tfplanprcons"));
    connect(BtConsolidado, &QPushButton::clicked, this, [this] { consolidado(); });
}

Tfbuscplanp::~Tfbuscplanp() = default;

bool Tfbuscplanp::consolidado()
{
    const qint64 id = id_actual();
    const QString clase = QStringLiteral("Tfplanprcons");
    // Leaving here comes before the shared id is touched, so its earlier value stays.
    if (id <= 0 || !fdmInv || !RegistroPantallas::instancia().existe(clase))
        return false;
    fdmInv->id_plan_produccion = QString::number(id);
    if (abra_pantalla(clase))
        return true;
    // The screen did not open: the id is emptied so that nobody later takes it for a plan handed
    // over.
    fdmInv->id_plan_produccion.clear();
    return false;
}

bool Tfbuscplanp::functionKey(int key)
{
    // While the reason of an annulment is asked, only the panel's keys work.
    if (panel_razon_visible())
        return TBusquedaDocumento::functionKey(key);
    // F8 counts as handled even when nothing opened.
    if (key == Qt::Key_F8) {
        consolidado();
        return true;
    }
    return TBusquedaDocumento::functionKey(key);
}
