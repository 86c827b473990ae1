// After a save the set holds each row written as the database stored it: what triggers, defaults and
// computed columns made of it, the key included, so the row can be edited and saved again.

#include "dataset_fixture.h"
#include "platform/db/rights.h"
#include "support/location.h"

#include <QSignalSpy>

using db::ClientDataSet;
using db::DataSetError;

namespace {

// --- the bar codes of the demo company: BARRAS_ARTICULO_BIU trims the key ---------------------------

class StoredBarCodeTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the data set goes first, while the connection it
    // uses and the list its handler writes to still exist, and the location goes last, after the
    // connection to its company database.
    TestLocation loc;
    db::Connection c{QStringLiteral("Velquor")};
    std::vector<DataSetError> reports;
    std::unique_ptr<ClientDataSet> barras;

    // A fatal failure in here, such as the set not opening, makes the test body be skipped, so the
    // tests can use barras without checking it.
    void SetUp() override
    {
        c.params().database = loc.companyPath();
        c.params().user = QStringLiteral("ADMIN");
        c.params().role = QString::fromLatin1(db::ProgramRole);   // as the program attaches
        c.open();
        barras = std::make_unique<ClientDataSet>(c, QStringLiteral("CBarras"));
        barras->setProviderName(QStringLiteral("TBarras"));
        barras->setCommandText(QStringLiteral("select ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO "
                                              "from BARRAS_ARTICULO where ARTI_COD = :ARTI order by COBA_COD"));
        // Limits the set to the codes of item 100101, the same item that nuevo() gives its rows.
        // The parameter has to be there before open() runs the query.
        barras->setParam(QStringLiteral("ARTI"), QStringLiteral("100101"));
        barras->setUpdateTable(QStringLiteral("BARRAS_ARTICULO"));
        barras->setErrorHandler([this](const DataSetError &e) { reports.push_back(e); });
        ASSERT_TRUE(barras->open()) << informe();
    }

    // Adds a row to the set only; nothing reaches the database until applyUpdates. COBA_UNIDAD and
    // COBA_ACTIVO are left untouched so that a test can see what the database puts there. A failed
    // ASSERT here leaves this helper, not the test that called it.
    void nuevo(const QString &codigo, const QString &descripcion)
    {
        ASSERT_TRUE(barras->append());
        barras->setValue("ARTI_COD", QStringLiteral("100101"));
        barras->setValue("COBA_COD", codigo);
        barras->setValue("COBA_DES", descripcion);
        ASSERT_TRUE(barras->post());
    }

    // Asks the database directly, past the set, so the answer shows what was stored and not what
    // the set believes. The code must be given in its stored form, without the blanks.
    QString descripcion(const QString &codigo)
    {
        return c.selectValue("select COBA_DES from BARRAS_ARTICULO where COBA_COD = ?", {codigo}).toString();
    }

    // Text for the assertions: the first error reported, or nothing if there was none. Google Test
    // evaluates what is streamed only when the assertion fails, so it already sees the reports of
    // the call just checked.
    std::string informe() const
    {
        return reports.empty() ? std::string() : reports.front().message.toStdString();
    }
};

TEST_F(StoredBarCodeTest, ACodeTheTriggerTrimmedCanBeEditedAndSavedAgain)
{
    nuevo(QStringLiteral(" 123 "), QStringLiteral("Caja"));
    // Created after the row was added and posted, so that it counts only the signals the save
    // itself sends.
    QSignalSpy cambios(barras.get(), &QAbstractItemModel::dataChanged);
    ASSERT_EQ(barras->applyUpdates(0), 0) << informe();
    EXPECT_EQ(barras->value("COBA_COD").toString(), QStringLiteral("123"));
    EXPECT_EQ(barras->value("COBA_ACTIVO").toString(), QStringLiteral("S")) << "the column's default";
    // The old value has to move with the current one. SQL comparison ignores trailing blanks but
    // not leading ones, so a row remembered as " 123 " would not match the stored "123".
    EXPECT_EQ(barras->oldValue("COBA_COD").toString(), QStringLiteral("123"));
    EXPECT_GE(cambios.count(), 1) << "the grids are told";
    const int columna = barras->columnOfField(QStringLiteral("COBA_COD"));
    // The same value read through the model interface, as a view reads it, with the field name
    // turned into a model column first.
    EXPECT_EQ(barras->data(barras->index(barras->currentRow(), columna)).toString(), QStringLiteral("123"));

    // Another column of the same row, saved again: found by the key as stored.
    barras->setValue("COBA_DES", QStringLiteral("Caja x 12"));
    ASSERT_TRUE(barras->post());
    EXPECT_EQ(barras->applyUpdates(0), 0) << informe();
    EXPECT_TRUE(reports.empty()) << informe();
    EXPECT_EQ(descripcion(QStringLiteral("123")), QStringLiteral("Caja x 12"));
    EXPECT_EQ(barras->changeCount(), 0);
}

