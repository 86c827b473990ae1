#include "shell/principal.h"

#include "platform/db/clock.h"
#include "platform/files/scramble.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/statusline.h"
#include "shell/acercade.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/menumant.h"
#include "shell/minymax.h"
#include "shell/pantallas.h"
#include "platform/ui/placement.h"
#include "platform/ui/screenbase.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Tfprincipal *fprincipal = nullptr;

namespace {

// The product picture of the top panel.
QPixmap imagenProducto()
{
    QPixmap p(200, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(20, 40, 110));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(0, 0, 200, 48), 8, 8);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPointSize(16);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(0, 0, 200, 48), Qt::AlignCenter, QStringLiteral("Velquor"));
    return p;
}

}  // namespace

Tfprincipal::Tfprincipal(const QStringList &parametros, QWidget *parent)
    : QMainWindow(parent), parametros_(parametros)
{
    if (!fprincipal)
        fprincipal = this;
    setObjectName(QStringLiteral("fprincipal"));
    setWindowTitle(QStringLiteral("Inventario Velquor 2016"));
    cree_controles();
    FormCreate();
}

Tfprincipal::~Tfprincipal()
{
    // A program ended without its window closing (a signal while a screen would not let go) still
    // leaves as a close does: the exit row, the presence mark, the devices, the connections.
    if (inicioCorrecto_ && !cierreHecho_ && fdm)
        FormClose();
    if (fdm && fdm->statusLine() == statusLine_)
        fdm->setStatusLine(nullptr);
    if (fprincipal == this)
        fprincipal = nullptr;
}

void Tfprincipal::FormCreate()
{
    version_sistema = QStringLiteral("Velquor 2010");
    primera_activacion = true;
    if (fdm)
        fdm->modulo_actual = QStringLiteral("INVENTARIO");
}

