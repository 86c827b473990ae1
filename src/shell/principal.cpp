#include "shell/principal.h"

#include "platform/db/clock.h"
#include "platform/files/scramble.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/statusline.h"
#include "shell/acercade.h"
#include "shell/dm.h"
#include "shell/instalacion.h"
#include "shell/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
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
    etiqueta(QStringLiteral("Compañia:"), 0, 0);
    EdCompania = caja("EdCompania", 0, 1, 320);
    etiqueta(QStringLiteral("Usuario:"), 1, 0);
    EdUsuario = caja("EdUsuario", 1, 1, 320);
    LbAgencia = etiqueta(QStringLiteral("Agencia"), 0, 2);
    EdAgencia = caja("EdAgencia", 0, 3, 220);
    LbAgencia->hide();
    EdAgencia->hide();
    int col = 4;
    for (const char *texto : {"Mov. x articulo", "Min y Max", "Req.Producto", "Inventario"}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), PnSuperior);
        b->setObjectName(QStringLiteral("Bt") + QString::fromUtf8(texto).remove(u' ').remove(u'.'));
        b->setEnabled(false);   // their screens open through the registry once they are built
        b->setFocusPolicy(Qt::NoFocus);
        sup->addWidget(b, 1, col++);
    }
    sup->setColumnStretch(col, 1);
    sup->setColumnMinimumWidth(col + 1, 250);   // room for the product picture
    ImProducto = new QLabel(PnSuperior);
    ImProducto->setObjectName(QStringLiteral("ImProducto"));
    ImProducto->setPixmap(imagenProducto());
    ImProducto->resize(200, 48);
    raiz->addWidget(PnSuperior);

    // Middle: the document buttons on the left, the child windows on the right.
    auto *medio = new QHBoxLayout();
    medio->setSpacing(0);
    PnIzquierdo = new QWidget(central);
    PnIzquierdo->setObjectName(QStringLiteral("PnIzquierdo"));
    PnIzquierdo->setAutoFillBackground(true);
    PnIzquierdo->setFixedWidth(150);
    auto boton = [&](const QString &texto, const char *nombre, int y) {
        auto *b = new QPushButton(texto, PnIzquierdo);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(8, y, 134, 26);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtProduccion = boton(QStringLiteral("&Orden Producción"), "BtProduccion", 300);
    BtMantenimiento = boton(QStringLiteral("&Mantenimiento "), "BtMantenimiento", 330);
    BtInformes = boton(QStringLiteral("In&formes"), "BtInformes", 360);
    for (QPushButton *b : {BtProduccion, BtMantenimiento, BtInformes})
        b->setEnabled(false);
    medio->addWidget(PnIzquierdo);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("mdi"));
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

    auto *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QAction *salir = archivo->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("Salir"));
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(salir, &QAction::triggered, this, &QWidget::close);
    QAction *acerca = archivo->addAction(QStringLiteral("&Acerca de"));
    acerca->setObjectName(QStringLiteral("AcercaDe"));
    connect(acerca, &QAction::triggered, this, [this] {
        Tfacercade dlg(this, false);
        dlg.exec();
    });
}

void Tfprincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (primera_activacion)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void Tfprincipal::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ubique_producto();
}

void Tfprincipal::ubique_producto()
{
    if (ImProducto && PnSuperior)
        ImProducto->move(PnSuperior->width() - 240, (PnSuperior->height() - ImProducto->height()) / 2);
}

void Tfprincipal::Diraplicacion(QString &carpeta) { carpeta = ::Diraplicacion(); }

void Tfprincipal::ubicaciondb(QString &ubicacion) { ubicacion = ::ubicaciondb(ubicacion_bd); }

