// E-mail to the contacts of a third party: sent for real to a mail server on loopback and read back
// whole; a server that cannot be reached; users without a mail account; the password kept out of
// sight.

#include "platform/files/secrets.h"
#include "platform/mail/mailclient.h"
#include "shell/dm.h"
#include "shell/enviocorreo.h"
#include "shell/principal.h"
#include "colaboracion/servidor_correo.h"
#include "support/programatest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace correo_test {

// The password cuenta() stores unless told otherwise. The tests also search the status box and the
// progress lines for it, so it must stay a text that could not turn up there by chance.
const QString kClave = QStringLiteral("Secreta-Clave-7731");
const QString kNit = QStringLiteral("890900123");

using servidor_correo::puerto_libre;
using servidor_correo::ServidorCorreo;

// Fixture for the tests that need a mail account: cuenta() prepares the user, abra() opens the
// screen with its presets, and eventos() tells whether a send was recorded. Secrets and
// attachments live in temporary folders of each test.
class CorreoTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the update below already needs the company's database.
        ProgramaTest::SetUp();
        // Secrets go to files in a temporary folder, so a test neither reads nor changes those
        // kept on the machine. Both calls must come before the first writeSecret.
        files::setSecretStore(files::SecretStore::File);
        files::setSecretFolder(secretos.path());
        // The third party's addresses: two, written by hand.
        loc.exec(loc.companyPath(), QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = ?"),
                 {QStringLiteral("compras@cliente.co; gerencia@cliente.co"), kNit});
    }
    void cuenta(const QString &usuario, const QString &servidor, bool con_clave = true)
    {
        loc.exec(loc.companyPath(),
                 QStringLiteral("update USUARIO set USER_EMAIL = ?, USER_MAILSERVER = ?, USER_MAILUSER = ? where USER_COD = ?"),
                 {usuario.toLower() + QStringLiteral("@empresa.co"), servidor, usuario.toLower(), usuario});
        // The key joins company 001 and the user code, and the tests read the password back under
        // the same key. Without con_clave a null string is written, which leaves the account
        // without a usable password.
        files::writeSecret(Tfenviocorreo::clave_secreta_correo(QStringLiteral("001"), usuario), con_clave ? kClave : QString());
    }
    // The e-mail screen with the presets of a customer screen.
    QPointer<Tfenviocorreo> abra(Tfprincipal *w)
    {
        // The screen takes its presets from these shared fields and from the main window, not from
        // arguments, so they have to be set before abra_pantalla. The dash and the ñ make the
        // subject need encoding on its way out.
        fdm->asunto_correo = QStringLiteral("Factura FV-000123 – señor cliente");
        fdm->adjunto_correo.clear();
        fdm->nit_correo = kNit;
        fdm->id_mensaje_correo = 1;
        fdm->filtro_correos_tercero = false;
        w->vendedor_correo = QStringLiteral("V01");
        // The cast gives null when the screen did not open. The QPointer also turns null once the
        // window is deleted, so a test can still ask about it after closing.
        return qobject_cast<Tfenviocorreo *>(w->abra_pantalla(QStringLiteral("Tfenviocorreo")));
    }
    // Writes an attachment and returns its path. The QFile closes as it goes out of scope, so the
    // bytes are on disk before the caller uses the path.
    QString archivo(const QString &nombre, const QByteArray &bytes)
    {
        const QString ruta = adjuntos.filePath(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return ruta;
    }
    // Counts the events of the whole table, not of one third party, so the tests rely on starting
    // with none.
    int eventos() { return loc.value(loc.companyPath(), QStringLiteral("select count(*) from CRM_EVENTOS")).toInt(); }

    QTemporaryDir secretos;
    QTemporaryDir adjuntos;
};

