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

// A column that a later version searches without regard to case or accents: a database of the first
// version gets the collation through the column's new domain, keeps its rows, has its index made in
// the collation's order, and later upgrades leave the table as it is.
const char *kBusquedaV1 = R"(
create table ART (COD varchar(10) not null, DES varchar(60), constraint PK_ART primary key (COD));
create index IX_ART_DES on ART (DES);
)";

const char *kBusquedaV2 = R"(
create collation WIN1252_CI_AI for WIN1252 from WIN_PTBR case insensitive accent insensitive;
create domain D_BUSQUEDA_60 as varchar(60) character set WIN1252 collate WIN1252_CI_AI;
create table ART (COD varchar(10) not null, DES D_BUSQUEDA_60, constraint PK_ART primary key (COD));
alter table ART alter DES type D_BUSQUEDA_60;
create index IX_ART_DES on ART (DES);
)";

TEST(Schema, AColumnGivenASearchDomainIsComparedWithoutCaseOrAccentsAfterTheUpgrade)
{
    TempDatabase tdb;
    db::Connection &c = tdb.connection();
    db::applySchema(c, QString::fromLatin1(kBusquedaV1));
    const QStringList filas = {QStringLiteral("azúcar glass"), QStringLiteral("AZUCAR MORENA"), QStringLiteral("Azúcar blanca"),
                               QStringLiteral("AZUL"), QStringLiteral("arroz")};
    for (int i = 0; i < filas.size(); ++i)
        c.execute("insert into ART (COD, DES) values (?, ?)", {QString::number(i), filas[i]});
    auto hallados = [&](const QString &palabra) {
        return c.selectValue("select count(*) from ART where DES like ?", {u'%' + palabra + u'%'}).toInt();
    };
    EXPECT_EQ(hallados(QStringLiteral("azucar")), 0);
    auto formatos = [&] {
        return c.selectValue("select count(*) from RDB$FORMATS f join RDB$RELATIONS r on r.RDB$RELATION_ID = f.RDB$RELATION_ID "
                             "where r.RDB$RELATION_NAME = 'ART'")
            .toInt();
    };
    const int antes = formatos();

    db::applySchema(c, QString::fromLatin1(kBusquedaV2));
    EXPECT_EQ(formatos(), antes + 1);
    for (const char *palabra : {"azúcar", "AZUCAR", "Azucar", "aZúCaR"})
        EXPECT_EQ(hallados(QString::fromUtf8(palabra)), 3) << palabra;
    // The index walks the descriptions in the collation's order, from a typed text on.
    QStringList desde;
    {
        db::Transaction t(c, db::Transaction::ReadOnly);
        db::Statement s(t, QStringLiteral("select DES from ART where DES >= ? order by DES"));
        s.bind(0, QStringLiteral("azucar"));
        s.execute();
        while (s.fetch())
            desde << s.row().text(0);
        t.commit();
    }
    EXPECT_EQ(desde, (QStringList{QStringLiteral("Azúcar blanca"), QStringLiteral("azúcar glass"), QStringLiteral("AZUCAR MORENA"),
                                  QStringLiteral("AZUL")}));

    // Again: nothing changes, the table keeps its record format.
    db::applySchema(c, QString::fromLatin1(kBusquedaV2));
    EXPECT_EQ(formatos(), antes + 1);
    EXPECT_EQ(hallados(QStringLiteral("AZÚCAR")), 3);
    EXPECT_EQ(c.selectValue("select count(*) from ART").toInt(), filas.size());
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
        // A company made before the administrators were copied into it: nobody carries the flag.
        c.execute("update USUARIO set USER_ADMIN = null");
    }
    {
        // A company that kept a page cache of its own (the large companies of before did): every
        // attachment got it, whatever it asked for.
        db::Connection c;
        c.params().database = location.companyPath("001");
        c.params().user = "SYSDBA";
        c.params().storedPageBuffers = 16384;
        c.open();
        c.close();
        c.params().storedPageBuffers.reset();
        c.params().pageBuffers = 1000;
        c.open();
        EXPECT_EQ(c.selectValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(), 16384);
    }
    {
        // The administrators change in the general database: BODEGUERO becomes one, ADMIN stops.
        db::Connection g;
        g.params().database = location.generalPath();
        g.params().user = "SYSDBA";
        g.open();
        g.execute("update USUARIO set USUA_ADMIN = iif(USUA_COD = 'BODEGUERO', 'S', 'N')");
    }
    db::upgradeLocation(loc);
    // An ordinary program user (not the owner) reads and writes through the program's role.
    db::Connection c;
    c.params().database = location.companyPath("001");
    c.params().user = "BODEGUERO";
    c.params().role = QString::fromLatin1(db::ProgramRole);
    c.params().pageBuffers = 1000;
    c.open();
    // The upgrade leaves the database without a cache of its own: the attachment has the one it asked for.
    EXPECT_EQ(c.selectValue("select MON$PAGE_BUFFERS from MON$DATABASE").toInt(), 1000);
    EXPECT_EQ(c.selectValue("select BODE_NOM from BODEGA where BODE_COD = '99'").toString(), QStringLiteral("NUEVA"));
    EXPECT_EQ(c.selectValue("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 11").toString(),
              QStringLiteral("Entrada de inventario"));
    EXPECT_EQ(c.selectValue("select REVI_FECHA from REVISION").toDate(), db::schemaRevision());
    c.execute("insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER) values (198, 0, 'I')");
    EXPECT_EQ(c.selectValue("select AUDI_USUARIO from AUDITORIA where TIDO_COD = 198").toString(), QStringLiteral("BODEGUERO"));
    EXPECT_EQ(location.companies(), QStringList{"001"});
    // The company's users carry the general database's administrators after the upgrade.
    EXPECT_EQ(c.selectValue("select list(USER_COD || '=' || coalesce(USER_ADMIN, '?'), ',') from "
                            "(select USER_COD, USER_ADMIN from USUARIO where USER_COD in ('ADMIN', 'BODEGUERO') order by USER_COD)")
                  .toString(),
              QStringLiteral("ADMIN=N,BODEGUERO=S"));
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
