// The customer notes and applications sent to their customer from their print ("F12:Email"): printed in
// e-mail mode to their PDF, sent for real to a mail server on loopback and read back whole (subject
// without the number, addresses, the copy only with an "@", body, the PDF named by the document); a user
// without a mail account and a customer without an address told, nothing printed, the screen open. And
// the demo's own documents on the demo's layouts, every value drawn whole.

#include "ventas/cartera_impr_fixture.h"

#include "colaboracion/servidor_correo.h"
#include "platform/files/secrets.h"
#include "platform/print/output.h"
#include "shell/enviocorreo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace cartera_impr_correo_test {

using namespace cartera_impr;
using servidor_correo::guarde_adjunto;
using servidor_correo::ServidorCorreo;

const QString kClave = QStringLiteral("Clave-Cartera-5521");

class CarteraCorreoTest : public CarteraImprTest {
protected:
    void SetUp() override
    {
        CarteraImprTest::SetUp();
        if (HasFatalFailure())
            return;
        files::setSecretStore(files::SecretStore::File);
        files::setSecretFolder(secretos.path());
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
        const QList<ItemFormato> items = {{"PREFIJO", 1000, 100, 4}, {"NUMERO", 1100, 100, 6}, {"TERC NOMBRE", 100, 200, 40},
                                          {"CONCEPTO", 100, 230, 40}};
        formato(41, QStringLiteral("TD"), 10, "S", 30, items);
        formato(42, QStringLiteral("TN"), 10, "S", 30, items);
        formato(43, QStringLiteral("TA"), 10, "S", 30, items);
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        CarteraImprTest::TearDown();
    }
    // The user's account on `servidor`, its password among the user's secrets (none of it in the table).
    void cuenta(const QString &servidor)
    {
        exec(QStringLiteral("update USUARIO set USER_EMAIL = 'cartera@empresa.co', USER_MAILSERVER = ?, USER_MAILUSER = 'cartera', "
                            "USER_MAILPASS = null where USER_COD = 'ADMIN'"),
             {servidor});
        files::writeSecret(Tfenviocorreo::clave_secreta_correo(QString(), QStringLiteral("ADMIN")), kClave);
    }
    void direccion(const QString &correo)
    {
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = ?"),
             {correo.isEmpty() ? QVariant() : QVariant(correo), caja_suite::kClinica});
    }
    // The e-mail button of the print as it opens (it prints to paper unless told otherwise), then `despues`.
    Impresion envie(int tipo, int id, const QList<QKeyCombination> &despues = {})
    {
        return imprima_cartera(tipo, id, despues, [](TImpresionCartera *w) {
            w->impresor->salida_pdf = false;
            ASSERT_TRUE(w->BtEmail);
            QTest::mouseClick(w->BtEmail, Qt::LeftButton);
        });
    }

    QTemporaryDir secretos;
    QTemporaryDir carpeta;
};

// Sent: one message from the user's address to the customer's, copied to FACTURACION's archive address
// only when it holds an "@"; the subject is the company's name and the kind's words, no number; the body
// and its footer; the PDF "Nota debito No " / "Nota credito No " / "Aplicacion No " + prefix + number. The
// screen then closes as after a print.
TEST_F(CarteraCorreoTest, EachDocumentGoesToItsCustomerAsAPdf)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    cuenta(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    direccion(QStringLiteral("tesoreria@clinica.co"));
    struct Documento {
        int tipo;
        int id;
        const char *prefijo, *asunto, *cuerpo, *archivo, *concepto;
    };
    const Documento documentos[] = {
        {41, nota_debito(), "TD", "-NOTA DEBITO No ", "Adjunto nota debito de cartera expedida a su nombre.", "Nota debito No ",
         "Intereses de mora"},
        {42, nota_credito(), "TN", "-NOTA CREDITO No ", "Adjunto nota crédito de cartera expedida a su nombre.", "Nota credito No ",
         "Descuento comercial"},
        {43, aplicacion(2), "TA", "-APLICACION No ", "Adjunto aplicación de cartera expedida a su nombre.", "Aplicacion No ",
         "Cruce de saldos"},
    };
    struct Copia {
        const char *valor;
        QStringList para;
        const char *cc;
    };
    const Copia copias[] = {
        {"archivo@empresa.co", {QStringLiteral("tesoreria@clinica.co"), QStringLiteral("archivo@empresa.co")}, "archivo@empresa.co"},
        {"archivo", {QStringLiteral("tesoreria@clinica.co")}, ""},
    };
    int n = 0;
    for (const Documento &d : documentos)
        for (const Copia &c : copias) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(d.tipo).arg(QString::fromLatin1(c.valor)).toStdString());
            configure("GENERAL", "DIRECCION DE CORREO ELECTRONICO PARA COPIAS DE ENVIO DE DOCUMENTOS", QString::fromLatin1(c.valor),
                      "FACTURACION");
            dialogs.clear();
            const Impresion r = envie(d.tipo, d.id);
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
            EXPECT_FALSE(r.abierta);
            EXPECT_EQ(r.trabajo.destination, print::Destination::File);
            const QList<QJsonObject> recibidos = servidor.mensajes();
            ASSERT_EQ(recibidos.size(), ++n);
            const QJsonObject m = recibidos.last();
            EXPECT_EQ(m.value("de").toString(), QStringLiteral("cartera@empresa.co"));
            EXPECT_TRUE(m.value("asunto").toString().endsWith(QString::fromLatin1(d.asunto))) << m.value("asunto").toString().toStdString();
            QStringList para;
            for (const QJsonValue &v : m.value("para").toArray())
                para << v.toString();
            EXPECT_EQ(para, c.para);
            EXPECT_EQ(m.value("cc").toString(), QString::fromLatin1(c.cc));
            QString cuerpo = m.value("cuerpo").toString();
            cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(cuerpo.trimmed(), QString::fromUtf8(d.cuerpo) + QStringLiteral("\n\n________________________\n"
                                                                                  "Mensaje enviado automáticamente por la aplicación "
                                                                                  "administrativa y contable Velquor(R). ") +
                                            Tfenviocorreo::sitio_fabricante());
            const QJsonArray adjuntos = m.value("adjuntos").toArray();
            ASSERT_EQ(adjuntos.size(), 1);
            const QString documento = QString::fromLatin1(d.prefijo) + numero(d.id);
            EXPECT_EQ(adjuntos.at(0).toObject().value("nombre").toString(),
                      QString::fromLatin1(d.archivo) + documento + QStringLiteral(".PDF"));
            const QString t = compacto(textoPdf(guarde_adjunto(carpeta, adjuntos.at(0).toObject())));
            EXPECT_TRUE(t.contains(numero(d.id))) << t.toStdString();
            EXPECT_TRUE(t.contains(QString::fromLatin1(d.concepto))) << t.toStdString();
            // The PDF stays in the installation folder.
            EXPECT_TRUE(QFile::exists(QDir(loc_->installFolder()).filePath(QString::fromLatin1(d.archivo) + documento + QStringLiteral(".PDF"))));
        }
}

