/*
 * Polls the user's unread messages, shows them in an alert window and lets the users write to one
 * another. A turn of RevisorMensajes::revise stops the main window's timer, reads the unread rows,
 * completes them with author name and page text and hands them to Tfalertamensajes. The timer
 * starts again when nothing was found, or later, when the alert hides and emits cerrada. The page
 * index lives in the main window as mensaje_actual, shared by the poll and the alert. An answer
 * travels through two fields of fdm, which conteste fills before it opens Tfmensaje and which that
 * screen's constructor takes.
 */
#include "shell/mensajeria.h"

#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/crucesdoc.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/enviocorreo.h"
#include "shell/notasdoc.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Counted from the end of a turn or from the closing of the alert, not from turn to turn, because
// revise stops the timer on entry.
constexpr int kMensIntervalo = 10000;    // the poll
constexpr int kMensVisible = 30000;      // how long the alert stays
constexpr int kMensUsuarios = 15000;     // the refresh of the users' list
// Limits what can be typed in EdMensaje; it equals the 255 characters of the MENSAJE field in
// QHistmensaje, so the two change together.
constexpr int kMensLargo = 255;

// Answers only whether there is a message: "first 1" stops at the first hit, and no_leidos just
// tests whether a row came back.
const QString kMensHay = QStringLiteral(
    "select first 1 MENS_ID from MENSAJES_USUARIO where MENS_DESTINO = ? and MENS_LEIDO = 'N'");
// no_leidos reads these columns by position, 0 to 5, so their order must match its calls. The
// order by MENS_ID is also the order of the alert's pages.
const QString kMensNoLeidos = QStringLiteral(
    "select MENS_ID, MENS_AUTOR, MENS_MENSAJE, MENS_NIVEL, MENS_FECHA, MENS_HORA from MENSAJES_USUARIO "
    "where MENS_DESTINO = ? and MENS_LEIDO = 'N' order by MENS_ID");

// The author's name in the general database, asked without a message: an author who is no longer a
// user shows by the code.
QString nombre_autor(const QString &autor)
{
    const db::Row r =
        fdm->ConGeneral.selectOne(QStringLiteral("select USUA_NOMBRE from USUARIO where USUA_COD = ?"), {autor});
    // The || binds tighter than the ?:, so a missing row and a blank name both give the code.
    return r.isEmpty() || r.text(0).trimmed().isEmpty() ? autor : r.text(0).trimmed();
}

}  // namespace

QString texto_alerta(const MensajeAlerta &m)
{
    // The label shows rich text, so the parts typed by users are escaped: "1 < 2" goes in as "1
    // &lt; 2" and cannot be taken for markup or change the layout of the page.
    return QString::number(m.id) + QStringLiteral("<br><b>") + m.mensaje.toHtmlEscaped() + QStringLiteral("<br>De : ") +
           m.nombre_autor.toHtmlEscaped() + QStringLiteral("</b><br>") + QStringLiteral("Fecha : ") +
           m.fecha.toString(QStringLiteral("yyyy/MM/dd")) + u'-' + m.hora.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral("<br>Haga clic para marcar como leído");
}

QColor color_prioridad(int nivel)
{
    // The levels are the item data of CbPrioridad in Tfmensaje: Alta 1, Media 2, Normal 3. The
    // default also takes unexpected values, so a message with an odd level still gets a colour.
    switch (nivel) {
    case 1:
        return QColor(255, 170, 255);   // light magenta
    case 2:
        return QColor(255, 255, 170);   // light yellow
    default:
        return QColor(170, 255, 255);   // light cyan
    }
}

// --- the alert -------------------------------------------------------------------------------------------

