// The embedded engine's configuration folder: where it lives, which folders are refused, and that
// nothing but what the program wrote stays in it. The engine loads the plugins.conf, firebird.conf
// and modules of that folder, so a folder another account can write to would run that account's
// code inside the program.

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "support/tempdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace db::engine;

const char *kPlantado = "Plugin = Engine12 {\n\tModule = /nonexistent/velquor-ajeno/libEngine12.so\n}\n";

QByteArray enc(const QString &p) { return QFile::encodeName(p); }

struct stat lstatDe(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(enc(path).constData(), &st), 0) << path.toStdString();
    return st;
}

bool existe(const QString &path)
{
    struct stat st {};
    return ::lstat(enc(path).constData(), &st) == 0;
}

QByteArray lea(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escriba(const QString &path, const QByteArray &texto)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(texto);
}

QString destino(const QString &link)
{
    char buf[4096];
    ssize_t n = ::readlink(enc(link).constData(), buf, sizeof buf);
    return n > 0 ? QFile::decodeName(QByteArray(buf, int(n))) : QString();
}

// Environment variables put back as they were when the test ends.
class Entorno {
public:
    explicit Entorno(std::initializer_list<const char *> nombres)
    {
        for (const char *n : nombres)
            guardadas_.append({n, qEnvironmentVariableIsSet(n), qgetenv(n)});
    }
    ~Entorno()
    {
        for (const auto &g : guardadas_) {
            if (g.habia)
                qputenv(g.nombre, g.valor);
            else
                qunsetenv(g.nombre);
        }
    }

private:
    struct Guardada {
        const char *nombre;
        bool habia;
        QByteArray valor;
    };
    QList<Guardada> guardadas_;
};

class EngineFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = systemRoot();
        if (root.isEmpty())
            GTEST_SKIP() << "Firebird is not installed";
        ASSERT_TRUE(dir.isValid());
        base = dir.path() + QStringLiteral("/cache/velquor");
        carpeta = base + QStringLiteral("/firebird");
    }

    // The folder holds exactly the configuration the program writes, and nothing else.
    void expectOurs(const QString &f)
    {
        SCOPED_TRACE(f.toStdString());
        EXPECT_TRUE(engineFolderIsTrusted(f, ::getuid()));
        const struct stat st = lstatDe(f);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, ::getuid());
        QStringList esperadas = {QStringLiteral("firebird.conf"), QStringLiteral("intl"), QStringLiteral("velquor.lock")};
        for (const QString &n : QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            if (n == QLatin1String("firebird.conf") || n == QLatin1String("intl"))
                continue;
            esperadas << n;
            EXPECT_TRUE(S_ISLNK(lstatDe(f + u'/' + n).st_mode)) << n.toStdString();
            EXPECT_EQ(destino(f + u'/' + n), root + u'/' + n);
        }
        QStringList hay = QDir(f).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        esperadas.sort();
        hay.sort();
        EXPECT_EQ(hay, esperadas);
        const QByteArray conf = lea(f + QStringLiteral("/firebird.conf"));
        EXPECT_TRUE(conf.startsWith(lea(root + QStringLiteral("/firebird.conf"))));
        EXPECT_TRUE(conf.endsWith("ServerMode = SuperClassic\n"));
        QStringList intlRaiz = QDir(root + QStringLiteral("/intl")).entryList(QDir::Files);
        QStringList intl = QDir(f + QStringLiteral("/intl")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        EXPECT_EQ(intl, intlRaiz);
        for (const QString &n : intlRaiz) {
            EXPECT_TRUE(S_ISREG(lstatDe(f + QStringLiteral("/intl/") + n).st_mode)) << n.toStdString();
            EXPECT_EQ(lea(f + QStringLiteral("/intl/") + n), lea(root + QStringLiteral("/intl/") + n)) << n.toStdString();
        }
    }

    QString root;
    QTemporaryDir dir;
    QString base;
    QString carpeta;
};

TEST_F(EngineFolder, AFreshFolderIsMadePrivateWithTheConfiguration)
{
    EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid())) << "nothing there yet";
    EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    expectOurs(carpeta);
    // The folders above it that were missing are closed to others too.
    EXPECT_EQ(lstatDe(base).st_mode & 07777, 0700u);
    EXPECT_EQ(lstatDe(dir.path() + QStringLiteral("/cache")).st_mode & 07777, 0700u);
}

