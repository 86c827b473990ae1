// The main data module's services: configuration, the one error handler, the status line through
// its helpers, audit rows and annulment reasons.

#include "platform/db/clientdataset.h"
#include "support/empresa.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DmTest : public CompanyTest {
protected:
    DmTest()
    {
        administrador = false;
        conexion_admin = false;
    }
};

TEST_F(DmTest, ConfigurationIsExactAndMissingKeysAreReported)
{
    EXPECT_EQ(dm.configuracion("GENERAL", "GENERAL", "DURACION DE LAS BUSQUEDAS"), QStringLiteral("2"));
    QString valor = QStringLiteral("antes");
    dm.configuracion("GENERAL", "GENERAL", valor, "NOMBRE COMPAÑIA");
    EXPECT_EQ(valor, QStringLiteral("DISTRIBUIDORA LA MONTAÑA S.A.S."));
    EXPECT_TRUE(errors().isEmpty());

    // Case and blanks count: each of these is a missing key, reported every time it is asked.
    const char *missing[] = {"Duracion de las busquedas", "DURACION DE LAS BUSQUEDAS ", "NO EXISTE"};
    for (const char *p : missing) {
        dialogs.clear();
        valor = QStringLiteral("antes");
        dm.configuracion("GENERAL", "GENERAL", valor, QString::fromUtf8(p));
        EXPECT_TRUE(valor.isEmpty()) << p;
        EXPECT_EQ(errors(), QStringList{QStringLiteral("No se encontró la configuración ") + QString::fromUtf8(p)}) << p;
    }

    // The cache is read once: a change in the table is seen only after a reload.
    loc.exec(loc.companyPath(), "update configuracion set conf_valor = '7' where conf_propiedad = 'DURACION DE LAS BUSQUEDAS'");
    EXPECT_EQ(dm.configuracion("GENERAL", "GENERAL", "DURACION DE LAS BUSQUEDAS"), QStringLiteral("2"));
    dm.cargue_configuracion();
    EXPECT_EQ(dm.configuracion("GENERAL", "GENERAL", "DURACION DE LAS BUSQUEDAS"), QStringLiteral("7"));
}

TEST_F(DmTest, PrimaryKeyViolationOfTBodegaNamesTheTable)
{
    db::ClientDataSet bodegas(dm.Velquor, QStringLiteral("CBodega"), &dm);
    bodegas.setProviderName(QStringLiteral("TBodega"));
    bodegas.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
    bodegas.setUpdateTable(QStringLiteral("BODEGA"));
    dm.ConfigurarProviders(&dm);
    ASSERT_TRUE(bodegas.open());
    ASSERT_TRUE(bodegas.append());
    bodegas.setValue("BODE_COD", QStringLiteral("01"));
    bodegas.setValue("BODE_NOM", QStringLiteral("OTRA"));
    ASSERT_TRUE(bodegas.post());
    EXPECT_EQ(bodegas.applyUpdates(0), 1);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Ya existe el registro en la tabla Bodega")});
    // The status line says what the dialog says; the engine's text is kept in the error log only.
    EXPECT_EQ(linea.text(), QStringLiteral("Ya existe el registro en la tabla Bodega"));
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral(",ADMIN,")));
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("PRIMARY"))) << loc.errorLog().toStdString();
}

TEST_F(DmTest, RequiredFieldsLeftEmptyAreNamedByTheirDisplayNames)
{
    db::ClientDataSet bodegas(dm.Velquor, QStringLiteral("CBodega"), &dm);
    bodegas.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM, BODE_ACTIVA from BODEGA"));
    bodegas.setUpdateTable(QStringLiteral("BODEGA"));
    dm.ConfigurarDataSet(bodegas);
    ASSERT_TRUE(bodegas.open());
    bodegas.setRequired("BODE_NOM");
    bodegas.setRequired("BODE_ACTIVA");
    ASSERT_TRUE(bodegas.append());
    bodegas.setValue("BODE_ACTIVA", QVariant());
    EXPECT_FALSE(bodegas.post());
    // BODE_COD and BODE_NOM have display names; BODE_ACTIVA has none and keeps its column name.
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Los campos Código bodega, Nombre bodega, BODE_ACTIVA,  son obligatorios.")});
    EXPECT_TRUE(linea.text().startsWith(QStringLiteral("Advertencia: CBodega: "))) << linea.text().toStdString();
}

