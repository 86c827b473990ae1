// The program's start, login failures and closing, driven through the real program body against a
// fresh copy of the demo databases.

#include "programa.h"

#include "platform/db/clock.h"
#include "platform/db/schema.h"
#include "platform/files/installfolder.h"
#include "platform/files/scramble.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/location.h"
#include "support/programatest.h"
#include "support/qtprint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Expected as the last message of a refused start. When it stands alone, the program gave no more
// particular reason, as with the bad command lines below.
const QString kFallo = QStringLiteral(
    "Acceso no permitido. Ingrese al módulo principal o especifique un nombre de usuario válido.");

// Each test starts the program with start(), looks at the window, the recorded messages and the
// databases, and drops the program with programa.reset() before it starts another. Audit rows of
// type 198 mark an entry and those of type 199 an exit.
class StartupTest : public ProgramaTest {
protected:
    // Gives the first four arguments only. A test that needs a database location of its own
    // appends it as the fifth; the others leave the program to find it in conexion.cfg.
    static QStringList login(const QString &usuario = QStringLiteral("ADMIN"), const QString &compania = QStringLiteral("001"))
    {
        return parametros(usuario, compania);
    }
    // Reads through the test's own access to the company file and not through the program's
    // connection, so it can also be called after programa.reset() or after a login that connected
    // nothing.
    int auditRows(int tipo) const
    {
        return loc.value(loc.companyPath(), QStringLiteral("select count(*) from auditoria where tido_cod = ?"), {tipo}).toInt();
    }
};

TEST_F(StartupTest, AdministratorStartsShowsCompanyUserBranchAndRevision)
{
    Tfprincipal *w = start(login());
    ASSERT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventario Velquor 2016"));
    EXPECT_EQ(w->EdCompania->text(), QStringLiteral("DISTRIBUIDORA LA MONTAÑA S.A.S."));
    EXPECT_EQ(w->EdUsuario->text(), QStringLiteral("Administrador del sistema"));
    // isHidden() reads the widget's own flag, so it holds although the window is shown only
    // further down. isVisible() would be false for each child until then.
    EXPECT_FALSE(w->EdAgencia->isHidden());
    EXPECT_EQ(w->EdAgencia->text(), QStringLiteral("1-PRINCIPAL MEDELLIN"));
    EXPECT_EQ(w->LbRevision->text(), QStringLiteral("Rev: 2016/11/21 BD: 2026/12/12"));
    EXPECT_TRUE(w->usuario_administrador);
    EXPECT_EQ(w->version_sistema, QStringLiteral("Velquor 2010"));
    EXPECT_EQ(w->nombre_compania, QStringLiteral("Distribuidora La Montaña S.A.S."));
    EXPECT_EQ(fdm->usuario_actual, QStringLiteral("ADMIN"));
    EXPECT_EQ(fdm->modulo_actual, QStringLiteral("INVENTARIO"));
    EXPECT_EQ(fdm->agencia_usuario, 1);
    EXPECT_EQ(fdm->duracion_busquedas, 2000);
    // Hue and saturation come out of one number, as tono_y_saturacion splits it: 22050 gives 220
    // and 50 (see the last test).
    EXPECT_EQ(w->tono_ventana, 220);
    EXPECT_EQ(w->saturacion_ventana, 50);
    EXPECT_FALSE(w->BtProduccion->isHidden());

    // The entry row, by the program user, and the presence mark of today.
    EXPECT_EQ(auditRows(198), 1);
    // The three columns are joined so that one comparison covers user, module and operation. A
    // null in one of them would make the whole value null and fail too. The count just above makes
    // sure there is a single row to read.
    EXPECT_EQ(loc.value(loc.companyPath(), "select audi_usuario || '/' || audi_cod || '/' || audi_oper from auditoria where tido_cod = 198")
                  .toString(),
              QStringLiteral("ADMIN/INVENTARIO/I"));
    // The date is a literal, so this needs the day the program takes as today to be 12 December
    // 2026. The error log lines checked further down depend on the same day.
    EXPECT_EQ(loc.value(loc.generalPath(), "select feccon from usuario where usua_cod = 'ADMIN'").toDate(), QDate(2026, 12, 12));

    // Ctrl+S closes: the exit row and the presence mark cleared.
    w->show();
    w->activateWindow();
    // Qt matches a shortcut against the active window. Without this wait the key could arrive too
    // early, and the checks on closing would fail for a reason that has nothing to do with the
    // program.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w->cerrada());
    EXPECT_EQ(auditRows(199), 1);
    // The cleared mark is expected as an invalid QVariant; the null column must not come back as
    // some date.
    EXPECT_FALSE(loc.value(loc.generalPath(), "select feccon from usuario where usua_cod = 'ADMIN'").isValid());
    // Destroying the program after its window has closed is a second occasion to run the closing
    // steps, so the exit rows are counted again afterwards.
    programa.reset();
    EXPECT_EQ(auditRows(199), 1) << "closing writes the exit row once";
}