void Tfprincipal::cree_controles()
{
    auto *central = new QWidget(this);
    auto *raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Top panel: company, user and branch, and the quick buttons.
    PnSuperior = new QWidget(central);
    PnSuperior->setObjectName(QStringLiteral("PnSuperior"));
    PnSuperior->setAutoFillBackground(true);
    PnSuperior->setMinimumHeight(64);
    auto *sup = new QGridLayout(PnSuperior);
    auto etiqueta = [&](const QString &texto, int fila, int col) {
        auto *l = new QLabel(texto, PnSuperior);
        sup->addWidget(l, fila, col);
        return l;
    };
    auto caja = [&](const char *nombre, int fila, int col, int ancho) {
        auto *e = new QLineEdit(PnSuperior);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(ancho);
        sup->addWidget(e, fila, col);
        return e;
    };
    // Laid out to fit a 1366-pixel screen with room to spare: the boxes have a modest minimum and take
    // the free width, the web address stands above the quick buttons, and the product picture closes
    // the panel on the right.
    etiqueta(QStringLiteral("Compañia:"), 0, 0);
    EdCompania = caja("EdCompania", 0, 1, 260);
    etiqueta(QStringLiteral("Usuario:"), 1, 0);
    EdUsuario = caja("EdUsuario", 1, 1, 260);
    LbAgencia = etiqueta(QStringLiteral("Agencia"), 0, 2);
    EdAgencia = caja("EdAgencia", 0, 3, 180);
    LbAgencia->hide();
    EdAgencia->hide();
    const int primera = 4;
    int col = primera;
    // The quick buttons have no letter of their own: Tab reaches them while no screen holds the
    // keyboard (the document buttons are reached by their letters).
    for (const OpcionMenu &o : botones_panel_superior()) {
        QPushButton *b = cree_boton(o, PnSuperior);
        b->setFocusPolicy(Qt::TabFocus);
        sup->addWidget(b, 1, col++);
    }
    auto *web = new QLabel(QStringLiteral("<a href=\"#\">www.tovrin.com.co</a>"), PnSuperior);
    web->setObjectName(QStringLiteral("LbWeb"));
    connect(web, &QLabel::linkActivated, this, [this] { abra_url(); });
    sup->addWidget(web, 0, primera, 1, col - primera, Qt::AlignRight | Qt::AlignVCenter);
    sup->setColumnStretch(1, 2);
    sup->setColumnStretch(3, 1);
    sup->setColumnStretch(col, 1);
    ImProducto = new QLabel(PnSuperior);
    ImProducto->setObjectName(QStringLiteral("ImProducto"));
    ImProducto->setPixmap(imagenProducto());
    ImProducto->setFixedSize(200, 48);
    ImProducto->setCursor(Qt::PointingHandCursor);
    ImProducto->installEventFilter(this);
    sup->addWidget(ImProducto, 0, col + 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    raiz->addWidget(PnSuperior);

    // Middle: the document buttons on the left, the child windows on the right.
    auto *medio = new QHBoxLayout();
    medio->setSpacing(0);
    PnIzquierdo = new QWidget(central);
    PnIzquierdo->setObjectName(QStringLiteral("PnIzquierdo"));
    PnIzquierdo->setAutoFillBackground(true);
    PnIzquierdo->setFixedWidth(150);
    // The document buttons from the top; production, maintenance and reports at 300, 330 and 360.
    int documento = 0, abajo_n = 0;
    for (const OpcionMenu &o : botones_panel_izquierdo()) {
        QPushButton *b = cree_boton(o, PnIzquierdo);
        bool abajo = o.nombre == QLatin1String("BtProduccion") || o.nombre == QLatin1String("BtMantenimiento") ||
                     o.nombre == QLatin1String("BtInformes");
        b->setGeometry(8, abajo ? 300 + 30 * abajo_n++ : 8 + 29 * documento++, 134, 26);
    }
    BtProduccion = boton(QStringLiteral("BtProduccion"));
    BtMantenimiento = boton(QStringLiteral("BtMantenimiento"));
    BtInformes = boton(QStringLiteral("BtInformes"));
    medio->addWidget(PnIzquierdo);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("mdi"));
    // Closing a screen gives the focus back to the one used before it (the screen that opened it),
    // not to the first one opened.
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    medio->addWidget(mdi_, 1);
    raiz->addLayout(medio, 1);

    // Bottom panel: the revision label and the status line.
    auto *inferior = new QWidget(central);
    auto *inf = new QHBoxLayout(inferior);
    inf->setContentsMargins(4, 2, 4, 2);
    LbRevision = new QLabel(QStringLiteral("Rev: 2016/11/21 BD: "), inferior);
    LbRevision->setObjectName(QStringLiteral("LbRevision"));
    inf->addWidget(LbRevision);
    statusLine_ = new ui::StatusLine(inferior);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    inf->addWidget(statusLine_, 1);
    raiz->addWidget(inferior);
    setCentralWidget(central);
    if (fdm)
        fdm->setStatusLine(statusLine_);

    PnMinYMax = new PanelMinYMax(mdi_);
    PnMinYMax->hide();

    // The poll of messages between users, every ten seconds.
    TmMensajes = new QTimer(this);
    TmMensajes->setObjectName(QStringLiteral("TmMensajes"));
    TmMensajes->setInterval(10000);
    connect(TmMensajes, &QTimer::timeout, this, [this] {
        if (revise_mensajes)
            revise_mensajes();
    });
    TmMensajes->start();

    cree_menus();
    actualice_menus();
    // A screen registered later brings its entries and buttons to life.
    RegistroPantallas::instancia().al_cambiar(this, [this] { actualice_menus(); });
}

QPushButton *Tfprincipal::cree_boton(const OpcionMenu &o, QWidget *padre)
{
    auto *b = new QPushButton(o.titulo, padre);
    b->setObjectName(o.nombre);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, o] { ejecute_opcion(o); });
    botones_.append({b, o});
    return b;
}

