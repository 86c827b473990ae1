// The disbursement's print (Tfimpregreso) driven by keys as its consultation opens it: the layout it
// chooses (its own, the cheque's, the withdrawal's, the general one with F10), the amount in words padded
// with asterisks, its four sources side by side and over pages, the exact cut of a text item, the extra
// cheque, and the e-mail to a mail server on loopback read back whole.

#include "compras/egreso_impr_fixture.h"

#include "colaboracion/servidor_correo.h"
#include "platform/files/secrets.h"
#include "platform/print/output.h"
#include "shell/enviocorreo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <map>

namespace egreso_impr_test {

using namespace egreso_impr;

// The layout each print takes: the disbursement's own unless the cheque setting is "SI" and the bank paid
// something; then the cheque's of the bank prefix, or the withdrawal's with the setting that allows it.
TEST_F(EgresoImprTest, TheLayoutFollowsTheBankMovementAndTheSettings)
{
    formato_marcado(62, QStringLiteral("TE"));
    formato_marcado(72, QStringLiteral("TB"));
    formato_marcado(73, QStringLiteral("TB"));
    struct Caso {
        const char *nombre;
        const char *cheque, *retiro;
        std::optional<Banco> banco;
        int tipo;
        const char *prefijo;
        const char *marca;   // the bank document's short name, printed by the layout
    };
    const Caso casos[] = {
        {"setting NO, paid by cheque", "NO", "SI", Banco{72}, 62, "TE", "CHEQUES"},
        {"setting SI, no bank movement", "SI", "SI", std::nullopt, 62, "TE", nullptr},
        {"setting SI, bank amount 0", "SI", "SI", Banco{72, "0"}, 62, "TE", "CHEQUES"},
        {"setting SI, a cheque", "SI", "NO", Banco{72}, 72, "TB", "CHEQUES"},
        {"setting SI, a cheque, withdrawal setting SI", "SI", "SI", Banco{72}, 72, "TB", "CHEQUES"},
        {"setting SI, a withdrawal, withdrawal setting SI", "SI", "SI", Banco{73}, 73, "TB", "RETIRO"},
        {"setting SI, a withdrawal, withdrawal setting NO", "SI", "NO", Banco{73}, 72, "TB", "RETIRO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        configure("EGRESOS", "IMPRIMIR CON FORMATO DEL CHEQUE SI EL PAGO ES DEL BANCO", QString::fromLatin1(c.cheque));
        configure("EGRESOS", "USAR FORMATO DEL RETIRO O DEL CHEQUE SEGUN TIPO EN EL EGRESO", QString::fromLatin1(c.retiro));
        dialogs.clear();
        const int id = egreso({1, 1, 0, c.banco});
        const Impresion r = imprima_egreso(id);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(r.impreso);
        EXPECT_FALSE(r.abierta);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.prefijo, QString::fromLatin1(c.prefijo));
        EXPECT_TRUE(r.pdf.contains(numero(id))) << r.pdf.toStdString();
        if (c.marca)
            EXPECT_TRUE(r.pdf.contains(QString::fromLatin1(c.marca))) << r.pdf.toStdString();
        EXPECT_EQ(r.titulo, QStringLiteral("Comprobante de egreso No. TE") + numero(id));
    }
}

// F10 takes the general layout "0000" of the type of the last print: the disbursement's before any
// print; after a cheque, the cheque's. A chosen layout that does not exist is said, and nothing prints.
TEST_F(EgresoImprTest, F10TakesTheGeneralLayoutOfTheLastType)
{
    formato_marcado(62, QStringLiteral("0000"));
    formato_marcado(72, QStringLiteral("0000"));
    formato_marcado(72, QStringLiteral("TB"));
    const int id = egreso({1, 1, 0, Banco{72}});

    Impresion r = imprima_egreso(id, {QKeyCombination(Qt::Key_F10)});
    EXPECT_TRUE(r.impreso);
    EXPECT_TRUE(r.general);
    EXPECT_EQ(r.tipo, 62);
    EXPECT_EQ(r.prefijo, QStringLiteral("0000"));

    configure("EGRESOS", "IMPRIMIR CON FORMATO DEL CHEQUE SI EL PAGO ES DEL BANCO", QStringLiteral("SI"));
    configure("DOCUMENTOS", "ESPERAR PARA IMPRIMIR VARIAS COPIAS DEL DOCUMENTO", QStringLiteral("SI"));
    r = imprima_egreso(id, {QKeyCombination(Qt::Key_F2), QKeyCombination(Qt::Key_F10)});
    EXPECT_TRUE(r.abierta) << "the copies setting keeps the screen open";
    EXPECT_EQ(r.corridas, 2);
    EXPECT_EQ(r.tipo, 72);
    EXPECT_EQ(r.prefijo, QStringLiteral("0000"));

    // The cheque's own layout missing: said, nothing printed, the screen stays for another try.
    exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 72 and PREF_PRE = 'TB'"));
    dialogs.clear();
    r = imprima_egreso(id);
    EXPECT_FALSE(r.impreso);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró el formato de impresión.")});
    EXPECT_TRUE(r.abierta);
}

// The bank amount in words fills its 255 characters with asterisks: words of 60 characters get 195.
// The date of the bank movement prints in parts, without leading zeros.
TEST_F(EgresoImprTest, TheAmountInWordsIsPaddedWithAsterisks)
{
    // An amount whose words take 60 characters with the demo's currency settings.
    QString monto, letras;
    for (int pesos = 1000; pesos < 2000000 && letras.size() != 60; pesos += 1001) {
        monto = QString::number(pesos);
        letras = dm.numero_a_letras(dec(monto.toLatin1().constData()));
    }
    ASSERT_EQ(letras.size(), 60) << "no amount of the search has words of 60 characters";
    formato(62, QStringLiteral("TE"), 10, "S", 30,
            {{"MONTO BANCO LETRAS", 100, 100, 255}, {"ANO MOV. BANCO", 100, 300, 4}, {"MES MOV. BANCO", 300, 300, 2},
             {"DIA MOV. BANCO", 500, 300, 2}, {"MONTO MOV. BANCO", 1400, 400, 0, "N", "2"}});
    const QByteArray m = monto.toLatin1();
    const int id = egreso({1, 0, 0, Banco{72, m.constData()}});
    const Impresion r = imprima_egreso(id);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(textos(r, "MONTO BANCO LETRAS"), QStringList{letras + QString(195, u'*')});
    EXPECT_EQ(textos(r, "ANO MOV. BANCO"), QStringList{QStringLiteral("2026")});
    EXPECT_EQ(textos(r, "MES MOV. BANCO"), QStringList{QStringLiteral("12")});
    EXPECT_EQ(textos(r, "DIA MOV. BANCO"), QStringList{QStringLiteral("9")});
    EXPECT_TRUE(r.pdf.contains(numero2(m.constData()))) << r.pdf.toStdString();
}

// Row i of the paid documents, the payment lines, the posting lines and the crossings stands on the same
// line; a source with fewer rows leaves its column empty below them.
TEST_F(EgresoImprTest, TheFourSourcesGoSideBySide)
{
    formato(62, QStringLiteral("TE"), 10, "S", 30,
            {{"NUMERO", 1100, 100, 6},
             {"DOCUMENTO NUMERO", 100, 400, 6, "S"},
             {"DOCUMENTO ABONO", 450, 400, 0, "S", "2"},
             {"PAGO MONTO", 700, 400, 0, "S", "2"},
             {"CUENTA CONTABLE", 800, 400, 8, "S"},
             {"CRUCE NUMERO", 1100, 400, 6, "S"},
             {"TOTAL MONTO CAJA", 700, 900, 0, "N", "2"}});
    const int id = egreso({3, 2, 1});
    comprobante(62, id, 1);
    const Impresion r = imprima_egreso(id);
    ASSERT_TRUE(r.impreso);
    const QList<double> documentos = alturas(r, "DOCUMENTO NUMERO", 1);
    ASSERT_EQ(documentos.size(), 3);
    // The first row one spacing below the items' line, the next ones a spacing apart.
    EXPECT_NEAR(documentos.at(0), (400 + 30) * unidad(), 0.002);
    EXPECT_NEAR(documentos.at(2) - documentos.at(0), 60 * unidad(), 0.002);
    EXPECT_EQ(alturas(r, "PAGO MONTO", 1), documentos.mid(0, 2));
    EXPECT_EQ(alturas(r, "CUENTA CONTABLE", 1), documentos.mid(0, 1));
    EXPECT_EQ(alturas(r, "CRUCE NUMERO", 1), documentos.mid(0, 1));
    EXPECT_EQ(textos(r, "DOCUMENTO ABONO"), (QStringList{numero2("10"), numero2("20"), numero2("30")}));
    EXPECT_EQ(textos(r, "PAGO MONTO"), (QStringList{numero2("100"), numero2("200")}));
    // The payment total once, at its own place.
    EXPECT_EQ(textos(r, "TOTAL MONTO CAJA"), QStringList{numero2("300")});
    EXPECT_EQ(alturas(r, "TOTAL MONTO CAJA", 1), QList<double>{900 * unidad()});
}

// FORM_NROITEMS 5: four rows on the first page, five on each further one with FORM_PAGINAS "S", the
// header on every page; without it the first four rows of each source and nothing more.
TEST_F(EgresoImprTest, RowsGoOverPagesOnlyWithPaging)
{
    const QList<ItemFormato> items{{"NUMERO", 1100, 100, 6},
                                   {"DOCUMENTO ABONO", 450, 400, 0, "S", "2"},
                                   {"PAGO MONTO", 700, 400, 0, "S", "2"},
                                   {"CUENTA CONTABLE", 800, 400, 8, "S"},
                                   {"CRUCE ABONO", 1300, 400, 0, "S", "2"}};
    formato(62, QStringLiteral("TE"), 5, "S", 30, items);
    int id = egreso({12, 0, 0});
    Impresion r = imprima_egreso(id);
    ASSERT_TRUE(r.impreso);
    std::map<int, int> por_pagina;
    for (int p : paginas_de(r, "DOCUMENTO ABONO"))
        ++por_pagina[p];
    EXPECT_EQ(por_pagina, (std::map<int, int>{{1, 4}, {2, 5}, {3, 3}}));
    EXPECT_EQ(paginas_de(r, "NUMERO"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(r.paginas.size(), 3);
    // A later page starts on the items' own line.
    EXPECT_NEAR(alturas(r, "DOCUMENTO ABONO", 2).constFirst(), 400 * unidad(), 0.002);

    formato(62, QStringLiteral("TE"), 5, "N", 30, items);
    id = egreso({6, 6, 6});
    comprobante(62, id, 6);
    r = imprima_egreso(id);
    ASSERT_TRUE(r.impreso);
    EXPECT_EQ(r.paginas.size(), 1);
    for (const char *clave : {"DOCUMENTO ABONO", "PAGO MONTO", "CUENTA CONTABLE", "CRUCE ABONO"}) {
        SCOPED_TRACE(clave);
        EXPECT_EQ(paginas_de(r, clave), (QList<int>{1, 1, 1, 1}));
    }
    EXPECT_EQ(textos(r, "PAGO MONTO").constLast(), numero2("400"));
}

// A text item takes DAFO_LONG characters from DAFO_INI exactly unless DAFO_CORTARPALABRAS is "N", which
// keeps whole words; DAFO_JUSTIFICA "A" widens a piece at its first blank.
TEST_F(EgresoImprTest, ATextItemIsCutExactlyUnlessWordsAreKept)
{
    const char *concepto = "ABCDEFGHIJKLMNOPQRSTUVWXYZAB CDE FGHIJ";
    struct Caso {
        const char *cortar;
        int lon;
        const char *justifica;
        const char *esperado;
    };
    const Caso casos[] = {
        {"S", 10, "", "KLMNOPQRST"},
        {"", 10, "", "KLMNOPQRST"},
        // From a later start too, the piece ends before the last blank of its last fifth.
        {"N", 20, "", "KLMNOPQRSTUVWXYZAB"},
        // "A" puts the blanks it adds at the first gap.
        {"S", 14, "A", "AB   CDE FGHIJ"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cortar) + "/" + std::to_string(c.lon) + "/" + c.justifica);
        formato(62, QStringLiteral("TE"), 10, "S", 30, {{"CONCEPTO", 100, 200, c.lon}});
        ajuste_item(62, QStringLiteral("TE"), "CONCEPTO", c.lon == 14 ? 27 : 11, c.cortar, c.justifica);
        const Impresion r = imprima_egreso(egreso({1, 1, 0, std::nullopt, concepto}));
        ASSERT_TRUE(r.impreso);
        EXPECT_EQ(dibujado(r, "CONCEPTO"), (QList<std::pair<int, QString>>{{1, QString::fromLatin1(c.esperado)}}));
    }
}

// The account the settings name for an extra cheque: after the disbursement its cheque prints on the
// cheque's layout of the movement's prefix; another account, or no such layout, prints once.
TEST_F(EgresoImprTest, TheNamedAccountGetsAnExtraCheque)
{
    formato_marcado(62, QStringLiteral("TE"));
    formato_marcado(72, QStringLiteral("TB"));
    const int id = egreso({1, 1, 0, Banco{72}});
    struct Caso {
        const char *cuenta;
        bool con_formato;
        int corridas;
        int tipo;
    };
    const Caso casos[] = {{"001", true, 2, 72}, {"002", true, 1, 62}, {"", true, 1, 62}, {"001", false, 1, 62}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + (c.con_formato ? " with" : " without") + " the cheque's layout");
        configure("EGRESOS", "CODIGO DE LA CUENTA DEL BANCO PARA IMPRESION ADICIONAL DE CHEQUE", QString::fromLatin1(c.cuenta));
        if (!c.con_formato)
            exec(QStringLiteral("delete from FORMATOS where TIDO_COD = 72 and PREF_PRE = 'TB'"));
        dialogs.clear();
        const Impresion r = imprima_egreso(id);
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(r.impreso);
        EXPECT_EQ(r.corridas, c.corridas);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.cheque_adicional, c.corridas == 2);
    }
}

