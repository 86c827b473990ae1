/*
 * Gives the item sub-screens their common life cycle: taking the item code on opening, receiving
 * searched codes on activation, saving with F2 and restoring the reload flag on closing. A derived
 * screen builds its record sets with conjunto_articulo() and adds its own behaviour through the
 * virtual hooks. grabe_articulo() drives the save and reaches the data through principales(), so
 * only the record sets registered there are posted and counted. The reload flag lives in fdm and
 * is shared with the item card.
 */
#include "items/subarticulo.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton *boton_subpantalla(const QString &texto, QWidget *padre, const char *nombre)
{
    return ui::keyButton(texto, padre, nombre);
}

SubpantallaArticulo::SubpantallaArticulo(QWidget *parent, Recarga recarga) : TPantallaMaestra(parent), recarga_(recarga)
{
    if (fdm) {
        articulo_ = tome_texto(fdm->articulo_ficha);
        if (recarga_ == Recarga::Conservar) {
            recargar_guardado_ = tome(fdm->recargar_al_activar);
        }
    }
    siga_activacion(this, [this] { activar(); });
}

// The code is taken out of the shared field before codigo_recibido() runs, so another activation
// during that call does not deliver it twice.
void SubpantallaArticulo::activar()
{
    if (!fdm || fdm->articulo_buscado.isEmpty())
        return;
    const QString codigo = tome(fdm->articulo_buscado);
    codigo_recibido(codigo);
}

// Covers a screen destroyed without an accepted close. restaurado_ keeps it from overwriting the
// flag a second time, after others may have changed it.
SubpantallaArticulo::~SubpantallaArticulo()
{
    if (!restaurado_ && recarga_ == Recarga::Conservar && fdm)
        fdm->recargar_al_activar = recargar_guardado_;
}

QString SubpantallaArticulo::modulo_acceso()
{
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    return modulo == QLatin1String("CARTERA") || modulo.isEmpty() ? QStringLiteral("INVENTARIO") : modulo;
}

bool SubpantallaArticulo::puede_grabar()
{
    if (fdm && !fdm->valide_acceso(modulo_acceso(), 0)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        return false;
    }
    return true;
}

// A record set that is not open is left alone. The row started for an empty one has no key yet;
// grabe_articulo() drops it if it stays that way.
void SubpantallaArticulo::muestre_filas(db::ClientDataSet *conjunto)
{
    if (!conjunto || !conjunto->isActive())
        return;
    if (conjunto->isEmpty())
        conjunto->append();
    else
        conjunto->first();
}

db::ClientDataSet *SubpantallaArticulo::conjunto_articulo(const char *nombre, const QString &proveedor, const QString &consulta,
                                                          const QString &tabla, const QStringList &claves)
{
    const QString n = QString::fromLatin1(nombre);
    auto *conjunto = new db::ClientDataSet(fdm->Velquor, n, this);
    conjunto->setObjectName(n);
    conjunto->setProviderName(proveedor);
    conjunto->setCommandText(consulta);
    conjunto->setParam(QStringLiteral("ARTI"), articulo());
    conjunto->setUpdateTable(tabla);
    conjunto->setKeyFields(claves);
    return conjunto;
}

void SubpantallaArticulo::botones_grabar(QVBoxLayout *capa, QPushButton *&grabar, QPushButton *&cancelar)
{
    auto *botones = new QHBoxLayout;
    grabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    grabar->setObjectName(QStringLiteral("BtGrabar"));
    grabar->setFocusPolicy(Qt::NoFocus);
    connect(grabar, &QPushButton::clicked, this, [this] { grabe_articulo(); });
    cancelar = cree_boton_cancelar(this);
    cancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch();
    botones->addWidget(grabar);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
}

// The order matters. Text still in a cell editor must reach the record set before
// antes_de_grabar() checks it, and keyless new rows must go before post() is tried on them.
// Changes are counted before grabe() applies the logs; a nonzero result from it means errors and
// ends the save.
bool SubpantallaArticulo::grabe_articulo()
{
    if (!puede_grabar())
        return false;
    for (ui::DataGrid *rejilla : findChildren<ui::DataGrid *>())
        rejilla->commitEditor();
    if (!antes_de_grabar())
        return false;
    int cambios = 0;
    for (const QPointer<db::ClientDataSet> &c : principales()) {
        if (!c || !c->isActive())
            continue;
        ui::dropNewRowsWithoutKey(*c);
        if ((c->state() == db::ClientDataSet::Edit || c->state() == db::ClientDataSet::Insert) && !c->post())
            return false;
        cambios += c->totalChangeCount();
    }
    if (grabe() != 0)
        return false;
    // Nothing saved, nothing to replicate.
    if (fdmArt && marca_sin_replicar() && cambios > 0)
        fdmArt->cambios_sin_replicar = true;
    return true;
}

bool SubpantallaArticulo::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe_articulo();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

// The base class decides first, because it may refuse the close. The flag is put back only once
// the event is accepted; a screen that stays open must go on holding it.
void SubpantallaArticulo::closeEvent(QCloseEvent *event)
{
    TPantallaMaestra::closeEvent(event);
    if (event->isAccepted() && !restaurado_ && recarga_ == Recarga::Conservar && fdm) {
        fdm->recargar_al_activar = recargar_guardado_;
        restaurado_ = true;
    }
}
