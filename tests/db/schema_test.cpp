#include "platform/db/schema.h"
#include "platform/db/rights.h"
#include "platform/files/scramble.h"
#include "support/tempdb.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char *kVersion1 = R"(
create table CLIENTE (COD varchar(10) not null, NOMBRE varchar(40), constraint PK_CLIENTE primary key (COD));
create sequence GEN_CLIENTE;
create index IX_CLIENTE_NOMBRE on CLIENTE (NOMBRE);
set term ^ ;
create or alter procedure CUENTE returns (N integer) as begin select count(*) from CLIENTE into N; suspend; end^
set term ; ^
update or insert into CLIENTE (COD, NOMBRE) values ('C1', 'Uno') matching (COD);
)";

const char *kVersion2Additions = R"(
alter table CLIENTE add CIUDAD varchar(30) default 'MEDELLIN';
alter table CLIENTE add constraint UQ_CLIENTE_NOMBRE unique (NOMBRE);
create exception SIN_CLIENTE 'No hay cliente';
)";

TEST(Schema, ApplyingAgainKeepsRowsAndAddsWhatIsNew)
{
    TempDatabase tdb;
    db::Connection &c = tdb.connection();
    db::applySchema(c, QString::fromLatin1(kVersion1));
    c.execute("insert into CLIENTE (COD, NOMBRE) values ('C2', 'Dos')");
    // The same script again: nothing fails, nothing is lost.
    db::applySchema(c, QString::fromLatin1(kVersion1));
    EXPECT_EQ(c.selectValue("select N from CUENTE").toInt(), 2);
    // The next version adds a column, a constraint and an exception; twice, to be sure.
    for (int i = 0; i < 2; ++i)
        db::applySchema(c, QString::fromLatin1(kVersion1) + QString::fromLatin1(kVersion2Additions));
    EXPECT_EQ(c.selectValue("select count(*) from CLIENTE").toInt(), 2);
    EXPECT_EQ(c.selectValue("select CIUDAD from CLIENTE where COD = 'C2'").isValid(), false);
    c.execute("insert into CLIENTE (COD, NOMBRE) values ('C3', 'Tres')");
    EXPECT_EQ(c.selectValue("select CIUDAD from CLIENTE where COD = 'C3'").toString(), QStringLiteral("MEDELLIN"));
    EXPECT_THROW(c.execute("insert into CLIENTE (COD, NOMBRE) values ('C4', 'Tres')"), db::DbError);
}

TEST(Schema, UpgradeOfADemoLocationKeepsItsRowsAndGrantsOrdinaryUsers)
{
    QTemporaryDir dir;
    QString loc = dir.path() + "/loc";
    db::createLocation(loc, "001", true);
    EXPECT_THROW(db::createLocation(loc, "001", false), std::runtime_error);
    EXPECT_THROW(db::createLocation(loc, "../x", false), std::runtime_error);
    db::DatabaseLocation location{loc};
    {
        db::Connection c;
        c.params().database = location.companyPath("001");
        c.params().user = "SYSDBA";
        c.open();
        c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('99', 'NUEVA')");
        c.execute("delete from TIPO_DOCUMENTO where TIDO_COD = 11");
    }
    db::upgradeLocation(loc);
    // An ordinary program user (not the owner) reads and writes through the program's role.
    db::Connection c;
    c.params().database = location.companyPath("001");
    c.params().user = "BODEGUERO";
    c.params().role = QString::fromLatin1(db::ProgramRole);
    c.open();
    EXPECT_EQ(c.selectValue("select BODE_NOM from BODEGA where BODE_COD = '99'").toString(), QStringLiteral("NUEVA"));
    EXPECT_EQ(c.selectValue("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 11").toString(),
              QStringLiteral("Entrada de inventario"));
    EXPECT_EQ(c.selectValue("select REVI_FECHA from REVISION").toDate(), db::schemaRevision());
    c.execute("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER) values (198, 0, 'I')");
    EXPECT_EQ(c.selectValue("select AUDI_USUARIO from AUDITORIA where TIDO_COD = 198").toString(), QStringLiteral("BODEGUERO"));
    EXPECT_EQ(location.companies(), QStringList{"001"});
}

TEST(Scramble, RoundTripsAndRefusesForeignText)
{
    for (const char *p : {"velquor", "Clave con espacios y ñ", "a", "1234567890!@#$%^&*()"}) {
        QString plain = QString::fromUtf8(p);
        QString s = files::scramblePassword(plain);
        EXPECT_NE(s, plain);
        EXPECT_FALSE(s.contains(plain));
        EXPECT_EQ(files::unscramblePassword(s), plain) << p;
    }
    for (const char *bad : {"", "ABC", "zz", "clave en claro", "5A"})
        EXPECT_TRUE(files::unscramblePassword(QString::fromLatin1(bad)).isEmpty()) << bad;
}

}  // namespace