// The payment-form totals in the totals pass follow the rows of the last page: one row offset, two with
// DAFO_POSYVAR "S"; the other closing items only with DAFO_POSYVAR "S".
TEST_F(EgresoImprTest, ThePaymentFormTotalsFollowTheRows)
{
    formato(62, QStringLiteral("TE"), 10, "S", 30,
            {{"DOCUMENTO ABONO", 450, 400, 0, "S", "2"},
             {"TOTAL FORMA 1", 300, 800, 0, "N", "2", "S"},
             {"TOTAL FORMA 2", 600, 800, 0, "N", "2", "S", "S"},
             {"TOTAL EGRESO", 900, 800, 0, "N", "2", "S"},
             {"TOTAL RETEFUENTE", 1200, 800, 0, "N", "2", "S", "S"}});
    const int id = egreso({2, 1, 0});
    const Impresion r = imprima_egreso(id);
    ASSERT_TRUE(r.impreso);
    // Two rows from the first line: the last page's counter is 3.
    const double s = 30 * 3 * unidad();
    EXPECT_NEAR(alturas(r, "TOTAL FORMA 1", 1).value(0), 800 * unidad() + s, 0.002);
    EXPECT_NEAR(alturas(r, "TOTAL FORMA 2", 1).value(0), 800 * unidad() + 2 * s, 0.002);
    EXPECT_NEAR(alturas(r, "TOTAL EGRESO", 1).value(0), 800 * unidad(), 0.002);
    EXPECT_NEAR(alturas(r, "TOTAL RETEFUENTE", 1).value(0), 800 * unidad() + s, 0.002);
    EXPECT_EQ(textos(r, "TOTAL FORMA 1"), QStringList{numero2("100")});
    EXPECT_EQ(textos(r, "TOTAL EGRESO"), QStringList{moneda("98765.43")});
}

