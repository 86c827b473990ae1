// kill, Ctrl+C and a closed terminal end the program as "&Salir" does: the real program started in
// a process of its own and sent the signal, and the closing inside this process with dialogs open.

#include "cierresenal.h"

#include "platform/ui/dialogs.h"
#include "support/programatest.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

class CierrePorSenalTest : public ProgramaTest {
protected:
    void TearDown() override
    {
        cierre.reset();
        CierrePorSenal::retire();
        ProgramaTest::TearDown();
    }
    int auditRows(int tipo) const
    {
        return loc.value(loc.companyPath(), QStringLiteral("select count(*) from auditoria where tido_cod = ?"), {tipo}).toInt();
    }
    QVariant presencia() const
    {
        return loc.value(loc.generalPath(), QStringLiteral("select feccon from usuario where usua_cod = 'ADMIN'"));
    }
    // Sends `senal` to this process a moment after the next modal loop starts.
    static void envie_luego(int senal, int ms = 50)
    {
        QTimer::singleShot(ms, [senal] { ::kill(::getpid(), senal); });
    }
    // Lets the message loop run until the main window has closed (or the time is up).
    static bool espere_cierre(Tfprincipal *w, int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (!w->cerrada() && t.elapsed() < ms)
            QTest::qWait(10);
        return w->cerrada();
    }

    std::unique_ptr<CierrePorSenal> cierre;
};

// --- the real program --------------------------------------------------------------------------

class ProgramaRealTest : public CierrePorSenalTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        CierrePorSenalTest::SetUp();
        ASSERT_TRUE(QFileInfo::exists(programa())) << programa().toStdString() << " is not built";
        // The program's settings name the installation folder of this test's copy.
        const QString config = settings.path() + QStringLiteral("/config");
        QSettings s(config + QStringLiteral("/Tovrin/VelquorERP2016.ini"), QSettings::IniFormat);
        s.setValue(QStringLiteral("Directorio"), loc.installFolder());
        s.sync();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.remove(QStringLiteral("VELQUOR_SALIR_AL_ESTAR_LISTO"));
        proceso.setProcessEnvironment(env);
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        // As from a terminal: whatever this test runner ignores or blocks, the program starts with
        // the signals' default actions.
        proceso.setChildProcessModifier([] {
            for (int s : {SIGTERM, SIGINT, SIGHUP})
                ::signal(s, SIG_DFL);
            sigset_t ninguna;
            sigemptyset(&ninguna);
            ::sigprocmask(SIG_SETMASK, &ninguna, nullptr);
        });
    }
    void TearDown() override
    {
        if (proceso.state() != QProcess::NotRunning) {
            proceso.kill();
            proceso.waitForFinished();
        }
        CierrePorSenalTest::TearDown();
    }
    static QString programa() { return QStringLiteral(VELQUOR_BINARY_DIR "/app/velquor-inventario"); }

    // Starts the program logged in as ADMIN on this test's copy and waits for its entry row and its
    // presence mark (the login writes them one after the other; a loaded machine shows the gap).
    bool arranque()
    {
        proceso.start(programa(), parametros() << loc.location());
        if (!proceso.waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && proceso.state() == QProcess::Running) {
            if (auditRows(198) == 1 && presencia().isValid())
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    QString salida() { return QString::fromLocal8Bit(proceso.readAll()); }

    QTemporaryDir settings;
    QProcess proceso;
};

TEST_P(ProgramaRealTest, TheSignalClosesItAsSalirDoes)
{
    const int senal = GetParam();
    ASSERT_TRUE(arranque()) << salida().toStdString();
    EXPECT_EQ(auditRows(199), 0);
    EXPECT_TRUE(presencia().isValid()) << "the presence mark of the session";
    // Left alone for a moment, as a user's program is: the splash window gone, the message loop
    // waiting. A signal that interrupted that wait once left the closing's detach spinning forever.
    QTest::qWait(2500);

    QElapsedTimer t;
    t.start();
    ASSERT_EQ(::kill(pid_t(proceso.processId()), senal), 0);
    ASSERT_TRUE(proceso.waitForFinished(2000)) << "still running 2 s after signal " << senal;
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(proceso.exitStatus(), QProcess::NormalExit) << salida().toStdString();
    EXPECT_EQ(proceso.exitCode(), 0) << salida().toStdString();
    // The closing steps of the main window ran: the exit row, once, and the presence mark cleared.
    EXPECT_EQ(auditRows(199), 1);
    EXPECT_EQ(auditRows(198), 1);
    EXPECT_FALSE(presencia().isValid());
    EXPECT_EQ(loc.value(loc.companyPath(), "select audi_usuario || '/' || audi_cod from auditoria where tido_cod = 199").toString(),
              QStringLiteral("ADMIN/INVENTARIO"));
}

INSTANTIATE_TEST_SUITE_P(Senales, ProgramaRealTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == SIGTERM ? "SIGTERM" : i.param == SIGINT ? "SIGINT" : "SIGHUP");
                         });

// --- inside this process -----------------------------------------------------------------------

TEST_F(CierrePorSenalTest, AConfirmationOpenIsCancelledAndTheWindowCloses)
{
    Tfprincipal *w = login();
    w->show();
    cierre = std::make_unique<CierrePorSenal>(w);
    // A screen asking through the program's real dialogs when kill arrives.
    ui::QtDialogs qt(w);
    ui::setDialogs(&qt);
    envie_luego(SIGTERM);
    const ui::Answer respuesta = ui::dialogs().question(QStringLiteral("¿Borrar el registro?"));
    ui::setDialogs(&dialogs);
    EXPECT_NE(respuesta, ui::Answer::Yes);
    EXPECT_TRUE(cierre->pedido());
    EXPECT_FALSE(w->cerrada()) << "the screen that asked returns before the main window goes";
    ASSERT_TRUE(espere_cierre(w));
    EXPECT_EQ(auditRows(199), 1);
    EXPECT_FALSE(presencia().isValid());
}

