// Databases made with ISO8859_1 (the program's first ones) brought to WIN1252: every row kept,
// every key, rule and trigger working as before, and then the euro sign and the typographic
// characters accepted where they were refused.

#include "platform/db/charset.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every kind of place a text lives in: a domain, keys over text (primary, unique descending,
// foreign with rules, one pointing at its own table), a check, an index, a computed column, a text
// blob with a default that a trigger and a procedure read (and a procedure calling that one), and an
// audit trigger that must not see the conversion's copy.
const char *kOldSchema = R"(
create domain D_NOMBRE varchar(40);
create table GRUPO (
  GRUP_COD varchar(6) not null,
  GRUP_NOM D_NOMBRE,
  GRUP_PADRE varchar(6),
  constraint PK_GRUPO primary key (GRUP_COD),
  constraint FK_GRUPO_PADRE foreign key (GRUP_PADRE) references GRUPO (GRUP_COD)
);
create table ITEM (
  ITEM_COD varchar(10) not null primary key,
  ITEM_DES D_NOMBRE not null,
  GRUP_COD varchar(6),
  ITEM_REF char(8),
  ITEM_OBS blob sub_type text default 'sin notas',
  ITEM_NOTA blob sub_type text not null,
  ITEM_FOTO blob sub_type 0,
  ITEM_TXT computed by (ITEM_COD || ' - ' || ITEM_DES),
  constraint FK_ITEM_GRUPO foreign key (GRUP_COD) references GRUPO (GRUP_COD) on update cascade on delete set null,
  constraint CK_ITEM_REF check (ITEM_REF <> 'X'),
  constraint UQ_ITEM_REF unique (ITEM_REF) using desc index IX_ITEM_REF_DESC
);
create index IX_ITEM_DES on ITEM (ITEM_DES);
create table AUDITA (ITEM_COD varchar(10), OPER char(1));
set term ^ ;
create or alter trigger ITEM_AUDITA for ITEM active after insert or update position 0 as
begin
  insert into AUDITA (ITEM_COD, OPER) values (new.ITEM_COD, iif(inserting, 'I', 'U'));
end^
create or alter trigger ITEM_OBS_BU for ITEM active before update position 1 as
begin
  if (new.ITEM_OBS is distinct from old.ITEM_OBS and new.ITEM_OBS = 'prohibido') then
    exception E_ITEM 'Nota prohibida';
end^
create or alter procedure NOTAS (TEXTO varchar(40)) returns (COD varchar(10), OBS varchar(200)) as
begin
  for select ITEM_COD, cast(ITEM_OBS as varchar(200)) from ITEM where ITEM_OBS containing :TEXTO into COD, OBS do
    suspend;
end^
create or alter procedure CUENTA_NOTAS (TEXTO varchar(40)) returns (N integer) as
begin
  select count(*) from NOTAS(:TEXTO) into N;
  suspend;
end^
set term ; ^
)";

const char *kException = "create exception E_ITEM 'Error de item';";

const char *kOldRows = R"(
insert into GRUPO values ('G1', 'Señales y áreas', null);
insert into GRUPO values ('G2', 'Niño', 'G1');
insert into ITEM (ITEM_COD, ITEM_DES, GRUP_COD, ITEM_REF, ITEM_OBS, ITEM_NOTA) values ('AÑO1', 'Cañón ½', 'G1', 'R1', 'Acción rápida', 'nota ¿sí?');
insert into ITEM (ITEM_COD, ITEM_DES, GRUP_COD, ITEM_REF, ITEM_NOTA) values ('B2', 'Güiro', 'G2', 'R2', 'otra ¡ya!');
)";

db::ConnectionParams oldParams(const QString &path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("ISO8859_1");
    return p;
}

// A database as the program made them before: ISO8859_1 database and connection.
void makeOldDatabase(const QString &path, const QString &schema)
{
    db::Connection::createDatabase(oldParams(path));
    db::Connection c;
    c.params() = oldParams(path);
    c.open();
    db::applySchema(c, schema);
    EXPECT_EQ(c.selectValue("select trim(rdb$character_set_name) from rdb$database").toString(), QStringLiteral("ISO8859_1"));
}

