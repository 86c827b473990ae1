#include "shell/claveblq.h"

#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kClaveIncorrecta =
    QStringLiteral("La clave de cierre proporcionada es incorrecta. Consulte son su administrador.");

enum class Respuesta { Correcta, Incorrecta, Bloqueada };

// The supervisor's password: compared by the database, which never hands it out; it is not shown,
// logged or kept here either. The database counts the user's failed tries and, after five in a row,
// refuses every try for a while without comparing (MINUTOS says how long is left).
Respuesta clave_correcta(const QString &escrita, int &minutos)
{
    minutos = 0;
    if (!fdm)
        return Respuesta::Incorrecta;
    db::Row r;
    try {
        r = fdm->Velquor.selectOne(
            QStringLiteral("select EXISTE, CORRECTA, BLOQUEADA, MINUTOS from VALIDE_CLAVE_SUPERVISOR(?)"), {escrita});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return Respuesta::Incorrecta;
    }
    if (r.text(2) == QLatin1String("S")) {
        minutos = std::max(1, r.value(3).toInt());
        return Respuesta::Bloqueada;
    }
    if (r.text(0) != QLatin1String("S")) {
        ui::dialogs().error(QStringLiteral("No se encontró la configuración CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO"));
        return Respuesta::Incorrecta;
    }
    // A company without a supervisor password has no way past the lock: an empty box is not a password.
    return r.text(1) == QLatin1String("S") ? Respuesta::Correcta : Respuesta::Incorrecta;
}

}  // namespace

Tfclaveblq::Tfclaveblq(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("fclaveblq"));
    setWindowTitle(QStringLiteral("Clave bloqueo"));
    setFixedSize(300, 135);

    GbAcceso = new QGroupBox(QStringLiteral("Validación de acceso"), this);
    GbAcceso->setObjectName(QStringLiteral("GbAcceso"));
    LbClave = new QLabel(QStringLiteral("Clave:"), GbAcceso);
    LbClave->setObjectName(QStringLiteral("LbClave"));
    EdClave = new QLineEdit(GbAcceso);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setEchoMode(QLineEdit::Password);
    // An asterisk for each character, whatever the style would draw.
    EdClave->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    EdClave->setMaxLength(100);
    LbClave->setBuddy(EdClave);
    auto *fila = new QHBoxLayout(GbAcceso);
    fila->addWidget(LbClave);
    fila->addWidget(EdClave, 1);

    BtAutoriza = new QPushButton(QStringLiteral("Autoriza"), this);
    BtAutoriza->setObjectName(QStringLiteral("BtAutoriza"));
    BtAutoriza->setAutoDefault(false);
    BtCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BtCancela->setObjectName(QStringLiteral("BtCancela"));
    BtCancela->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtAutoriza);
    botones->addWidget(BtCancela);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(GbAcceso);
    principal->addLayout(botones);

    setTabOrder(EdClave, BtAutoriza);
    setTabOrder(BtAutoriza, BtCancela);
    EdClave->installEventFilter(this);
    connect(BtAutoriza, &QPushButton::clicked, this, &Tfclaveblq::autorice);
    connect(BtCancela, &QPushButton::clicked, this, &Tfclaveblq::cancele);
    EdClave->setFocus();

    finishCreation();
}

Tfclaveblq::~Tfclaveblq() = default;

void Tfclaveblq::autorice()
{
    if (terminado_)
        return;
    int minutos = 0;
    const Respuesta respuesta = clave_correcta(EdClave->text(), minutos);
    if (respuesta == Respuesta::Correcta) {
        terminado_ = true;
        EdClave->clear();
        done(Autorizado);
        return;
    }
    if (respuesta == Respuesta::Bloqueada)
        ui::dialogs().information(mensaje_bloqueo(minutos));
    else
        ui::dialogs().information(kClaveIncorrecta);
    EdClave->clear();
    EdClave->setFocus();
}

void Tfclaveblq::cancele()
{
    if (terminado_)
        return;
    terminado_ = true;
    EdClave->clear();
    done(Cancelado);
}

bool Tfclaveblq::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        autorice();
        return true;
    }
    return false;
}

void Tfclaveblq::leave()
{
    cancele();
}

bool Tfclaveblq::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdClave && event->type() == QEvent::FocusOut && !terminado_ && !EdClave->text().isEmpty()) {
        const auto razon = static_cast<QFocusEvent *>(event)->reason();
        QWidget *destino = QApplication::focusWidget();
        // Leaving the box checks the password; a click on a button does its own work (Cancela
        // must not check it), and the box only loses the active window to a message or a popup.
        const bool clic_en_boton = razon == Qt::MouseFocusReason && (destino == BtAutoriza || destino == BtCancela);
        const bool otra_ventana = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
        if (!clic_en_boton && !otra_ventana && isVisible())
            autorice();
    }
    return ui::DialogBase::eventFilter(watched, event);
}

QString Tfclaveblq::mensaje_bloqueo(int minutos)
{
    return QStringLiteral("Demasiados intentos fallidos con la clave del supervisor. Intente de nuevo en %1 %2.")
        .arg(minutos)
        .arg(minutos == 1 ? QStringLiteral("minuto") : QStringLiteral("minutos"));
}