void Tfprincipal::cree_menus()
{
    QHash<QString, QMenu *> menus;
    for (const OpcionMenu &o : opciones_menu_principal()) {
        QMenu *menu = menus.value(o.ruta);
        if (!menu) {
            const QStringList partes = o.ruta.split(u'/');
            QString ruta;
            QMenu *padre = nullptr;
            for (const QString &parte : partes) {
                ruta = ruta.isEmpty() ? parte : ruta + u'/' + parte;
                QMenu *m = menus.value(ruta);
                if (!m) {
                    m = padre ? padre->addMenu(parte) : menuBar()->addMenu(parte);
                    m->setObjectName(QStringLiteral("Menu") + QString(parte).remove(u'&'));
                    connect(m, &QMenu::aboutToShow, this, &Tfprincipal::actualice_menus);
                    menus.insert(ruta, m);
                    if (padre)
                        submenus_.append(m);
                }
                padre = m;
            }
            menu = padre;
        }
        QAction *a = menu->addAction(o.titulo);
        a->setObjectName(o.nombre);
        if (!o.atajo.isEmpty())
            a->setShortcut(QKeySequence(o.atajo));
        connect(a, &QAction::triggered, this, [this, o] { ejecute_opcion(o); });
        acciones_.append({a, o});
    }
}

void Tfprincipal::actualice_menus()
{
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    auto disponible = [&](const OpcionMenu &o) {
        switch (o.accion) {
        case Accion::Pantalla:
            return registro.existe(o.pantalla) || (!o.respaldo.isEmpty() && registro.existe(o.respaldo));
        case Accion::Deshabilitada:
            return false;
        default:
            return true;
        }
    };
    for (auto &[a, o] : acciones_)
        a->setEnabled(disponible(o));
    for (auto &[b, o] : botones_)
        b->setEnabled(disponible(o));
    // A sub-menu with nothing usable in it is shown disabled. Inner menus come after their parents in
    // the list, so going backwards settles each one before the menu that holds it.
    for (auto it = submenus_.crbegin(); it != submenus_.crend(); ++it) {
        bool alguna = false;
        for (const QAction *a : (*it)->actions())
            alguna = alguna || (!a->isSeparator() && a->isEnabled());
        (*it)->menuAction()->setEnabled(alguna);
    }
}

QAction *Tfprincipal::accion(const QString &nombre) const
{
    for (const auto &[a, o] : acciones_)
        if (o.nombre == nombre)
            return a;
    return nullptr;
}

QPushButton *Tfprincipal::boton(const QString &nombre) const
{
    for (const auto &[b, o] : botones_)
        if (o.nombre == nombre)
            return b;
    return nullptr;
}

void Tfprincipal::prepare(Preparacion preparacion)
{
    switch (preparacion) {
    case Preparacion::Ninguna: break;
    case Preparacion::ModoConsulta: fdm->modo_consulta = true; break;
    case Preparacion::SinSeleccionReserva: fdm->seleccion_reserva = false; break;
    case Preparacion::SinSeleccionOrden: fdm->seleccion_orden_inventario = false; break;
    case Preparacion::SinConsolidadoOrden:
        if (limpie_consolidado_orden)
            limpie_consolidado_orden();
        break;
    }
}

QWidget *Tfprincipal::abra_pantalla(const QString &clase, bool modal, Preparacion preparacion)
{
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    if (!registro.existe(clase))
        return nullptr;
    prepare(preparacion);
    if (modal) {
        QWidget *w = registro.crear(clase, this);
        if (auto *dlg = qobject_cast<QDialog *>(w)) {
            dlg->setAttribute(Qt::WA_DeleteOnClose);
            dlg->open();
        } else if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
        }
        if (w) {
            QPointer<QWidget> abierta(w);
            ui::placeFocus(w);
            ui::waitForActivation(w);
            return abierta.data();
        }
        return w;
    }
    QWidget *w = registro.crear(clase, nullptr);
    if (!w)
        return nullptr;
    if (auto *dlg = qobject_cast<QDialog *>(w)) {
        // Pickers and dialogs are modal whatever opened them.
        dlg->setParent(this, dlg->windowFlags());
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->open();
        QPointer<QWidget> abierto(dlg);
        ui::placeFocus(dlg);
        ui::waitForActivation(dlg);
        return abierto.data();
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Fixed-size screens are centred; the others fill the main window in cascade.
    if (w->minimumSize() == w->maximumSize())
        ui::placeCentred(sub);
    else
        ui::placeCascaded(sub);
    sub->show();
    // The cursor where the screen put it when it was shown (its activation), else in its first input:
    // never on the screen itself, which would swallow the first keys typed.
    // A screen that said why it cannot open has closed itself by now.
    if (!sub->isHidden()) {
        mdi_->setActiveSubWindow(sub);
        ui::placeFocus(w);
    }
    return w;
}