// The user columns, domains and parameters still in ISO8859_1.
QStringList stillLatin1(db::Connection &c)
{
    QStringList out;
    for (const db::Row &r : c.select(
             "select trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name) from rdb$relation_fields rf "
             "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
             "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
             "where f.rdb$character_set_id = 21 and coalesce(r.rdb$system_flag, 0) = 0 "
             "union all select trim(p.rdb$procedure_name) || ':' || trim(p.rdb$parameter_name) from rdb$procedure_parameters p "
             "join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
             "where f.rdb$character_set_id = 21 and coalesce(p.rdb$system_flag, 0) = 0 "
             "union all select trim(f.rdb$field_name) from rdb$fields f "
             "where f.rdb$character_set_id = 21 and f.rdb$field_name not starting with 'RDB$' and coalesce(f.rdb$system_flag, 0) = 0"))
        out << r.text(0);
    return out;
}

class CharsetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("vieja.fdb"));
    QString schema = QString::fromUtf8(kException) + QString::fromUtf8(kOldSchema);

    void SetUp() override
    {
        makeOldDatabase(path, schema + QString::fromUtf8(kOldRows));
    }

    std::unique_ptr<db::Connection> open()
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("nueva"));
        c->params().database = path;
        c->params().user = QStringLiteral("SYSDBA");
        c->open();
        return c;
    }
};

TEST_F(CharsetTest, TheOldSetRefusesTheEuroInsteadOfStoringAQuestionMark)
{
    db::Connection old;
    old.params() = oldParams(path);
    old.open();
    try {
        old.execute("update ITEM set ITEM_DES = ? where ITEM_COD = 'B2'", {QStringLiteral("€5")});
        FAIL() << "stored a euro sign in ISO8859_1";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.has(db::code::TextNotStorable));
        EXPECT_EQ(e.message(), QStringLiteral("El texto contiene caracteres que la base de datos no puede guardar: € (campo ITEM_DES)"));
    }
    // Through a WIN1252 connection the engine itself refuses it for the old column, never a "?".
    auto c = open();
    EXPECT_THROW(c->execute("update ITEM set ITEM_DES = ? where ITEM_COD = 'B2'", {QStringLiteral("€5")}), db::DbError);
    EXPECT_EQ(c->selectValue("select ITEM_DES from ITEM where ITEM_COD = 'B2'").toString(), QStringLiteral("Güiro"));
    // What Latin-1 holds reads the same through the new connection.
    EXPECT_EQ(c->selectValue("select ITEM_OBS from ITEM where ITEM_COD = 'AÑO1'").toString(), QStringLiteral("Acción rápida"));
}