TEST_F(DmTest, DatabaseErrorsOutsideRecordSetsAreTranslatedByCode)
{
    const struct {
        const char *message;
        QList<int> codes;
        const char *text;
    } cases[] = {
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login.",
         {db::code::Login}, "El nombre de Usuario o la clave son incorrectas."},
        {"I/O error during \"open\" operation for file \"/srv/datos/001/velquor.fdb\"\n-Error while trying to open file",
         {db::code::IoError, db::code::IoOpenErr}, "No se encontró el archivo o la ruta /srv/datos/001/velquor.fdb"},
        {"Unable to complete network request to host \"servidor\".\n-Failed to locate host machine.",
         {db::code::NetworkError, db::code::NetLookupErr}, "No se encontró el equipo servidor con nombre servidor"},
        {"Unable to complete network request to host \"127.0.0.1\".\n-Failed to establish a connection.",
         {db::code::NetworkError, db::code::NetConnectErr},
         "No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050."},
        {"arithmetic exception, numeric overflow, or string truncation", {db::code::ArithExcept},
         "Un valor numérico excede el rango permitido."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tfdm::traduzca_error(QString::fromUtf8(c.message), c.codes), QString::fromUtf8(c.text)) << c.text;

    dm.ENoManejada(QStringLiteral("algo salió mal"));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Se presento el siguiente error: algo salió mal")});
}

TEST_F(DmTest, WhereTheErrorHappenedStaysInFrontOfItsSpanishText)
{
    // An import line refused by the database: the line number leads the translated text, and the
    // engine's own English goes to the log only.
    dm.ENoManejada(QStringLiteral("Línea 4: "), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK\""),
                   {db::code::UniqueKeyViolation});
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Línea 4: Ya existe un registro con los mismos datos.")});
    EXPECT_EQ(linea.text().contains(QStringLiteral("violation")), false) << linea.text().toStdString();
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("Línea 4: violation of PRIMARY"))) << loc.errorLog().toStdString();
    dialogs.clear();
    // Without engine codes the text is shown as it is, after the place.
    dm.ENoManejada(QStringLiteral("Línea 5: "), QStringLiteral("el valor no cabe"), {});
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Línea 5: el valor no cabe")});
}

TEST_F(DmTest, MailServerDisconnectLeavesNoTrace)
{
    dm.ENoManejada(QStringLiteral("Connection Closed Gracefully."));
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_TRUE(loc.errorLog().isEmpty());
    EXPECT_TRUE(linea.text().isEmpty());
}

TEST_F(DmTest, ErrorLogLineHasDateTimeUserAndMessage)
{
    dm.ENoManejada(QStringLiteral("primero"));
    dm.ENoManejada(QStringLiteral("segundo\ncon otra línea"));
    QStringList lines = loc.errorLog().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2026/12/12,"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",ADMIN,primero"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",ADMIN,segundo con otra línea"))) << lines[1].toStdString();
}

