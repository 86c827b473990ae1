#pragma once

// Tfenviocorreo ("Envio de correo"): an e-mail to the contacts of a third party, from the user's
// own mail account, with up to three attached files. A sent e-mail is recorded as a
// customer-relationship event of the third party.
//
// The opener sets the presets of the main data module (asunto_correo, adjunto_correo, nit_correo,
// id_mensaje_correo, filtro_correos_tercero) and creates the screen through cree(), which answers
// null, after telling the user, when the user has no complete mail account. The opener may change
// the subject box before it shows the screen modally.
//
// The account: the sender's address, the server and the login are the user's row of USUARIO; the
// password is the user's stored secret clave_secreta_correo(). When the rest of the account is set
// and no password is stored yet, the screen asks for it once and keeps it there.

#include "platform/mail/mailclient.h"
#include "platform/ui/screenbase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class Tfenviocorreo : public ui::DialogBase {
    Q_OBJECT

public:
    // The screen with the presets read, or null (the user was told) without a mail account.
    static Tfenviocorreo *cree(QWidget *parent = nullptr);
    ~Tfenviocorreo() override;

    // The user's account: false when one of server, login, password or sender is missing.
    static bool lea_cuenta(mail::Account &cuenta, bool preguntar_clave);
    // The stored secret that holds the mail password of a user of a company.
    static QString clave_secreta_correo(const QString &compania, const QString &usuario);
    // Asks the user for the mail account's password and keeps it under `clave`; empty when none was given.
    static QString pida_clave(const QString &usuario_correo, const QString &clave);
    // The maker's web address of the footer: the setting "Correo/SitioWeb", www.velquor.com.co by default.
    static QString sitio_fabricante();
    // The body as it is sent: the typed text and the footer.
    static QString cuerpo_con_pie(const QString &cuerpo);

    static constexpr const char *kClienteSinCorreo = "Debe configurar una cuenta de correo para el cliente.";

    // The e-mail of a printed document (F12 of the print screens): from the user's account to the
    // addresses of the document's third party (TERC_EMAIL, which may hold several), copied to FACTURACION
    // / GENERAL "DIRECCION DE CORREO ELECTRONICO PARA COPIAS DE ENVIO DE DOCUMENTOS" when it holds an
    // "@"; the subject is the company's name and `asunto`, the body `cuerpo` and the footer. `genere`
    // prints the document in its e-mail mode and answers its PDF files, the document's first; nothing is
    // sent when the first was not written. A user without a complete mail account, a third party
    // without an address: said, and nothing printed. A failed send says "ERROR: " and the reason; a
    // refused login asks for the password again and keeps it for the next try. True when sent.
    //
    // A kind may set its own: the SMTP port when the user's server names none (`puerto`, else 25), the
    // copy (`copia`: its own setting's text, which then replaces the FACTURACION one; empty: no copy),
    // the message for a third party without an address (`sin_direccion`), and a body that carries its
    // own footer (`con_pie` false: `cuerpo` is sent as it stands). Every address, the third party's and
    // the copy's, is checked before anything is sent: one with a blank, a line break or a bracket
    // stops the send with "ERROR: " and the reason.
    struct CorreoDocumento {
        QString nit;
        QString asunto;
        QString cuerpo;
        std::function<QStringList()> genere;
        std::optional<int> puerto;
        std::optional<QString> copia;
        QString sin_direccion = QString::fromUtf8(kClienteSinCorreo);
        bool con_pie = true;
    };
    static bool envie_documento_correo(const CorreoDocumento &correo);

    bool functionKey(int key) override;

    // F2: sends; true when the server took the message (the screen then closes).
    bool envie();
    // The addresses "Para:" and the ticked copies.
    QStringList destinatarios() const;
    QStringList copias() const;
    QStringList adjuntos() const;
    // Inserts a line at the top of the status box.
    void agregue_status(const QString &linea);

    QComboBox *CbPara = nullptr;
    QListWidget *LbCC = nullptr;
    QLineEdit *EdAsunto = nullptr;
    QLineEdit *EdAdjunto = nullptr;
    QLineEdit *EdAdjunto2 = nullptr;
    QLineEdit *EdAdjunto3 = nullptr;
    QPlainTextEdit *MmCuerpo = nullptr;
    QPlainTextEdit *MmStatus = nullptr;
    QPushButton *BtEnviar = nullptr, *BtSalir = nullptr;

    static constexpr const char *kNoEnviado =
        "No se pudo enviar el correo, verifique el status para identificar el problema.";
    static constexpr const char *kSinCuenta = "Debe configurar una cuenta de correo para el usuario.";

private:
    explicit Tfenviocorreo(const mail::Account &cuenta, QWidget *parent);
    void cree_controles();
    void lea_presets();
    void registre_evento(const QString &asunto, const QString &cuerpo);

    mail::Account cuenta_;
    QString nit_;
};
