/*
 * Builds and sends e-mails along two paths that share the account reader, the password secret and
 * the footer. The interactive path starts in cree(), which reads the account before the screen
 * exists and then fills the boxes from the presets; envie() gathers the boxes into a message,
 * sends it and records the event. The document path, envie_documento_correo(), shows no screen of
 * its own: it checks the account and the addresses before it has the files made, and records no
 * event. On both paths a refused login asks for the password again but does not resend by itself.
 */
#include "shell/enviocorreo.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/files/secrets.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/principal.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kCorreoEvento = 906;   // CREV_TIPO of an e-mail
constexpr int kCorreoMotivo = 6;
// Limits both what the subject box accepts and what registre_evento() stores, so a subject typed
// in the box is recorded whole.
constexpr int kCorreoLargoAsunto = 255;
const QString kCorreoSitio = QStringLiteral("www.velquor.com.co");

QString compania_actual() { return fprincipal ? fprincipal->codigo_compania : QString(); }

}  // namespace

QString Tfenviocorreo::clave_secreta_correo(const QString &compania, const QString &usuario)
{
    // Company "01" and user " ana " give correo/01/ANA. The user is upper-cased, so the case of
    // the login does not matter; the company keeps its case. Code that reads or writes the
    // password must take the key from here, or a stored password would not be found again.
    return QStringLiteral("correo/") + compania.trimmed() + u'/' + usuario.trimmed().toUpper();
}

QString Tfenviocorreo::sitio_fabricante()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tovrin"), QStringLiteral("VelquorERP2016"));
    const QString sitio = s.value(QStringLiteral("Correo/SitioWeb")).toString().trimmed();
    // A setting that is absent or holds only blanks counts as not set.
    return sitio.isEmpty() ? kCorreoSitio : sitio;
}

QString Tfenviocorreo::cuerpo_con_pie(const QString &cuerpo)
{
    // Expects the body without a footer: passing a text that already went through here would add a
    // second one. The first pair of line breaks leaves an empty line between the text and the
    // rule.
    return cuerpo + QStringLiteral("\r\n\r\n") + QStringLiteral("________________________") + QStringLiteral("\r\n") +
           QStringLiteral("Mensaje enviado automáticamente por la aplicación administrativa y contable Velquor(R).") +
           u' ' + sitio_fabricante();
}

