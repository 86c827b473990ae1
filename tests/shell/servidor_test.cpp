// The login and the users' rights through a Firebird server on this machine's loopback. CI starts
// the server and names it in VELQUOR_TEST_SERVER (with the administrator's login in
// VELQUOR_TEST_SERVER_USER / VELQUOR_TEST_SERVER_PASSWORD); without it these tests are skipped.

#include "platform/db/database.h"
#include "platform/db/service.h"
#include "platform/files/scramble.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/programatest.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QString kInicioFallido = QStringLiteral(
    "Acceso no permitido. Ingrese al módulo principal o especifique un nombre de usuario válido.");
const QString kClaveMala = QStringLiteral("El nombre de Usuario o la clave son incorrectas.");

class ServidorTest : public ProgramaTest {
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        servidor = qEnvironmentVariable("VELQUOR_TEST_SERVER");
        if (servidor.isEmpty())
            GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
        admin = qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
        adminClave = qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD");
        ubicacion = servidor + u':' + loc.location();
        // The demo users' server accounts carry the demo passwords, as "velquor-db password" sets them.
        for (const QString &u : {QStringLiteral("ADMIN"), QStringLiteral("BODEGUERO")})
            db::setServerUserPassword(ubicacion, admin, adminClave, u, claveDemo(u));
    }

    // A connection through the server: as the administrator, or as a program user with its role.
    std::unique_ptr<db::Connection> conecte(const QString &base, const QString &usuario = {}, const QString &clave = {})
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("prueba"));
        c->params().database = servidor + u':' + base;
        c->params().user = usuario.isEmpty() ? admin : usuario;
        c->params().password = usuario.isEmpty() ? adminClave : clave;
        if (!usuario.isEmpty())
            c->params().role = Tfdm::rol_programa();
        c->open();
        return c;
    }
    int filasAuditoria(int tipo)
    {
        return conecte(loc.companyPath())->selectValue(QStringLiteral("select count(*) from auditoria where tido_cod = ?"), {tipo}).toInt();
    }
    // The engine's refusal of a right, as the user would meet it.
    static bool sinPermiso(const std::function<void()> &accion)
    {
        try {
            accion();
        } catch (const db::DbError &e) {
            return e.has(db::code::NoPriv);
        }
        return false;
    }

    QString servidor, admin, adminClave, ubicacion;
};

TEST_F(ServidorTest, TheServerDecidesThePassword)
{
    Tfprincipal *w = start({QStringLiteral("ENTRADA"), QStringLiteral("ADMIN"), QStringLiteral("001"),
                            files::scramblePassword(QStringLiteral("equivocada")), ubicacion});
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts(), (QStringList{kClaveMala, kInicioFallido}));
    EXPECT_FALSE(fdm->Velquor.isOpen());
    EXPECT_FALSE(fdm->ConGeneral.isOpen());
    EXPECT_FALSE(loc.errorLog().contains(QStringLiteral("equivocada")));
    programa.reset();
    EXPECT_EQ(filasAuditoria(198), 0);

    dialogs.clear();
    QStringList params = parametros(QStringLiteral("BODEGUERO"));
    params << ubicacion;
    w = start(params);
    ASSERT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    EXPECT_EQ(w->EdAgencia->text(), QStringLiteral("2-SUCURSAL ITAGUI"));
    w->close();
    programa.reset();
    EXPECT_EQ(filasAuditoria(198), 1);
    EXPECT_EQ(filasAuditoria(199), 1);
    // Through a server the audit trail names the authenticated user, whatever the session says.
    EXPECT_EQ(conecte(loc.companyPath())->selectValue(QStringLiteral("select audi_usuario from auditoria where tido_cod = 198")).toString(),
              QStringLiteral("BODEGUERO"));
}