TEST_F(StartupTest, BadCommandLinesFailWithoutConnectingOrAuditing)
{
    // Scrambled as the program expects it, so that the case with another first word can be refused
    // for that word alone.
    const QString clave = files::scramblePassword(QStringLiteral("velquor"));
    const struct {
        const char *name;
        QStringList params;
    } cases[] = {
        {"no arguments", {}},
        {"empty password", {"ENTRADA", "ADMIN", "001", ""}},
        {"other first word", {"SALIDA", "ADMIN", "001", clave}},
        {"password not scrambled by the launcher", {"ENTRADA", "ADMIN", "001", "clave en claro"}},
        {"missing password", {"ENTRADA", "ADMIN", "001"}},
    };
    for (const auto &c : cases) {
        // The recorder keeps its messages from one start to the next. Without this the second case
        // would also see those of the first and the exact comparison below would fail.
        dialogs.clear();
        Tfprincipal *w = start(c.params);
        EXPECT_FALSE(w->inicio_correcto()) << c.name;
        // The whole list is compared, so an extra message, such as a connection error, fails the
        // case as well.
        EXPECT_EQ(errorTexts(), QStringList{kFallo}) << c.name;
        EXPECT_TRUE(w->cerrada()) << c.name;
        EXPECT_FALSE(fdm->Velquor.isOpen()) << c.name;
        EXPECT_FALSE(fdm->ConGeneral.isOpen()) << c.name;
        programa.reset();
    }
    // One count after the loop covers every case, including whatever a program might have written
    // while it was being destroyed.
    EXPECT_EQ(auditRows(198) + auditRows(199), 0);
}

TEST_F(StartupTest, UserMissingFromTheCompanyOrFromTheGeneralDatabase)
{
    // Only the company's own user table loses the row. The general database still knows the user
    // and the password, so the login gets as far as the company's register. The code column is
    // user_cod here and usua_cod in the general database.
    loc.exec(loc.companyPath(), "delete from usuario where user_cod = 'BODEGUERO'");
    Tfprincipal *w = start(login(QStringLiteral("BODEGUERO")));
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts(), (QStringList{QStringLiteral("Usuario no registrado en la compañía."), kFallo}));
    EXPECT_TRUE(w->cerrada());
    programa.reset();

    // A user the general database does not know has no password either: the login refuses it like
    // a wrong password, and says no more about which users exist.
    dialogs.clear();
    w = start(login(QStringLiteral("NADIE")));
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts(), (QStringList{QStringLiteral("El nombre de Usuario o la clave son incorrectas."), kFallo}));
}