bool Tfenviocorreo::lea_cuenta(mail::Account &cuenta, bool preguntar_clave)
{
    // The account is reset first, so nothing the caller left in it survives. Port 25 is only a
    // starting value; a caller that wants another must set it after this call, not before. When
    // the answer is false the account may be partly filled and is not to be used.
    cuenta = mail::Account{};
    cuenta.port = 25;
    const QString usuario = fdm->usuario_actual;
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select USER_EMAIL, USER_MAILSERVER, USER_MAILUSER from USUARIO where USER_COD = ?"), {usuario});
        // A user without a row leaves the three fields empty and is turned away by the check
        // below, the same as a row with blanks in it.
        if (!r.isEmpty()) {
            cuenta.sender = r.text(0).trimmed();
            cuenta.server = r.text(1).trimmed();
            cuenta.user = r.text(2).trimmed();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    cuenta.senderName = fdm->nombre_usuario;
    // Tested before the password is looked up, so the user is not asked for the password of an
    // account that could not send anyway.
    if (cuenta.sender.isEmpty() || cuenta.server.isEmpty() || cuenta.user.isEmpty())
        return false;
    const QString clave = clave_secreta_correo(compania_actual(), usuario);
    cuenta.password = files::readSecret(clave);
    if (cuenta.password.isEmpty() && preguntar_clave) {
        // The rest of the account is there: the password is asked once and kept in the secrets.
        const QString dada = pida_clave(cuenta.user, clave);
        if (!dada.isEmpty())
            cuenta.password = dada;
    }
    return !cuenta.password.isEmpty();
}

QString Tfenviocorreo::pida_clave(const QString &usuario_correo, const QString &clave)
{
    bool ok = false;
    const QString dada = ui::dialogs().inputPassword(
        QStringLiteral("Envio de correo"), QStringLiteral("Clave de la cuenta de correo %1:").arg(usuario_correo), &ok);
    if (!ok || dada.isEmpty())
        return {};
    QString error;
    // A password that cannot be stored is still returned after the warning: the current send can
    // use it, although it was not kept.
    if (!files::writeSecret(clave, dada, &error))
        ui::dialogs().warning(QStringLiteral("No se pudo guardar la clave del correo: ") + error);
    return dada;
}

Tfenviocorreo *Tfenviocorreo::cree(QWidget *parent)
{
    mail::Account cuenta;
    // The test of fdm must come first, because lea_cuenta() uses it without checking. Passing true
    // lets the user complete an account that lacks just the password, instead of being refused the
    // screen.
    if (!fdm || !lea_cuenta(cuenta, true)) {
        ui::dialogs().information(QString::fromUtf8(kSinCuenta));
        return nullptr;
    }
    auto *pantalla = new Tfenviocorreo(cuenta, parent);
    pantalla->finishCreation();
    pantalla->lea_presets();
    return pantalla;
}

Tfenviocorreo::Tfenviocorreo(const mail::Account &cuenta, QWidget *parent) : ui::DialogBase(parent), cuenta_(cuenta)
{
    setObjectName(QStringLiteral("Tfenviocorreo"));
    setWindowTitle(QStringLiteral("Envio de correo"));
    cree_controles();
    resize(640, 560);
}

Tfenviocorreo::~Tfenviocorreo() = default;

void Tfenviocorreo::cree_controles()
{
    auto *capa = new QGridLayout(this);
    // The row counter moves on with the last widget of each row, so a label and its box share one
    // number. After a widget that closes its row, fila - 1 is the row just filled, the one
    // setRowStretch needs. The body gets three parts of the spare height and the status box one.
    int fila = 0;
    capa->addWidget(new QLabel(QStringLiteral("Para:"), this), fila, 0);
    CbPara = new QComboBox(this);
    CbPara->setObjectName(QStringLiteral("CbPara"));
    CbPara->setEditable(true);
    // An address typed by hand is used for this e-mail but does not join the list of contacts.
    CbPara->setInsertPolicy(QComboBox::NoInsert);
    capa->addWidget(CbPara, fila++, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("CC:"), this), fila, 0, Qt::AlignTop);
    LbCC = new QListWidget(this);
    LbCC->setObjectName(QStringLiteral("LbCC"));
    LbCC->setMaximumHeight(70);
    capa->addWidget(LbCC, fila++, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Asunto:"), this), fila, 0);
    EdAsunto = new QLineEdit(this);
    EdAsunto->setObjectName(QStringLiteral("EdAsunto"));
    EdAsunto->setMaxLength(kCorreoLargoAsunto);
    capa->addWidget(EdAsunto, fila++, 1, 1, 2);

    // Adds one row with label, box and browse button, and returns the box. The lambda itself may
    // capture the locals by reference because it runs only inside this method; the click handler
    // outlives the method, so it takes the pointer to the box by value.
    auto adjunto = [&](const QString &titulo, const char *nombre) {
        capa->addWidget(new QLabel(titulo, this), fila, 0);
        auto *caja = new QLineEdit(this);
        caja->setObjectName(QString::fromLatin1(nombre));
        capa->addWidget(caja, fila, 1);
        auto *boton = new QToolButton(this);
        boton->setText(QStringLiteral("..."));
        boton->setObjectName(QStringLiteral("Bt") + QString::fromLatin1(nombre));
        capa->addWidget(boton, fila++, 2);
        connect(boton, &QToolButton::clicked, this, [this, caja] {
            const QString archivo = ui::dialogs().openFileName(QStringLiteral("Archivo adjunto"), caja->text());
            // Cancelling the file dialog gives an empty name, and the box then keeps the path it
            // had.
            if (!archivo.isEmpty())
                caja->setText(archivo);
        });
        return caja;
    };
    EdAdjunto = adjunto(QStringLiteral("Archivo adjunto:"), "EdAdjunto");
    EdAdjunto2 = adjunto(QStringLiteral("Archivo adjunto 2:"), "EdAdjunto2");
    EdAdjunto3 = adjunto(QStringLiteral("Archivo adjunto 3:"), "EdAdjunto3");

    MmCuerpo = new QPlainTextEdit(this);
    MmCuerpo->setObjectName(QStringLiteral("MmCuerpo"));
    capa->addWidget(MmCuerpo, fila++, 0, 1, 3);
    capa->setRowStretch(fila - 1, 3);
    capa->addWidget(new QLabel(QStringLiteral("Status:"), this), fila++, 0);
    MmStatus = new QPlainTextEdit(this);
    MmStatus->setObjectName(QStringLiteral("MmStatus"));
    MmStatus->setReadOnly(true);
    capa->addWidget(MmStatus, fila++, 0, 1, 3);
    capa->setRowStretch(fila - 1, 1);

    auto *botones = new QHBoxLayout;
    BtEnviar = new QPushButton(QStringLiteral("F2: Enviar"), this);
    BtEnviar->setObjectName(QStringLiteral("BtEnviar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    // In a dialog, Enter in a line edit presses an auto-default button. With this off on both
    // buttons, Enter in the subject box neither sends the e-mail nor closes the screen.
    BtEnviar->setAutoDefault(false);
    BtSalir->setAutoDefault(false);
    botones->addStretch();
    botones->addWidget(BtEnviar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones, fila, 0, 1, 3);
    capa->setColumnStretch(1, 1);
    connect(BtEnviar, &QPushButton::clicked, this, [this] { envie(); });
    connect(BtSalir, &QPushButton::clicked, this, &Tfenviocorreo::leave);
}

void Tfenviocorreo::lea_presets()
{
    // Set outside the try block, so the subject, the attachment and the third party are in place
    // even when the queries below fail. nit_ is kept for the event, so a later change of the
    // preset does not alter whom the e-mail is recorded under.
    EdAsunto->setText(fdm->asunto_correo);
    EdAdjunto->setText(fdm->adjunto_correo);
    nit_ = fdm->nit_correo.trimmed();
    try {
        const QVariant cuerpo = fdm->Velquor.selectValue(
            QStringLiteral("select REPM_MENSAJE from REPORTES_MENSAJE where REPM_ID = ?"), {fdm->id_mensaje_correo});
        MmCuerpo->setPlainText(cuerpo.toString());
        QStringList correos;
        if (!nit_.isEmpty())
            for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select CORREO from CORREOS_TERCERO(?, ?)"),
                                                         {nit_, fdm->filtro_correos_tercero ? QStringLiteral("S")
                                                                                            : QStringLiteral("N")}))
                correos << r.text(0).trimmed();
        // With contacts A, B and C, Para offers all three and starts at A, while the copies list
        // holds B and C, both ticked. The first contact never enters the copies list.
        for (int i = 0; i < correos.size(); ++i) {
            CbPara->addItem(correos[i]);
            if (i > 0) {
                auto *item = new QListWidgetItem(correos[i], LbCC);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
            }
        }
        CbPara->setCurrentIndex(correos.isEmpty() ? -1 : 0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Reads the text and not the selected entry, so a typed address, or several in one text, counts as
// well as a contact picked from the list.
QStringList Tfenviocorreo::destinatarios() const { return mail::splitAddresses(CbPara->currentText()); }

QStringList Tfenviocorreo::copias() const
{
    QStringList out;
    const QStringList para = destinatarios();
    for (int i = 0; i < LbCC->count(); ++i) {
        const QListWidgetItem *item = LbCC->item(i);
        // An item whose text is already among the Para addresses, whatever its case, is left out.
        // With contacts A, B and C, changing Para from A to B sends to B with C in copy; A gets
        // nothing, since it is not in the copies list.
        if (item->checkState() == Qt::Checked && !para.contains(item->text(), Qt::CaseInsensitive))
            out << mail::splitAddresses(item->text());
    }
    return out;
}

QStringList Tfenviocorreo::adjuntos() const
{
    QStringList out;
    for (const QLineEdit *caja : {EdAdjunto, EdAdjunto2, EdAdjunto3}) {
        const QString archivo = caja->text().trimmed();
        // Blank boxes and paths that do not name an existing file add nothing; the rest keep the
        // order of the boxes.
        if (!archivo.isEmpty() && QFileInfo(archivo).isFile())
            out << archivo;
    }
    return out;
}

void Tfenviocorreo::agregue_status(const QString &linea)
{
    // The line break is added only when there is older text below, so the first line does not
    // leave an empty one under it.
    MmStatus->setPlainText(linea + (MmStatus->toPlainText().isEmpty() ? QString() : QStringLiteral("\n")) +
                           MmStatus->toPlainText());
}

bool Tfenviocorreo::envie()
{
    MmStatus->clear();
    mail::Message mensaje;
    mensaje.to = destinatarios();
    mensaje.cc = copias();
    mensaje.subject = EdAsunto->text();
    // The typed text is kept apart from the body that is sent: the event stores it without the
    // footer.
    const QString cuerpo = MmCuerpo->toPlainText();
    mensaje.body = cuerpo_con_pie(cuerpo);
    mensaje.date = db::Clock::now();
    mensaje.attachments = adjuntos();

    // Override cursors are stacked, so this needs exactly one matching restore. It comes right
    // after the send, before a dialog can appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const mail::Result r = mail::send(cuenta_, mensaje, [this](const QString &linea) {
        agregue_status(QStringLiteral("Status: ") + linea);
    });
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        agregue_status(QStringLiteral("ERROR: ") + r.error);
        ui::dialogs().error(QString::fromUtf8(kNoEnviado));
        if (r.loginDenied) {
            // The kept password no longer opens the account (it was changed on the server): it is
            // asked again and kept, and the next F2 sends with it.
            const QString dada =
                pida_clave(cuenta_.user, clave_secreta_correo(compania_actual(), fdm->usuario_actual));
            if (!dada.isEmpty())
                cuenta_.password = dada;
        }
        // The screen stays open with its boxes untouched, so the user can correct something and
        // press F2 again. The status lines stay until then, when envie() clears them.
        return false;
    }
    // Recorded only once the send has succeeded. A failed insert is reported inside
    // registre_evento(), but the screen still closes and the answer is still true, because the
    // e-mail has gone out.
    registre_evento(mensaje.subject, cuerpo);
    accept();
    return true;
}

bool Tfenviocorreo::envie_documento_correo(const CorreoDocumento &correo)
{
    if (!fdm)
        return false;
    mail::Account cuenta;
    if (!lea_cuenta(cuenta, true)) {
        ui::dialogs().information(QString::fromUtf8(kSinCuenta));
        return false;
    }
    QString direcciones;
    try {
        const db::Row r =
            fdm->Velquor.selectOne(QStringLiteral("select TERC_EMAIL from TERCEROS where TERC_NIT = ?"), {correo.nit.trimmed()});
        direcciones = r.isEmpty() ? QString() : r.text(0).trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    const QStringList para = mail::splitAddresses(direcciones);
    if (para.isEmpty()) {
        ui::dialogs().information(correo.sin_direccion);
        return false;
    }
    // Has to follow lea_cuenta(), which resets the account and puts 25 back.
    if (correo.puerto)
        cuenta.port = *correo.puerto;

    mail::Message mensaje;
    mensaje.to = para;
    if (correo.copia) {
        if (!correo.copia->trimmed().isEmpty())
            mensaje.cc = mail::splitAddresses(*correo.copia);
    } else {
        const QString copia =
            fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("GENERAL"),
                               QStringLiteral("DIRECCION DE CORREO ELECTRONICO PARA COPIAS DE ENVIO DE DOCUMENTOS"))
                .trimmed();
        if (copia.contains(u'@'))
            mensaje.cc = mail::splitAddresses(copia);
    }
    // An address that could carry a header of its own (a line break, a bracket) never reaches the
    // message: the send stops before the document is even made.
    for (const QString &direccion : mensaje.to + mensaje.cc)
        if (!mail::validAddress(direccion)) {
            // simplified() turns line breaks into single spaces, so the refused address shows on
            // one line of the message.
            ui::dialogs().error(QStringLiteral("ERROR: ") +
                                QStringLiteral("La dirección \"%1\" no es válida.").arg(direccion.simplified()));
            return false;
        }

    // The files are made only after the account and every address have passed, so nothing is
    // printed for an e-mail that cannot go. A missing callback counts as no files and ends here
    // without a message.
    const QStringList archivos = correo.genere ? correo.genere() : QStringList();
    if (archivos.isEmpty() || !QFileInfo(archivos.first()).isFile())
        return false;

    // The company as the main window shows it.
    mensaje.subject = (fprincipal && fprincipal->EdCompania ? fprincipal->EdCompania->text() : QString()) + correo.asunto;
    mensaje.body = correo.con_pie ? cuerpo_con_pie(correo.cuerpo) : correo.cuerpo;
    mensaje.date = db::Clock::now();
    // Only the first file is required. If the list is A, B and C and B was not written, the e-mail
    // goes with A and C.
    for (const QString &archivo : archivos)
        if (QFileInfo(archivo).isFile())
            mensaje.attachments << archivo;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const mail::Result r = mail::send(cuenta, mensaje);
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        ui::dialogs().error(QStringLiteral("ERROR: ") + r.error);
        // The kept password no longer opens the account: it is asked again for the next try.
        if (r.loginDenied)
            pida_clave(cuenta.user, clave_secreta_correo(compania_actual(), fdm->usuario_actual));
        return false;
    }
    return true;
}

