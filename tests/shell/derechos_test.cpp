// The users' rights on the embedded engine (which enforces SQL privileges for whatever name a
// connection claims) and the password command of velquor-db, driven as an administrator would.

#include "platform/db/database.h"
#include "platform/db/rights.h"
#include "platform/files/scramble.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/programatest.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(RightsPlan, ReadsTheRightsFileAndRefusesWhatIsNotAName)
{
    db::RightsPlan plan = db::RightsPlan::parse(QStringLiteral("# comment\n"
                                                               "usuarios USUARIO USUA_COD\n"
                                                               "AUDITORIA select insert   # trailing comment\n"
                                                               "CONFIGURACION -\n"
                                                               "USUARIO select update(FECCON, USUA_NOMBRE)\n"));
    EXPECT_EQ(plan.usersTable, QStringLiteral("USUARIO"));
    EXPECT_EQ(plan.usersColumn, QStringLiteral("USUA_COD"));
    ASSERT_EQ(plan.limits.size(), 3);
    EXPECT_EQ(plan.limits[0].rights, (QStringList{QStringLiteral("SELECT"), QStringLiteral("INSERT")}));
    EXPECT_TRUE(plan.limits[1].rights.isEmpty());
    EXPECT_EQ(plan.limits[2].rights,
              (QStringList{QStringLiteral("SELECT"), QStringLiteral("UPDATE (\"FECCON\", \"USUA_NOMBRE\")")}));

    for (const char *bad : {"AUDITORIA select; drop table X", "AUDITORIA grant", "usuarios USUARIO", "TABLA\" select",
                            "USUARIO update(FECCON); delete)"})
        EXPECT_THROW(db::RightsPlan::parse(QString::fromLatin1(bad)), std::runtime_error) << bad;
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}

class DerechosTest : public ProgramaTest {
protected:
    // A connection as a program user with the program's role, as the login makes it.
    std::unique_ptr<db::Connection> comoUsuario(const QString &base, const QString &usuario)
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("usuario"));
        c->params().database = base;
        c->params().user = usuario;
        c->params().role = Tfdm::rol_programa();
        c->open();
        return c;
    }
    static bool sinPermiso(db::Connection &c, const QString &sql)
    {
        try {
            c.execute(sql);
        } catch (const db::DbError &e) {
            return e.has(db::code::NoPriv);
        }
        return false;
    }
};

TEST_F(DerechosTest, NothingIsGrantedToPublicAndTheRoleIsLimited)
{
    for (const QString &base : {loc.companyPath(), loc.generalPath()})
        EXPECT_EQ(loc.value(base, QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' "
                                                 "and rdb$relation_name not starting with 'RDB$' "
                                                 "and rdb$relation_name not starting with 'MON$' "
                                                 "and rdb$relation_name not starting with 'SEC$'"))
                      .toInt(),
                  0)
            << base.toStdString();

    auto empresa = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"));
    auto general = comoUsuario(loc.generalPath(), QStringLiteral("BODEGUERO"));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("delete from auditoria")));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("select conf_valor from configuracion")));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("update saldos_bodega set sabo_cant = 0")));
    EXPECT_TRUE(sinPermiso(*general, QStringLiteral("select uscl_hash from usuario_clave")));
    EXPECT_TRUE(sinPermiso(*general, QStringLiteral("update usuario set usua_admin = 'S'")));
    // A name that was never given the role gets nothing at all.
    auto extrano = comoUsuario(loc.companyPath(), QStringLiteral("EXTRANO"));
    EXPECT_TRUE(sinPermiso(*extrano, QStringLiteral("select count(*) from articulo")));
    // Ordinary catalogue work goes on.
    empresa->execute(QStringLiteral("update articulo set arti_desvar = arti_desvar where arti_cod = '100101'"));
}

TEST_F(DerechosTest, AnnulmentReasonIsTheOnlyPartOfAnAuditRowTheProgramWrites)
{
    Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
    ASSERT_TRUE(w->inicio_correcto());
    loc.exec(loc.companyPath(), "insert into auditoria (tido_cod, audi_iddoc, audi_oper, audi_cod) values (11, 700, 'A', 'X')");
    loc.exec(loc.companyPath(), "insert into auditoria (tido_cod, audi_iddoc, audi_oper, audi_cod) values (11, 700, 'I', 'X')");
    // Another user's annulment, written in another transaction: its reason is not this user's to write.
    fdm->grabe_razon(11, 700, QStringLiteral("A"), QStringLiteral("error de digitación"), 1);
    fdm->grabe_razon(11, 700, QStringLiteral("I"), QStringLiteral("no debe quedar"));
    EXPECT_FALSE(loc.value(loc.companyPath(), "select audi_razon from auditoria where audi_iddoc = 700 and audi_oper = 'A'").isValid());
    EXPECT_FALSE(loc.value(loc.companyPath(), "select audi_motivo from auditoria where audi_iddoc = 700 and audi_oper = 'A'").isValid());
    EXPECT_FALSE(loc.value(loc.companyPath(), "select audi_razon from auditoria where audi_iddoc = 700 and audi_oper = 'I'").isValid());
}

TEST_F(DerechosTest, PasswordCommandChangesWhatTheLoginAccepts)
{
    const QString herramienta = QStringLiteral(VELQUOR_BINARY_DIR "/tools/velquor-db/velquor-db");
    ASSERT_TRUE(QFile::exists(herramienta));
    auto fije = [&](const QStringList &args, const QByteArray &entrada) {
        QProcess p;
        p.start(herramienta, args);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput()));
    };
    auto [codigo, salida] = fije({QStringLiteral("password"), loc.location(), QStringLiteral("BODEGUERO")}, "Otra clave ñ 9\n");
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    EXPECT_FALSE(salida.contains(QStringLiteral("Otra clave"))) << "the password is never echoed";

    Tfprincipal *w = start({QStringLiteral("ENTRADA"), QStringLiteral("BODEGUERO"), QStringLiteral("001"),
                            files::scramblePassword(QStringLiteral("Otra clave ñ 9"))});
    EXPECT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    programa.reset();
    dialogs.clear();
    w = start(parametros(QStringLiteral("BODEGUERO")));
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts().value(0), QStringLiteral("El nombre de Usuario o la clave son incorrectas."));
    programa.reset();

    // An unknown user, an empty password and a user code that fits no column are refused.
    for (const auto &[usuario, entrada] : {std::pair<QString, QByteArray>{QStringLiteral("NADIE"), "x\n"},
                                          {QStringLiteral("ADMIN"), "\n"},
                                          {QStringLiteral("ADMINISTRADORX"), "x\n"}}) {
        auto [c, s] = fije({QStringLiteral("password"), loc.location(), usuario}, entrada);
        EXPECT_NE(c, 0) << usuario.toStdString() << ": " << s.toStdString();
    }
    EXPECT_EQ(loc.value(loc.generalPath(), "select count(*) from usuario_clave").toInt(), 2);
}

}  // namespace