TEST_F(EngineFolder, ASecondStartRewritesNothing)
{
    ASSERT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    const QString conf = carpeta + QStringLiteral("/firebird.conf");
    const struct stat antes = lstatDe(conf);
    const QString lib = carpeta + QStringLiteral("/intl/libfbintl.so");
    const bool hayLib = existe(lib);
    const ino_t libAntes = hayLib ? lstatDe(lib).st_ino : 0;
    EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    EXPECT_EQ(lstatDe(conf).st_ino, antes.st_ino);
    if (hayLib) {
        EXPECT_EQ(lstatDe(lib).st_ino, libAntes);
    }
    expectOurs(carpeta);
}

TEST_F(EngineFolder, EntriesTheProgramDidNotWriteAreRemovedAndOursPutBack)
{
    ASSERT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    QTemporaryDir ajeno;
    escriba(ajeno.path() + QStringLiteral("/libEngine12.so"), "no es una biblioteca");
    escriba(ajeno.path() + QStringLiteral("/conservar.txt"), "de otro");

    // A plugins.conf of someone else's, a module beside it, the plugins link turned elsewhere, the
    // configuration edited, a stray file and a changed module in intl, a folder holding a link to
    // another folder, and the lock made a link.
    ASSERT_EQ(::unlink(enc(carpeta + QStringLiteral("/plugins.conf")).constData()), 0);
    escriba(carpeta + QStringLiteral("/plugins.conf"), kPlantado);
    escriba(carpeta + QStringLiteral("/libEngine12.so"), "no es una biblioteca");
    ASSERT_EQ(::unlink(enc(carpeta + QStringLiteral("/plugins")).constData()), 0);
    ASSERT_EQ(::symlink(enc(ajeno.path()).constData(), enc(carpeta + QStringLiteral("/plugins")).constData()), 0);
    escriba(carpeta + QStringLiteral("/firebird.conf"), "Providers = Engine12\n");
    escriba(carpeta + QStringLiteral("/intl/fbintl.so"), "otro");
    if (existe(carpeta + QStringLiteral("/intl/libfbintl.so")))
        escriba(carpeta + QStringLiteral("/intl/libfbintl.so"), "cambiado");
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("/udr")));
    ASSERT_EQ(::symlink(enc(ajeno.path()).constData(), enc(carpeta + QStringLiteral("/udr/afuera")).constData()), 0);
    ASSERT_EQ(::unlink(enc(carpeta + QStringLiteral("/velquor.lock")).constData()), 0);
    ASSERT_EQ(::symlink(enc(ajeno.path() + QStringLiteral("/conservar.txt")).constData(),
                        enc(carpeta + QStringLiteral("/velquor.lock")).constData()),
              0);

    EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    expectOurs(carpeta);
    EXPECT_EQ(destino(carpeta + QStringLiteral("/plugins.conf")), root + QStringLiteral("/plugins.conf"));
    // What the links pointed at was not touched: removing never follows a link.
    EXPECT_EQ(lea(ajeno.path() + QStringLiteral("/conservar.txt")), QByteArray("de otro"));
    EXPECT_TRUE(existe(ajeno.path() + QStringLiteral("/libEngine12.so")));

    // The same put right without the lock, as refreshEngineFolder alone.
    escriba(carpeta + QStringLiteral("/databases.conf.nuevo"), "x");
    EXPECT_TRUE(refreshEngineFolder(carpeta, root, ::getuid()));
    expectOurs(carpeta);
}

TEST_F(EngineFolder, AFolderOfAnotherAccountIsRefusedAndLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ASSERT_EQ(::chmod(enc(carpeta).constData(), 0700), 0);
    escriba(carpeta + QStringLiteral("/plugins.conf"), kPlantado);
    // Whoever runs the test: the folder is not owned by the uid asked about.
    EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid() + 1));
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing the folder to another account needs root";

    // Another account's folder where ours should be (uid 65534, "nobody").
    ASSERT_EQ(::chown(enc(carpeta).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chown(enc(carpeta + QStringLiteral("/plugins.conf")).constData(), 65534, 65534), 0);
    EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid()));
    const QString usada = prepareEngineFolder(carpeta, ::getuid(), root);
    ASSERT_FALSE(usada.isEmpty());
    EXPECT_NE(usada, carpeta);
    EXPECT_TRUE(usada.startsWith(carpeta + u'.')) << usada.toStdString();
    expectOurs(usada);
    // The other account's folder is neither used nor touched.
    EXPECT_EQ(lstatDe(carpeta).st_uid, 65534u);
    EXPECT_EQ(lea(carpeta + QStringLiteral("/plugins.conf")), QByteArray(kPlantado));
}