// Through a server: a user code in another case (the server folds it to the registered user) and a
// server account the program never registered are refused with the program's words, before any row
// is written.
TEST_F(ServidorTest, ALoginTheProgramDoesNotKnowWritesNothing)
{
    db::setServerUserPassword(ubicacion, admin, adminClave, QStringLiteral("EXTRANO"), QStringLiteral("extrano1"));
    const struct {
        const char *que;
        QString usuario, clave, texto;
    } casos[] = {
        {"the administrator in lower case", QStringLiteral("admin"), claveDemo(QStringLiteral("ADMIN")), kClaveMala},
        {"a server account that is no program user", QStringLiteral("EXTRANO"), QStringLiteral("extrano1"),
         QStringLiteral("Usuario no registrado.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        dialogs.clear();
        Tfprincipal *w = start({QStringLiteral("ENTRADA"), c.usuario, QStringLiteral("001"), files::scramblePassword(c.clave),
                                ubicacion});
        EXPECT_FALSE(w->inicio_correcto());
        EXPECT_EQ(errorTexts(), (QStringList{c.texto, kInicioFallido}));
        EXPECT_FALSE(fdm->Velquor.isOpen());
        EXPECT_FALSE(fdm->ConGeneral.isOpen());
        programa.reset();
    }
    EXPECT_EQ(filasAuditoria(198) + filasAuditoria(199), 0);
}

TEST_F(ServidorTest, AnOrdinaryUserCannotRewriteWhatTheDatabaseKeeps)
{
    auto empresa = conecte(loc.companyPath(), QStringLiteral("BODEGUERO"), claveDemo(QStringLiteral("BODEGUERO")));
    auto general = conecte(loc.generalPath(), QStringLiteral("BODEGUERO"), claveDemo(QStringLiteral("BODEGUERO")));
    db::Connection &e = *empresa;
    db::Connection &g = *general;

    // What the program does every day works.
    e.execute(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'ADMIN') from rdb$database"));
    e.execute(QStringLiteral("insert into auditoria (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_COD) values (198, 0, 'I', 'PRUEBA')"));
    EXPECT_EQ(e.selectValue(QStringLiteral("select audi_usuario from auditoria where audi_cod = 'PRUEBA'")).toString(),
              QStringLiteral("BODEGUERO"))
        << "a session variable cannot put another user's name on an audit row";
    EXPECT_GT(e.selectValue(QStringLiteral("select count(*) from configuracion_programa")).toInt(), 0);
    EXPECT_EQ(e.selectValue(QStringLiteral("select count(*) from configuracion_programa where conf_propiedad = "
                                           "'CLAVE PARA OMITIR BLOQUEO DE FECHA ADMINISTRATIVO'"))
                  .toInt(),
              0);
    db::Row clave = e.selectOne(QStringLiteral("select existe, correcta from VALIDE_CLAVE_SUPERVISOR(?)"), {QStringLiteral("adivino")});
    EXPECT_EQ(clave.text(0), QStringLiteral("S"));
    EXPECT_EQ(clave.text(1), QStringLiteral("N"));
    g.execute(QStringLiteral("execute procedure MARQUE_PRESENCIA(current_date)"));
    // The ledger's procedure is the documents' triggers' alone: called directly it is refused, and
    // nothing moves (tests/shell/confianza_test.cpp saves and annuls entries as this user).
    const QString articulo = e.selectValue(QStringLiteral("select first 1 arti_cod from articulo where arti_exist = 'B' order by arti_cod")).toString();
    const QString bodega = e.selectValue(QStringLiteral("select first 1 bode_cod from bodega order by bode_cod")).toString();
    ASSERT_FALSE(articulo.isEmpty());
    const int antes = e.selectValue(QStringLiteral("select count(*) from movimiento_articulo")).toInt();
    EXPECT_TRUE(sinPermiso([&] {
        e.execute(QStringLiteral("execute procedure GRABE_MOVIMIENTO 11, 900001, 1, ?, ?, null, null, null, current_date, 5, 1000, 1000, 'C'"),
                  {articulo, bodega});
    }));
    EXPECT_EQ(e.selectValue(QStringLiteral("select count(*) from movimiento_articulo")).toInt(), antes);

    // What only the database may write, or only the owner may read, is refused.
    const struct {
        const char *name;
        db::Connection *conexion;
        const char *sql;
    } rechazos[] = {
        {"delete audit rows", &e, "delete from auditoria"},
        {"change audit rows", &e, "update auditoria set audi_usuario = 'ADMIN'"},
        {"read the configuration with the key", &e, "select conf_valor from configuracion"},
        {"change the configuration", &e, "update configuracion set conf_valor = 'x'"},
        {"change stock balances", &e, "update saldos_articulo set saar_cant = 0"},
        {"write the ledger directly", &e, "delete from movimiento_articulo"},
        {"give oneself access rights", &e, "update acceso_usuario set acus_si = 'S'"},
        {"move oneself to another branch", &e, "update usuario set sucu_id = 1"},
        {"make oneself administrator", &g, "update usuario set usua_admin = 'S' where usua_cod = 'BODEGUERO'"},
        {"clear another user's presence mark", &g, "update usuario set feccon = null where usua_cod = 'ADMIN'"},
        {"read the password hashes", &g, "select uscl_hash from usuario_clave"},
        {"change a company record", &g, "update compania set com_nombre = 'x'"},
    };
    for (const auto &r : rechazos)
        EXPECT_TRUE(sinPermiso([&] { r.conexion->execute(QString::fromLatin1(r.sql)); })) << r.name;
}

// Several programs give the same new account its password at one moment (the test shards do, and so
// do two administrators preparing one company): each one ends with the account there, none with the
// security database's duplicate key.
TEST_F(ServidorTest, TheSameNewAccountSetAtOnceFromSeveralPlacesIsThereOnce)
{
    const QString cuenta = QStringLiteral("CARRERA%1").arg(QCoreApplication::applicationPid());
    const QString clave = QStringLiteral("carrera1");
    std::vector<std::string> errores(4);
    std::vector<std::thread> hilos;
    for (std::size_t i = 0; i < errores.size(); ++i)
        hilos.emplace_back([&, i] {
            try {
                db::setServerUserPassword(ubicacion, admin, adminClave, cuenta, clave);
            } catch (const std::exception &e) {
                errores[i] = e.what();
            }
        });
    for (auto &h : hilos)
        h.join();
    for (const auto &e : errores)
        EXPECT_EQ(e, std::string());
    // The account logs in with the password given (it is no program user, so no role is asked).
    db::Connection c(QStringLiteral("carrera"));
    c.params().database = servidor + u':' + loc.companyPath();
    c.params().user = cuenta;
    c.params().password = clave;
    EXPECT_NO_THROW(c.open());
}

}  // namespace