bool Tfprincipal::ejecute_opcion(const OpcionMenu &o)
{
    // The access check first. A register entry whose screen is not part of the program yet, or whose
    // right the user lacks, goes to its search entry under the search's own right; a refused register
    // right is said on the status line, so the search that opens does not hide that it is missing.
    QString pantalla = o.pantalla;
    Preparacion preparacion = o.preparacion;
    const bool respaldo_solo = o.accion == Accion::Pantalla && !o.respaldo.isEmpty() &&
                               !RegistroPantallas::instancia().existe(o.pantalla);
    if (o.opcion == kSoloAdministrador) {
        if (!usuario_administrador)
            return true;   // others get nothing at all, not even a message
    } else if (respaldo_solo || (o.opcion != kSinOpcion && !fdm->valide_acceso(o.modulo, o.opcion))) {
        if (o.respaldo.isEmpty() || !fdm->valide_acceso(kModuloInventario, o.opcionRespaldo)) {
            ui::dialogs().information(kAccesoNoPermitido);
            return false;
        }
        if (!respaldo_solo)
            fdm->mostrar_advertencia(kRegistroNoPermitido);
        pantalla = o.respaldo;
        preparacion = o.preparacionRespaldo;
    }
    switch (o.accion) {
    case Accion::Pantalla:
        abra_pantalla(pantalla, o.modal, preparacion);
        break;
    case Accion::ConfigurarImpresora: {
        QPrinter impresora;
        QPrintDialog dialogo(&impresora, this);
        dialogo.setWindowTitle(QStringLiteral("Configurar impresora"));
        dialogo.exec();
        break;
    }
    case Accion::Salir: close(); break;
    case Accion::Cortar:
    case Accion::Copiar:
    case Accion::Pegar:
        if (QWidget *f = QApplication::focusWidget()) {
            const char *metodo = o.accion == Accion::Cortar ? "cut" : o.accion == Accion::Copiar ? "copy" : "paste";
            QMetaObject::invokeMethod(f, metodo);
        }
        break;
    case Accion::Organizar:
        for (QMdiSubWindow *sub : mdi_->subWindowList())
            if (sub->isMinimized())
                sub->showMinimized();   // minimised windows line up along the bottom
        mdi_->update();
        break;
    case Accion::CerrarVentana: mdi_->closeActiveSubWindow(); break;
    case Accion::Cascada: mdi_->cascadeSubWindows(); break;
    case Accion::Horizontal:
    case Accion::Vertical: {
        // Tiled in rows (horizontally) or in columns (vertically).
        const QList<QMdiSubWindow *> ventanas = mdi_->subWindowList();
        if (ventanas.isEmpty())
            break;
        QRect area = mdi_->viewport()->rect();
        int n = int(ventanas.size());
        for (int i = 0; i < n; ++i) {
            QRect r = o.accion == Accion::Horizontal
                          ? QRect(0, area.height() * i / n, area.width(), area.height() / n)
                          : QRect(area.width() * i / n, 0, area.width() / n, area.height());
            ventanas[i]->showNormal();
            ventanas[i]->setGeometry(r);
        }
        break;
    }
    case Accion::MinimizarTodas:
        for (QMdiSubWindow *sub : mdi_->subWindowList())
            sub->showMinimized();
        break;
    case Accion::Deshabilitada: break;
    case Accion::AcercaDe: {
        Tfacercade dlg(this, false);
        dlg.exec();
        break;
    }
    case Accion::EnMantenimiento: ui::dialogs().information(kEnMantenimiento); break;
    case Accion::MenuMantenimiento: abra_menu_mantenimiento(); break;
    case Accion::MinYMax: PnMinYMax->abra(); break;
    }
    return true;
}

void Tfprincipal::abra_menu_mantenimiento()
{
    auto *menu = new TFMenumant(this);
    QMdiSubWindow *sub = mdi_->addSubWindow(menu);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    menu->coloque(sub);
    sub->show();
}