// Follows one message all the way: addresses shared out between recipient and copies, F2, what the
// server received, and the event left in the database.
TEST_F(CorreoTest, AnEmailWithTwoAttachmentsReachesBothRecipientsWholeAndIsRecorded)
{
    ServidorCorreo servidor;
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    cuenta(QStringLiteral("ADMIN"), QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    // Three addresses instead of the two from SetUp, so that one copy can be unticked and another
    // still goes out.
    loc.exec(loc.companyPath(), QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = ?"),
             {QStringLiteral("compras@cliente.co; gerencia@cliente.co; archivo@cliente.co"), kNit});
    Tfprincipal *w = login();
    QPointer<Tfenviocorreo> c = abra(w);
    ASSERT_TRUE(c) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Envio de correo"));
    EXPECT_EQ(c->EdAsunto->text(), QStringLiteral("Factura FV-000123 – señor cliente"));
    EXPECT_TRUE(c->MmCuerpo->toPlainText().startsWith(QStringLiteral("Apreciado cliente:"))) << "the template's text";
    // The recipient box offers all three addresses with the first one chosen; the copies list
    // holds only the other two.
    ASSERT_EQ(c->CbPara->count(), 3);
    EXPECT_EQ(c->CbPara->currentText(), QStringLiteral("compras@cliente.co"));
    ASSERT_EQ(c->LbCC->count(), 2);
    EXPECT_EQ(c->LbCC->item(0)->text(), QStringLiteral("gerencia@cliente.co"));
    EXPECT_EQ(c->LbCC->item(1)->text(), QStringLiteral("archivo@cliente.co"));
    // The user leaves the archive out of the copies.
    c->LbCC->item(1)->setCheckState(Qt::Unchecked);

    QByteArray binario;
    // Since 7 is odd, i * 7 % 256 runs through all 256 byte values (0, 7, 14 and so on; i = 37
    // gives 259 % 256 = 3), zero, CR and LF among them. A conversion to text or a cut at a zero
    // byte would therefore show in the comparison.
    for (int i = 0; i < 70000; ++i)
        binario += char(i * 7 % 256);
    const QString a1 = archivo(QStringLiteral("factura.pdf"), "%PDF-1.4 contenido de prueba\n%%EOF\n");
    const QString a2 = archivo(QStringLiteral("detalle.bin"), binario);
    c->EdAdjunto->setText(a1);
    c->EdAdjunto2->setText(a2);
    c->EdAdjunto3->setText(adjuntos.filePath(QStringLiteral("no-existe.pdf")));
    c->MmCuerpo->setPlainText(QStringLiteral("Adjunto la factura.\nGracias, señora Núñez."));
    c->EdAsunto->setFocus();
    QTest::keyClick(c->EdAsunto, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    // Closing may delete the window or only hide it by this point; either counts as closed.
    EXPECT_TRUE(c.isNull() || !c->isVisible()) << "sent: the screen closes";

    const QList<QJsonObject> recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const QJsonObject m = recibidos.first();
    EXPECT_EQ(m.value("de").toString(), QStringLiteral("admin@empresa.co"));
    // The delivery list holds recipient and copy together, while the to and cc values below keep
    // them apart. The unticked address must be missing from both.
    EXPECT_EQ(m.value("para").toArray().toVariantList(),
              (QVariantList{QStringLiteral("compras@cliente.co"), QStringLiteral("gerencia@cliente.co")}));
    EXPECT_EQ(m.value("asunto").toString(), QStringLiteral("Factura FV-000123 – señor cliente"));
    EXPECT_EQ(m.value("to").toString(), QStringLiteral("compras@cliente.co"));
    EXPECT_EQ(m.value("cc").toString(), QStringLiteral("gerencia@cliente.co"));
    // Mail lines end in CRLF; they are brought to a plain line feed to compare with the text as
    // typed.
    QString cuerpo = m.value("cuerpo").toString();
    cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(cuerpo.trimmed(),
              QStringLiteral("Adjunto la factura.\nGracias, señora Núñez.\n\n________________________\n"
                             "Mensaje enviado automáticamente por la aplicación administrativa y contable Velquor(R). ") +
                  Tfenviocorreo::sitio_fabricante());
    const QJsonArray adj = m.value("adjuntos").toArray();
    ASSERT_EQ(adj.size(), 2) << "the box of a file that does not exist is left out";
    EXPECT_EQ(adj[0].toObject().value("nombre").toString(), QStringLiteral("factura.pdf"));
    // The bytes travel as base64 inside the JSON and are decoded before comparing.
    EXPECT_EQ(QByteArray::fromBase64(adj[0].toObject().value("base64").toString().toLatin1()),
              QByteArray("%PDF-1.4 contenido de prueba\n%%EOF\n"));
    EXPECT_EQ(adj[1].toObject().value("nombre").toString(), QStringLiteral("detalle.bin"));
    EXPECT_EQ(QByteArray::fromBase64(adj[1].toObject().value("base64").toString().toLatin1()), binario);

    // The event of the third party, with the typed text (no footer).
    const QStringList filas = loc.rows(
        loc.companyPath(),
        QStringLiteral("select CREV_TIPO, CREV_ORIGEN, CREV_MOTIVO, CREV_ASESOR, cast(CREV_VALOR as integer), CREV_EXPLICA, CREV_OBS, "
                       "CREV_ACTIVIDAD, CRCL_NIT, CREV_ANULADO, CREV_USUARIO, iif(CREV_FECHA is null, '-', 'f') "
                       "from CRM_EVENTOS"),
        {}, true);
    ASSERT_EQ(filas.size(), 1);
    // The subject and the typed body come back in the event, with the seller code set on the main
    // window by abra(). The date varies from run to run, so the query reduces it to f when there
    // is one.
    EXPECT_EQ(filas.first(), QStringLiteral("906|0|6|V01|0|Factura FV-000123 – señor cliente|Adjunto la factura.\n"
                                            "Gracias, señora Núñez.|0|890900123|N|ADMIN|f"));
}

TEST_F(CorreoTest, AServerThatCannotBeReachedKeepsTheScreenOpenWithTheStatusAndRecordsNothing)
{
    // No server is started on this port, so the connection itself fails, before any login or
    // message.
    cuenta(QStringLiteral("ADMIN"), QStringLiteral("127.0.0.1:%1").arg(puerto_libre()));
    Tfprincipal *w = login();
    QPointer<Tfenviocorreo> c = abra(w);
    ASSERT_TRUE(c);
    QTest::keyClick(c->EdAsunto, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->isVisible());
    // The dialog gives only the fixed text; the server and the cause are left to the status box.
    EXPECT_EQ(errorTexts(), QStringList{QString::fromUtf8(Tfenviocorreo::kNoEnviado)});
    const QString status = c->MmStatus->toPlainText();
    EXPECT_TRUE(status.startsWith(QStringLiteral("ERROR: No se pudo conectar con el servidor de correo 127.0.0.1.")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Status: "))) << status.toStdString();
    EXPECT_FALSE(status.contains(kClave));
    // An event here would record a mail that never left.
    EXPECT_EQ(eventos(), 0);
    c->close();
}

// Calls mail::send directly, without the screen, to collect each progress line it reports.
TEST_F(CorreoTest, ThePasswordNeverReachesTheStatusBox)
{
    // A server that asks for a login: the exchange is reported, the password is not.
    ServidorCorreo servidor;
    ASSERT_TRUE(servidor.listo);
    // This local hides the fixture's cuenta() for the rest of the test.
    mail::Account cuenta;
    cuenta.server = QStringLiteral("smtp://127.0.0.1:%1").arg(servidor.puerto);
    cuenta.user = QStringLiteral("admin");
    cuenta.password = kClave;
    cuenta.sender = QStringLiteral("admin@empresa.co");
    mail::Message m;
    // Two addresses in a single entry: send has to split them, and the server must end up with two
    // recipients.
    m.to = {QStringLiteral("a@b.co, c@d.co")};
    m.subject = QStringLiteral("Prueba");
    m.body = QStringLiteral("Hola");
    QStringList lineas;
    const mail::Result r = mail::send(cuenta, m, [&](const QString &l) { lineas << l; });
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    // With no lines at all the loop below would pass without checking anything.
    EXPECT_FALSE(lineas.isEmpty());
    for (const QString &l : lineas) {
        EXPECT_FALSE(l.contains(kClave)) << l.toStdString();
        // An SMTP login can carry the password in base64, where a search for the plain text would
        // miss it.
        EXPECT_FALSE(l.contains(QString::fromLatin1(kClave.toUtf8().toBase64()))) << l.toStdString();
    }
    ASSERT_EQ(servidor.mensajes().size(), 1);
    EXPECT_EQ(servidor.mensajes().first().value("para").toArray().size(), 2);
}

// One incomplete account. An empty servidor leaves the user as the database has it, and con_clave
// then plays no part.
struct SinCuenta {
    const char *caso;
    const char *usuario;
    const char *servidor;
    bool con_clave;
};

class SinCuentaTest : public CorreoTest, public ::testing::WithParamInterface<SinCuenta> {};

TEST_P(SinCuentaTest, AUserWithoutACompleteMailAccountCannotOpenTheScreen)
{
    const SinCuenta &p = GetParam();
    // cuenta() is skipped here rather than called with an empty server, so the user's own row is
    // what gets tested.
    if (*p.servidor)
        cuenta(QString::fromLatin1(p.usuario), QString::fromLatin1(p.servidor), p.con_clave);
    Tfprincipal *w = login(QString::fromLatin1(p.usuario));
    // Asked for the missing password, the user gives none.
    dialogs.setDefaultInput(QString(), false);
    QPointer<Tfenviocorreo> c = abra(w);
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(informationTexts(), QStringList{QString::fromUtf8(Tfenviocorreo::kSinCuenta)});
    EXPECT_TRUE(errorTexts().isEmpty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores. Nothing has to listen on port 25: the screen is refused before any
// connection.
INSTANTIATE_TEST_SUITE_P(Cuentas, SinCuentaTest,
                         ::testing::Values(SinCuenta{"NoServer", "BODEGUERO", "", false},
                                           SinCuenta{"NoPassword", "ADMIN", "127.0.0.1:25", false}),
                         [](const auto &i) { return std::string(i.param.caso); });

TEST_F(CorreoTest, AMissingPasswordIsAskedOnceAndKeptInTheSecretsNeverInTheDatabase)
{
    // Nothing is sent in this test, so the address needs no server behind it.
    cuenta(QStringLiteral("ADMIN"), QStringLiteral("127.0.0.1:25"), false);
    Tfprincipal *w = login();
    // The answer has to be ready before abra(), because the password is asked for while the screen
    // opens.
    dialogs.setDefaultInput(QStringLiteral("Nueva-Clave"), true);
    QPointer<Tfenviocorreo> c = abra(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(files::readSecret(Tfenviocorreo::clave_secreta_correo(QStringLiteral("001"), QStringLiteral("ADMIN"))),
              QStringLiteral("Nueva-Clave"));
    // The database has a password column of its own, which must stay empty.
    EXPECT_TRUE(loc.value(loc.companyPath(), QStringLiteral("select USER_MAILPASS from USUARIO where USER_COD = 'ADMIN'"))
                    .toString()
                    .isEmpty());
    c->close();
}

TEST_F(CorreoTest, APasswordTheServerRefusesIsAskedAgainAndTheNextSendGoesWithIt)
{
    // This server expects the password given here, while cuenta() below stores kClave, so the
    // first send fails at the login.
    ServidorCorreo servidor(QStringLiteral("Clave-Nueva-2027"));
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    // The kept password is the old one: the account's password was changed on the server.
    cuenta(QStringLiteral("ADMIN"), QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    Tfprincipal *w = login();
    QPointer<Tfenviocorreo> c = abra(w);
    ASSERT_TRUE(c);
    // Set before F2, since the question comes up within the send that is refused.
    dialogs.setDefaultInput(QStringLiteral("Clave-Nueva-2027"), true);
    c->EdAsunto->setFocus();
    QTest::keyClick(c->EdAsunto, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->isVisible()) << "refused: the screen stays open";
    EXPECT_TRUE(c->MmStatus->toPlainText().contains(QStringLiteral("no aceptó el usuario o la clave")))
        << c->MmStatus->toPlainText().toStdString();
    EXPECT_FALSE(c->MmStatus->toPlainText().contains(kClave));
    EXPECT_TRUE(servidor.mensajes().isEmpty());
    EXPECT_EQ(eventos(), 0);
    // The new password is already kept although nothing was sent yet; the second F2 depends on
    // that.
    EXPECT_EQ(files::readSecret(Tfenviocorreo::clave_secreta_correo(QStringLiteral("001"), QStringLiteral("ADMIN"))),
              QStringLiteral("Clave-Nueva-2027"));

    // F2 again sends with the password just given.
    QTest::keyClick(c->EdAsunto, Qt::Key_F2);
    QApplication::processEvents();
    // The text after << is evaluated only when the check fails, and then c is not null, so reading
    // the status box does not touch a deleted window.
    EXPECT_TRUE(c.isNull() || !c->isVisible()) << c->MmStatus->toPlainText().toStdString();
    EXPECT_EQ(servidor.mensajes().size(), 1);
    EXPECT_EQ(eventos(), 1);
}

// The addresses of one third party and what CORREOS_TERCERO must return for them. An empty address
// is stored as null.
struct Direcciones {
    const char *caso;
    const char *correo_tercero;
    const char *correo_cartera;
    // Passed as the second argument of the procedure: S adds the collection address, ahead of the
    // others; N leaves it out.
    const char *cartera;
    const char *esperadas;   // in order, separated by "|"
};

// Built on ProgramaTest directly, as the procedure needs no secrets and no mail account.
class DireccionesTest : public ProgramaTest, public ::testing::WithParamInterface<Direcciones> {};

TEST_P(DireccionesTest, TheAddressesOfAThirdPartyComeEachOnceTheMainOneFirst)
{
    const Direcciones &p = GetParam();
    const QString nit = QStringLiteral("900567890");   // a customer of the demo
    loc.exec(loc.companyPath(), QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = ?"),
             {*p.correo_tercero ? QVariant(QString::fromUtf8(p.correo_tercero)) : QVariant(), nit});
    loc.exec(loc.companyPath(), QStringLiteral("update CLIENTES set CLIE_MAILCART = ? where TERC_NIT = ?"),
             {*p.correo_cartera ? QVariant(QString::fromUtf8(p.correo_cartera)) : QVariant(), nit});
    // The query has no order by, so the order checked is the one the procedure itself gives.
    const QStringList filas = loc.rows(loc.companyPath(), QStringLiteral("select CORREO from CORREOS_TERCERO(?, ?)"),
                                       {nit, QString::fromLatin1(p.cartera)}, true);
    EXPECT_EQ(filas.join(u'|'), QString::fromUtf8(p.esperadas));
}

INSTANTIATE_TEST_SUITE_P(
    Tercero, DireccionesTest,
    ::testing::Values(Direcciones{"None", "", "", "N", ""},
                      Direcciones{"One", "ventas@c.co", "cartera@c.co", "N", "ventas@c.co"},
                      Direcciones{"Collection", "ventas@c.co", "cartera@c.co", "S", "cartera@c.co|ventas@c.co"},
                      Direcciones{"SeveralAndRepeated", "a@c.co; b@c.co,A@c.co ;", "b@c.co", "S", "b@c.co|a@c.co"},
                      Direcciones{"CollectionOnlyWhenAsked", "", "cartera@c.co", "N", ""}),
    [](const auto &i) { return std::string(i.param.caso); });

// Needs no fixture: these functions work on their arguments alone, with neither database nor
// server.
TEST(CorreoServidor, ServerValuesBecomeUrlsAndHeadersAreEncoded)
{
    // The second argument is the port for a value that names none. A port in the value wins (587),
    // smtps without one takes 465 instead of the 25 passed, and a scheme that is not mail gives an
    // empty result.
    EXPECT_EQ(mail::serverUrl(QStringLiteral("smtp.empresa.co"), 25), QStringLiteral("smtp://smtp.empresa.co:25"));
    EXPECT_EQ(mail::serverUrl(QStringLiteral("smtp.empresa.co:587"), 25), QStringLiteral("smtp://smtp.empresa.co:587"));
    EXPECT_EQ(mail::serverUrl(QStringLiteral("smtps://smtp.empresa.co"), 25), QStringLiteral("smtps://smtp.empresa.co:465"));
    EXPECT_EQ(mail::serverUrl(QStringLiteral("http://x"), 25), QString());
    EXPECT_EQ(mail::serverUrl(QString(), 25), QString());
    EXPECT_EQ(mail::encodeHeader(QStringLiteral("Hola")), QByteArray("Hola"));
    // A line break inside a header would end it and start another, here a hidden copy; it becomes
    // one space, so the text stays within the subject.
    EXPECT_EQ(mail::encodeHeader(QStringLiteral("a\r\nBcc: x@y.co")), QByteArray("a Bcc: x@y.co")) << "no header injection";
    // Plain ASCII goes out as it is, as with Hola above; other text becomes a base64 encoded word
    // marked as UTF-8.
    EXPECT_TRUE(mail::encodeHeader(QStringLiteral("Señor")).startsWith("=?UTF-8?B?"));
    // Both separators split, blanks are trimmed and empty pieces dropped, so the double comma adds
    // no address.
    EXPECT_EQ(mail::splitAddresses(QStringLiteral(" a@b.co; c@d.co ,, ")),
              (QStringList{QStringLiteral("a@b.co"), QStringLiteral("c@d.co")}));
    // An address with a line break is refused before anything is sent.
    mail::Account cuenta;
    cuenta.server = QStringLiteral("127.0.0.1:1");
    cuenta.sender = QStringLiteral("a@b.co");
    mail::Message m;
    m.to = {QStringLiteral("x@y.co>\r\nRCPT TO:<z@w.co")};
    const mail::Result r = mail::send(cuenta, m);
    EXPECT_FALSE(r.ok);
    // The start of the text tells a refused address from a failed connection, which would also
    // leave ok false.
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("La dirección"))) << r.error.toStdString();
}

}  // namespace correo_test
