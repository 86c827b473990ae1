/*
 * Ties an item code box to the search screen through two shared data modules: fdmArt carries the
 * text to search, and fdm->articulo_buscado carries a code both ways. An edit ends either in
 * pregunte(), which opens the search, or in the screen's callback. Opening returns no result here;
 * tome() picks it up later and runs the same callback.
 */
#include "documents/cajaarticulo.h"

#include "items/dmart.h"
#include "platform/ui/doubleclick.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace documentos {

namespace {
const QString kBusqueda = QStringLiteral("TFBuscarti");
}

CajaArticulo::CajaArticulo(QWidget *pantalla, const QString &nombre, const QString &nombre_descripcion, int largo,
                           int ancho, bool consulta, std::function<void(const QString &)> abrir, AlCambiar al_cambiar)
    : QObject(pantalla), abrir_(std::move(abrir)), al_cambiar_(std::move(al_cambiar)), consulta_(consulta)
{
    setObjectName(nombre);
    codigo_ = new QLineEdit(pantalla);
    codigo_->setObjectName(nombre);
    if (largo > 0)
        codigo_->setMaxLength(largo);
    if (ancho > 0)
        codigo_->setMaximumWidth(ancho);
    descripcion_ = new QLineEdit(pantalla);
    descripcion_->setObjectName(nombre_descripcion);
    descripcion_->setReadOnly(true);
    descripcion_->setFocusPolicy(Qt::NoFocus);
    // A consultation returns before the signals are connected, so neither leaving the box nor a
    // double click does anything.
    if (consulta_) {
        codigo_->setReadOnly(true);
        return;
    }
    // Only what the user typed is handed over: a code written by the program clears the flag.
    connect(codigo_, &QLineEdit::editingFinished, this, [this] {
        if (!codigo_->isModified())
            return;
        // Cleared before the hand-over, so a second editingFinished without new typing does not
        // repeat it.
        codigo_->setModified(false);
        if (pregunte())
            return;
        if (al_cambiar_)
            al_cambiar_();
    });
    ui::onDoubleClick(codigo_, [this] { busque(); });
}

QWidget *CajaArticulo::fila(QWidget *padre) const
{
    auto *w = new QWidget(padre);
    auto *capa = new QHBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(3);
    capa->addWidget(codigo_);
    capa->addWidget(descripcion_, 1);
    return w;
}

QString CajaArticulo::texto() const { return codigo_->text().trimmed(); }

void CajaArticulo::busque(const QString &texto)
{
    if (consulta_ || !fdm)
        return;
    const QString actual = this->texto();
    if (!texto.isEmpty()) {
        if (fdmArt)
            fdmArt->texto_busqueda_articulo = texto;
        // A code left in the slot would otherwise be taken by tome() as the choice.
        fdm->articulo_buscado.clear();
    } else if (!actual.isEmpty() && !actual.startsWith(QLatin1Char('?'))) {
        fdm->articulo_buscado = actual;
    }
    // Set before the call, so code that runs inside abrir_ already sees the search as this box's.
    buscando_ = true;
    if (abrir_)
        abrir_(kBusqueda);
}

bool CajaArticulo::pregunte()
{
    const QString t = texto();
    if (!t.startsWith(QLatin1Char('?')))
        return false;
    codigo_->clear();
    if (fdm)
        fdm->articulo_buscado.clear();
    // The box is already empty here: "? abc" searches "abc", while "?" alone opens the search with
    // neither text nor code.
    busque(t.mid(1).trimmed());
    return true;
}

bool CajaArticulo::tome()
{
    buscando_ = false;
    if (consulta_ || !fdm || fdm->articulo_buscado.trimmed().isEmpty())
        return false;
    // setText leaves the box unmodified, so editingFinished will not hand this code over; the
    // callback below does.
    codigo_->setText(tome_texto(fdm->articulo_buscado));
    codigo_->setFocus();
    if (al_cambiar_)
        al_cambiar_();
    return true;
}

void CajaArticulo::ponga(const QString &codigo, const QString &descripcion)
{
    codigo_->setText(codigo);
    descripcion_->setText(descripcion);
    descripcion_->setCursorPosition(0);
}

}  // namespace documentos