TEST_F(CharsetTest, ConversionKeepsRowsKeysRulesAndTriggersAndThenTakesTheEuro)
{
    auto c = open();
    int audit = c->selectValue("select count(*) from AUDITA").toInt();
    QSet<QString> recreated = db::psqlObjectsOf(schema);
    EXPECT_EQ(recreated, (QSet<QString>{"ITEM_AUDITA", "ITEM_OBS_BU", "NOTAS", "CUENTA_NOTAS"}));

    db::CharsetConversion done = db::convertToWin1252(*c, recreated);
    EXPECT_TRUE(done.defaultChanged);
    EXPECT_TRUE(done.domains.contains("D_NOMBRE"));
    EXPECT_EQ(done.blobs, (QStringList{"ITEM.ITEM_OBS", "ITEM.ITEM_NOTA"}));
    // What reads the blob went, and what calls that, for the script to make again.
    EXPECT_EQ(QSet<QString>(done.dropped.begin(), done.dropped.end()), (QSet<QString>{"ITEM_OBS_BU", "NOTAS", "CUENTA_NOTAS"}));
    EXPECT_TRUE(done.dropped.indexOf("CUENTA_NOTAS") < done.dropped.indexOf("NOTAS"));
    EXPECT_EQ(done.computed, QStringList{"ITEM.ITEM_TXT"});
    EXPECT_TRUE(done.keys.contains("PK_GRUPO") && done.keys.contains("FK_ITEM_GRUPO") && done.keys.contains("UQ_ITEM_REF"));
    EXPECT_TRUE(done.indexes.contains("IX_ITEM_DES"));
    db::applySchema(*c, schema);

    EXPECT_EQ(c->selectValue("select trim(rdb$character_set_name) from rdb$database").toString(), QStringLiteral("WIN1252"));
    EXPECT_EQ(stillLatin1(*c), QStringList());
    // The copy of the blobs woke no trigger.
    EXPECT_EQ(c->selectValue("select count(*) from AUDITA").toInt(), audit);

    // Every row and every text as it was, blobs in their place and order, defaults and NOT NULL kept.
    db::Row r = c->selectOne("select * from ITEM where ITEM_COD = 'AÑO1'");
    EXPECT_EQ(r.value("ITEM_DES").toString(), QStringLiteral("Cañón ½"));
    EXPECT_EQ(r.value("ITEM_OBS").toString(), QStringLiteral("Acción rápida"));
    EXPECT_EQ(r.value("ITEM_NOTA").toString(), QStringLiteral("nota ¿sí?"));
    EXPECT_EQ(r.value("ITEM_TXT").toString(), QStringLiteral("AÑO1 - Cañón ½"));
    QStringList names;
    for (const db::ColumnInfo &col : r.columns())
        names << col.name;
    EXPECT_EQ(names, (QStringList{"ITEM_COD", "ITEM_DES", "GRUP_COD", "ITEM_REF", "ITEM_OBS", "ITEM_NOTA", "ITEM_FOTO", "ITEM_TXT"}));
    EXPECT_EQ(c->selectValue("select list(GRUP_COD || '=' || GRUP_NOM, ';') from (select * from GRUPO order by 1)").toString(),
              QStringLiteral("G1=Señales y áreas;G2=Niño"));
    EXPECT_THROW(c->execute("insert into ITEM (ITEM_COD, ITEM_DES) values ('C3', 'sin nota')"), db::DbError);

    // Now the euro and the typographic characters go everywhere, keys and blobs included.
    c->execute("insert into GRUPO values (?, ?, ?)", {QStringLiteral("G€"), QStringLiteral("“Grupo” – €"), QStringLiteral("G1")});
    c->execute("insert into ITEM (ITEM_COD, ITEM_DES, GRUP_COD, ITEM_REF, ITEM_NOTA) values (?, ?, ?, ?, ?)",
               {QStringLiteral("€1"), QStringLiteral("Café €5…"), QStringLiteral("G€"), QStringLiteral("R—3"), QStringLiteral("‘nota’ €")});
    r = c->selectOne("select ITEM_DES, ITEM_OBS, ITEM_NOTA, ITEM_TXT, ITEM_REF from ITEM where ITEM_COD = ?", {QStringLiteral("€1")});
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("Café €5…"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("sin notas"));
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("‘nota’ €"));
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("€1 - Café €5…"));
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("R—3"));
    // Found through the rebuilt index and through the procedures made again.
    EXPECT_EQ(c->selectValue("select ITEM_COD from ITEM where ITEM_DES = ?", {QStringLiteral("Café €5…")}).toString(),
              QStringLiteral("€1"));
    c->execute("update ITEM set ITEM_OBS = ? where ITEM_COD = 'B2'", {QStringLiteral("precio en € “final”")});
    EXPECT_EQ(c->selectValue("select N from CUENTA_NOTAS(?)", {QStringLiteral("€")}).toInt(), 1);
    EXPECT_EQ(c->selectValue("select COD from NOTAS(?)", {QStringLiteral("“final”")}).toString(), QStringLiteral("B2"));

    // The keys and rules work as before.
    EXPECT_THROW(c->execute("insert into GRUPO values ('G1', 'otra vez', null)"), db::DbError);
    try {
        c->execute("insert into ITEM (ITEM_COD, ITEM_DES, GRUP_COD, ITEM_NOTA) values ('X9', 'x', 'NOHAY', 'n')");
        ADD_FAILURE() << "foreign key lost";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.has(db::code::ForeignKey));
        EXPECT_TRUE(e.message().contains("FK_ITEM_GRUPO")) << e.message().toStdString();
    }
    EXPECT_THROW(c->execute("insert into GRUPO values ('G9', 'x', 'NOHAY')"), db::DbError);
    EXPECT_THROW(c->execute("update ITEM set ITEM_REF = 'R1' where ITEM_COD = 'B2'"), db::DbError);
    EXPECT_THROW(c->execute("update ITEM set ITEM_REF = 'X' where ITEM_COD = 'B2'"), db::DbError);
    c->execute("update GRUPO set GRUP_COD = ? where GRUP_COD = 'G2'", {QStringLiteral("G2€")});   // on update cascade
    EXPECT_EQ(c->selectValue("select GRUP_COD from ITEM where ITEM_COD = 'B2'").toString(), QStringLiteral("G2€"));
    c->execute("delete from GRUPO where GRUP_COD = ?", {QStringLiteral("G2€")});   // on delete set null
    EXPECT_FALSE(c->selectValue("select GRUP_COD from ITEM where ITEM_COD = 'B2'").isValid());
    try {
        c->execute("update ITEM set ITEM_OBS = 'prohibido' where ITEM_COD = 'B2'");
        ADD_FAILURE() << "the blob's trigger is gone";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nota prohibida"));
    }
    // The keys kept their names and the unique one its descending index.
    EXPECT_EQ(c->selectValue("select count(*) from rdb$relation_constraints where rdb$constraint_name in "
                             "('PK_GRUPO', 'FK_GRUPO_PADRE', 'FK_ITEM_GRUPO', 'UQ_ITEM_REF')")
                  .toInt(),
              4);
    EXPECT_EQ(c->selectValue("select rdb$index_type from rdb$indices where rdb$index_name = 'IX_ITEM_REF_DESC'").toInt(), 1);
    // The audit trigger is awake again.
    EXPECT_GT(c->selectValue("select count(*) from AUDITA").toInt(), audit);

    // Converting again finds nothing to do.
    EXPECT_FALSE(db::convertToWin1252(*c, recreated).changed());
}