QString Tfprincipal::base_compania(const QString &ubicacion, const QString &compania) const
{
    const QString &s = separador_ruta;
    return ubicacion + s + QStringLiteral("datos") + s + compania + s + QStringLiteral("velquor.fdb");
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
    ubique_producto();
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
            // The monthly consolidated movement query opens here once it is part of the program.
            if (QWidget *w = RegistroPantallas::instancia().crear(QStringLiteral("Tfconsmovcons"), mdi_))
                mdi_->addSubWindow(w)->show();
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
    // Step 2: the command line.
    if (parametros_.size() < 4 || parametros_.value(0) != QLatin1String("ENTRADA") || parametros_.value(3).isEmpty())
        return false;
    clave_conexion_ = files::unscramblePassword(parametros_.value(3));
    if (clave_conexion_.isEmpty())
        return false;   // not a text the launcher's scrambling makes
    separador_ruta = QStringLiteral("/");
    usuario_conexion = parametros_.value(1);
    codigo_compania = parametros_.value(2);
    ubicacion_bd = parametros_.value(4);
    // Known from here on, so that an error of the connection steps is logged with the user.
    fdm->usuario_actual = usuario_conexion;

    try {
        // Step 3: the company database.
        QString ubicacion;
        ubicaciondb(ubicacion);
        fdm->prepare_conexion(fdm->Velquor, base_compania(ubicacion, codigo_compania), usuario_conexion, clave_conexion_);
        fdm->Velquor.open();
        // Steps 4 to 6: configuration, entry row, revision of the database.
        fdm->cargue_configuracion();
        fdm->grabe_auditoria(Tfdm::Acceso::Entrada);
        QVariant revision = fdm->Velquor.selectValue(QStringLiteral("select revi_fecha from revision"));
        LbRevision->setText(LbRevision->text() + db::variantToText(revision));

        // Step 7: the general database; every connect sets the user's presence mark.
        ubicaciondb(ubicacion);
        fdm->prepare_conexion(fdm->ConGeneral, ubicacion + separador_ruta + QStringLiteral("datos") + separador_ruta +
                                                   QStringLiteral("general.fdb"),
                              usuario_conexion, clave_conexion_);
        auto sesion = fdm->ConGeneral.afterConnect;
        fdm->ConGeneral.afterConnect = [sesion](db::Connection &c) {
            if (sesion)
                sesion(c);
            c.execute(QStringLiteral("UPDATE USUARIO SET FECCON = ? WHERE USUA_COD = ?"),
                      {db::Clock::today(), c.params().user});
        };
        fdm->ConGeneral.open();

        // Steps 8 to 10: administrator flag, user name, company record.
        usuario_administrador =
            fdm->ConGeneral.selectValue(QStringLiteral("select usua_admin from usuario where usua_cod = ?"), {usuario_conexion})
                .toString() == QLatin1String("S");
        fdm->usuario_administrador = usuario_administrador;
        fdm->nombre_usuario = fdm->valide_usuario(usuario_conexion);
        db::Row compania = fdm->ConGeneral.selectOne(
            QStringLiteral("select COM_NOMBRE, COMP_DIR, COMP_TELS, COMP_NIT, COMP_ENCABEZADO, COMP_LOGO "
                           "from COMPANIA where COMP_COD = ?"),
            {codigo_compania});
        if (!compania.isEmpty()) {
            nombre_compania = compania.text(0);
            direccion_compania = compania.text(1);
            telefonos_compania = compania.text(2);
            nit_compania = compania.text(3);
            encabezado_compania = compania.text(4);
            logo_compania = QPixmap();
            logo_compania.loadFromData(compania.value(5).toByteArray());
        }

        // Step 11: the incremental search time of the grids.
        bool ok = false;
        QString duracion = fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                              QStringLiteral("DURACION DE LAS BUSQUEDAS"));
        int segundos = duracion.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(("'" + duracion + "' is not a valid integer value").toStdString());
        fdm->duracion_busquedas = segundos * 1000;

        // Step 12: the company of the stock queries.
        QString consulta = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("EXISTENCIAS"),
                                              QStringLiteral("CODIGO COMPAÑIA CONSULTA EXISTENCIAS"));
        if (!consulta.isEmpty() && fdm->Compania2) {
            ubicaciondb(ubicacion);
            fdm->prepare_conexion(*fdm->Compania2, base_compania_consulta(ubicacion, consulta), usuario_conexion,
                                  clave_conexion_);
            fdm->Compania2->open();
        }

        // Step 13: the window colour.
        fdm->color_ventana = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("GENERAL"),
                                                QStringLiteral("COLOR VENTANA PRINCIPAL"));
        int color = fdm->color_ventana.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(("'" + fdm->color_ventana + "' is not a valid integer value").toStdString());
        tono_y_saturacion(color, tono_ventana, saturacion_ventana);
        aplique_color();

        // Steps 14 to 16: the user in both databases.
        fdm->usuario_actual = usuario_conexion;
        if (fdm->nombre_usuario.isEmpty()) {
            ui::dialogs().error(QStringLiteral("Usuario no registrado."));
            return false;
        }
        db::Row usuario =
            fdm->Velquor.selectOne(QStringLiteral("select SUCU_ID from usuario where user_cod = ?"), {usuario_conexion});
        if (usuario.isEmpty()) {
            ui::dialogs().error(QStringLiteral("Usuario no registrado en la compañía."));
            return false;
        }
        fdm->agencia_usuario = usuario.value(0).toInt();
        EdUsuario->setText(fdm->nombre_usuario);
        EdCompania->setText(
            fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
        if (fdm->agencia_usuario != 0) {
            QString sucursal = fdm->Velquor
                                   .selectValue(QStringLiteral("select SUCU_NOMBRE from SUCURSALES where SUCU_ID = ?"),
                                                {fdm->agencia_usuario})
                                   .toString();
            EdAgencia->setText(QString::number(fdm->agencia_usuario) + u'-' + sucursal);
            LbAgencia->show();
            EdAgencia->show();
        }
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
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

void Tfprincipal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ControlModifier) {
        cargue_configuracion();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Tfprincipal::closeEvent(QCloseEvent *event)
{
    FormClose();
    cerrada_ = true;
    QMainWindow::closeEvent(event);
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
                fdm->ConGeneral.execute(QStringLiteral("UPDATE USUARIO SET FECCON = NULL WHERE USUA_COD = ?"), {usuario});
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (libere_dispositivos)
        libere_dispositivos();
}
