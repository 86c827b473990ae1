#include "items/pantallas_articulos.h"

#include "items/alertas.h"
#include "items/articulos.h"
#include "items/articulosprod.h"
#include "items/bodega.h"
#include "items/buscarti.h"
#include "items/codigosbarrart.h"
#include "items/contabilart.h"
#include "items/datosadicart.h"
#include "items/dmart.h"
#include "items/docsarti.h"
#include "items/editararti.h"
#include "items/edtarticulo.h"
#include "items/equivaleart.h"
#include "items/errreplica.h"
#include "items/grupinve.h"
#include "items/listart.h"
#include "items/listalotes.h"
#include "items/marcas.h"
#include "items/nuevoarti.h"
#include "items/nvoarticulo.h"
#include "items/provxart.h"
#include "items/tarifiva.h"
#include "items/unidadarticulo.h"
#include "platform/ui/screenbase.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

namespace {

// Ends a modal loop when its window is hidden (closed) or destroyed.
class FinModal : public QObject {
public:
    FinModal(QEventLoop &lazo, QObject *parent) : QObject(parent), lazo_(lazo) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Hide || evento->type() == QEvent::Close)
            if (auto *w = qobject_cast<QWidget *>(objeto); w && (evento->type() == QEvent::Close || !w->isVisible()))
                lazo_.quit();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QEventLoop &lazo_;
};

// Follows the activations of one screen.
class Activacion : public QObject {
public:
    Activacion(QWidget *pantalla, std::function<void()> activar)
        : QObject(pantalla), pantalla_(pantalla), activar_(std::move(activar))
    {
        pantalla->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != pantalla_)
            return false;
        if (evento->type() == QEvent::Show && !mostrada_) {
            mostrada_ = true;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(pantalla_->parentWidget()))
                connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates ahora) {
                    cambie(ahora.testFlag(Qt::WindowActive));
                });
            activa_ = true;
            activar_();
        } else if (evento->type() == QEvent::ActivationChange && pantalla_->isWindow()) {
            cambie(pantalla_->isActiveWindow());
        } else if (evento->type() == ui::activationRequestEvent()) {
            if (pantalla_->isVisible())
                activar_();
            return true;
        }
        return false;
    }

private:
    void cambie(bool activa)
    {
        if (!activa) {
            activa_ = false;
            return;
        }
        if (activa_ || !pantalla_->isVisible())
            return;
        activa_ = true;
        activar_();
    }

    QWidget *pantalla_;
    std::function<void()> activar_;
    bool mostrada_ = false;
    bool activa_ = false;
};

template <typename T>
void registre(const char *clase)
{
    RegistroPantallas::instancia().registrar(QString::fromLatin1(clase),
                                             [](QWidget *parent) -> QWidget * {
                                                 T *w = ui::ScreenBase::create<T>();
                                                 // A screen given a parent is a window of its own over it.
                                                 if (parent)
                                                     w->setParent(parent, Qt::Window);
                                                 return w;
                                             });
}

}  // namespace

void registrar_pantallas_articulos()
{
    registre<TFBuscarti>("TFBuscarti");
    registre<Tflistalotes>("Tflistalotes");
    registre<Tfarticulos>("Tfarticulos");
    registre<Tfnvoarticulo>("Tfnvoarticulo");
    registre<Tfedtarticulo>("Tfedtarticulo");
    registre<TFNuevoarti>("TFNuevoarti");
    registre<TFEditararti>("TFEditararti");
    registrar_pantalla_errreplica();
    registre<Tfunidadarticulo>("Tfunidadarticulo");
    registre<Tfcodigosbarrart>("Tfcodigosbarrart");
    registre<Tfequivaleart>("Tfequivaleart");
    registre<Tfcontabilart>("Tfcontabilart");
    registre<Tfprovxart>("Tfprovxart");
    registre<Tfdatosadicart>("Tfdatosadicart");
    registre<Tfalertas>("Tfalertas");
    registre<Tfdocsarti>("Tfdocsarti");
    registre<Tfnvodocarti>("Tfnvodocarti");
    registre<Tfarticulosprod>("Tfarticulosprod");
    registre<Tfconsartixprod>("Tfconsartixprod");
    registre<TFGrupinve>("TFGrupinve");
    registre<TFMarcas>("TFMarcas");
    registre<TFBodega>("TFBodega");
    registre<Tftarifiva>("Tftarifiva");
    registre<Tflistart>("Tflistart");
}

QWidget *abra_pantalla_articulos(const QString &clase, bool modal)
{
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    if (!registro.existe(clase))
        return nullptr;
    if (fprincipal)
        return fprincipal->abra_pantalla(clase, modal);
    QWidget *w = registro.crear(clase, nullptr);
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

bool busque_articulo_pregunta(const QString &texto)
{
    if (!texto.startsWith(u'?'))
        return false;
    if (fdmArt && texto.size() > 1)
        fdmArt->texto_busqueda_articulo = texto.mid(1);
    abra_pantalla_articulos(QStringLiteral("TFBuscarti"));
    return true;
}

int ejecute_modal(QWidget *pantalla)
{
    if (!pantalla)
        return 0;
    QPointer<QWidget> w(pantalla);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget *padre = fprincipal ? static_cast<QWidget *>(fprincipal) : nullptr;
    w->setParent(padre, Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    // Centred on the main window, or on the screen.
    const QRect area = padre ? padre->geometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect(0, 0, 1024, 768));
    QSize tamano = w->size();
    if (w->minimumSize() != w->maximumSize())
        tamano = QSize(qMin(900, qMax(600, area.width() - 130)), qMin(560, qMax(400, area.height() - 120)));
    w->resize(tamano);
    w->move(area.center() - QPoint(tamano.width() / 2, tamano.height() / 2));

    QEventLoop lazo;
    FinModal fin(lazo, nullptr);
    w->installEventFilter(&fin);
    QObject::connect(w, &QObject::destroyed, &lazo, &QEventLoop::quit);
    w->show();
    w->raise();
    w->activateWindow();
    if (w && w->isVisible())
        lazo.exec(QEventLoop::DialogExec);
    int resultado = 0;
    if (w) {
        w->removeEventFilter(&fin);
        resultado = w->property("resultadoModal").toInt();
        delete w.data();
    }
    return resultado;
}

void siga_activacion(QWidget *pantalla, std::function<void()> activar)
{
    if (pantalla)
        new Activacion(pantalla, std::move(activar));
}