TEST_F(EngineFolder, AFolderOpenToOthersIsReplaced)
{
    for (mode_t modo : {mode_t(0777), mode_t(0750), mode_t(0701), mode_t(01777)}) {
        SCOPED_TRACE(modo);
        ASSERT_TRUE(QDir().mkpath(carpeta));
        escriba(carpeta + QStringLiteral("/plugins.conf"), kPlantado);
        ASSERT_EQ(::chmod(enc(carpeta).constData(), modo), 0);
        EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid()));
        EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
        expectOurs(carpeta);
        EXPECT_EQ(destino(carpeta + QStringLiteral("/plugins.conf")), root + QStringLiteral("/plugins.conf"));
        ASSERT_TRUE(QDir(carpeta).removeRecursively());
    }
}

TEST_F(EngineFolder, ASymbolicLinkInPlaceOfTheFolderIsRefusedAndNotFollowed)
{
    // A link to a private folder of the same user, full of someone's configuration.
    QTemporaryDir otro;
    escriba(otro.path() + QStringLiteral("/plugins.conf"), kPlantado);
    ASSERT_EQ(::chmod(enc(otro.path()).constData(), 0700), 0);
    ASSERT_TRUE(QDir().mkpath(base));
    ASSERT_EQ(::symlink(enc(otro.path()).constData(), enc(carpeta).constData()), 0);
    EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid()));
    EXPECT_TRUE(engineFolderIsTrusted(otro.path(), ::getuid())) << "the target itself would pass";

    EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    EXPECT_FALSE(S_ISLNK(lstatDe(carpeta).st_mode));
    expectOurs(carpeta);
    EXPECT_EQ(lea(otro.path() + QStringLiteral("/plugins.conf")), QByteArray(kPlantado));

    // A plain file in its place is replaced too.
    ASSERT_TRUE(QDir(carpeta).removeRecursively());
    escriba(carpeta, "archivo");
    EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid()));
    EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    expectOurs(carpeta);
}

TEST_F(EngineFolder, AFolderAboveThatOthersCanWriteToIsRefused)
{
    ASSERT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    // Anybody could rename the private folder away and put another one in its place.
    ASSERT_EQ(::chmod(enc(base).constData(), 0777), 0);
    EXPECT_FALSE(engineFolderIsTrusted(carpeta, ::getuid()));
    EXPECT_TRUE(prepareEngineFolder(carpeta, ::getuid(), root).isEmpty());
    // Writable by all with the sticky bit, as /tmp: nobody can rename what is not theirs.
    ASSERT_EQ(::chmod(enc(base).constData(), 01777), 0);
    EXPECT_TRUE(engineFolderIsTrusted(carpeta, ::getuid()));
    EXPECT_EQ(prepareEngineFolder(carpeta, ::getuid(), root), carpeta);
    // A relative or empty path is never used.
    EXPECT_FALSE(engineFolderIsTrusted(QString(), ::getuid()));
    EXPECT_TRUE(prepareEngineFolder(QStringLiteral("relativa/firebird"), ::getuid(), root).isEmpty());
}

TEST_F(EngineFolder, ProgramsStartingTogetherAgree)
{
    std::vector<QString> resultados(8);
    std::vector<std::thread> hilos;
    for (size_t i = 0; i < resultados.size(); ++i)
        hilos.emplace_back([&, i] { resultados[i] = prepareEngineFolder(carpeta, ::getuid(), root); });
    for (auto &h : hilos)
        h.join();
    for (const QString &r : resultados)
        EXPECT_EQ(r, carpeta);
    expectOurs(carpeta);
}