TEST_F(CierrePorSenalTest, NestedModalDialogsAndAMenuGoInnermostFirst)
{
    Tfprincipal *w = login();
    w->show();
    cierre = std::make_unique<CierrePorSenal>(w);
    QStringList orden;
    QDialog externo(w);
    QDialog interno(&externo);
    QMenu menu(&interno);
    menu.addAction(QStringLiteral("Copiar"));
    QTimer::singleShot(0, &externo, [&] {
        QTimer::singleShot(0, &interno, [&] {
            QTimer::singleShot(0, &menu, [&] {
                envie_luego(SIGINT, 20);
                menu.exec(QPoint(10, 10));
                orden << QStringLiteral("menú") + (w->cerrada() ? QStringLiteral(" tarde") : QString());
            });
            const int r = interno.exec();
            orden << QStringLiteral("interno %1").arg(r) + (w->cerrada() ? QStringLiteral(" tarde") : QString());
        });
        const int r = externo.exec();
        orden << QStringLiteral("externo %1").arg(r) + (w->cerrada() ? QStringLiteral(" tarde") : QString());
    });
    EXPECT_TRUE(espere_cierre(w));
    EXPECT_EQ(orden, (QStringList{QStringLiteral("menú"), QStringLiteral("interno 0"), QStringLiteral("externo 0")}));
    EXPECT_EQ(auditRows(199), 1);
}

TEST_F(CierrePorSenalTest, ASignalDuringTheStartUpWaitsForItToFinish)
{
    // The main window exists but its first activation has not run yet.
    programa = std::make_unique<Programa>(parametros(), false);
    Tfprincipal *w = programa->principal();
    cierre = std::make_unique<CierrePorSenal>(w);
    ::kill(::getpid(), SIGHUP);
    QTest::qWait(100);
    EXPECT_TRUE(cierre->pedido());
    EXPECT_FALSE(w->cerrada()) << "nothing to close before the start-up has connected";

    w->FormActivate();
    ASSERT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    EXPECT_EQ(auditRows(198), 1);
    ASSERT_TRUE(espere_cierre(w));
    EXPECT_EQ(auditRows(199), 1);
    EXPECT_FALSE(presencia().isValid());
}

TEST_F(CierrePorSenalTest, SignalsBeforeTheLoopRunsAreKept)
{
    // Installed first thing in main: a signal before the message loop waits in the eventfd.
    ASSERT_TRUE(CierrePorSenal::instale());
    ::kill(::getpid(), SIGTERM);
    Tfprincipal *w = login();
    w->show();
    cierre = std::make_unique<CierrePorSenal>(w);
    ASSERT_TRUE(espere_cierre(w));
    EXPECT_EQ(auditRows(199), 1);
    // Closing again on a later signal writes nothing more.
    ::kill(::getpid(), SIGTERM);
    QTest::qWait(100);
    EXPECT_EQ(auditRows(199), 1);
}

TEST_F(CierrePorSenalTest, AnInterruptTheCallerIgnoresStaysIgnored)
{
    // Started under nohup: the hang-up was set to be ignored before the program ran.
    struct sigaction ignorar {}, antes {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    ::sigaction(SIGHUP, &ignorar, &antes);
    Tfprincipal *w = login();
    w->show();
    cierre = std::make_unique<CierrePorSenal>(w);
    ::kill(::getpid(), SIGHUP);
    QTest::qWait(100);
    EXPECT_FALSE(cierre->pedido());
    EXPECT_FALSE(w->cerrada());
    // A request to terminate is never ignored.
    ::kill(::getpid(), SIGTERM);
    EXPECT_TRUE(espere_cierre(w));
    cierre.reset();
    CierrePorSenal::retire();
    ::sigaction(SIGHUP, &antes, nullptr);
}

}  // namespace

namespace {

TEST_F(CierrePorSenalTest, ProgramsItStartsKeepTheSignalsAsTheyWere)
{
    ASSERT_TRUE(CierrePorSenal::instale());
    // The GUI thread blocks the signals now; a program it starts (a browser, a viewer) must not.
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("grep SigBlk /proc/self/status")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString linea = QString::fromLatin1(p.readAll()).trimmed();
    const quint64 mascara = linea.section(u'\t', 1).toULongLong(nullptr, 16);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(mascara & (quint64(1) << (s - 1)), 0u) << "signal " << s << " blocked in the child: " << linea.toStdString();
    // startDetached, the way a URL is opened.
    QTemporaryDir dir;
    const QString salida = dir.path() + QStringLiteral("/mascara");
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("grep SigBlk /proc/self/status > ") + salida},
                                        {}, &pid));
    QElapsedTimer t;
    t.start();
    while (!QFileInfo(salida).size() && t.elapsed() < 10000)
        QTest::qWait(20);
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString otra = QString::fromLatin1(f.readAll()).trimmed();
    const quint64 mascara2 = otra.section(u'\t', 1).toULongLong(nullptr, 16);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(mascara2 & (quint64(1) << (s - 1)), 0u) << "signal " << s << " blocked in the detached child: " << otra.toStdString();
}

}  // namespace