void Tfenviocorreo::registre_evento(const QString &asunto, const QString &cuerpo)
{
    // The seller handed by the customer screens, when there is one.
    const QString asesor = fprincipal ? fprincipal->vendedor_correo.trimmed() : QString();
    try {
        // The values must follow the order of the question marks: type, motive, seller, subject,
        // body, third party. A blank seller or third party is stored as null and not as an empty
        // text, and the seller is cut to ten characters. Date and time come from the database
        // server's clock, whereas the message is dated by db::Clock.
        fdm->Velquor.execute(
            QStringLiteral("insert into CRM_EVENTOS (CREV_TIPO, CREV_ORIGEN, CREV_FECHA, CREV_HORA, CREV_MOTIVO, "
                           "CREV_ASESOR, CREV_VALOR, CREV_EXPLICA, CREV_OBS, CREV_ACTIVIDAD, CRCL_NIT, CREV_ANULADO) "
                           "values (?, 0, cast('now' as date), cast('now' as time), ?, ?, 0, ?, ?, 0, ?, 'N')"),
            {kCorreoEvento, kCorreoMotivo, asesor.isEmpty() ? QVariant() : QVariant(asesor.left(10)),
             asunto.left(kCorreoLargoAsunto), cuerpo, nit_.isEmpty() ? QVariant() : QVariant(nit_)});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

bool Tfenviocorreo::functionKey(int key)
{
    // The key counts as handled even when the send fails, since envie() has already told the user.
    if (key == Qt::Key_F2) {
        envie();
        return true;
    }
    return false;
}