TEST_F(DmTest, WarningsRemindersAndTheFetchText)
{
    // "DURACION DE LAS ADVERTENCIAS" is 40 in the demo: 4 seconds.
    dm.mostrar_advertencia(QStringLiteral("uno"));
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: uno"));
    dm.mostrar_advertencia(QStringLiteral("dos"));
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: dos"));
    dm.mostrar_alerta(QStringLiteral("recordatorio"));
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: dos")) << "a reminder during a warning is dropped";

    ui::StatusLine otra;
    dm.setStatusLine(&otra);
    dm.mostrar_alerta(QStringLiteral("pagar"));
    EXPECT_EQ(otra.text(), QStringLiteral("RECORDAR: pagar"));

    ui::StatusLine tercera;
    dm.setStatusLine(&tercera);
    dm.sin_mensaje_consulta = true;
    dm.mostrar_mensaje();
    EXPECT_TRUE(tercera.text().isEmpty());
    dm.sin_mensaje_consulta = false;
    dm.mostrar_mensaje();
    EXPECT_EQ(tercera.text(), QStringLiteral("Solicitando información. Espere un momento..."));
    dm.quitar_mensaje();
    EXPECT_TRUE(tercera.text().isEmpty());
    dm.setStatusLine(&linea);
}

TEST_F(DmTest, AnnulmentReasonInItsThreeForms)
{
    // Document 11/500 annulled by ANA with reason 1 (Digitación) and a text; 11/501 by ANA with
    // nothing; 11/502 never annulled.
    loc.exec(loc.companyPath(), "insert into auditoria (tido_cod, audi_iddoc, audi_oper, audi_usuario) values (11, 500, 'A', 'ANA')");
    loc.exec(loc.companyPath(), "insert into auditoria (tido_cod, audi_iddoc, audi_oper, audi_usuario) values (11, 501, 'A', 'ANA')");
    // The trail names the connection's user itself; the owner stands in for ANA's annulments.
    loc.exec(loc.companyPath(), "update auditoria set audi_usuario = 'ANA' where audi_iddoc in (500, 501)");
    // The reason is written in the annulment's own transaction (GRABE_RAZON_AUDITORIA); here the
    // owner writes it as that transaction would have.
    loc.exec(loc.companyPath(), "update auditoria set audi_razon = 'duplicado', audi_motivo = 1 where audi_iddoc = 500");
    EXPECT_EQ(dm.razon_anulacion(11, 500), QStringLiteral("Digitación:duplicado. Anulado por:ANA"));
    EXPECT_EQ(dm.razon_anulacion(11, 501), QStringLiteral("Sin explicación del usuario. Anulado por:ANA"));
    EXPECT_EQ(dm.razon_anulacion(11, 502), QStringLiteral("Sin explicación del usuario. Anulado por:"));

    // A reason without a known reason id, and one holding quotes, stored intact.
    loc.exec(loc.companyPath(), "update auditoria set audi_razon = ? where audi_iddoc = 501",
             {QStringLiteral("el cliente dijo 'no' y se fue; -- fin")});
    EXPECT_EQ(dm.razon_anulacion(11, 501), QStringLiteral("el cliente dijo 'no' y se fue; -- fin. Anulado por:ANA"));
    loc.exec(loc.companyPath(), "update auditoria set audi_motivo = 99 where audi_iddoc = 501");
    EXPECT_EQ(dm.razon_anulacion(11, 501), QStringLiteral("el cliente dijo 'no' y se fue; -- fin. Anulado por:ANA"));
}

TEST_F(DmTest, EntryAndExitRowsCarryTheProgramUser)
{
    dm.grabe_auditoria(Tfdm::Acceso::Entrada);
    dm.grabe_auditoria(Tfdm::Acceso::Salida);
    EXPECT_EQ(loc.value(loc.companyPath(), "select list(tido_cod || audi_oper || audi_usuario || audi_cod, ',') from "
                                           "(select * from auditoria where tido_cod in (198, 199) order by audi_id)")
                  .toString(),
              QStringLiteral("198IADMININVENTARIO,199IADMININVENTARIO"));
}

TEST_F(DmTest, MonthNames)
{
    EXPECT_EQ(dm.nombres_meses[1], QStringLiteral("Enero"));
    EXPECT_EQ(dm.nombres_meses[12], QStringLiteral("Diciembre"));
    EXPECT_EQ(dm.nombres_meses[13], QStringLiteral("Ajustes"));
    EXPECT_EQ(dm.nombres_meses[14], QStringLiteral("Cierre"));
}

}  // namespace