TEST_F(StartupTest, WrongPasswordConnectsNothingAndWritesNoAuditRow)
{
    // The wrong passwords are near misses: another case, another user's password, a blank at the
    // end. They would be accepted if the check folded case, trimmed blanks or forgot whose
    // password it compares.
    const struct {
        const char *name;
        QString usuario, clave;
    } cases[] = {
        {"administrator, wrong password", QStringLiteral("ADMIN"), QStringLiteral("VELQUOR")},
        {"other user's password", QStringLiteral("ADMIN"), QStringLiteral("bodega")},
        {"ordinary user, wrong password", QStringLiteral("BODEGUERO"), QStringLiteral("velquor")},
        {"password with a blank added", QStringLiteral("BODEGUERO"), QStringLiteral("bodega ")},
    };
    for (const auto &c : cases) {
        // Starts each case with no log, so the search for the password below sees only the lines
        // of this login.
        QFile::remove(loc.installFolder() + QStringLiteral("/ERRORES.TXT"));
        dialogs.clear();
        Tfprincipal *w = start({QStringLiteral("ENTRADA"), c.usuario, QStringLiteral("001"), files::scramblePassword(c.clave)});
        EXPECT_FALSE(w->inicio_correcto()) << c.name;
        EXPECT_EQ(errorTexts(), (QStringList{QStringLiteral("El nombre de Usuario o la clave son incorrectas."), kFallo})) << c.name;
        EXPECT_TRUE(w->cerrada()) << c.name;
        EXPECT_FALSE(fdm->Velquor.isOpen()) << c.name;
        EXPECT_FALSE(fdm->ConGeneral.isOpen()) << c.name;
        // The search is case-sensitive and covers the whole log. In the third case the password is
        // also the base name of the database file, so even a logged path would fail it.
        EXPECT_FALSE(loc.errorLog().contains(c.clave)) << c.name;
        programa.reset();
    }
    EXPECT_EQ(auditRows(198) + auditRows(199), 0);
    EXPECT_FALSE(loc.value(loc.generalPath(), "select feccon from usuario where usua_cod = 'ADMIN'").isValid());

    // A user whose password was never set cannot log in either.
    loc.exec(loc.generalPath(), "delete from usuario_clave where usua_cod = 'BODEGUERO'");
    dialogs.clear();
    Tfprincipal *w = start(login(QStringLiteral("BODEGUERO")));
    EXPECT_FALSE(w->inicio_correcto());
    // value(0) gives an empty string when there is no message at all, so the comparison fails
    // instead of reading past the end of the list.
    EXPECT_EQ(errorTexts().value(0), QStringLiteral("El nombre de Usuario o la clave son incorrectas."));
    programa.reset();
    EXPECT_EQ(auditRows(198) + auditRows(199), 0);
}

// A user code in another case than the registered one: the engine would fold it to the registered
// user, but every table of the program knows the code as it was registered. It is refused like a
// wrong password, before anything is written.
TEST_F(StartupTest, AUserCodeInAnotherCaseIsRefusedBeforeAnythingIsWritten)
{
    for (const QString &usuario : {QStringLiteral("admin"), QStringLiteral("Bodeguero")}) {
        dialogs.clear();
        // The password belongs to the registered user, found through the upper-case code, so the
        // case of the user code is the only thing wrong with this login.
        Tfprincipal *w = start({QStringLiteral("ENTRADA"), usuario, QStringLiteral("001"),
                                files::scramblePassword(claveDemo(usuario.toUpper()))});
        EXPECT_FALSE(w->inicio_correcto()) << usuario.toStdString();
        EXPECT_EQ(errorTexts(), (QStringList{QStringLiteral("El nombre de Usuario o la clave son incorrectas."), kFallo}))
            << usuario.toStdString();
        EXPECT_FALSE(fdm->Velquor.isOpen());
        programa.reset();
    }
    EXPECT_EQ(auditRows(198) + auditRows(199), 0);
}

