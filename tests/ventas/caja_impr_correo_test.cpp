// The cash receipt sent to its customer from its print (F12): printed in e-mail mode to its PDF, sent for
// real to a mail server on loopback and read back whole (subject without the number, addresses, the copy
// only with an "@", body, the PDF through pdftotext); a customer without an address told, nothing
// printed, and F2 then prints on paper.

#include "ventas/caja_impr_fixture.h"

#include "colaboracion/servidor_correo.h"
#include "platform/files/secrets.h"
#include "platform/print/output.h"
#include "shell/enviocorreo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace caja_impr_correo_test {

using namespace caja_impr;
using servidor_correo::guarde_adjunto;
using servidor_correo::ServidorCorreo;

const QString kClave = QStringLiteral("Clave-Caja-7731");

class CajaCorreoTest : public CajaImprTest {
protected:
    void SetUp() override
    {
        CajaImprTest::SetUp();
        if (HasFatalFailure())
            return;
        files::setSecretStore(files::SecretStore::File);
        files::setSecretFolder(secretos.path());
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
        formato(61, QStringLiteral("TC"), 10, "S", 30,
                {{"PREFIJO", 1000, 100, 4}, {"NUMERO", 1100, 100, 6}, {"TERCERO NOMBRE", 100, 200, 40},
                 {"TOTAL RECIBIDO", 1400, 300, 16, "N", "2"}});
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        CajaImprTest::TearDown();
    }
    // The user's account on `servidor`, its password among the user's secrets (none of it in the table).
    void cuenta(const QString &servidor)
    {
        exec(QStringLiteral("update USUARIO set USER_EMAIL = 'caja@empresa.co', USER_MAILSERVER = ?, USER_MAILUSER = 'caja', "
                            "USER_MAILPASS = null where USER_COD = 'ADMIN'"),
             {servidor});
        files::writeSecret(Tfenviocorreo::clave_secreta_correo(QString(), QStringLiteral("ADMIN")), kClave);
    }
    void direccion(const QString &correo)
    {
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = ?"), {correo.isEmpty() ? QVariant() : QVariant(correo), caja_suite::kClinica});
    }
    // F12 on the receipt's print as it opens (it prints to paper unless told otherwise), then `teclas`.
    Impresion envie(int id, const QList<QKeyCombination> &despues = {})
    {
        QList<QKeyCombination> teclas{QKeyCombination(Qt::Key_F12)};
        teclas << despues;
        return imprima(61, id, teclas, [](TImpresionCaja *w) { w->impresor->salida_pdf = false; });
    }

    QTemporaryDir secretos;
    QTemporaryDir carpeta;
};

// Sent: one message from the user's address to the customer's addresses, copied to FACTURACION's archive
// address only when it holds an "@"; the subject carries no number; the body and its footer; the PDF
// "Recibo de caja No " + prefix + number, the receipt's own. The screen then closes as after a print.
TEST_F(CajaCorreoTest, TheReceiptGoesToItsCustomerAsAPdf)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    cuenta(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    direccion(QStringLiteral("tesoreria@clinica.co"));
    const int id = recibo(QDate(2026, 12, 10), {Pagado{}}, 1, 0);
    const QString documento = QStringLiteral("TC") + numero(id);
    struct Caso {
        const char *copia;
        QStringList para;
        const char *cc;
    };
    const Caso casos[] = {
        {"archivo@empresa.co", {QStringLiteral("tesoreria@clinica.co"), QStringLiteral("archivo@empresa.co")}, "archivo@empresa.co"},
        {"archivo", {QStringLiteral("tesoreria@clinica.co")}, ""},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.copia);
        configure("GENERAL", "DIRECCION DE CORREO ELECTRONICO PARA COPIAS DE ENVIO DE DOCUMENTOS", QString::fromLatin1(c.copia),
                  "FACTURACION");
        dialogs.clear();
        const Impresion r = envie(id);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(r.trabajo.destination, print::Destination::File);
        const QList<QJsonObject> recibidos = servidor.mensajes();
        ASSERT_EQ(recibidos.size(), ++n);
        const QJsonObject m = recibidos.last();
        EXPECT_EQ(m.value("de").toString(), QStringLiteral("caja@empresa.co"));
        EXPECT_EQ(m.value("asunto").toString(), QStringLiteral("-RECIBO DE CAJA No "));
        QStringList para;
        for (const QJsonValue &v : m.value("para").toArray())
            para << v.toString();
        EXPECT_EQ(para, c.para);
        EXPECT_EQ(m.value("cc").toString(), QString::fromLatin1(c.cc));
        QString cuerpo = m.value("cuerpo").toString();
        cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(cuerpo.trimmed(), QStringLiteral("Adjunto recibo de caja expedido a su nombre.\n\n________________________\n"
                                                   "Mensaje enviado automáticamente por la aplicación administrativa y contable "
                                                   "Velquor(R). ") +
                                        Tfenviocorreo::sitio_fabricante());
        const QJsonArray adjuntos = m.value("adjuntos").toArray();
        ASSERT_EQ(adjuntos.size(), 1);
        EXPECT_EQ(adjuntos.at(0).toObject().value("nombre").toString(), QStringLiteral("Recibo de caja No ") + documento + QStringLiteral(".PDF"));
        const QString t = compacto(textoPdf(guarde_adjunto(carpeta, adjuntos.at(0).toObject())));
        EXPECT_TRUE(t.contains(numero(id))) << t.toStdString();
        EXPECT_TRUE(t.contains(moneda("123456.78"))) << t.toStdString();
    }
}

// A customer without an address: said, nothing printed or sent, the screen stays open; F2 then prints on
// paper, not to a file. A user without a mail account is told so first.
TEST_F(CajaCorreoTest, WithoutAnAddressNothingIsSentAndF2PrintsOnPaper)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    const int id = recibo(QDate(2026, 12, 10), {Pagado{}}, 1, 0);
    exec(QStringLiteral("update USUARIO set USER_EMAIL = null, USER_MAILSERVER = null, USER_MAILUSER = null where USER_COD = 'ADMIN'"));
    Impresion r = envie(id);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe configurar una cuenta de correo para el usuario.")});
    EXPECT_TRUE(r.abierta);
    EXPECT_EQ(r.corridas, 0);

    dialogs.clear();
    cuenta(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    direccion(QString());
    r = envie(id, {QKeyCombination(Qt::Key_F2)});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe configurar una cuenta de correo para el cliente.")});
    EXPECT_TRUE(servidor.mensajes().isEmpty());
    EXPECT_FALSE(r.abierta) << "F2 printed and closed the screen";
    EXPECT_EQ(r.corridas, 1);
    EXPECT_EQ(r.trabajo.destination, print::Destination::Printer);
    EXPECT_TRUE(r.archivo.isEmpty());
    EXPECT_TRUE(QDir(loc_->installFolder()).entryList({QStringLiteral("*.PDF")}).isEmpty());
}

}  // namespace caja_impr_correo_test