// The key passes through three forms: 7701 as first saved, "  7702" as typed, 7702 as stored.
// After the second save neither of the first two finds the row, so the third save works only if
// the set took over the trimmed key.
TEST_F(StoredBarCodeTest, AKeyTypedOverWithBlanksIsFollowedToItsStoredForm)
{
    nuevo(QStringLiteral("7701"), QStringLiteral("Unidad"));
    ASSERT_EQ(barras->applyUpdates(0), 0) << informe();
    barras->setValue("COBA_COD", QStringLiteral("  7702"));
    ASSERT_TRUE(barras->post());
    ASSERT_EQ(barras->applyUpdates(-1), 0) << informe();
    EXPECT_EQ(barras->value("COBA_COD").toString(), QStringLiteral("7702"));

    barras->setValue("COBA_UNIDAD", QStringLiteral("UND"));
    ASSERT_TRUE(barras->post());
    EXPECT_EQ(barras->applyUpdates(-1), 0) << informe();
    EXPECT_EQ(c.selectValue("select COBA_UNIDAD from BARRAS_ARTICULO where COBA_COD = '7702'").toString(),
              QStringLiteral("UND"));
    // The renamed row must have left nothing under its former key, nor under the typed one; the
    // leading blanks keep '  7702' distinct from the stored '7702'.
    EXPECT_EQ(c.selectValue("select count(*) from BARRAS_ARTICULO where COBA_COD in ('7701', '  7702')").toInt(), 0);

    // Read again from the database, the set shows the same.
    ASSERT_TRUE(barras->refresh());
    ASSERT_TRUE(barras->locate("COBA_COD", QStringLiteral("7702")));
    EXPECT_EQ(barras->value("COBA_UNIDAD").toString(), QStringLiteral("UND"));
}

TEST_F(StoredBarCodeTest, OnlyTheRowsThatWereSavedTakeTheirStoredValues)
{
    // Keep what succeeds: the row the trigger refuses (the code of another item) keeps what was typed
    // and stays in the log; the other one is as stored.
    nuevo(QStringLiteral(" 555 "), QStringLiteral("Buena"));
    nuevo(QStringLiteral(" 100102 "), QStringLiteral("Mala"));
    // With -1 a refused row does not stop or undo the others, and the result is the number
    // refused: here 1 of 2.
    EXPECT_EQ(barras->applyUpdates(-1), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, DataSetError::Reason::Database);
    EXPECT_TRUE(reports[0].has(db::code::Exception)) << informe();
    // Rows are located by description, since the code is the value under test and differs between
    // typed and stored form.
    ASSERT_TRUE(barras->locate("COBA_DES", QStringLiteral("Buena")));
    EXPECT_EQ(barras->value("COBA_COD").toString(), QStringLiteral("555"));
    ASSERT_TRUE(barras->locate("COBA_DES", QStringLiteral("Mala")));
    EXPECT_EQ(barras->value("COBA_COD").toString(), QStringLiteral(" 100102 "));
    EXPECT_EQ(barras->changeCount(), 1);

    // All or nothing, failing: nothing was stored, every row keeps what was typed.
    reports.clear();
    // Acts on the current row, which the last locate left on "Mala". Dropping its pending insert
    // empties the log, so the two rows added next give the count of 2 below; without this it would
    // be 3.
    barras->revertRecord();
    nuevo(QStringLiteral(" 556 "), QStringLiteral("Otra"));
    nuevo(QStringLiteral(" 100102 "), QStringLiteral("Mala"));
    // With 0 the first error undoes the whole save. The result is still 1, the row that failed,
    // although both rows stay pending.
    EXPECT_EQ(barras->applyUpdates(0), 1);
    ASSERT_TRUE(barras->locate("COBA_DES", QStringLiteral("Otra")));
    EXPECT_EQ(barras->value("COBA_COD").toString(), QStringLiteral(" 556 "));
    EXPECT_EQ(barras->changeCount(), 2);
    // Looks for the trimmed form, because that is how the trigger would have stored " 556 " had
    // the insert survived.
    EXPECT_EQ(c.selectValue("select count(*) from BARRAS_ARTICULO where COBA_COD = '556'").toInt(), 0);
}

// --- defaults, computed columns, a trigger on another column, hand-made sets and details -----------