// The program as a user starts it: the splash screen up and the real message boxes. A refused
// login shows its messages while the splash closes itself on its timer underneath them; the boxes
// are answered only after that, and the program ends its start cleanly (the sanitizer build sees
// any memory freed twice).
TEST_F(StartupTest, ARefusedLoginUnderTheSplashScreenEndsWithItsMessages)
{
    // setDialogs() keeps a pointer to this local object, so the recording dialogs must be put back
    // before the test returns.
    ui::QtDialogs reales;
    ui::setDialogs(&reales);
    QStringList vistos;
    QElapsedTimer reloj;
    reloj.start();
    QTimer conteste;
    // A message box runs its own event loop and holds up the start until it is answered. The timer
    // still fires inside that loop, which is how the test reaches a box while FormActivate() has
    // not returned.
    QObject::connect(&conteste, &QTimer::timeout, [&] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The wait must outlast the splash screen's own timer. The clock runs from before the
        // program is built and again from each answer, so with ticks every 50 ms the first box is
        // answered at the first tick from 3200 ms on, and the second at least 3200 ms after the
        // first.
        if (!caja || reloj.elapsed() < 3200)
            return;
        vistos << caja->text();
        QTest::keyClick(caja, Qt::Key_Return);
        reloj.restart();
    });
    conteste.start(50);
    // Built here and not through start(), because this test needs the splash screen, asked for by
    // the second argument.
    programa = std::make_unique<Programa>(
        QStringList{QStringLiteral("ENTRADA"), QStringLiteral("ADMIN"), QStringLiteral("001"),
                    files::scramblePassword(QStringLiteral("equivocada"))},
        true);
    Tfprincipal *w = programa->principal();
    w->FormActivate();
    conteste.stop();
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("El nombre de Usuario o la clave son incorrectas."), kFallo}));
    // The program goes first, while the dialogs it was started with still exist; only then is the
    // recorder put back.
    programa.reset();
    ui::setDialogs(&dialogs);
    EXPECT_EQ(auditRows(198), 0);
}

TEST_F(StartupTest, ArgumentsThatFitNoColumnConnectNothing)
{
    const QString largo(10000, u'A');
    // The first code has 14 characters, one more than the 13 that fit. A bad user code gives two
    // messages of its own before the closing one, while a bad company code gives only the closing
    // one.
    const struct {
        const char *name;
        QString usuario, compania;
        QStringList mensajes;
    } cases[] = {
        {"user code one character too long", QStringLiteral("ADMINISTRADORX"), QStringLiteral("001"),
         {QStringLiteral("Nombre de usuario incorrecto"), QStringLiteral("Usuario no registrado."), kFallo}},
        {"user code of 10,000 characters", largo, QStringLiteral("001"),
         {QStringLiteral("Nombre de usuario incorrecto"), QStringLiteral("Usuario no registrado."), kFallo}},
        {"blank user code", QStringLiteral("  "), QStringLiteral("001"),
         {QStringLiteral("Nombre de usuario incorrecto"), QStringLiteral("Usuario no registrado."), kFallo}},
        {"company code that walks up the folders", QStringLiteral("ADMIN"), QStringLiteral("../datos/001"), {kFallo}},
        {"company code with a separator", QStringLiteral("ADMIN"), QStringLiteral("0/1"), {kFallo}},
        {"company code of 10,000 characters", QStringLiteral("ADMIN"), largo, {kFallo}},
        {"empty company code", QStringLiteral("ADMIN"), QString(), {kFallo}},
    };
    for (const auto &c : cases) {
        QFile::remove(loc.installFolder() + QStringLiteral("/ERRORES.TXT"));
        dialogs.clear();
        Tfprincipal *w = start({QStringLiteral("ENTRADA"), c.usuario, c.compania, files::scramblePassword(QStringLiteral("velquor"))});
        EXPECT_FALSE(w->inicio_correcto()) << c.name;
        EXPECT_EQ(errorTexts(), c.mensajes) << c.name;
        EXPECT_FALSE(fdm->Velquor.isOpen()) << c.name;
        EXPECT_FALSE(fdm->ConGeneral.isOpen()) << c.name;
        // These arguments are refused before a connection is tried, so nothing is logged. A
        // connection that fails leaves one line, as the tests on locations show.
        EXPECT_TRUE(loc.errorLog().isEmpty()) << c.name;
        programa.reset();
    }
    EXPECT_EQ(auditRows(198) + auditRows(199), 0);
}

