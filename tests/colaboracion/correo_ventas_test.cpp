// The sales documents sent to their customers from their print screens (F12): the demo's invoice,
// order, remission and return each printed in e-mail mode to its PDF, sent for real to a mail server on
// loopback and read back whole (subject, addresses, body, the PDF through pdftotext); the invoice's
// withholding certificate attached beside it and no second copy; a user without a mail account and a
// customer without an address told, and nothing printed; a server that cannot be reached told.

#include "colaboracion/servidor_correo.h"
#include "platform/files/secrets.h"
#include "platform/print/output.h"
#include "sales/dmfact.h"
#include "sales/impresionventa.h"
#include "sales/imprfactura.h"
#include "sales/certificadosorteo.h"
#include "shell/dm.h"
#include "shell/enviocorreo.h"
#include "shell/pantallas.h"
#include "shell/principal.h"
#include "support/programatest.h"
#include "support/textopdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace correo_ventas_test {

using servidor_correo::puerto_libre;
using servidor_correo::guarde_adjunto;
using servidor_correo::ServidorCorreo;

const QString kClave = QStringLiteral("Clave-Ventas-5521");

QString compacto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" ")).trimmed();
}

// Each kind: its print's class, the demo document's id query, its print slot, and what the e-mail says.
struct Clase {
    const char *clase;
    const char *id_sql;
    QString Tfdmfact::*ranura;
    const char *asunto;    // after the company's name
    const char *archivo;   // the PDF's name
    const char *cuerpo;
    const char *titulo;    // a text of the demo's layout
};
const Clase kClases[] = {
    {"Tfimprfactura", "select FACT_ID from FACTURAS where PREF_PRE = 'FV' and FACT_NUMERO = '000001'",
     &Tfdmfact::id_factura_impresion, "-FACTURA DE VENTA No FV000001", "Factura de venta No FV000001.PDF",
     "Adjunto factura de venta expedida a su nombre.", "FACTURA DE VENTA"},
    {"Tfimprpedido", "select PEDI_ID from PEDIDOS where PREF_PRE = 'PD' and PEDI_NUMERO = '000001'",
     &Tfdmfact::id_pedido_impresion, "-PEDIDO No PD000001", "Pedido No PD000001.PDF",
     "Adjunto pedido de venta expedido a su nombre.", "PEDIDO DE VENTA"},
    {"Tfimprremision", "select REVT_ID from REMISIONES_VENTA where PREF_PRE = 'RM' and REVT_NUMERO = '000001'",
     &Tfdmfact::id_remision_impresion, "-REMISION VENTA No RM000001", "Remision venta No RM000001.PDF",
     "Adjunto remisión venta expedida a su nombre.", "REMISION"},
    {"Tfimprdevolucion", "select DEVT_ID from DEVOLUCIONES_VENTAS where PREF_PRE = 'DV' and DEVT_NUMERO = '000001'",
     &Tfdmfact::id_devolucion_impresion, "-DEVOLUCION VENTA No DV000001", "Devolucion venta No DV000001.PDF",
     "Adjunto devolución venta expedida a su nombre.", "DEVOLUCION EN VENTA"},
};

class CorreoVentasTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        files::setSecretStore(files::SecretStore::File);
        files::setSecretFolder(secretos.path());
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
        // Every customer has two addresses; the company copies its documents to its archive.
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = 'compras@cliente.co; gerencia@cliente.co'"));
        for (const auto &[categoria, propiedad, valor] :
             {std::tuple{"GENERAL", "DIRECCION DE CORREO ELECTRONICO PARA COPIAS DE ENVIO DE DOCUMENTOS", "archivo@empresa.co"},
              std::tuple{"DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS", "NO"},
              std::tuple{"FACTURAS", "CODIGO DE LA SEGUNDA IMPRESORA", "Oficina"},
              std::tuple{"PEDIDOS", "CODIGO DE LA SEGUNDA IMPRESORA", "Oficina"},
              std::tuple{"REMISIONES", "CODIGO DE LA SEGUNDA IMPRESORA", "Oficina"},
              std::tuple{"FACTURAS",
                         "IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE", "SI"},
              std::tuple{"FACTURAS", "GENERAR BOLETAS DE SORTEO POR COMPRAS", "NO"}})
            exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                "values ('FACTURACION', ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                 {QString::fromLatin1(categoria), QString::fromLatin1(propiedad), QString::fromLatin1(valor)});
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        ProgramaTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &valores = {}) { loc.exec(loc.companyPath(), sql, valores); }
    // The user's account on `servidor`, its password among the user's secrets.
    void cuenta(const QString &servidor, bool completa = true)
    {
        exec(QStringLiteral("update USUARIO set USER_EMAIL = ?, USER_MAILSERVER = ?, USER_MAILUSER = ? where USER_COD = 'ADMIN'"),
             {QStringLiteral("ventas@empresa.co"), servidor, completa ? QStringLiteral("ventas") : QString()});
        files::writeSecret(Tfenviocorreo::clave_secreta_correo(QStringLiteral("001"), QStringLiteral("ADMIN")), kClave);
    }
    QStringList pdfs() const
    {
        return QDir(loc.installFolder()).entryList({QStringLiteral("*.PDF")}, QDir::Files, QDir::Name);
    }

    struct Envio {
        bool abierta = false;
        QList<TImpresionVenta::Corrida> corridas;
    };
    // The kind's print as its consultation opens it, F12 on it at once.
    Envio envie(const Clase &k, const std::function<void(TImpresionVenta *)> &antes = {})
    {
        Envio r;
        const int id = loc.value(loc.companyPath(), QString::fromLatin1(k.id_sql)).toInt();
        if (id <= 0) {
            ADD_FAILURE() << "the demo's document is missing: " << k.id_sql;
            return r;
        }
        fdmfact->*k.ranura = QString::number(id);
        QPointer<TImpresionVenta> w =
            qobject_cast<TImpresionVenta *>(RegistroPantallas::instancia().crear(QString::fromLatin1(k.clase), principal_));
        if (!w) {
            ADD_FAILURE() << "the print did not open";
            return r;
        }
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_TRUE(w->BtEmail->isEnabled());
        if (antes)
            antes(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_F12);
        QApplication::processEvents();
        r.abierta = w && w->isVisible();
        if (w) {
            r.corridas = w->corridas();
            EXPECT_FALSE(w->en_correo()) << "the e-mail mode ends with the e-mail";
            EXPECT_FALSE(w->impresor->salida_pdf);
        }
        delete w.data();
        return r;
    }
    QString texto_adjunto(const QJsonObject &adjunto) { return compacto(textoPdf(guarde_adjunto(carpeta, adjunto))); }

    QTemporaryDir secretos;
    QTemporaryDir carpeta;
    Tfprincipal *principal_ = nullptr;
};

