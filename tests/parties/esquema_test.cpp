// The database's rules of third parties: one row per NIT (blanks around it are no new NIT), the
// flags' defaults, a customer or supplier that cannot be deleted, the audit rows the modify screen
// shows, the program's users' rights, and a schema that applies again over a company with rows.

#include "fixture.h"

#include "platform/db/rights.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class EsquemaTercerosTest : public TercerosTest {
protected:
    // The program's connection: a user through the program's role, as the screens write.
    QString error(const QString &sql, const QVariantList &params = {})
    {
        try {
            dm.Velquor.execute(sql, params);
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(EsquemaTercerosTest, ANitIsOneThirdParty)
{
    EXPECT_EQ(error(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('8001', 'UNO')")), QString());
    // The same NIT again, or with blanks around it: refused by the key.
    for (const char *nit : {"8001", " 8001", "8001  "}) {
        SCOPED_TRACE(nit);
        const QString e = error(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (?, 'DOS')"), {QString::fromLatin1(nit)});
        EXPECT_FALSE(e.isEmpty());
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where trim(TERC_NIT) = '8001'")), 1);
    // A NIT of blanks is no NIT.
    EXPECT_TRUE(error(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('   ', 'NADIE')"))
                    .contains(QStringLiteral("Falta ingresar el NIT")));
    // Flags written empty take their defaults.
    EXPECT_EQ(error(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_CLIE, TERC_PROV, TERC_ESTADO) "
                                   "values ('8002', 'TRES', null, null, null)")),
              QString());
    const db::Row r = admin.selectOne(QStringLiteral("select TERC_CLIE, TERC_PROV, TERC_EMPL, TERC_CONDUCTOR, TERC_ESTADO "
                                                     "from TERCEROS where TERC_NIT = '8002'"));
    EXPECT_EQ(r.values(), (QVariantList{"N", "N", "N", "N", "S"}));
    // A role row needs its third party.
    EXPECT_FALSE(error(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD) values ('8999', '8999')")).isEmpty());
    EXPECT_EQ(error(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD) values ('8002', '8002')")), QString());
    EXPECT_FALSE(error(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD) values ('8002', '8002')")).isEmpty());
}

TEST_F(EsquemaTercerosTest, ACustomerOrSupplierIsNotDeleted)
{
    tercero("8101", "CLIENTE", "S");
    cliente("8101");
    tercero("8102", "PROVEEDOR", "N", "S");
    proveedor("8102");
    tercero("8103", "SIN ROLES");
    struct Caso {
        const char *nit, *mensaje;
    };
    const Caso casos[] = {
        {"8101", "El tercero 8101 es cliente: no se puede borrar. Márquelo como inactivo."},
        {"8102", "El tercero 8102 es acreedor: no se puede borrar. Márquelo como inactivo."},
        {"8103", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nit);
        try {
            ter.borre_tercero(QString::fromLatin1(c.nit));
            EXPECT_EQ(QString::fromUtf8(c.mensaje), QString());
        } catch (const db::DbError &e) {
            // The database's own words, which the error handler shows alone.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(e.has(db::code::Exception));
        }
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS where TERC_NIT in ('8101', '8102', '8103')")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '8101'")), 1);
    // The error handler shows that message as it is.
    EXPECT_EQ(Tfdm::traduzca_error(QStringLiteral("El tercero 8101 es cliente: no se puede borrar. Márquelo como inactivo."),
                                   {db::code::Exception}),
              QStringLiteral("El tercero 8101 es cliente: no se puede borrar. Márquelo como inactivo."));
}

TEST_F(EsquemaTercerosTest, RolesAreCreatedOnceAndNeverTouchedAgain)
{
    tercero("8201", "ROLES", "S", "S");
    for (int i = 0; i < 3; ++i)
        ter.cree_roles(QStringLiteral("8201"), true, true);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '8201'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PROVEEDORES where TERC_NIT = '8201'")), 1);
    const db::Row c = admin.selectOne(QStringLiteral("select CLIE_COD, CLIE_ESTADO from CLIENTES where TERC_NIT = '8201'"));
    EXPECT_EQ(c.values(), (QVariantList{"8201", "A"}));
    const db::Row p = admin.selectOne(QStringLiteral("select GRPR_COD, PROV_SIMPLIFICADO from PROVEEDORES where TERC_NIT = '8201'"));
    EXPECT_EQ(p.values(), (QVariantList{"01", "N"}));
    // A row changed since stays as it is.
    exec(QStringLiteral("update CLIENTES set CLIE_ESTADO = 'N' where TERC_NIT = '8201'"));
    ter.cree_roles(QStringLiteral("8201"), true, false);
    EXPECT_EQ(value(QStringLiteral("select CLIE_ESTADO from CLIENTES where TERC_NIT = '8201'")).toString(), QStringLiteral("N"));
}

TEST_F(EsquemaTercerosTest, AuditRowsOfTheThirdParty)
{
    EXPECT_TRUE(ter.ultima_modificacion(QStringLiteral("8301")).isEmpty());
    dm.Velquor.execute(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('8301', 'AUDITADO')"));
    dm.Velquor.execute(QStringLiteral("update TERCEROS set TERC_TEL = '604 000' where TERC_NIT = '8301'"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 102 and AUDI_COD = '8301'")), 2);
    const QString m = ter.ultima_modificacion(QStringLiteral("8301"));
    // Date, time to the second, user: two blanks apart.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d  \\d\\d:\\d\\d:\\d\\d  ADMIN$")).match(m).hasMatch())
        << m.toStdString();
}

TEST_F(EsquemaTercerosTest, TheSchemaAppliesAgainOverACompanyWithRows)
{
    tercero("8401", "ANTES DE ACTUALIZAR", "S");
    cliente("8401");
    exec(QStringLiteral("update PAISES set PAIS_NOM = 'REPUBLICA DE COLOMBIA' where PAIS_ID = '169'"));
    const int terceros = cuenta(QStringLiteral("select count(*) from TERCEROS"));
    QFile f(db::schemaDirectory() + QStringLiteral("/company/30_terceros.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString guion = QString::fromUtf8(f.readAll());
    db::applySchema(admin, guion);
    db::applySchema(admin, guion);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TERCEROS")), terceros);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = '8401'")), 1);
    // The users' own name of a country stays; the kinds of document are the program's.
    EXPECT_EQ(value(QStringLiteral("select PAIS_NOM from PAISES where PAIS_ID = '169'")).toString(),
              QStringLiteral("REPUBLICA DE COLOMBIA"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TIPO_ID")), 8);
}

TEST_F(EsquemaTercerosTest, TheDemoCompanyHasBelievableThirdParties)
{
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from TERCEROS")), 36);
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from CLIENTES")), 15);
    EXPECT_GE(cuenta(QStringLiteral("select count(*) from PROVEEDORES")), 10);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct GRPR_COD) from PROVEEDORES")), 2);
    EXPECT_GE(cuenta(QStringLiteral("select count(distinct substring(CIUD_COD from 1 for 2)) from CIUDADES")), 10);
    // Every check digit is the one of its NIT; every role flag has its row and every row its flag.
    for (const db::Row &r : admin.select(QStringLiteral("select TERC_NIT, TERC_DV from TERCEROS")))
        EXPECT_EQ(r.text(1), QString::number(Tfdmter::dv(r.text(0)))) << r.text(0).toStdString();
    for (const char *sql : {"select count(*) from TERCEROS t where TERC_CLIE = 'S' and not exists "
                            "(select 1 from CLIENTES c where c.TERC_NIT = t.TERC_NIT)",
                            "select count(*) from CLIENTES c join TERCEROS t on t.TERC_NIT = c.TERC_NIT where t.TERC_CLIE <> 'S'",
                            "select count(*) from TERCEROS t where TERC_PROV = 'S' and not exists "
                            "(select 1 from PROVEEDORES p where p.TERC_NIT = t.TERC_NIT)",
                            "select count(*) from PROVEEDORES p join TERCEROS t on t.TERC_NIT = p.TERC_NIT where t.TERC_PROV <> 'S'"})
        EXPECT_EQ(cuenta(QString::fromLatin1(sql)), 0) << sql;
    // People are named by their parts, as the screens compose them.
    for (const db::Row &r : admin.select(QStringLiteral(
             "select TERC_NOM, TERC_APELLIDO1, TERC_APELLIDO2, TERC_NOMBRE1, TERC_NOMBRE2 from TERCEROS where TERC_TIPOID <> 'J'")))
        EXPECT_EQ(r.text(0), r.text(1) + u' ' + r.text(2) + u' ' + r.text(3) + u' ' + r.text(4));
}

}  // namespace