TEST_F(StartupTest, VeryLongLocationGivesACleanMessageAndLogLine)
{
    const QString ubicacion = QStringLiteral("/tmp/") + QString(10000, u'x');
    QStringList params = login();
    params << ubicacion;
    Tfprincipal *w = start(params);
    EXPECT_FALSE(w->inicio_correcto());
    // Stops here if the count is wrong, because the lines below index both messages.
    ASSERT_EQ(errorTexts().size(), 2);
    EXPECT_TRUE(errorTexts()[0].startsWith(QStringLiteral("No se encontró el archivo o la ruta /tmp/xxx")))
        << errorTexts()[0].left(200).toStdString();
    EXPECT_EQ(errorTexts()[1], kFallo);
    const QStringList lines = loc.errorLog().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    // The log was split at line feeds only, so a carriage return left at the end of the line would
    // also be caught here as unprintable.
    for (QChar ch : lines[0])
        ASSERT_TRUE(ch.isPrint()) << "unprintable character " << int(ch.unicode()) << " in the error log";
    EXPECT_EQ(auditRows(198), 0);
}

TEST_F(StartupTest, OrdinaryUserOfABranchAndUserWithoutBranch)
{
    Tfprincipal *w = start(login(QStringLiteral("BODEGUERO")));
    ASSERT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    EXPECT_FALSE(w->usuario_administrador);
    EXPECT_EQ(w->EdAgencia->text(), QStringLiteral("2-SUCURSAL ITAGUI"));
    programa.reset();

    loc.exec(loc.companyPath(), "update usuario set sucu_id = 0 where user_cod = 'BODEGUERO'");
    w = start(login(QStringLiteral("BODEGUERO")));
    ASSERT_TRUE(w->inicio_correcto());
    // Branch 0 means the user has none. The start still succeeds, and only the branch's field and
    // its label are hidden.
    EXPECT_EQ(fdm->agencia_usuario, 0);
    EXPECT_TRUE(w->EdAgencia->isHidden());
    EXPECT_TRUE(w->LbAgencia->isHidden());
}

TEST_F(StartupTest, MissingDatabaseAndSilentServerAreTranslatedAndLoggedWithoutPassword)
{
    // Cases that leave out the last field take company 001. The third location has Firebird's
    // host/port:path form and asks for port 1, yet the expected text names port 3050, since that
    // message is fixed.
    const struct {
        const char *name;
        QString location;
        QString message;
        QString company = QStringLiteral("001");
    } cases[] = {
        {"file that does not exist", loc.location() + QStringLiteral("/otra"),
         QStringLiteral("No se encontró el archivo o la ruta ") + loc.location() + QStringLiteral("/otra/datos/001/velquor.fdb")},
        // The password is checked while the company is attached: a company that is not there is
        // still what the user is told, not the wrong password.
        {"company that does not exist beside the general database", loc.location(),
         QStringLiteral("No se encontró el archivo o la ruta ") + loc.location() + QStringLiteral("/datos/002/velquor.fdb"),
         QStringLiteral("002")},
        {"server that does not answer", QStringLiteral("127.0.0.1/1:/srv/velquor"),
         QStringLiteral("No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050.")},
    };
    for (const auto &c : cases) {
        QFile::remove(loc.installFolder() + QStringLiteral("/ERRORES.TXT"));
        dialogs.clear();
        // Unlike any word in the paths or messages, so finding it in the log, the status line or a
        // message can only mean that the password leaked.
        const QString clave = QStringLiteral("Clave-Secreta-9");
        Tfprincipal *w = start({QStringLiteral("ENTRADA"), QStringLiteral("ADMIN"), c.company,
                                files::scramblePassword(clave), c.location});
        EXPECT_FALSE(w->inicio_correcto()) << c.name;
        EXPECT_EQ(errorTexts(), (QStringList{c.message, kFallo})) << c.name;
        EXPECT_FALSE(fdm->Velquor.isOpen()) << c.name;
        QStringList lines = loc.errorLog().split(u'\n', Qt::SkipEmptyParts);
        // A failed start leaves exactly one line; the checks below index it.
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2026/12/12,"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral(",ADMIN,"))) << lines[0].toStdString();
        EXPECT_FALSE(lines[0].contains(clave)) << c.name;
        EXPECT_FALSE(fdm->statusLine()->text().contains(clave));
        for (const QString &t : errorTexts())
            EXPECT_FALSE(t.contains(clave));
        programa.reset();
    }
    EXPECT_EQ(auditRows(198), 0);
}