TEST_F(EngineFolder, TheFolderLivesInTheUsersRuntimeFolderElseInTheCache)
{
    Entorno entorno({"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"});
    const uid_t uid = ::getuid();
    const QString runtime = dir.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chmod(enc(runtime).constData(), 0700), 0);
    const QString home = dir.path() + QStringLiteral("/casa");
    qputenv("HOME", enc(home));
    qunsetenv("XDG_CACHE_HOME");

    qputenv("XDG_RUNTIME_DIR", enc(runtime));
    EXPECT_EQ(engineFolderPath(uid), runtime + QStringLiteral("/velquor-firebird"));
    // A runtime folder open to others, of another account, relative or missing: the cache.
    ASSERT_EQ(::chmod(enc(runtime).constData(), 0755), 0);
    EXPECT_EQ(engineFolderPath(uid), home + QStringLiteral("/.cache/velquor/firebird"));
    ASSERT_EQ(::chmod(enc(runtime).constData(), 0700), 0);
    EXPECT_EQ(engineFolderPath(uid + 1), home + QStringLiteral("/.cache/velquor/firebird"));
    qputenv("XDG_RUNTIME_DIR", "run/user");
    EXPECT_EQ(engineFolderPath(uid), home + QStringLiteral("/.cache/velquor/firebird"));
    qputenv("XDG_RUNTIME_DIR", enc(dir.path() + QStringLiteral("/no-existe")));
    EXPECT_EQ(engineFolderPath(uid), home + QStringLiteral("/.cache/velquor/firebird"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(engineFolderPath(uid), home + QStringLiteral("/.cache/velquor/firebird"));
    // XDG_CACHE_HOME names the cache.
    qputenv("XDG_CACHE_HOME", enc(dir.path() + QStringLiteral("/cache")));
    EXPECT_EQ(engineFolderPath(uid), carpeta);
    // Without HOME: the account's home directory.
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("HOME");
    const QString ruta = engineFolderPath(uid);
    EXPECT_TRUE(ruta.endsWith(QStringLiteral("/.cache/velquor/firebird"))) << ruta.toStdString();
    EXPECT_TRUE(ruta.startsWith(u'/')) << ruta.toStdString();
    // Never the shared temporary folder.
    EXPECT_FALSE(ruta.startsWith(QDir::tempPath() + QStringLiteral("/velquor-firebird")));
}

// --- the real start of a program, in a process of its own ---------------------------------------

struct Hijo {
    int codigo = -1;
    QString salida;
    QString firebird;   // the folder the child's engine read
};

// Runs this test binary again with nothing but EngineChild: its main() prepares the folder as
// every program's does, then the child opens a database.
Hijo corra_hijo(const QString &home, const QString &runtime = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("HOME"), home);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=EngineChild.*")});
    Hijo h;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    h.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    h.salida = QString::fromLocal8Bit(p.readAll());
    for (const QString &l : h.salida.split(u'\n'))
        if (l.startsWith(QStringLiteral("FIREBIRD=")))
            h.firebird = l.mid(9);
    return h;
}

TEST(EngineChild, DISABLED_OpensADatabase)
{
    std::printf("FIREBIRD=%s\n", qgetenv("FIREBIRD").constData());
    std::fflush(stdout);
    // Accented text goes through the character-set module the folder carries.
    TempDatabase tdb("create table T (A varchar(10) character set ISO8859_1);");
    tdb.connection().execute(QStringLiteral("insert into T (A) values (?)"), {QStringLiteral("Año ñandú")});
    EXPECT_EQ(tdb.connection().selectValue(QStringLiteral("select A from T")).toString(), QStringLiteral("Año ñandú"));
}

TEST_F(EngineFolder, AProgramStartsWithoutARuntimeFolder)
{
    const QString home = dir.path() + QStringLiteral("/casa");
    ASSERT_TRUE(QDir().mkpath(home));
    const Hijo h = corra_hijo(home);
    EXPECT_EQ(h.codigo, 0) << h.salida.toStdString();
    EXPECT_EQ(h.firebird, home + QStringLiteral("/.cache/velquor/firebird")) << h.salida.toStdString();
    expectOurs(h.firebird);

    // With a private runtime folder, there.
    const QString runtime = dir.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chmod(enc(runtime).constData(), 0700), 0);
    const Hijo r = corra_hijo(home, runtime);
    EXPECT_EQ(r.codigo, 0) << r.salida.toStdString();
    EXPECT_EQ(r.firebird, runtime + QStringLiteral("/velquor-firebird"));
}

TEST_F(EngineFolder, APlantedPluginsConfIsNeverUsed)
{
    const QString home = dir.path() + QStringLiteral("/casa");
    const QString planta = home + QStringLiteral("/.cache/velquor/firebird");
    ASSERT_EQ(prepareEngineFolder(planta, ::getuid(), root), planta);
    ASSERT_EQ(::unlink(enc(planta + QStringLiteral("/plugins.conf")).constData()), 0);
    escriba(planta + QStringLiteral("/plugins.conf"), kPlantado);

    // Read by the engine, that plugins.conf takes the embedded engine's place: the database does not
    // open. That is what another account's file would have done to the program.
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), planta);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=EngineChild.*")});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_NE(p.exitCode(), 0) << "the planted file should have stopped the engine";
    }

    // Left open to others, as a folder someone else could have filled.
    ASSERT_EQ(::chmod(enc(planta).constData(), 0777), 0);
    Hijo h = corra_hijo(home);
    EXPECT_EQ(h.codigo, 0) << h.salida.toStdString();
    EXPECT_EQ(h.firebird, planta);
    expectOurs(planta);

    // Private, but holding a file the program did not write.
    ASSERT_EQ(::unlink(enc(planta + QStringLiteral("/plugins.conf")).constData()), 0);
    escriba(planta + QStringLiteral("/plugins.conf"), kPlantado);
    h = corra_hijo(home);
    EXPECT_EQ(h.codigo, 0) << h.salida.toStdString();
    expectOurs(planta);
}

}  // namespace