const char *kStoredSchema = R"(
create table ETIQUETA (
  ETIQ_COD    varchar(10) not null primary key,
  ETIQ_NOM    varchar(40),
  ETIQ_CANT   integer,
  ETIQ_DOBLE  computed by (ETIQ_CANT * 2),
  ETIQ_ESTADO char(1) default 'A',
  ETIQ_FECHA  date default '2026-01-31'
);
create table GRUPO (
  GRUP_COD varchar(10) not null primary key,
  GRUP_NOM varchar(40)
);
create table MIEMBRO (
  GRUP_COD varchar(10) not null references GRUPO (GRUP_COD) on update cascade,
  MIEM_COD varchar(10) not null,
  MIEM_NOM varchar(40),
  primary key (GRUP_COD, MIEM_COD)
);
set term ^ ;
create trigger ETIQUETA_BIU for ETIQUETA before insert or update as
begin
  new.ETIQ_NOM = upper(new.ETIQ_NOM);
end^
create trigger GRUPO_BIU for GRUPO before insert or update as
begin
  new.GRUP_COD = trim(new.GRUP_COD);
end^
create trigger MIEMBRO_BIU for MIEMBRO before insert or update as
begin
  new.GRUP_COD = trim(new.GRUP_COD);
  new.MIEM_COD = trim(new.MIEM_COD);
end^
set term ; ^
)";

// Runs on a temporary database built from kStoredSchema, so the tables and triggers are known in
// full. Each test makes its own sets on the shared connection.
class StoredRowTest : public ::testing::Test {
protected:
    TempDatabase tdb{QString::fromLatin1(kStoredSchema)};
    // Bound from tdb, which must therefore stay declared before it.
    db::Connection &c = tdb.connection();
    std::vector<DataSetError> reports;

    // The handler keeps a pointer to the fixture, so it must not outlive it; the sets are locals
    // of the test bodies and go earlier. Sets that share it, such as a master and its detail,
    // report into one list.
    db::ErrorHandler recorder()
    {
        return [this](const DataSetError &e) { reports.push_back(e); };
    }
    std::string informe() const
    {
        return reports.empty() ? std::string() : reports.front().message.toStdString();
    }
};