TEST_F(StartupTest, LocationFromConexionCfgOrFromTheFifthParameter)
{
    // The fifth parameter wins: conexion.cfg is not even read (here it names nothing useful).
    QFile cfg(loc.installFolder() + QStringLiteral("/conexion.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cfg.write("/no/existe\r\n");
    cfg.close();
    QStringList params = login();
    params << loc.location();
    Tfprincipal *w = start(params);
    EXPECT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    EXPECT_EQ(fdm->Velquor.params().database, loc.location() + QStringLiteral("/datos/001/velquor.fdb"));
    programa.reset();

    // Without it the file's path is used without its line end, whichever line end it has.
    for (const char *end : {"\r\n", "\n", ""}) {
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written in the local 8-bit encoding. The third ending is empty, so the file then stops
        // right after the path.
        cfg.write(loc.location().toLocal8Bit() + end);
        cfg.close();
        w = start(login());
        EXPECT_TRUE(w->inicio_correcto()) << "line end " << QByteArray(end).toHex().constData();
        programa.reset();
    }

    // No conexion.cfg at all.
    QFile::remove(cfg.fileName());
    dialogs.clear();
    w = start(login());
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts().value(0), QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
}

TEST_F(StartupTest, MissingInstallationKeyIsReported)
{
    // An empty folder is what the program reports as a missing registry key. It has to be set
    // before start().
    files::setInstallFolder(QString());
    Tfprincipal *w = start(login());
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts().value(0),
              QStringLiteral("No se encontró la Clave HKEY_LOCAL_MACHINE\\Software\\Tovrin\\VelquorERP2016\\Directorio"));
}

TEST_F(StartupTest, ProductionButtonHiddenMovesTheButtonsUp)
{
    loc.exec(loc.companyPath(),
             "update configuracion set conf_valor = 'NO' where conf_propiedad = 'HABILITAR EL CONTROL DE ORDENES DE PRODUCCION'");
    Tfprincipal *w = start(login());
    ASSERT_TRUE(w->inicio_correcto());
    EXPECT_TRUE(w->BtProduccion->isHidden());
    // With the production button gone the buttons below it close the gap, and these two stay 30
    // pixels apart.
    EXPECT_EQ(w->BtMantenimiento->y(), 300);
    EXPECT_EQ(w->BtInformes->y(), 330);
}

TEST_F(StartupTest, NonNumericSearchTimeStopsTheStart)
{
    loc.exec(loc.companyPath(), "update configuracion set conf_valor = 'dos' where conf_propiedad = 'DURACION DE LAS BUSQUEDAS'");
    Tfprincipal *w = start(login());
    EXPECT_FALSE(w->inicio_correcto());
    // The particular error comes first and the general refusal second. Only the beginning of the
    // first is compared.
    EXPECT_EQ(errorTexts().size(), 2);
    EXPECT_TRUE(errorTexts().value(0).startsWith(QStringLiteral("Se presento el siguiente error: "))) << errorTexts().value(0).toStdString();
}

// Each attachment of the embedded engine has its own page cache, paid for page by page when it
// attaches and detaches: the program's attachments take a moderate one of their own, also on a
// company whose database kept a large number (which the engine prefers to any asked for) until the
// upgrade cleared it.
TEST_F(StartupTest, TheProgramsAttachmentsTakeTheProgramsPageCache)
{
    auto paginas = [](db::Connection &c) { return c.selectValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(); };
    // Opens the company file once so that the number is stored in it; 0 stores none. The
    // connection is closed when the lambda returns, before the program attaches.
    auto guarde_cache = [this](int numero) {
        db::Connection c;
        c.params().database = loc.companyPath();
        c.params().user = QStringLiteral("SYSDBA");
        c.params().storedPageBuffers = numero;
        c.open();
    };
    const struct {
        const char *name;
        int guardadas;   // the number kept in the company database
        int esperadas;   // the program's company attachment
    } cases[] = {
        {"a database that keeps none", 0, Tfdm::PaginasCache},
        {"a database that keeps 16,384 pages", 16384, 16384},
    };
    // The case with the large number must stay last. The file still keeps 16,384 when the loop
    // ends, so getting PaginasCache after the upgrade shows that the upgrade cleared it.
    for (const auto &c : cases) {
        guarde_cache(c.guardadas);
        dialogs.clear();
        Tfprincipal *w = start(login());
        ASSERT_TRUE(w->inicio_correcto()) << c.name << ": " << errorTexts().join(" | ").toStdString();
        EXPECT_EQ(paginas(fdm->Velquor), c.esperadas) << c.name;
        // The general database, a few hundred pages, takes the engine's default.
        EXPECT_LT(paginas(fdm->ConGeneral), Tfdm::PaginasCache) << c.name;
        programa.reset();
    }
    // The upgrade leaves every database of the location without a number of its own.
    db::upgradeLocation(loc.location());
    Tfprincipal *w = start(login());
    ASSERT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    EXPECT_EQ(paginas(fdm->Velquor), Tfdm::PaginasCache);
}

TEST_F(StartupTest, StockQueryCompanyIsConnected)
{
    // A second company in the same location, named by its code.
    db::createLocation(loc.location(), QStringLiteral("002"), false);
    // The setting holds only the code. The program makes the path from it and its own location, so
    // 002 becomes /datos/002/velquor.fdb beside company 001.
    loc.exec(loc.companyPath(), "update configuracion set conf_valor = '002' where conf_propiedad = 'CODIGO COMPAÑIA CONSULTA EXISTENCIAS'");
    Tfprincipal *w = start(login());
    ASSERT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    ASSERT_NE(fdm->Compania2, nullptr);
    EXPECT_TRUE(fdm->Compania2->isOpen());
    EXPECT_EQ(fdm->Compania2->params().database, loc.location() + QStringLiteral("/datos/002/velquor.fdb"));
}

TEST(MainWindowRules, ColourAndDatabasePaths)
{
    // The hue is the value divided by 100 and the saturation is the remainder: 35999 gives 359 and
    // 99, while 5 gives hue 0 and saturation 5.
    const struct {
        int value, hue, saturation;
    } colours[] = {{22050, 220, 50}, {5, 0, 5}, {0, 0, 0}, {35999, 359, 99}};
    for (const auto &c : colours) {
        // Neither -1 is a possible result, so an output left unset fails the check.
        int h = -1, s = -1;
        Tfprincipal::tono_y_saturacion(c.value, h, s);
        EXPECT_EQ(h, c.hue) << c.value;
        EXPECT_EQ(s, c.saturation) << c.value;
    }
    Tfprincipal w({});
    // The window is built without arguments and never started, so the separator used in the paths
    // is set by hand.
    w.separador_ruta = QStringLiteral("/");
    // A bare company code is placed under the location, keeping its server prefix. A value that is
    // already a database path is returned as it stands and the location is ignored.
    EXPECT_EQ(w.base_compania_consulta(QStringLiteral("servidor:/srv/vq"), QStringLiteral("002")),
              QStringLiteral("servidor:/srv/vq/datos/002/velquor.fdb"));
    EXPECT_EQ(w.base_compania_consulta(QStringLiteral("/srv/vq"), QStringLiteral("otro:/data/x.fdb")),
              QStringLiteral("otro:/data/x.fdb"));
}

}  // namespace