TEST_F(CharsetTest, AReaderOfATextBlobTheScriptsDoNotMakeStopsTheConversionBeforeAnyChange)
{
    auto c = open();
    QSet<QString> recreated = db::psqlObjectsOf(schema);
    recreated.remove(QStringLiteral("NOTAS"));
    try {
        db::convertToWin1252(*c, recreated);
        FAIL() << "converted without the procedure's definition";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("NOTAS")) << e.what();
    }
    EXPECT_EQ(c->selectValue("select trim(rdb$character_set_name) from rdb$database").toString(), QStringLiteral("ISO8859_1"));
    EXPECT_FALSE(stillLatin1(*c).isEmpty());
    EXPECT_EQ(c->selectValue("select count(*) from rdb$procedures where rdb$procedure_name = 'NOTAS'").toInt(), 1);
    EXPECT_EQ(c->selectValue("select count(*) from rdb$relation_constraints where rdb$constraint_name = 'PK_GRUPO'").toInt(), 1);
}

// The scripts as the program had them before its searches ignored case and accents: an ISO8859_1
// column cannot take the WIN1252 search collation, and no such database ever had it.
QString withoutSearchCollation(QString sql)
{
    static const QRegularExpression indice(QStringLiteral("create index \\w+ on \\w+ computed by \\([^;]*WIN1252_CI_AI\\);"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comparacion(QStringLiteral("(?<!character set WIN1252) collate WIN1252_CI_AI"),
                                                QRegularExpression::CaseInsensitiveOption);
    return sql.remove(indice).remove(comparacion);
}

// Builds a location as the program did before: both databases ISO8859_1, schema and demo rows.
void makeOldLocation(const QString &location)
{
    db::DatabaseLocation loc{location};
    QString dir = db::schemaDirectory();
    const struct {
        QString path, schema, demo;
    } dbs[] = {{loc.generalPath(), dir + "/general", dir + "/demo/general"},
               {loc.companyPath("001"), dir + "/company", dir + "/demo/company"}};
    for (const auto &d : dbs) {
        QDir().mkpath(QFileInfo(d.path).absolutePath());
        db::Connection::createDatabase(oldParams(d.path));
        db::Connection c;
        c.params() = oldParams(d.path);
        c.open();
        for (const QString &folder : {d.schema, d.demo}) {
            QDir f(folder);
            for (const QString &file : f.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
                QFile in(f.filePath(file));
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                db::applySchema(c, withoutSearchCollation(QString::fromUtf8(in.readAll())));
            }
        }
    }
}

TEST(CharsetUpgrade, UpgradingAnOldLocationKeepsEveryRowAndThenAcceptsTheEuro)
{
    QTemporaryDir dir;
    QString location = dir.path() + QStringLiteral("/loc");
    makeOldLocation(location);
    db::DatabaseLocation loc{location};

    // How many rows each table of each database holds before.
    auto counts = [](const QString &path) {
        db::Connection c;
        c.params().database = path;
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
        QMap<QString, int> n;
        for (const db::Row &r : c.select("select trim(rdb$relation_name) from rdb$relations "
                                         "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"))
            n[r.text(0)] = c.selectValue(QStringLiteral("select count(*) from \"%1\"").arg(r.text(0))).toInt();
        return n;
    };
    QMap<QString, int> general = counts(loc.generalPath());
    QMap<QString, int> company = counts(loc.companyPath("001"));
    ASSERT_GT(company.value("ARTICULO"), 0);

    db::upgradeLocation(location);

    for (const QString &path : {loc.generalPath(), loc.companyPath("001")}) {
        db::Connection c;
        c.params().database = path;
        c.params().user = QStringLiteral("SYSDBA");
        c.open();
        EXPECT_EQ(c.selectValue("select trim(rdb$character_set_name) from rdb$database").toString(), QStringLiteral("WIN1252"));
        EXPECT_EQ(stillLatin1(c), QStringList()) << path.toStdString();
    }
    QMap<QString, int> generalAfter = counts(loc.generalPath());
    QMap<QString, int> companyAfter = counts(loc.companyPath("001"));
    // (REVISION gets the upgrade's date.)
    general.remove(QStringLiteral("REVISION"));
    company.remove(QStringLiteral("REVISION"));
    for (auto it = general.cbegin(); it != general.cend(); ++it)
        EXPECT_EQ(generalAfter.value(it.key()), it.value()) << it.key().toStdString();
    for (auto it = company.cbegin(); it != company.cend(); ++it)
        EXPECT_EQ(companyAfter.value(it.key()), it.value()) << it.key().toStdString();

    db::Connection c;
    c.params().database = loc.companyPath("001");
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
    QString code = c.selectValue("select min(ARTI_COD) from ARTICULO").toString();
    QString before = c.selectValue("select ARTI_DES from ARTICULO where ARTI_COD = ?", {code}).toString();
    c.execute("update ARTICULO set ARTI_DES = ?, ARTI_OBS = ? where ARTI_COD = ?",
              {QStringLiteral("Café €5 “premium” – 1…"), QStringLiteral("Nota: €, ‘ñ’"), code});
    db::Row r = c.selectOne("select ARTI_DES, ARTI_OBS from ARTICULO where ARTI_COD = ?", {code});
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("Café €5 “premium” – 1…"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Nota: €, ‘ñ’"));
    EXPECT_FALSE(before.isEmpty());
    // A key column takes it too, and its foreign keys still hold.
    c.execute("update BODEGA set BODE_NOM = ? where BODE_COD = (select min(BODE_COD) from BODEGA)", {QStringLiteral("Bodega “€”")});
    EXPECT_THROW(c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values (?, ?)",
                           {QStringLiteral("NO€EXISTE"), QStringLiteral("€BARRA")}),
                 db::DbError);
    c.execute("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values (?, ?)", {code, QStringLiteral("€BARRA")});
    EXPECT_EQ(c.selectValue("select ARTI_COD from BARRAS_ARTICULO where COBA_COD = ?", {QStringLiteral("€BARRA")}).toString(), code);

    // The upgrade gives the old company its searches without case or accents, the code's index included.
    EXPECT_EQ(c.selectValue("select count(*) from rdb$indices where rdb$index_name = 'IX_ARTICULO_COD_BUSQUEDA'").toInt(), 1);
    EXPECT_EQ(c.selectValue("select count(*) from ARTICULO where ARTI_COD = ? and ARTI_DES like ?",
                            {code, QStringLiteral("CAFE €5%")}).toInt(), 1);
}

}  // namespace