// Each kind's F12 on a freshly opened print: one message to the customer's addresses, copied to the
// company's archive, with the kind's subject, body and PDF; the print makes no second copy; the screen
// then closes as after F2. The invoice's certificate goes as a file of its own beside the invoice.
TEST_F(CorreoVentasTest, EachSalesDocumentGoesToItsCustomerAsAPdf)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    cuenta(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    principal_ = login();
    const QString compania = principal_->EdCompania->text();
    ASSERT_FALSE(compania.isEmpty());
    int n = 0;
    for (const Clase &k : kClases) {
        SCOPED_TRACE(k.clase);
        dialogs.clear();
        const Envio r = envie(k);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(r.abierta) << "sent: the screen closes as after a print";
        ASSERT_EQ(r.corridas.size(), 1) << "a PDF for an e-mail has no second copy";
        EXPECT_EQ(r.corridas.first().trabajo.destination, print::Destination::File);

        const QList<QJsonObject> recibidos = servidor.mensajes();
        ASSERT_EQ(recibidos.size(), ++n);
        const QJsonObject m = recibidos.last();
        EXPECT_EQ(m.value("de").toString(), QStringLiteral("ventas@empresa.co"));
        EXPECT_EQ(m.value("asunto").toString(), compania + QString::fromLatin1(k.asunto));
        EXPECT_EQ(m.value("para").toArray().toVariantList(),
                  (QVariantList{QStringLiteral("compras@cliente.co"), QStringLiteral("gerencia@cliente.co"),
                                QStringLiteral("archivo@empresa.co")}));
        EXPECT_EQ(m.value("cc").toString(), QStringLiteral("archivo@empresa.co"));
        QString cuerpo = m.value("cuerpo").toString();
        cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(cuerpo.trimmed(), QString::fromUtf8(k.cuerpo) +
                                        QStringLiteral("\n\n________________________\nMensaje enviado automáticamente por la "
                                                       "aplicación administrativa y contable Velquor(R). ") +
                                        Tfenviocorreo::sitio_fabricante());
        const QJsonArray adjuntos = m.value("adjuntos").toArray();
        const bool factura = QByteArray(k.clase) == "Tfimprfactura";
        ASSERT_EQ(adjuntos.size(), factura ? 2 : 1);
        EXPECT_EQ(adjuntos.at(0).toObject().value("nombre").toString(), QString::fromLatin1(k.archivo));
        const QString t = texto_adjunto(adjuntos.at(0).toObject());
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.titulo))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.asunto).right(6))) << t.toStdString();
        if (factura) {
            EXPECT_FALSE(t.contains(QStringLiteral("CERTIFICADO DE RETENCION"))) << "the invoice's PDF stays the invoice's";
            EXPECT_EQ(adjuntos.at(1).toObject().value("nombre").toString(),
                      QStringLiteral("Certificado factura de venta No FV000001.PDF"));
            const QString c = texto_adjunto(adjuntos.at(1).toObject());
            EXPECT_TRUE(c.contains(QStringLiteral("CERTIFICADO DE RETENCION EN LA FUENTE"))) << c.toStdString();
        }
        // The PDF stays in the installation folder.
        EXPECT_TRUE(pdfs().contains(QString::fromLatin1(k.archivo))) << pdfs().join(" | ").toStdString();
    }
}

// What stops the e-mail before it prints, and a server that cannot be reached after it printed: each
// said once, nothing sent; the screen stays open while nothing was printed.
TEST_F(CorreoVentasTest, AMissingAccountOrAddressIsSaidAndAFailedSendToo)
{
    const struct {
        const char *caso;
        bool completa;         // the user's account has its login
        bool con_direccion;    // the customer has an address
        bool servidor;         // a server listens
        const char *mensaje;
        bool impreso;
    } casos[] = {
        {"user without account", false, true, true, "Debe configurar una cuenta de correo para el usuario.", false},
        {"customer without address", true, false, true, "Debe configurar una cuenta de correo para el cliente.", false},
        {"server not reached", true, true, false, "ERROR: No se pudo conectar con el servidor de correo 127.0.0.1.", true},
    };
    ServidorCorreo servidor;
    ASSERT_TRUE(servidor.listo);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        cuenta(QStringLiteral("127.0.0.1:%1").arg(c.servidor ? servidor.puerto : puerto_libre()), c.completa);
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = ?"),
             {c.con_direccion ? QVariant(QStringLiteral("compras@cliente.co")) : QVariant()});
        for (const QString &f : pdfs())
            QFile::remove(QDir(loc.installFolder()).filePath(f));
        principal_ = login();
        for (const Clase &k : {kClases[1], kClases[3]}) {
            SCOPED_TRACE(k.clase);
            dialogs.clear();
            const Envio r = envie(k);
            ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(" | ").toStdString();
            EXPECT_TRUE(dialogs.texts().first().startsWith(QString::fromUtf8(c.mensaje))) << dialogs.texts().first().toStdString();
            EXPECT_EQ(r.corridas.size(), c.impreso ? 1 : 0);
            EXPECT_EQ(r.abierta, !c.impreso) << "a print command closes the screen as after F2";
            EXPECT_EQ(pdfs().contains(QString::fromLatin1(k.archivo)), c.impreso);
        }
    }
    EXPECT_TRUE(servidor.mensajes().isEmpty());
}

}  // namespace correo_ventas_test
