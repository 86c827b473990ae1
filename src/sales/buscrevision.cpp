/*
 * Narrows the shared document search to the revisions of one price list. The constructor takes the
 * list number from fdmArt and keeps it in lista_, and the search condition, the name box and new
 * revisions all work from that copy. Function keys go to the base search first, while a plain
 * Enter on the grid is taken here before the base sees it.
 */
#include "sales/buscrevision.h"

#include "items/dmart.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "sales/revision_precios.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

Tfbuscrevision::Tfbuscrevision(QWidget *parent) : TBusquedaDocumento(revision_precios::definicion(), parent)
{
    // The list stays with the search: consultations and new revisions get it again from here.
    lista_ = fdmArt ? fdmArt->lista_consulta.trimmed().toInt() : 0;

    EdLista = new QLineEdit(this);
    EdLista->setObjectName(QStringLiteral("EdLista"));
    EdLista->setReadOnly(true);
    EdLista->setFocusPolicy(Qt::NoFocus);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Lista de precios:"), this));
    arriba->addWidget(EdLista, 1);
    if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
        capa->insertLayout(0, arriba);

    BtNuevo = new QPushButton(QStringLiteral("F5: Nuevo"), this);
    BtNuevo->setObjectName(QStringLiteral("BtNuevo"));
    BtNuevo->setFocusPolicy(Qt::NoFocus);
    BtNuevo->setAutoDefault(false);
    fila_teclas()->insertWidget(0, BtNuevo);
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nueva(); });
    // The filter receives the grid's key presses before the grid does, which is what lets Enter
    // open a consultation.
    GrDocumentos->installEventFilter(this);

    // A failed read is reported and leaves the name box empty; the screen still opens and the
    // search still filters by lista_.
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select LIPR_NOM from LISTA_PRECIOS where LIPR_COD = ?"), {lista_});
        EdLista->setText(r.isEmpty() ? QString() : r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

Tfbuscrevision::~Tfbuscrevision() = default;

TBusquedaDocumento::Consulta Tfbuscrevision::condicion_propia() const
{
    Consulta c;
    // The placeholder's name and its value go into two parallel lists, so both must grow together
    // and in the same order.
    c.sql = QStringLiteral("e.RVPR_LISTA = :LISTA");
    c.nombres << QStringLiteral("LISTA");
    c.valores << lista_;
    return c;
}

void Tfbuscrevision::nueva()
{
    if (!revision_precios::acceso_revision() || !fdmArt)
        return;
    // Another screen may have changed the shared field since this one opened, so it is set again
    // just before the new screen starts.
    fdmArt->lista_consulta = QString::number(lista_);
    abra_pantalla(QStringLiteral("Tfreviprecios"));
}

bool Tfbuscrevision::functionKey(int key)
{
    if (TBusquedaDocumento::functionKey(key))
        return true;
    // "F5: Nuevo" works by click; the key only continues a voiding.
    return key == Qt::Key_F5 || ui::ScreenBase::functionKey(key);
}

bool Tfbuscrevision::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the list consults the revision, while the filter row is hidden.
    if (objeto == GrDocumentos && evento->type() == QEvent::KeyPress && !CbFiltros->isChecked()) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            consulte();
            // Returning true ends the key here, so the grid does not act on it as well.
            return true;
        }
    }
    return TBusquedaDocumento::eventFilter(objeto, evento);
}