// A user without a mail account, then a customer without an address: said, nothing printed or sent, the
// screen stays open; F2 then prints on paper, not to a file.
TEST_F(CarteraCorreoTest, WithoutAnAccountOrAnAddressNothingIsSent)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    const int id = nota_credito();
    exec(QStringLiteral("update USUARIO set USER_EMAIL = null, USER_MAILSERVER = null, USER_MAILUSER = null where USER_COD = 'ADMIN'"));
    Impresion r = envie(42, id);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe configurar una cuenta de correo para el usuario.")});
    EXPECT_TRUE(r.abierta);
    EXPECT_EQ(r.corridas, 0);

    dialogs.clear();
    cuenta(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    direccion(QString());
    r = envie(42, id, {QKeyCombination(Qt::Key_F2)});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe configurar una cuenta de correo para el cliente.")});
    EXPECT_TRUE(servidor.mensajes().isEmpty());
    EXPECT_FALSE(r.abierta) << "F2 printed and closed the screen";
    EXPECT_EQ(r.corridas, 1);
    EXPECT_EQ(r.trabajo.destination, print::Destination::Printer);
    EXPECT_TRUE(r.archivo.isEmpty());
}

// The demo's own documents on the demo's layouts (their prefixes' copies of the general layout, the
// notes' foreign-currency layout): every value whole, no figure drawn smaller, no two texts of a page
// overlapping.
TEST_F(CarteraCorreoTest, TheDemoLayoutsDrawEveryValueWholeAndApart)
{
    struct Caso {
        int tipo;
        const char *sql;
        bool moneda;
    };
    const Caso casos[] = {
        {41, "select min(NDCL_ID) from NOTAS_DEBITO_CLIENTES where NDCL_ID > 0 and PREF_PRE not in ('TD')", false},
        {41, "select min(NDCL_ID) from NOTAS_DEBITO_CLIENTES where NDCL_ID > 0 and NDCL_TRM <> 1 and PREF_PRE not in ('TD')", true},
        {42, "select min(NCCL_ID) from NOTAS_CREDITO_CLIENTES where NCCL_ID > 0 and PREF_PRE not in ('TN')", false},
        {43, "select min(APCL_ID) from APLICACION_CLIENTE where APCL_ID > 0 and PREF_PRE not in ('TA')", false},
        {45, "select min(ANCL_ID) from ANTICIPOS_CLIENTE where ANCL_ID > 0 and PREF_PRE not in ('TV')", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(c.moneda).toStdString());
        const int id = value(QString::fromLatin1(c.sql)).toInt();
        ASSERT_GT(id, 0);
        const Impresion r = imprima_cartera(c.tipo, id, {QKeyCombination(Qt::Key_F2)}, [&](TImpresionCartera *w) {
            if (c.moneda)
                marque_moneda(w);
        });
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(infos(), QStringList{});
        for (const TImpresorFormato::Colocacion &p : r.colocaciones) {
            EXPECT_EQ(p.impreso, p.texto) << p.clave.toStdString();
            EXPECT_FALSE(p.reducida) << p.clave.toStdString();
        }
        QList<print::Element> textos;
        for (const print::Element &e : r.documento.elements)
            if (e.kind == print::Element::Text && !e.text.trimmed().isEmpty())
                textos << e;
        for (int i = 0; i < textos.size(); ++i)
            for (int j = i + 1; j < textos.size(); ++j) {
                const print::Element &a = textos.at(i), &b = textos.at(j);
                if (a.page != b.page)
                    continue;
                const double alto_a = print::lineHeight(a.font), alto_b = print::lineHeight(b.font);
                const bool horizontal = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > 0.01;
                const bool vertical = std::min(a.y + alto_a, b.y + alto_b) - std::max(a.y, b.y) > 0.03;
                EXPECT_FALSE(horizontal && vertical) << a.text.toStdString() << " / " << b.text.toStdString();
            }
    }
}

}  // namespace cartera_impr_correo_test