void Tfprincipal::abra_url()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.tovrin.com.co")));
}

bool Tfprincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ImProducto && evento->type() == QEvent::MouseButtonRelease)
        abra_url();
    return QMainWindow::eventFilter(objeto, evento);
}

void Tfprincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (primera_activacion)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void Tfprincipal::Diraplicacion(QString &carpeta) { carpeta = ::Diraplicacion(); }

void Tfprincipal::ubicaciondb(QString &ubicacion) { ubicacion = ::ubicaciondb(ubicacion_bd); }

QString Tfprincipal::base_compania(const QString &ubicacion, const QString &compania) const
{
    return Tfdm::base_compania(ubicacion, compania);
}

QString Tfprincipal::base_compania_consulta(const QString &ubicacion, const QString &valor) const
{
    return valor.contains(u':') ? valor : base_compania(ubicacion, valor);
}

void Tfprincipal::tono_y_saturacion(int valor, int &tono, int &saturacion)
{
    tono = valor / 100;
    saturacion = valor % 100;
}

void Tfprincipal::FormActivate()
{
    if (!primera_activacion)
        return;
    inicioCorrecto_ = ejecute_inicio();
    primera_activacion = false;
    if (revise_mensajes)
        revise_mensajes();
    if (inicioCorrecto_) {
        if (abra_dispositivos)
            abra_dispositivos();
        bool produccion = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ENSAMBLES"),
                                             QStringLiteral("HABILITAR EL CONTROL DE ORDENES DE PRODUCCION")) ==
                          QLatin1String("SI");
        BtProduccion->setVisible(produccion);
        if (!produccion) {
            BtMantenimiento->move(BtMantenimiento->x(), 300);
            BtInformes->move(BtInformes->x(), 330);
        }
        if (fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("GENERAL"),
                               QStringLiteral("ABRIR CONSULTA DE MOVIMIENTOS AL ENTRAR")) == QLatin1String("SI")) {
            if (fdm->valide_acceso(kModuloInventario, 140))
                abra_pantalla(QStringLiteral("Tfconsmovcons"));
            else
                ui::dialogs().information(kAccesoNoPermitido);
        }
    } else {
        ui::dialogs().error(QStringLiteral(
            "Acceso no permitido. Ingrese al módulo principal o especifique un nombre de usuario válido."));
        close();
    }
    emit inicioTerminado(inicioCorrecto_);
}

bool Tfprincipal::ejecute_inicio()
{
    // The login is an operation of the main data module; the window keeps and shows what it found.
    Tfdm::ResultadoIngreso r = fdm->inicie_sesion(parametros_);
    separador_ruta = QStringLiteral("/");
    codigo_compania = r.codigo_compania;
    usuario_conexion = r.usuario_conexion;
    ubicacion_bd = r.ubicacion_bd;
    clave_conexion_ = r.clave_conexion;
    usuario_administrador = r.usuario_administrador;
    nombre_compania = r.nombre_compania;
    direccion_compania = r.direccion_compania;
    telefonos_compania = r.telefonos_compania;
    nit_compania = r.nit_compania;
    encabezado_compania = r.encabezado_compania;
    logo_compania = QPixmap();
    if (!r.logo_compania.isEmpty())
        logo_compania.loadFromData(r.logo_compania);
    if (!r.revision.isEmpty())
        LbRevision->setText(LbRevision->text() + r.revision);
    if (r.color_leido) {
        tono_y_saturacion(r.color, tono_ventana, saturacion_ventana);
        aplique_color();
    }
    if (!r.correcto)
        return false;
    EdUsuario->setText(fdm->nombre_usuario);
    EdCompania->setText(r.compania_mostrada);
    if (!r.agencia_mostrada.isEmpty()) {
        EdAgencia->setText(r.agencia_mostrada);
        LbAgencia->show();
        EdAgencia->show();
    }
    return true;
}

void Tfprincipal::aplique_color()
{
    // The skin: the hue offset turns the panels' colour around the colour circle, the saturation
    // (0 to 100) says how strong it is.
    QColor base = QColor::fromHsl(((tono_ventana % 360) + 360) % 360, qBound(0, saturacion_ventana, 100) * 255 / 100, 215);
    for (QWidget *w : {PnSuperior, PnIzquierdo}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, base);
        w->setPalette(p);
    }
}