// --- the e-mail --------------------------------------------------------------------------------------

using servidor_correo::guarde_adjunto;
using servidor_correo::ServidorCorreo;

const QString kClave = QStringLiteral("Clave-Egreso-4471");

class EgresoCorreoTest : public EgresoImprTest {
protected:
    void SetUp() override
    {
        EgresoImprTest::SetUp();
        if (HasFatalFailure())
            return;
        files::setSecretStore(files::SecretStore::File);
        files::setSecretFolder(secretos.path());
        print::setPrinterNamesOverride(QStringList{QStringLiteral("Oficina")});
        formato(62, QStringLiteral("TE"), 10, "S", 30,
                {{"PREFIJO", 1000, 100, 4}, {"NUMERO", 1100, 100, 6}, {"TERCERO NOMBRE", 100, 200, 40},
                 {"TOTAL EGRESO", 1400, 300, 16, "N", "2"}});
    }
    void TearDown() override
    {
        print::setPrinterNamesOverride(std::nullopt);
        EgresoImprTest::TearDown();
    }
    void cuenta_correo(const QString &servidor)
    {
        exec(QStringLiteral("update USUARIO set USER_EMAIL = 'tesoreria@empresa.co', USER_MAILSERVER = ?, USER_MAILUSER = 'tesoreria', "
                            "USER_MAILPASS = null where USER_COD = 'ADMIN'"),
             {servidor});
        files::writeSecret(Tfenviocorreo::clave_secreta_correo(QString(), QStringLiteral("ADMIN")), kClave);
    }
    void direccion(const QString &correo)
    {
        exec(QStringLiteral("update TERCEROS set TERC_EMAIL = ? where TERC_NIT = ?"),
             {correo.isEmpty() ? QVariant() : QVariant(correo), caja_suite::kQuimicos});
    }
    Impresion envie(int id, const QList<QKeyCombination> &despues = {})
    {
        QList<QKeyCombination> teclas{QKeyCombination(Qt::Key_F12)};
        teclas << despues;
        return imprima_egreso(id, teclas, [](Tfimpregreso *w) { w->impresor->salida_pdf = false; });
    }