Tfalertamensajes::Tfalertamensajes(Tfprincipal *principal)
    : QWidget(principal, Qt::Tool | Qt::WindowStaysOnTopHint), principal_(principal)
{
    setObjectName(QStringLiteral("Tfalertamensajes"));
    setWindowTitle(QStringLiteral("Mensajes"));
    // Closing only hides the window: RevisorMensajes makes one alert and shows it again for later
    // messages.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *capa = new QVBoxLayout(this);
    LbMensaje = new QLabel(this);
    LbMensaje->setObjectName(QStringLiteral("LbMensaje"));
    LbMensaje->setTextFormat(Qt::RichText);
    LbMensaje->setWordWrap(true);
    LbMensaje->setMinimumSize(340, 130);
    LbMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LbMensaje->setMargin(8);
    // Without this the label would not paint its Window colour, and the priority colour set in
    // pinte would not be seen.
    LbMensaje->setAutoFillBackground(true);
    LbMensaje->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the click on the message is caught in eventFilter.
    LbMensaje->installEventFilter(this);
    capa->addWidget(LbMensaje, 1);
    LbPagina = new QLabel(this);
    LbPagina->setObjectName(QStringLiteral("LbPagina"));
    LbPagina->setAlignment(Qt::AlignRight);
    capa->addWidget(LbPagina);
    auto *botones = new QHBoxLayout;
    BtAnterior = new QPushButton(QStringLiteral("Anterior"), this);
    BtSiguiente = new QPushButton(QStringLiteral("Siguiente"), this);
    BtCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    BtContestar = new QPushButton(QStringLiteral("Contestar al autor"), this);
    BtAnterior->setObjectName(QStringLiteral("BtAnterior"));
    BtSiguiente->setObjectName(QStringLiteral("BtSiguiente"));
    BtCerrar->setObjectName(QStringLiteral("BtCerrar"));
    BtContestar->setObjectName(QStringLiteral("BtContestar"));
    for (QPushButton *b : {BtAnterior, BtSiguiente, BtCerrar, BtContestar})
        botones->addWidget(b);
    capa->addLayout(botones);
    connect(BtAnterior, &QPushButton::clicked, this, &Tfalertamensajes::anterior);
    connect(BtSiguiente, &QPushButton::clicked, this, &Tfalertamensajes::siguiente);
    connect(BtCerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(BtContestar, &QPushButton::clicked, this, &Tfalertamensajes::conteste);

    TmVisible = new QTimer(this);
    TmVisible->setObjectName(QStringLiteral("TmVisible"));
    // One countdown per showing: muestre starts it and hideEvent stops it. Turning pages does not
    // restart it.
    TmVisible->setSingleShot(true);
    TmVisible->setInterval(kMensVisible);
    connect(TmVisible, &QTimer::timeout, this, &QWidget::close);
    resize(420, 230);
}

int Tfalertamensajes::pagina() const { return principal_ ? principal_->mensaje_actual : 0; }

const MensajeAlerta *Tfalertamensajes::actual() const
{
    // The index comes from the main window, so it is checked against the list before use; an empty
    // list gives null. The pointer goes into mensajes_ and holds only until muestre or limpie
    // replaces that list.
    const int i = pagina();
    return i >= 0 && i < mensajes_.size() ? &mensajes_.at(i) : nullptr;
}

QColor Tfalertamensajes::color_actual() const
{
    return LbMensaje->palette().color(QPalette::Window);
}

void Tfalertamensajes::limpie()
{
    mensajes_.clear();
    if (principal_)
        principal_->mensaje_actual = 0;
    LbMensaje->clear();
}

void Tfalertamensajes::muestre(const QList<MensajeAlerta> &mensajes)
{
    mensajes_ = mensajes;
    // The index must be back at 0 before pinte, which reads the page through pagina(); an index
    // left from a longer list could point past the end of this one.
    if (principal_)
        principal_->mensaje_actual = 0;
    pinte();
    // Centred on the main window.
    if (principal_) {
        // The position is in screen coordinates because the alert is a window of its own. With the
        // main window's centre at (960, 540) and a size of 420 x 230, it moves to (960 - 210, 540
        // - 115) = (750, 425).
        const QPoint centro = principal_->mapToGlobal(principal_->rect().center());
        move(centro - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    TmVisible->start();
}

void Tfalertamensajes::pinte()
{
    // Redraws the page from mensaje_actual and mensajes_, so whoever changes either must call it
    // afterwards. Without a current message the label turns white and empty.
    const MensajeAlerta *m = actual();
    QPalette p = LbMensaje->palette();
    p.setColor(QPalette::Window, m ? color_prioridad(m->nivel) : QColor(Qt::white));
    LbMensaje->setPalette(p);
    LbMensaje->setText(m ? m->texto : QString());
    // Pages count from 0 inside and from 1 on screen: index 0 of 3 messages reads "1 / 3" with
    // "Anterior" off, and index 2 reads "3 / 3" with "Siguiente" off.
    LbPagina->setText(mensajes_.isEmpty() ? QString()
                                          : QStringLiteral("%1 / %2").arg(pagina() + 1).arg(mensajes_.size()));
    BtAnterior->setEnabled(pagina() > 0);
    BtSiguiente->setEnabled(pagina() + 1 < mensajes_.size());
}

void Tfalertamensajes::siguiente()
{
    // The bound is checked here as well as in the button's enabled state, so a direct call on the
    // last page does nothing.
    if (principal_ && principal_->mensaje_actual + 1 < mensajes_.size()) {
        ++principal_->mensaje_actual;
        pinte();
    }
}

void Tfalertamensajes::anterior()
{
    if (principal_ && principal_->mensaje_actual > 0) {
        --principal_->mensaje_actual;
        pinte();
    }
}

bool Tfalertamensajes::lea_marca(int id)
{
    // Only the recipient marks a message read: the procedure touches only the session's own messages.
    try {
        fdm->Velquor.execute(QStringLiteral("execute procedure MARQUE_MENSAJE_LEIDO(?)"), {id});
        return true;
    } catch (const std::exception &e) {
        // The error is reported and turned into false. Both callers close the alert either way; a
        // message that stayed unread is found again by a later turn of the poll.
        fdm->ENoManejada(e);
        return false;
    }
}

void Tfalertamensajes::marque_leido()
{
    const MensajeAlerta *m = actual();
    if (!m)
        return;
    // Marks the page shown, not the whole list. With 3 messages, a click on one closes the alert,
    // and the next turn, ten seconds later, brings the other 2 back as a new list.
    lea_marca(m->id);
    close();
}

void Tfalertamensajes::conteste()
{
    const MensajeAlerta *m = actual();
    if (!m)
        return;
    // Copied before the window closes, because m points into mensajes_ and closing lets the poll
    // run again, which replaces that list.
    const int id = m->id;
    const QString autor = m->autor;
    // Both fields must be filled before abra_pantalla, since the constructor of Tfmensaje reads
    // them to choose the recipient and to set respuesta.
    fdm->id_mensaje_respuesta = QString::number(id);
    fdm->autor_mensaje_respuesta = autor;
    lea_marca(id);
    close();
    if (principal_)
        principal_->abra_pantalla(QStringLiteral("Tfmensaje"));
}

bool Tfalertamensajes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts on the release of the left button over the label only. Returning true ends the event
    // here; everything else goes on to the base class.
    if (objeto == LbMensaje && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        marque_leido();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void Tfalertamensajes::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

void Tfalertamensajes::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The button, the timeout, a click on the message and an answer all close the window and so
    // pass through here. That makes it the one place to stop the countdown and to tell the poll,
    // through cerrada, that it may go on.
    TmVisible->stop();
    emit cerrada();
}

// --- the poll ----------------------------------------------------------------------------------------------

RevisorMensajes::RevisorMensajes(Tfprincipal *principal) : QObject(principal), principal_(principal)
{
    alerta_ = new Tfalertamensajes(principal);
    alerta_->hide();
    // Closing the alert lets the poll go on.
    connect(alerta_, &Tfalertamensajes::cerrada, this, [this] {
        // The alert can also hide while the program is shutting down or after the database was
        // closed; the timer must not start again then.
        if (principal_ && principal_->TmMensajes && fdm && fdm->Velquor.isOpen() && !principal_->cerrada())
            principal_->TmMensajes->start(kMensIntervalo);
    });
}

RevisorMensajes::~RevisorMensajes()
{
    // Without a main window the alert has no parent to go with.
    if (!principal_)
        delete alerta_;
}

QList<MensajeAlerta> RevisorMensajes::no_leidos(const QString &usuario)
{
    QList<MensajeAlerta> out;
    // Prepared on the first turn and kept for the later ones; revise drops it after an error.
    if (!hay_)
        hay_ = std::make_unique<db::CachedQuery>(fdm->Velquor, kMensHay);
    // The usual turn finds nothing: one indexed lookup in a transaction kept for it.
    if (hay_->first({usuario}).isEmpty())
        return out;
    for (const db::Row &r : fdm->Velquor.select(kMensNoLeidos, {usuario})) {
        MensajeAlerta m;
        m.id = r.value(0).toInt();
        m.autor = r.text(1).trimmed();
        m.mensaje = r.text(2);
        m.nivel = r.value(3).toInt();
        m.fecha = r.value(4).toDate();
        m.hora = r.value(5).toTime();
        out << m;
    }
    return out;
}

void RevisorMensajes::revise()
{
    QTimer *tm = principal_->TmMensajes;
    // Stopped for the whole turn, so that no timeout starts another one inside it. Each way out
    // then decides: nothing found starts it again here, an alert on screen leaves that to cerrada,
    // and a closed database or main window leaves it stopped.
    if (tm)
        tm->stop();
    principal_->mensaje_actual = 0;
    if (!fdm || !fdm->Velquor.isOpen() || principal_->cerrada())
        return;
    // While the alert is up the poll waits for it.
    if (!alerta_->isHidden())
        return;
    alerta_->limpie();
    QList<MensajeAlerta> mensajes;
    try {
        mensajes = no_leidos(fdm->usuario_actual);
        for (MensajeAlerta &m : mensajes) {
            // The name has to be there before texto_alerta, which writes it into the page text.
            m.nombre_autor = nombre_autor(m.autor);
            m.texto = texto_alerta(m);
        }
    } catch (const std::exception &e) {
        // The kept query may be what failed, so it is dropped and the next turn prepares a new
        // one. When the reading itself failed the list is still empty, and the timer starts again
        // below.
        hay_.reset();
        fdm->ENoManejada(e);
    }
    if (mensajes.isEmpty()) {
        if (tm)
            tm->start(kMensIntervalo);
        return;
    }
    alerta_->muestre(mensajes);
}

void instale_mensajeria(Tfprincipal *principal)
{
    // The main window is the parent and so owns the poll; the plain pointer held by the lambda is
    // good for as long as that window lives.
    auto *revisor = new RevisorMensajes(principal);
    revisor->setObjectName(QStringLiteral("RevisorMensajes"));
    principal->revise_mensajes = [revisor] { revisor->revise(); };
}

// --- Tfmensaje ---------------------------------------------------------------------------------------------

Tfmensaje::Tfmensaje(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfmensaje"));
    setWindowTitle(QStringLiteral("Mensaje instantáneo"));

    QUsuarios = new db::ClientDataSet(fdm->ConGeneral, QStringLiteral("QUsuarios"), this);
    QUsuarios->setObjectName(QStringLiteral("QUsuarios"));
    QUsuarios->setProviderName(QStringLiteral("QUsuarios"));
    QUsuarios->setReadOnly(true);
    // CONECTADO is worked out from the date alone: a FECCON equal to :HOY gives 'S', while another
    // date or a null gives 'N'. The parameter is set by lea_usuarios before each opening.
    QUsuarios->setCommandText(QStringLiteral(
        "SELECT iif(FECCON = :HOY, 'S', 'N') CONECTADO, USUA_COD USUARIO, USUA_NOMBRE NOMBRE, FECCON FROM USUARIO "
        "order by USUA_COD"));
    QUsuarios->addField(QStringLiteral("CONECTADO"), db::FieldType::Text, 1).displayName = QStringLiteral("Con.");
    QUsuarios->addField(QStringLiteral("USUARIO"), db::FieldType::Text, 10).visible = false;
    QUsuarios->addField(QStringLiteral("NOMBRE"), db::FieldType::Text, 60).displayName = QStringLiteral("Nombre");
    QUsuarios->addField(QStringLiteral("FECCON"), db::FieldType::Date).visible = false;

    // No command text is set here, because lea_historia builds it according to the user chosen.
    QHistmensaje = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QHistmensaje"), this);
    QHistmensaje->setObjectName(QStringLiteral("QHistmensaje"));
    QHistmensaje->setProviderName(QStringLiteral("QHistmensaje"));
    QHistmensaje->setReadOnly(true);
    QHistmensaje->addField(QStringLiteral("ID"), db::FieldType::Integer).visible = false;
    QHistmensaje->addField(QStringLiteral("EOS"), db::FieldType::Text, 1).displayName = QStringLiteral("E/R");
    QHistmensaje->addField(QStringLiteral("FECHA"), db::FieldType::Date).displayName = QStringLiteral("Fecha");
    QHistmensaje->addField(QStringLiteral("HORA"), db::FieldType::Time).displayName = QStringLiteral("Hora");
    QHistmensaje->addField(QStringLiteral("REMITE"), db::FieldType::Text, 10).visible = false;
    QHistmensaje->addField(QStringLiteral("MENSAJE"), db::FieldType::Text, 255).displayName = QStringLiteral("Mensaje");
    QHistmensaje->addField(QStringLiteral("LEIDO"), db::FieldType::Text, 1).displayName = QStringLiteral("Leído");

    cree_controles();
    setFixedSize(795, 357);

    // A message being answered: its author is the recipient, its id goes with the new message.
    const QString autor = tome_texto(fdm->autor_mensaje_respuesta);
    // A text that holds no number converts to 0, so a message that answers no other goes out with
    // 0 in MENS_RESPUESTA.
    respuesta = tome_texto(fdm->id_mensaje_respuesta).toInt();
    finishCreation();

    // The users come first because locate needs their rows. The history is then read explicitly,
    // since row changes during lea_usuarios are ignored.
    lea_usuarios();
    if (!autor.isEmpty() && QUsuarios->isActive())
        QUsuarios->locate(QStringLiteral("USUARIO"), autor);
    lea_historia();

    TmUsuarios = new QTimer(this);
    TmUsuarios->setObjectName(QStringLiteral("TmUsuarios"));
    TmUsuarios->setInterval(kMensUsuarios);
    connect(TmUsuarios, &QTimer::timeout, this, &Tfmensaje::lea_usuarios);
    TmUsuarios->start();
}

Tfmensaje::~Tfmensaje() = default;

void Tfmensaje::cree_controles()
{
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    auto *gbUsuarios = new QGroupBox(QStringLiteral("Usuarios"), this);
    auto *cu = new QVBoxLayout(gbUsuarios);
    GrUsuarios = new ui::DataGrid(gbUsuarios);
    GrUsuarios->setObjectName(QStringLiteral("GrUsuarios"));
    GrUsuarios->setModel(QUsuarios);
    GrUsuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrUsuarios->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrUsuarios->setEnterMovesToNextCell(false);
    GrUsuarios->setCheckColumn(QStringLiteral("CONECTADO"));
    GrUsuarios->setStretchColumn(QStringLiteral("NOMBRE"));
    GrUsuarios->setExportName(QStringLiteral("Usuarios"));
    cu->addWidget(GrUsuarios);
    capa->addWidget(gbUsuarios, 0, 0, 2, 1);

    auto *gbHistoria = new QGroupBox(QStringLiteral("Historia"), this);
    auto *ch = new QVBoxLayout(gbHistoria);
    GrHistoria = new ui::DataGrid(gbHistoria);
    GrHistoria->setObjectName(QStringLiteral("GrHistoria"));
    GrHistoria->setModel(QHistmensaje);
    GrHistoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrHistoria->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrHistoria->setEnterMovesToNextCell(false);
    GrHistoria->setCheckColumn(QStringLiteral("LEIDO"));
    GrHistoria->setLookupList(QStringLiteral("EOS"), {{QStringLiteral("S"), QStringLiteral("→ Enviado")},
                                                      {QStringLiteral("E"), QStringLiteral("← Recibido")}});
    GrHistoria->setStretchColumn(QStringLiteral("MENSAJE"));
    GrHistoria->setExportName(QStringLiteral("Mensajes"));
    ch->addWidget(GrHistoria);
    capa->addWidget(gbHistoria, 0, 1);
    connect(GrHistoria, &QAbstractItemView::doubleClicked, this, &Tfmensaje::muestre_mensaje);

    auto *gbNuevo = new QGroupBox(QStringLiteral("Nuevo mensaje"), this);
    auto *cn = new QGridLayout(gbNuevo);
    cn->addWidget(new QLabel(QStringLiteral("Mensaje:"), gbNuevo), 0, 0);
    EdMensaje = new QLineEdit(gbNuevo);
    EdMensaje->setObjectName(QStringLiteral("EdMensaje"));
    EdMensaje->setMaxLength(kMensLargo);
    cn->addWidget(EdMensaje, 0, 1, 1, 3);
    cn->addWidget(new QLabel(QStringLiteral("Prioridad:"), gbNuevo), 1, 0);
    CbPrioridad = new QComboBox(gbNuevo);
    CbPrioridad->setObjectName(QStringLiteral("CbPrioridad"));
    // The item data is the level stored in MENS_NIVEL, where a lower number is more urgent. Normal
    // comes first and is therefore the choice when the user touches nothing.
    CbPrioridad->addItem(QStringLiteral("Normal"), 3);
    CbPrioridad->addItem(QStringLiteral("Media"), 2);
    CbPrioridad->addItem(QStringLiteral("Alta"), 1);
    cn->addWidget(CbPrioridad, 1, 1);
    BtEnviar = new QPushButton(QStringLiteral("F2:Enviar"), gbNuevo);
    BtEnviar->setObjectName(QStringLiteral("BtEnviar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancela"), gbNuevo);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    cn->addWidget(BtEnviar, 1, 2);
    cn->addWidget(BtCancelar, 1, 3);
    capa->addWidget(gbNuevo, 1, 1);
    connect(BtEnviar, &QPushButton::clicked, this, [this] { envie(); });
    connect(BtCancelar, &QPushButton::clicked, this, &Tfmensaje::leave);

    GbMensaje = new QGroupBox(QStringLiteral("Mensaje"), this);
    GbMensaje->setObjectName(QStringLiteral("GbMensaje"));
    auto *cm = new QVBoxLayout(GbMensaje);
    MmMensaje = new QPlainTextEdit(GbMensaje);
    MmMensaje->setObjectName(QStringLiteral("MmMensaje"));
    MmMensaje->setReadOnly(true);
    cm->addWidget(MmMensaje);
    BtCerrarMensaje = new QPushButton(QStringLiteral("cerrar"), GbMensaje);
    BtCerrarMensaje->setObjectName(QStringLiteral("BtCerrarMensaje"));
    cm->addWidget(BtCerrarMensaje, 0, Qt::AlignRight);
    // Shares its grid cell with the history box and starts hidden; muestre_mensaje shows and
    // raises it over the history.
    capa->addWidget(GbMensaje, 0, 1);
    GbMensaje->hide();
    connect(BtCerrarMensaje, &QPushButton::clicked, GbMensaje, &QWidget::hide);

    capa->setColumnStretch(0, 2);
    capa->setColumnStretch(1, 5);
    capa->setRowStretch(0, 1);

    // Choosing a user shows the messages with that user.
    connect(QUsuarios, &db::ClientDataSet::currentRowChanged, this, [this] {
        if (!leyendo_ && usuario_elegido() != filtro_)
            lea_historia();
    });
}

QString Tfmensaje::usuario_elegido() const
{
    // The empty result has a meaning for the callers: envie refuses to send, and lea_historia
    // leaves out the filter.
    if (!QUsuarios->isActive() || QUsuarios->currentRow() < 0)
        return {};
    return QUsuarios->text(QStringLiteral("USUARIO")).trimmed();
}

void Tfmensaje::lea_usuarios()
{
    // Taken before the data set opens again, since that rebuilds the rows and loses the place in
    // them.
    const QString elegido = usuario_elegido();
    leyendo_ = true;
    // Set on every read, so a screen left open past midnight compares with the new day.
    QUsuarios->setParam(QStringLiteral("HOY"), db::Clock::today());
    const bool ok = QUsuarios->open();
    if (ok && !elegido.isEmpty())
        QUsuarios->locate(QStringLiteral("USUARIO"), elegido);
    leyendo_ = false;
}

void Tfmensaje::lea_historia()
{
    // Recorded first, so the row-change handler can tell a new user from the one whose messages
    // are already shown.
    filtro_ = usuario_elegido();
    QString sql = QStringLiteral("select ID, EOS, FECHA, HORA, REMITE, MENSAJE, LEIDO from HISTORIA_MENSAJES(:USUARIO)");
    // The statement has one or two parameters depending on the filter; clearing drops the :REMITE
    // of an earlier read when no user is chosen now.
    QHistmensaje->clearParams();
    QHistmensaje->setParam(QStringLiteral("USUARIO"), fdm->usuario_actual);
    if (!filtro_.isEmpty()) {
        sql += QStringLiteral(" where REMITE = :REMITE");
        QHistmensaje->setParam(QStringLiteral("REMITE"), filtro_);
    }
    QHistmensaje->setCommandText(sql + QStringLiteral(" order by FECHA desc, HORA desc"));
    QHistmensaje->open();
}

void Tfmensaje::muestre_mensaje()
{
    if (!QHistmensaje->isActive() || QHistmensaje->currentRow() < 0)
        return;
    // Plain text, so the message is shown as typed, without reading any markup in it.
    MmMensaje->setPlainText(QHistmensaje->text(QStringLiteral("MENSAJE")));
    GbMensaje->show();
    GbMensaje->raise();
    BtCerrarMensaje->setFocus();
}

bool Tfmensaje::envie()
{
    // The recipient is checked first, then the text. A message of spaces alone is trimmed to
    // nothing and refused, and each refusal leaves the screen open with what was typed.
    const QString destino = usuario_elegido();
    if (destino.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Seleccione el usuario al que envía el mensaje."));
        return false;
    }
    const QString texto = EdMensaje->text().trimmed();
    if (texto.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Escriba el mensaje."));
        EdMensaje->setFocus();
        return false;
    }
    try {
        // The database fills the sender, the date and the time.
        fdm->Velquor.execute(QStringLiteral("insert into MENSAJERIA (MENS_ID, MENS_DESTINO, MENS_MENSAJE, MENS_NIVEL, "
                                            "MENS_LEIDO, MENS_RESPUESTA) values (0, ?, ?, ?, 'N', ?)"),
                             {destino, texto, CbPrioridad->currentData().toInt(), respuesta});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // The screen stays open after a failed insert, so the text can be sent again.
        return false;
    }
    // Calls the base class directly: this class's own leave would only hide the box "Mensaje" if
    // it were open, and the screen would stay.
    ui::ScreenBase::leave();
    return true;
}

bool Tfmensaje::functionKey(int key)
{
    // F2 counts as handled even when envie sent nothing; the return value tells whether the key
    // was used, not whether a message went out.
    if (key == Qt::Key_F2) {
        envie();
        return true;
    }
    return false;
}

void Tfmensaje::leave()
{
    // Esc hides the box "Mensaje" first.
    if (!GbMensaje->isHidden()) {
        GbMensaje->hide();
        return;
    }
    ui::ScreenBase::leave();
}

// --- registration ------------------------------------------------------------------------------------------

void registrar_pantallas_mensajeria()
{
    RegistroPantallas &r = RegistroPantallas::instancia();
    // The name is the key by which screens are asked for: conteste opens "Tfmensaje" with this
    // same text, so the two must agree.
    r.registrar(QStringLiteral("Tfmensaje"), [](QWidget *parent) -> QWidget * {
        return ui::ScreenBase::create<Tfmensaje>(parent);
    });
    r.registrar(QStringLiteral("Tfenviocorreo"), [](QWidget *parent) -> QWidget * {
        return Tfenviocorreo::cree(parent);
    });
    r.registrar(QStringLiteral("Tfnotasdoc"), [](QWidget *parent) -> QWidget * {
        return ui::ScreenBase::create<Tfnotasdoc>(parent);
    });
    r.registrar(QStringLiteral("Tfcrucesdoc"), [](QWidget *parent) -> QWidget * {
        return ui::ScreenBase::create<Tfcrucesdoc>(parent);
    });
}