void Tfprincipal::cargue_configuracion()
{
    try {
        fdm->cargue_configuracion();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

namespace {

// The letter or digit of an Alt combination (Shift aside), or 0.
int letra_alt(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return 0;
    const int k = event->key();
    return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) ? k : 0;
}

}  // namespace

// Whether the keyboard is in a child window (a screen of the window area) rather than the main window.
bool Tfprincipal::foco_en_hija() const
{
    const QWidget *foco = QApplication::focusWidget();
    return foco && mdi_->isAncestorOf(foco);
}

// The Alt letters of the main window itself are decided here, not by the toolkit's shortcuts: "&Cambiar
// costo" and "Edi&ción", "Reser&vas" and "&Ventana" share a letter, and two shortcuts of one letter
// only move the focus between them, never pressing either. A child window holding the focus decides its
// own letters (ui::ScreenBase: its controls, then the menus).
bool Tfprincipal::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && letra_alt(static_cast<QKeyEvent *>(event)) && !foco_en_hija()) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

// An Alt letter typed in the main window: the panels' button with that letter (each letter names one of
// them), else the menu with it.
bool Tfprincipal::letra_principal(int letra)
{
    const QKeySequence buscada(QKeyCombination(Qt::AltModifier, Qt::Key(letra)));
    for (const auto &[b, o] : botones_)
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == buscada) {
            b->animateClick();
            return true;
        }
    return ui::openWindowMenu(this, letra);
}

void Tfprincipal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ControlModifier) {
        cargue_configuracion();
        return;
    }
    if (const int letra = letra_alt(event); letra && !foco_en_hija()) {
        letra_principal(letra);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Tfprincipal::closeEvent(QCloseEvent *event)
{
    // Whatever closes the program ("&Salir", Ctrl+S, the close box), each child window closes the way
    // it would on its own, so a screen holding unsaved work asks first; a screen that stays open
    // keeps the program open.
    if (!cierre_ventanas_hijas()) {
        event->ignore();
        return;
    }
    FormClose();
    cerrada_ = true;
    QMainWindow::closeEvent(event);
}

bool Tfprincipal::cierre_ventanas_hijas()
{
    // The one in front first, then the others from the most recently used.
    QList<QPointer<QMdiSubWindow>> hijas;
    const QList<QMdiSubWindow *> historia = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = historia.crbegin(); it != historia.crend(); ++it)
        hijas << *it;
    for (const QPointer<QMdiSubWindow> &sub : std::as_const(hijas)) {
        if (!sub || sub->isHidden())
            continue;
        if (!sub->close()) {
            if (sub)
                mdi_->setActiveSubWindow(sub);
            return false;
        }
    }
    // Screens shown as windows of their own over this one.
    QList<QPointer<QWidget>> propias;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v != this && v->parentWidget() == this && v->isVisible())
            propias << v;
    for (const QPointer<QWidget> &v : std::as_const(propias))
        if (v && v->isVisible() && !v->close())
            return false;
    return true;
}

void Tfprincipal::FormClose()
{
    if (cierreHecho_)
        return;
    cierreHecho_ = true;
    try {
        if (fdm->Velquor.isOpen())
            fdm->grabe_auditoria(Tfdm::Acceso::Salida);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    try {
        if (fdm->ConGeneral.isOpen()) {
            QString usuario = fdm->ConGeneral.params().user;
            int marcas = fdm->ConGeneral
                             .selectValue(QStringLiteral("SELECT COUNT(USUA_COD) FROM USUARIO WHERE FECCON = ? AND USUA_COD = ?"),
                                          {db::Clock::today(), usuario})
                             .toInt();
            if (marcas == 1)
                fdm->ConGeneral.execute(QStringLiteral("execute procedure MARQUE_PRESENCIA(null)"));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (libere_dispositivos)
        libere_dispositivos();
    // Nothing stays connected once the window has closed (a failed start included).
    fdm->cierre_conexiones();
}