TEST_F(StoredRowTest, DefaultsComputedColumnsAndTriggerValuesAreShownAfterTheSave)
{
    ClientDataSet ds(c, QStringLiteral("CEtiqueta"));
    ds.setCommandText(QStringLiteral("select * from ETIQUETA order by ETIQ_COD"));
    ds.setUpdateTable(QStringLiteral("ETIQUETA"));
    ds.setErrorHandler(recorder());
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    ds.setValue("ETIQ_COD", QStringLiteral("E1"));
    ds.setValue("ETIQ_NOM", QStringLiteral("caja"));
    // ETIQ_ESTADO and ETIQ_FECHA are not set. A column default applies only when the insert leaves
    // the column out; an explicit null would be stored as null.
    ds.setValue("ETIQ_CANT", 4);
    ASSERT_TRUE(ds.post());
    ASSERT_EQ(ds.applyUpdates(0), 0) << informe();
    EXPECT_EQ(ds.value("ETIQ_NOM").toString(), QStringLiteral("CAJA"));
    // ETIQ_DOBLE is in the set through "select *" but cannot be written; its 8 is the database's 4
    // * 2, read back after the insert.
    EXPECT_EQ(ds.value("ETIQ_DOBLE").toLongLong(), 8);
    EXPECT_EQ(ds.value("ETIQ_ESTADO").toString(), QStringLiteral("A"));
    EXPECT_EQ(ds.value("ETIQ_FECHA").toDate(), QDate(2026, 1, 31));

    // An update brings the computed column and the trigger's value back too.
    ds.setValue("ETIQ_CANT", 10);
    ds.setValue("ETIQ_NOM", QStringLiteral("bolsa"));
    ASSERT_TRUE(ds.post());
    ASSERT_EQ(ds.applyUpdates(0), 0) << informe();
    EXPECT_EQ(ds.value("ETIQ_DOBLE").toLongLong(), 20);
    EXPECT_EQ(ds.value("ETIQ_NOM").toString(), QStringLiteral("BOLSA"));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(StoredRowTest, ASetDefinedInCodeKeepsItsFieldTypes)
{
    ClientDataSet ds(c, QStringLiteral("CEtiqueta"));
    ds.addField(QStringLiteral("ETIQ_COD"), db::FieldType::Text, 10, true);
    ds.addField(QStringLiteral("ETIQ_NOM"), db::FieldType::Text, 40);
    // Wider than the column on purpose: the table has an integer, the field is a BigInt, so a
    // value copied back unconverted would show up as the wrong type.
    ds.addField(QStringLiteral("ETIQ_CANT"), db::FieldType::BigInt);
    ds.setUpdateTable(QStringLiteral("ETIQUETA"));
    ds.setErrorHandler(recorder());
    // There is no command text, so the set is built from the fields added above instead of a
    // query, and reading the stored row back cannot rely on one.
    ds.createDataSet();
    ASSERT_TRUE(ds.append());
    ds.setValue("ETIQ_COD", QStringLiteral("E2"));
    ds.setValue("ETIQ_NOM", QStringLiteral("sobre"));
    ds.setValue("ETIQ_CANT", 3);
    ASSERT_TRUE(ds.post());
    ASSERT_EQ(ds.applyUpdates(0), 0) << informe();
    EXPECT_EQ(ds.value("ETIQ_NOM").toString(), QStringLiteral("SOBRE"));
    EXPECT_EQ(ds.value("ETIQ_CANT").userType(), QMetaType::LongLong) << "the field's own type, not the column's";
    EXPECT_EQ(ds.value("ETIQ_CANT").toLongLong(), 3);
}

TEST_F(StoredRowTest, DetailRowsFollowTheirMastersStoredKey)
{
    ClientDataSet grupos(c, QStringLiteral("CGrupo"));
    grupos.setCommandText(QStringLiteral("select * from GRUPO order by GRUP_COD"));
    grupos.setUpdateTable(QStringLiteral("GRUPO"));
    grupos.setErrorHandler(recorder());
    ClientDataSet miembros(c, QStringLiteral("CMiembro"));
    miembros.setCommandText(QStringLiteral("select * from MIEMBRO where GRUP_COD = :GRUP_COD order by MIEM_COD"));
    miembros.setUpdateTable(QStringLiteral("MIEMBRO"));
    miembros.setErrorHandler(recorder());
    // Ties the detail's :GRUP_COD parameter to the master's field. It comes before open() because
    // the detail is never opened by itself in this test.
    grupos.addDetail(&miembros, {QStringLiteral("GRUP_COD")});
    ASSERT_TRUE(grupos.open());

    ASSERT_TRUE(grupos.append());
    grupos.setValue("GRUP_COD", QStringLiteral(" G1 "));
    grupos.setValue("GRUP_NOM", QStringLiteral("Primero"));
    // The members are added while the group is still unposted, and GRUP_COD is not set on them: it
    // has to come from the master. One code has a leading blank and the other a trailing one.
    for (const char *m : {" M1", "M2 "}) {
        ASSERT_TRUE(miembros.append());
        miembros.setValue("MIEM_COD", QString::fromLatin1(m));
        ASSERT_TRUE(miembros.post());
    }
    // One call on the master saves both levels. The group has to be inserted first, as MIEMBRO
    // references it, and both triggers trim GRUP_COD, so " G1 " ends as "G1" on either side of the
    // foreign key.
    ASSERT_EQ(grupos.applyUpdates(0), 0) << informe();
    EXPECT_EQ(grupos.value("GRUP_COD").toString(), QStringLiteral("G1"));
    ASSERT_EQ(miembros.recordCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(miembros.rowValues(r)[miembros.fieldIndex("GRUP_COD")].toString(), QStringLiteral("G1"));
        // Row 0 must hold M1 and row 1 M2. rowValues reads a row by number without making it
        // current.
        EXPECT_EQ(miembros.rowValues(r)[miembros.fieldIndex("MIEM_COD")].toString(),
                  QStringLiteral("M%1").arg(r + 1));
    }

    // Both levels edited and saved again, each row found by its stored key.
    grupos.setValue("GRUP_NOM", QStringLiteral("Primero bis"));
    ASSERT_TRUE(grupos.post());
    // Row 1 is M2, the member the last query looks for.
    ASSERT_TRUE(miembros.setCurrentRow(1));
    miembros.setValue("MIEM_NOM", QStringLiteral("Segundo miembro"));
    ASSERT_TRUE(miembros.post());
    ASSERT_EQ(grupos.applyUpdates(0), 0) << informe();
    EXPECT_TRUE(reports.empty()) << informe();
    EXPECT_EQ(c.selectValue("select GRUP_NOM from GRUPO where GRUP_COD = 'G1'").toString(), QStringLiteral("Primero bis"));
    EXPECT_EQ(c.selectValue("select MIEM_NOM from MIEMBRO where GRUP_COD = 'G1' and MIEM_COD = 'M2'").toString(),
              QStringLiteral("Segundo miembro"));
}

}  // namespace
