// The replication user's password: kept out of the database, in a file only its user reads where no
// keyring service runs, set by velquor-db, and the one the replica connection logs in with.

#include "fixture.h"

#include "platform/db/schema.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace {

using SecretosTest = ReplicaTest;

// Follows the password from the store to its users: files::writeSecret and readSecret, the
// connection parameters that TReplicador fills in, the schema upgrade and the command line tool.
// The first two tests read "Clave-Replica" without writing it, so they rely on the fixture having
// stored it under the replication key in the secretos folder. The last test moves the store to a
// folder of its own, where a separate process has written.
TEST_F(SecretosTest, TheFileKeepsEachKeyAndOnlyItsUserReadsIt)
{
    const QString archivo = files::secretFile();
    EXPECT_TRUE(archivo.startsWith(secretos.path()));
    ASSERT_TRUE(files::writeSecret(QStringLiteral("correo/clave"), QStringLiteral("otra clave ñ")));
    // Read after another key was written, so a write that replaced the whole file would show up
    // here as a lost password.
    EXPECT_EQ(files::readSecret(files::replicationSecretKey()), QStringLiteral("Clave-Replica"));
    EXPECT_EQ(files::readSecret(QStringLiteral("correo/clave")), QStringLiteral("otra clave ñ"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(archivo).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions: read
    // and write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Not readable as it is typed.
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Clave-Replica"));
    f.close();
    // Changed, then removed: the other key stays.
    ASSERT_TRUE(files::writeSecret(files::replicationSecretKey(), QStringLiteral("Nueva")));
    EXPECT_EQ(files::readSecret(files::replicationSecretKey()), QStringLiteral("Nueva"));
    ASSERT_TRUE(files::writeSecret(files::replicationSecretKey(), QString()));
    EXPECT_TRUE(files::readSecret(files::replicationSecretKey()).isEmpty());
    EXPECT_EQ(files::readSecret(QStringLiteral("correo/clave")), QStringLiteral("otra clave ñ"));
    // Without a session bus the automatic store is the file.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        // Tried only without a bus: with one, Automatic could turn to a keyring, which need not
        // hold the key written to the file above.
        files::setSecretStore(files::SecretStore::Automatic);
        EXPECT_EQ(files::readSecret(QStringLiteral("correo/clave")), QStringLiteral("otra clave ñ"));
    }
}

TEST_F(SecretosTest, TheReplicaLogsInWithTheKeptPasswordNotTheDatabasesValue)
{
    // A different value is put in the database on purpose: if the login took it from there, the
    // password below would be "en-la-base".
    setConfigs({{"INVENTARIO", "ARTICULOS", "CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS", "en-la-base"}});
    TReplicador rep = replicador();
    rep.apunte_replica({loc.companyPath(QStringLiteral("002")), QStringLiteral("X"), TReplicador::Credencial::Replicacion});
    EXPECT_EQ(dm.ConReplica.params().user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(dm.ConReplica.params().password, QStringLiteral("Clave-Replica"));
    // The price lists log in as the running user.
    rep.usuario_conexion = QStringLiteral("ADMIN");
    // Both connection fields have to be set before apunte_replica, which copies them to the
    // parameters for Credencial::Usuario; the Replicacion call above left them unused.
    rep.clave_conexion = QStringLiteral("velquor");
    rep.apunte_replica({loc.companyPath(QStringLiteral("002")), QStringLiteral("X"), TReplicador::Credencial::Usuario});
    EXPECT_EQ(dm.ConReplica.params().user, QStringLiteral("ADMIN"));
    EXPECT_EQ(dm.ConReplica.params().password, QStringLiteral("velquor"));
}

TEST_F(SecretosTest, AnUpgradeTakesAPasswordLeftInTheDatabaseAway)
{
    // Both connections are closed before the upgrade works on the location; admin is opened again
    // at the end.
    admin.close();
    dm.Velquor.close();
    // "update or insert ... matching" plants the old password whether or not the row is already
    // there, so the test doesn't depend on the starting data.
    loc.exec(loc.companyPath(), QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                               "values ('INVENTARIO', 'ARTICULOS', 'CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS', "
                                               "'en-la-base') matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"));
    db::upgradeLocation(loc.location());
    // QString() equals both a null and an empty text, so the check asks that the password is gone,
    // not how the upgrade blanked it.
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select CONF_VALOR from CONFIGURACION where CONF_PROPIEDAD = "
                                                          "'CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS'"))
                  .toString(),
              QString());
    admin.open();
}

TEST_F(SecretosTest, VelquorDbKeepsThePasswordInTheUsersConfiguration)
{
    QTemporaryDir casa;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tool runs with its configuration in a temporary folder and no session bus, so it has to
    // use the file and can't touch the settings of whoever runs the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELQUOR_BINARY_DIR "/tools/velquor-db/velquor-db"), {QStringLiteral("replication-password")});
    ASSERT_TRUE(p.waitForStarted());
    p.write("Secreta-1\n");
    // Closing the channel gives the tool end of input, so it can't go on waiting for more after
    // the one line.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(p.readAllStandardOutput().contains("Secreta-1"));
    // Points this process at the velquor folder under the temporary configuration home, so
    // readSecret and secretFile look at what the tool wrote.
    files::setSecretFolder(casa.path() + QStringLiteral("/velquor"));
    EXPECT_EQ(files::readSecret(files::replicationSecretKey()), QStringLiteral("Secreta-1"));
    EXPECT_EQ(QFileInfo(files::secretFile()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

}  // namespace