    QTemporaryDir secretos;
    QTemporaryDir carpeta;
};

// Sent to the beneficiary from the user's account: the subject without the number, the copy to the
// archive address only with an "@", the body and its footer, the PDF "Egreso No " + prefix + number. The
// screen then closes as after a print.
TEST_F(EgresoCorreoTest, TheDisbursementGoesToItsBeneficiaryAsAPdf)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    cuenta_correo(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    direccion(QStringLiteral("pagos@quimicos.co"));
    const int id = egreso({1, 1, 0});
    struct Caso {
        const char *copia;
        QStringList para;
        const char *cc;
    };
    const Caso casos[] = {
        {"archivo@empresa.co", {QStringLiteral("pagos@quimicos.co"), QStringLiteral("archivo@empresa.co")}, "archivo@empresa.co"},
        {"archivo", {QStringLiteral("pagos@quimicos.co")}, ""},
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
        EXPECT_EQ(m.value("de").toString(), QStringLiteral("tesoreria@empresa.co"));
        EXPECT_EQ(m.value("asunto").toString(), QStringLiteral("-EGRESO No "));
        QStringList para;
        for (const QJsonValue &v : m.value("para").toArray())
            para << v.toString();
        EXPECT_EQ(para, c.para);
        EXPECT_EQ(m.value("cc").toString(), QString::fromLatin1(c.cc));
        QString cuerpo = m.value("cuerpo").toString();
        cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(cuerpo.trimmed(), QStringLiteral("Adjunto egreso expedido a su nombre.\n\n________________________\n"
                                                   "Mensaje enviado automáticamente por la aplicación administrativa y contable "
                                                   "Velquor(R). ") +
                                        Tfenviocorreo::sitio_fabricante());
        const QJsonArray adjuntos = m.value("adjuntos").toArray();
        ASSERT_EQ(adjuntos.size(), 1);
        EXPECT_EQ(adjuntos.at(0).toObject().value("nombre").toString(), QStringLiteral("Egreso No TE") + numero(id) + QStringLiteral(".PDF"));
        const QString t = compacto(textoPdf(guarde_adjunto(carpeta, adjuntos.at(0).toObject())));
        EXPECT_TRUE(t.contains(numero(id))) << t.toStdString();
        EXPECT_TRUE(t.contains(moneda("98765.43"))) << t.toStdString();
    }
}

// A beneficiary without an address: said, nothing printed or sent, the screen stays open; F2 then prints
// on paper. A user without a mail account is told so first.
TEST_F(EgresoCorreoTest, WithoutAnAddressNothingIsSent)
{
    ServidorCorreo servidor(kClave);
    ASSERT_TRUE(servidor.listo) << "the test's mail server did not start";
    const int id = egreso({1, 1, 0});
    exec(QStringLiteral("update USUARIO set USER_EMAIL = null, USER_MAILSERVER = null, USER_MAILUSER = null where USER_COD = 'ADMIN'"));
    Impresion r = envie(id);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe configurar una cuenta de correo para el usuario.")});
    EXPECT_TRUE(r.abierta);
    EXPECT_EQ(r.corridas, 0);

    dialogs.clear();
    cuenta_correo(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto));
    direccion(QString());
    r = envie(id, {QKeyCombination(Qt::Key_F2)});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe configurar una cuenta de correo para el cliente.")});
    EXPECT_TRUE(servidor.mensajes().isEmpty());
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.corridas, 1);
    EXPECT_EQ(r.trabajo.destination, print::Destination::Printer);
}

}  // namespace egreso_impr_test
