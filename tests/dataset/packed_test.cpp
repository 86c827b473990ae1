// The rows a set fetched are held packed (RowStore) and changed rows as values on top: every value
// comes back exactly as the cursor gave it (type included), through every way the set hands it out,
// before and after edits, deletes, reverts and saves; packed rows sort and filter as rows held as
// values do; and the set holds its rows in little more room than their values take.

#include "dataset_fixture.h"
#include "platform/db/rowstore.h"
#include "platform/ui/ordenrejilla.h"

#include <malloc.h>

#include <QStringList>

#include <cstdint>
#include <limits>

using db::ClientDataSet;
using db::DataSetError;
using db::Decimal;
using db::FieldType;
using db::RowStore;

namespace {

// One column of every type the client layer reads, and a table of generated rows for packets,
// block boundaries, sorting and room.
const char *kPackedSchema = R"(
create table VALOR (
  ID       integer not null primary key,
  CORTO    smallint,
  ENTERO   integer,
  GRANDE   bigint,
  MONTO    numeric(18,4),
  PRECIO   numeric(9,2),
  TASA     numeric(15,6),
  REAL8    double precision,
  REAL4    float,
  FECHA    date,
  HORA     time,
  MOMENTO  timestamp,
  CODIGO   char(4),
  NOMBRE   varchar(40),
  LARGO    varchar(20000),
  NOTA     blob sub_type text,
  DATOS    blob sub_type binary,
  CLAVE    char(4) character set octets,
  ACTIVO   boolean
);
create table MOVIMIENTO (
  MVAR_CONS       bigint not null primary key,
  MVAR_TIPODOC    integer not null,
  MVAR_IDREF      integer not null,
  ARTI_COD        varchar(15) not null,
  BODE_COD        char(2) not null,
  MVAR_LOTE       varchar(15),
  MVAR_FECHA      date not null,
  MVAR_CANT       numeric(18,4) not null,
  MVAR_COSTO      numeric(18,4),
  MVAR_VALOR      numeric(18,4) not null,
  MVAR_ANULADO    char(1) not null,
  MVAR_REGISTRO   timestamp
);
set term ^ ;
execute block as
  declare i integer = 1;
begin
  while (i <= 20000) do
  begin
    insert into MOVIMIENTO values (
      7000000000 + :i, mod(:i, 9) + 1, :i / 3,
      iif(mod(:i, 11) = 0, 'Ñ€' || :i, rpad('A', mod(:i * 7, 15), 'x')),
      lpad(mod(:i, 4) + 1, 2, '0'),
      iif(mod(:i, 5) = 0, null, iif(mod(:i, 5) = 1, '', 'L' || mod(:i, 97))),
      dateadd(mod(:i * 13, 4000) day to date '2014-01-01'),
      (mod(:i * 31, 200) - 100) * 1.2345,
      iif(mod(:i, 7) = 0, null, mod(:i * 17, 1000) * 10.5),
      mod(:i * 29, 5000) * 3.25, iif(mod(:i, 13) = 0, 'S', 'N'),
      iif(mod(:i, 6) = 0, null, dateadd(mod(:i * 37, 100000) minute to timestamp '2016-03-01 07:30:00')));
    i = i + 1;
  end
end^
set term ; ^
)";

// Used for the insert as well as the select, so field f of a fetched row is value f of the row
// inserted. The order must match the lists in valueRows() and the count must match the 19
// parameter marks.
const char *kValorColumns =
    "ID, CORTO, ENTERO, GRANDE, MONTO, PRECIO, TASA, REAL8, REAL4, FECHA, HORA, MOMENTO, CODIGO, NOMBRE, LARGO, "
    "NOTA, DATOS, CLAVE, ACTIVO";

// Text of every character the database's set holds beyond Latin-1, and of Latin-1's own.
QString beyondLatin1() { return QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"); }
QString latin1Accents() { return QStringLiteral("ÁÉÍÓÚÑÜáéíóúñü¿¡ºª"); }

// Appends whole patterns and cuts off the excess: "abc" at length 5 grows to "abcabc" and becomes
// "abcab". The pattern must not be empty, or the loop would not end; length 0 gives an empty text.
QString repeated(const QString &pattern, int length)
{
    QString s;
    while (s.size() < length)
        s += pattern;
    s.truncate(length);
    return s;
}

// A row of VALOR: its id and the value of every other column (an invalid QVariant is NULL).
struct ValueRow {
    const char *what;
    QVariantList values;
};

// The ids run from 1 to 5 in list order, so after "order by ID" the row with index r has id r + 1.
// Tests name rows by index, such as 3 for the long texts and blobs, so a new row belongs at the
// end.
QList<ValueRow> valueRows()
{
    // The length is given because the bytes contain zeros; without it the array would stop at the
    // first one.
    QByteArray zeros("\0\x01\xff\0", 4);
    QByteArray binary;
    // 70,000 bytes are more than a 16-bit length can count. Since 7 is odd, the pattern runs
    // through all 256 byte values, zero included, before it repeats.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7));
    return {
        {"every column NULL", {1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
        {"ordinary values",
         {2, 12, 345678, 9876543210LL, QVariant::fromValue(*Decimal::parse("1234.5678")),
          QVariant::fromValue(*Decimal::parse("99.95")), QVariant::fromValue(*Decimal::parse("0.123456")), 2.5, 0.75,
          QDate(2016, 11, 30), QTime(14, 5, 9, 250), QDateTime(QDate(2016, 11, 30), QTime(14, 5, 9, 250)),
          QStringLiteral("AB"), QStringLiteral("Bodega principal"), QStringLiteral("corto"),
          QStringLiteral("Nota del día"), QByteArray("\x01\x02\x03", 3), QByteArray("WXYZ"), true}},
        {"lowest values, empty texts, trimmed char",
         {3, int(std::numeric_limits<qint16>::min()), std::numeric_limits<int>::min(),
          std::numeric_limits<qlonglong>::min(), QVariant::fromValue(Decimal::min()),
          QVariant::fromValue(*Decimal::parse("-9999999.99")),
          QVariant::fromValue(*Decimal::parse("-999999999.999999")),
          -1.7976931348623157e308, -3.0e38, QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(1, 1, 1), QTime(0, 0)),
          QStringLiteral("A  "), QString(), QString(), QString(), QByteArray(), zeros, false}},
        {"highest values, long texts, long blobs",
         {4, int(std::numeric_limits<qint16>::max()), std::numeric_limits<int>::max(),
          std::numeric_limits<qlonglong>::max(), QVariant::fromValue(Decimal::max()),
          QVariant::fromValue(*Decimal::parse("9999999.99")), QVariant::fromValue(*Decimal::parse("999999999.999999")),
          std::numeric_limits<double>::denorm_min(), 3.0e38, QDate(9999, 12, 31), QTime(23, 59, 59, 999),
          QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QStringLiteral("ZZZZ"),
          repeated(QStringLiteral("x"), 40), repeated(latin1Accents(), 20000),
          repeated(beyondLatin1() + QStringLiteral(" texto "), 100000), binary, QByteArray(4, '\xff'), true}},
        {"text beyond Latin-1 in every text column",
         {5, 0, 0, 0LL, QVariant::fromValue(Decimal()), QVariant::fromValue(*Decimal::parse("0.01")),
          QVariant::fromValue(*Decimal::parse("-0.000001")), 0.0, -0.0, QDate(2000, 2, 29), QTime(12, 0),
          QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59)), QStringLiteral("€“”"),
          QStringLiteral("Año “nuevo” — 5 € …"), beyondLatin1(), latin1Accents() + beyondLatin1(),
          QByteArray(1, '\0'), QByteArray("\0\0\0\0", 4), false}},
    };
}

// Same value and same type: what the set hands out must be what the cursor gave.
void expectSame(const QVariant &have, const QVariant &want, const QString &where)
{
    // Puts the place in front of each failure below, as one call is often one of hundreds in a
    // loop.
    SCOPED_TRACE(where.toStdString());
    EXPECT_EQ(have.isValid(), want.isValid());
    // Checked apart from the value because QVariant compares numbers across types: an int 1 equals
    // a long 1, and a column that came back with the wrong type would pass.
    EXPECT_EQ(have.metaType(), want.metaType()) << have.typeName() << " / " << want.typeName();
    // The texts in these tests reach 100,000 characters, so a failure prints only the first 80.
    EXPECT_TRUE(have == want) << db::variantToText(have).left(80).toStdString() << " / "
                              << db::variantToText(want).left(80).toStdString();
    // Two QDateTime values are equal when they mean the same instant, even if they are written in
    // different time zones. The text with milliseconds also catches a shifted clock time.
    if (want.metaType() == QMetaType::fromType<QDateTime>()) {
        EXPECT_EQ(have.toDateTime().toString(Qt::ISODateWithMs), want.toDateTime().toString(Qt::ISODateWithMs));
    }
}

// Each test gets a database of its own made from kPackedSchema, so no test sees another's rows.
// The tests compare the set with rows read straight through the connection, which do not pass
// through a ClientDataSet.
class PackedRowsTest : public ::testing::Test {
protected:
    TempDatabase tdb{QString::fromUtf8(kPackedSchema)};
    // Refers into tdb, so it has to be declared after it.
    db::Connection &c = tdb.connection();
    // Filled by the error handler that valueSet() installs; sets made by hand in a test do not
    // report here.
    std::vector<DataSetError> reports;

    // Binds every value as a parameter, so no value has to be spelled as an SQL literal. The ids
    // are fixed, so a second call needs the table emptied first or the primary key refuses the
    // rows.
    void insertValueRows()
    {
        QStringList marks;
        // One mark for each name in kValorColumns; the two have to change together.
        for (int i = 0; i < 19; ++i)
            marks << QStringLiteral("?");
        for (const ValueRow &r : valueRows())
            c.execute(QStringLiteral("insert into VALOR (%1) values (%2)")
                          .arg(QLatin1String(kValorColumns), marks.join(u',')),
                      r.values);
    }

    // Returns the set closed, so a test can still add fields or ask for a unique key before
    // opening it. The error handler captures the fixture, so the set must stay within the test.
    std::unique_ptr<ClientDataSet> valueSet(int packet = 1000)
    {
        auto ds = std::make_unique<ClientDataSet>(c, QStringLiteral("CValor"));
        ds->setCommandText(QStringLiteral("select %1 from VALOR order by ID").arg(QLatin1String(kValorColumns)));
        ds->setUpdateTable(QStringLiteral("VALOR"));
        ds->setKeyFields({QStringLiteral("ID")});
        ds->setPacketSize(packet);
        ds->setErrorHandler([this](const DataSetError &e) { reports.push_back(e); });
        return ds;
    }

    // The reference for the comparisons, read anew at each call. It uses the same columns and
    // order as valueSet(), so bare[r][f] stands against row r, field f of the set.
    QList<db::Row> bareValueRows()
    {
        return c.select(QStringLiteral("select %1 from VALOR order by ID").arg(QLatin1String(kValorColumns)));
    }

    // Every row of the set against the cursor's rows: value(), rowValues(), the model's raw role,
    // oldValue() and isNull() of every field.
    void expectRowsAsFetched(ClientDataSet &ds, const QList<db::Row> &bare)
    {
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(ds.recordCount(), bare.size());
        for (int r = 0; r < bare.size(); ++r) {
            // value(), oldValue() and isNull() speak of the current row, so the set is moved
            // along. Afterwards it stands on the last row, and a caller that needs another one has
            // to move it back.
            ASSERT_TRUE(ds.setCurrentRow(r));
            const QVariantList row = ds.rowValues(r);
            ASSERT_EQ(row.size(), ds.fieldCount());
            // Runs over the cursor's columns only; fields that exist just in memory have nothing
            // to be compared with.
            for (int f = 0; f < bare[r].count(); ++f) {
                const QString where = QStringLiteral("row %1 field %2").arg(r).arg(ds.field(f).name);
                const QVariant &want = bare[r][f];
                expectSame(ds.value(f), want, where + QStringLiteral(" value"));
                expectSame(row[f], want, where + QStringLiteral(" rowValues"));
                expectSame(ds.oldValue(ds.field(f).name), want, where + QStringLiteral(" oldValue"));
                EXPECT_EQ(ds.isNull(ds.field(f).name), !want.isValid()) << where.toStdString();
                const int col = ds.columnOfField(ds.field(f).name);
                // A hidden field has no column, so there is no model cell to read for it.
                if (col >= 0)
                    expectSame(ds.data(ds.index(r, col), ClientDataSet::RawValueRole), want,
                               where + QStringLiteral(" model"));
            }
        }
    }

    // The first error reported, or an empty text, for adding to a failed assertion.
    std::string report() const { return reports.empty() ? std::string() : reports.front().message.toStdString(); }
};

// --- values ------------------------------------------------------------------------------------

TEST_F(PackedRowsTest, EveryTypeComesBackAsTheCursorGaveIt)
{
    insertValueRows();
    const QList<db::Row> bare = bareValueRows();
    ASSERT_EQ(bare.size(), valueRows().size());
    // The cursor's own values are the reference; a few of them checked by hand first, so a fault
    // shared by cursor and set does not pass unseen.
    EXPECT_EQ(bare[3].value(4).value<Decimal>(), Decimal::max());
    // Index 2 is the row with id 3 and column 4 is MONTO, counted in the order of kValorColumns.
    EXPECT_EQ(bare[2].value(4).value<Decimal>(), Decimal::min());
    // The value was sent as "A" with two blanks into a char(4); the cursor drops the padding.
    EXPECT_EQ(bare[2].value(12).toString(), QStringLiteral("A"));
    EXPECT_EQ(bare[3].value(15).toString().size(), 100000);
    EXPECT_EQ(bare[4].value(13).toString(), QStringLiteral("Año “nuevo” — 5 € …"));

    // With packets of 2 the five rows arrive as 2, 2 and 1, so rows from different packets must
    // read the same as rows from a single one.
    for (int packet : {1000, 2}) {
        SCOPED_TRACE(packet);
        auto ds = valueSet(packet);
        ASSERT_TRUE(ds->open()) << report();
        // Brings in the remaining packets; with a packet of 1000 the open has already read all
        // five rows.
        ds->fetchAll();
        expectRowsAsFetched(*ds, bare);
    }
}

TEST_F(PackedRowsTest, ManyRowsAcrossBlocksKeepEveryValue)
{
    // This set has no update table or error handler, as it is only read.
    auto ds = std::make_unique<ClientDataSet>(c, QStringLiteral("CMovimiento"));
    ds->setCommandText(QStringLiteral("select * from MOVIMIENTO order by MVAR_CONS"));
    ASSERT_TRUE(ds->open());
    ds->fetchAll();
    const QList<db::Row> bare = c.select(QStringLiteral("select * from MOVIMIENTO order by MVAR_CONS"));
    ASSERT_EQ(ds->recordCount(), 20000);
    int mismatches = 0;
    // Stops soon after five differences, so a broken store does not print thousands of lines. The
    // limit is tested between rows, so the last row may add a few more.
    for (int r = 0; r < bare.size() && mismatches < 5; ++r) {
        const QVariantList row = ds->rowValues(r);
        for (int f = 0; f < bare[r].count(); ++f) {
            const QVariant &want = bare[r][f];
            // Checks type and value like expectSame(), but without setting up traces and
            // assertions for each of 240,000 values.
            if (row[f].metaType() != want.metaType() || !(row[f] == want)) {
                ++mismatches;
                ADD_FAILURE() << "row " << r << " field " << ds->field(f).name.toStdString() << ": "
                              << db::variantToText(row[f]).toStdString() << " / "
                              << db::variantToText(want).toStdString();
            }
        }
    }
    // Rows of one column's value, found again through locate over packed rows.
    EXPECT_TRUE(ds->locate("ARTI_COD", QStringLiteral("ñ€1100"), ClientDataSet::CaseInsensitive));
    // 1100 is a multiple of 11, so the schema gave that row the code "Ñ€1100". The search uses the
    // small ñ, so it only succeeds if case is ignored for letters beyond ASCII too.
    EXPECT_EQ(ds->value("MVAR_CONS").toLongLong(), 7000001100LL);
    EXPECT_TRUE(ds->locate(QStringList{"BODE_COD", "MVAR_LOTE"}, QVariantList{"03", "L2"}));
    // The second row is the first match: 2 mod 4 + 1 is 3, padded to "03", and 2 mod 5 is 2, which
    // gives the lot "L2".
    EXPECT_EQ(ds->value("MVAR_CONS").toLongLong(), 7000000002LL);
    EXPECT_FALSE(ds->locate("ARTI_COD", QStringLiteral("no está")));
}

TEST_F(PackedRowsTest, FieldsDefinedInCodeBesideTheCursorsStayNullUntilSet)
{
    insertValueRows();
    auto ds = valueSet();
    ds->addField(QStringLiteral("MARCA"), FieldType::Text, 10);
    ds->addField(QStringLiteral("CUENTA"), FieldType::Integer);
    ASSERT_TRUE(ds->open());
    // The 19 columns of the select and the two fields added here.
    ASSERT_EQ(ds->fieldCount(), 21);
    for (int r = 0; r < ds->recordCount(); ++r) {
        EXPECT_EQ(ds->rowValues(r).size(), 21);
        // The added fields come after the selected ones, at 19 and 20, and read as NULL although
        // the packed row holds nothing for them.
        EXPECT_FALSE(ds->rowValues(r).value(19).isValid());
        EXPECT_FALSE(ds->rowValues(r).value(20).isValid());
    }
    ASSERT_TRUE(ds->setCurrentRow(1));
    ASSERT_TRUE(ds->setValue("MARCA", "vista"));
    ASSERT_TRUE(ds->setValue("CUENTA", 7));
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(ds->value("MARCA").toString(), QStringLiteral("vista"));
    EXPECT_EQ(ds->value("CUENTA").toInt(), 7);
    // Posting values for the added fields must leave the fetched ones of the same row readable.
    EXPECT_EQ(ds->value("NOMBRE").toString(), QStringLiteral("Bodega principal"));
    // Only in-memory fields changed: nothing to write.
    EXPECT_EQ(ds->applyUpdates(0), 0) << report();
}

// --- changes on top of packed rows ---------------------------------------------------------------

// An edit of each column of a fetched row: the row shows it, keeps its other values, remembers the
// fetched ones, goes back on revert and is stored as typed on save.
TEST_F(PackedRowsTest, EditsOfFetchedRowsLieOnTopOfThePackedValues)
{
    insertValueRows();
    const QList<db::Row> bare = bareValueRows();
    struct Edit {
        const char *field;
        QVariant value;
    };
    // Covers NULL over a value, an empty text over a very long one, a number beyond 32 bits and
    // text beyond Latin-1. The replaced value is the one in row 3, the row with the largest
    // contents.
    const Edit edits[] = {
        {"CORTO", -5},
        {"ENTERO", QVariant()},
        {"GRANDE", 1LL << 40},
        {"MONTO", QVariant::fromValue(*Decimal::parse("-0.0001"))},
        {"REAL8", 1e-300},
        {"FECHA", QDate(2030, 1, 1)},
        {"HORA", QTime(6, 30)},
        {"MOMENTO", QDateTime(QDate(2031, 7, 4), QTime(8, 0, 1))},
        {"CODIGO", QStringLiteral("€")},
        {"NOMBRE", QStringLiteral("Cambiada ñ “”")},
        {"LARGO", repeated(beyondLatin1(), 19000)},
        {"NOTA", QString()},
        {"DATOS", QByteArray(100, '\x7f')},
        {"ACTIVO", false},
    };
    // Every edit gets a new set over freshly inserted rows, so one case cannot hide what another
    // left behind.
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.field);
        auto ds = valueSet();
        ASSERT_TRUE(ds->open());
        const int row = 3;   // the row of long texts and blobs
        const int f = ds->fieldIndex(e.field);
        ASSERT_TRUE(ds->setCurrentRow(row));
        ASSERT_TRUE(ds->setValue(e.field, e.value));
        ASSERT_TRUE(ds->post()) << report();
        EXPECT_EQ(ds->rowChange(row), DataSetError::Modified);
        EXPECT_EQ(ds->changeCount(), 1);
        // Old values must be the fetched ones in every field, the edited one included; current
        // values must be so in every field but that one.
        for (int g = 0; g < ds->fieldCount(); ++g) {
            const QString where = QStringLiteral("after the edit, field %1").arg(ds->field(g).name);
            expectSame(ds->oldValue(ds->field(g).name), bare[row][g], where + QStringLiteral(" oldValue"));
            if (g != f)
                expectSame(ds->value(g), bare[row][g], where);
        }
        // Only NULL or not NULL is asked here. The value itself is compared after the save, with
        // what the database stored.
        EXPECT_EQ(ds->value(f).isValid(), e.value.isValid());
        // The rows around it are untouched.
        for (int r : {row - 1, row + 1})
            for (int g = 0; g < ds->fieldCount(); ++g)
                expectSame(ds->rowValues(r)[g], bare[r][g], QStringLiteral("row %1 beside the edit").arg(r));

        // Takes back the change of the current row, which is still the one edited above.
        ds->revertRecord();
        EXPECT_EQ(ds->changeCount(), 0);
        expectRowsAsFetched(*ds, bare);

        // The full comparison has left the set on its last row, so the edited row has to be chosen
        // again.
        ASSERT_TRUE(ds->setCurrentRow(row));
        ASSERT_TRUE(ds->setValue(e.field, e.value));
        // The edit has not been posted this time: saving has to include the row still being
        // edited, as the stored value below shows.
        ASSERT_EQ(ds->applyUpdates(0), 0) << report();
        const QList<db::Row> stored = bareValueRows();
        // What the set shows after the save must match a fresh read in type as well, for instance
        // where the database has its own form of the typed value.
        expectSame(ds->value(f), stored[row][f], QStringLiteral("as saved"));
        for (int g = 0; g < ds->fieldCount(); ++g)
            if (g != f)
                expectSame(stored[row][g], bare[row][g], QStringLiteral("column left alone by the save: %1")
                                                             .arg(ds->field(g).name));
        // Back as it was, for the next edit.
        c.execute(QStringLiteral("delete from VALOR"));
        // The same ids go in again, which works only because the table was emptied just before.
        insertValueRows();
    }
}

TEST_F(PackedRowsTest, DeletedAndInsertedRowsFindTheirPlaceAmongPackedOnes)
{
    insertValueRows();
    const QList<db::Row> bare = bareValueRows();
    auto ds = valueSet();
    ASSERT_TRUE(ds->open());

    // Delete the second and the fourth, insert one before the first and append one.
    ASSERT_TRUE(ds->setCurrentRow(3));
    ASSERT_TRUE(ds->remove());
    // The higher row went first, so the second row is still at index 1.
    ASSERT_TRUE(ds->setCurrentRow(1));
    ASSERT_TRUE(ds->remove());
    ASSERT_TRUE(ds->first());
    // Inserts in front of the current row, which is why first() comes before it; append() adds at
    // the end wherever the set stands.
    ASSERT_TRUE(ds->insert());
    ASSERT_TRUE(ds->setValue("ID", 100));
    ASSERT_TRUE(ds->post());
    ASSERT_TRUE(ds->append());
    ASSERT_TRUE(ds->setValue("ID", 200));
    ASSERT_TRUE(ds->post());
    QList<int> ids;
    for (int r = 0; r < ds->recordCount(); ++r)
        ids << ds->rowValues(r).value(0).toInt();
    // Ids 2 and 4 are gone from 1 to 5, and the new rows stand where they were put: the set does
    // not sort 100 in by its key.
    EXPECT_EQ(ids, (QList<int>{100, 1, 3, 5, 200}));

    ds->cancelUpdates();
    EXPECT_EQ(ds->changeCount(), 0);
    // Dropping the changes must restore the deleted rows at their old places and remove the new
    // ones, and not just bring the number of rows back.
    expectRowsAsFetched(*ds, bare);

    // The same changes saved: the database and the set agree.
    ASSERT_TRUE(ds->setCurrentRow(1));
    ASSERT_TRUE(ds->remove());
    ASSERT_TRUE(ds->append());
    // 200 is the highest id, so the appended row is also last in "order by ID" and the two lists
    // can be compared index by index. A lower id would stand elsewhere in the stored rows.
    ASSERT_TRUE(ds->setValue("ID", 200));
    ASSERT_TRUE(ds->setValue("MOMENTO", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))));
    ASSERT_TRUE(ds->post());
    ASSERT_EQ(ds->applyUpdates(0), 0) << report();
    const QList<db::Row> stored = bareValueRows();
    ASSERT_EQ(ds->recordCount(), stored.size());
    for (int r = 0; r < stored.size(); ++r)
        for (int f = 0; f < stored[r].count(); ++f)
            expectSame(ds->rowValues(r)[f], stored[r][f], QStringLiteral("saved row %1 field %2").arg(r).arg(f));
}

TEST_F(PackedRowsTest, AUniqueKeyIsCheckedAgainstPackedRows)
{
    insertValueRows();
    auto ds = valueSet();
    // Set before the open, so the check is on when the first row is added.
    ds->setUniqueKey(true);
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->append());
    // The id 4 belongs to a fetched row that was never touched, so the clash can only be found by
    // looking into the packed rows.
    ASSERT_TRUE(ds->setValue("ID", 4));
    EXPECT_FALSE(ds->post());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, DataSetError::Reason::KeyViolation);
    // A refused post leaves the new row open with its values, so correcting the key is enough to
    // post it.
    ASSERT_TRUE(ds->setValue("ID", 6));
    EXPECT_TRUE(ds->post());
}

// --- sorting and filtering ---------------------------------------------------------------------

// The item grids' sorting and filtering proxy over the packed rows, and over the same values held
// as rows typed into a set defined in code: both give the same rows in the same order.
TEST_F(PackedRowsTest, PackedRowsSortAndFilterAsRowsHeldAsValues)
{
    // The keys start at 7000000001, so this limit takes the first 3000 generated rows.
    auto packed = std::make_unique<ClientDataSet>(c, QStringLiteral("CMovimiento"));
    packed->setCommandText(QStringLiteral("select * from MOVIMIENTO where MVAR_CONS <= 7000003000 order by MVAR_CONS"));
    ASSERT_TRUE(packed->open());
    packed->fetchAll();
    ASSERT_EQ(packed->recordCount(), 3000);

    ClientDataSet held(c, QStringLiteral("CMovimientoCopia"));
    for (const db::Field &f : packed->fields())
        held.addField(f.name, f.type, f.size);
    // Opens the set from its defined fields alone, with no select, so every row in it is one
    // appended below and none comes from a cursor.
    held.createDataSet();
    for (int r = 0; r < packed->recordCount(); ++r) {
        const QVariantList values = packed->rowValues(r);
        ASSERT_TRUE(held.append());
        // Fields are set by index, which fits because they were copied from the packed set in the
        // same order.
        for (int f = 0; f < values.size(); ++f)
            ASSERT_TRUE(held.setValue(f, values[f]));
        ASSERT_TRUE(held.post());
    }
    // A sample of seven rows (0, 499, 998 up to 2994) confirms the copy, so a difference in
    // sorting later cannot come from differing values.
    for (int r = 0; r < 3000; r += 499)
        for (int f = 0; f < packed->fieldCount(); ++f)
            expectSame(held.rowValues(r)[f], packed->rowValues(r)[f], QStringLiteral("copy of row %1").arg(r));

    OrdenRejilla overPacked, overHeld;
    overPacked.setSourceModel(packed.get());
    overHeld.setSourceModel(&held);
    // Lists the rows by their key, MVAR_CONS, which is column 0 in both sets. The raw role gives
    // it as a number and not as displayed text.
    auto order = [](const OrdenRejilla &proxy) {
        QList<qlonglong> ids;
        for (int r = 0; r < proxy.rowCount(); ++r)
            ids << proxy.index(r, 0).data(ClientDataSet::RawValueRole).toLongLong();
        return ids;
    };
    // Looked up in the packed set and used for both proxies: the fields are the same in the same
    // order, so the column numbers agree.
    const int item = packed->columnOfField("ARTI_COD"), lot = packed->columnOfField("MVAR_LOTE"),
              amount = packed->columnOfField("MVAR_CANT"), cost = packed->columnOfField("MVAR_COSTO"),
              date = packed->columnOfField("MVAR_FECHA"), stamp = packed->columnOfField("MVAR_REGISTRO");
    // Lot, cost and time stamp contain NULLs and the item codes contain letters beyond ASCII. Many
    // rows share a value, so both proxies also have to leave equal rows in the same order.
    const QList<QList<OrdenRejilla::Clave>> sorts = {
        {{item, Qt::AscendingOrder}},
        {{lot, Qt::DescendingOrder}, {amount, Qt::AscendingOrder}},
        {{cost, Qt::AscendingOrder}},
        {{date, Qt::DescendingOrder}, {stamp, Qt::AscendingOrder}},
        {{stamp, Qt::DescendingOrder}},
    };
    for (const auto &keys : sorts) {
        overPacked.setClaves(keys);
        overHeld.setClaves(keys);
        const QList<qlonglong> ids = order(overPacked);
        EXPECT_EQ(ids.size(), 3000);
        EXPECT_EQ(ids, order(overHeld)) << "sorted on column " << keys.first().columna;
        // Unsorted, 7000000001 stands first. Two proxies that both ignored the keys would agree
        // with each other, and this line catches that.
        EXPECT_NE(ids.first(), 7000000001LL) << "the sort moved nothing";
    }

    struct Filter {
        int column;
        const char *text;
    };
    // The filters match part of the text. The small "ñ€" and "l9" have to find codes and lots
    // stored with capitals, "-" finds the negative amounts, and the last two look into dates and
    // times as they are written.
    const Filter filters[] = {{item, "ñ€"}, {lot, "l9"}, {amount, "-"}, {date, "2016/03"}, {stamp, ":30:"}};
    // Without sort keys the comparison below depends on the filter alone.
    overPacked.setClaves({});
    overHeld.setClaves({});
    for (const Filter &f : filters) {
        // Filters are set per column and would add up, so the previous one is removed first.
        overPacked.limpieFiltros();
        overHeld.limpieFiltros();
        overPacked.setFiltro(f.column, QString::fromUtf8(f.text));
        overHeld.setFiltro(f.column, QString::fromUtf8(f.text));
        const QList<qlonglong> ids = order(overPacked);
        EXPECT_GT(ids.size(), 0) << f.text;
        // Together with the line above, this asks for a filter that keeps some rows and drops
        // others; two proxies that filtered nothing would otherwise agree too.
        EXPECT_LT(ids.size(), 3000) << f.text;
        EXPECT_EQ(ids, order(overHeld)) << f.text;
    }
}

// --- detail sets ---------------------------------------------------------------------------------

class PackedDetailTest : public DataSetTest {};

// Orders and lines are linked by PEDI_NUM. The test follows one order's lines through an insert, a
// change of the order's number, a cancel and a delete, comparing them each time as short texts.
TEST_F(PackedDetailTest, PackedLinesFollowTheirOrderThroughKeyChangesAndDeletes)
{
    c.execute("insert into PEDIDO (PEDI_NUM, PEDI_CLI, PEDI_FEC) values (1, 'Cliente uno', '2024-01-02')");
    c.execute("insert into PEDIDO (PEDI_NUM, PEDI_CLI) values (2, 'Cliente dos')");
    for (int l = 1; l <= 40; ++l)
        c.execute("insert into PEDIDO_DET (PEDI_NUM, LINEA, ARTI, CANT) values (?, ?, ?, ?)",
                  {1 + l % 2, l, QStringLiteral("Artículo €%1").arg(l),
                   QVariant::fromValue(Decimal(l) / Decimal(4))});

    ClientDataSet orders(c, QStringLiteral("CPedido"));
    orders.setCommandText(QStringLiteral("select * from PEDIDO order by PEDI_NUM"));
    orders.setUpdateTable(QStringLiteral("PEDIDO"));
    orders.setKeyFields({QStringLiteral("PEDI_NUM")});
    orders.setErrorHandler(recorder());
    ClientDataSet lines(c, QStringLiteral("CPedidoDet"));
    lines.setCommandText(QStringLiteral("select * from PEDIDO_DET where PEDI_NUM = :PEDI_NUM order by LINEA"));
    lines.setUpdateTable(QStringLiteral("PEDIDO_DET"));
    lines.setKeyFields({QStringLiteral("PEDI_NUM"), QStringLiteral("LINEA")});
    lines.setErrorHandler(recorder());
    // The :PEDI_NUM in the lines' select is the order's field. Opening the orders is enough: the
    // lines open with them and follow the current order.
    orders.addDetail(&lines, {QStringLiteral("PEDI_NUM")});
    ASSERT_TRUE(orders.open());

    // Writes each line as order/line/article, such as "1/2/Artículo €2", so one comparison covers
    // the key, the sequence and a text beyond Latin-1.
    auto linesShown = [&] {
        QStringList out;
        for (int r = 0; r < lines.recordCount(); ++r)
            out << QStringLiteral("%1/%2/%3").arg(lines.rowValues(r)[0].toInt()).arg(lines.rowValues(r)[1].toInt())
                       .arg(lines.rowValues(r)[2].toString());
        return out;
    };
    ASSERT_EQ(lines.recordCount(), 20);
    EXPECT_EQ(linesShown().first(), QStringLiteral("1/2/Artículo €2"));
    ASSERT_TRUE(orders.next());
    ASSERT_EQ(lines.recordCount(), 20);
    EXPECT_EQ(linesShown().first(), QStringLiteral("2/1/Artículo €1"));

    // A new line among the packed ones, then the order's number typed over: every line follows it.
    ASSERT_TRUE(lines.setCurrentRow(5));
    ASSERT_TRUE(lines.insert());
    ASSERT_TRUE(lines.setValue("LINEA", 100));
    ASSERT_TRUE(lines.setValue("ARTI", "Nuevo"));
    ASSERT_TRUE(lines.post());
    const QStringList before = linesShown();
    ASSERT_TRUE(orders.setValue("PEDI_NUM", 3));
    ASSERT_TRUE(orders.post());
    // The order number is one digit and comes first in each text, so replacing the first character
    // gives the expected line.
    QStringList expected;
    for (const QString &s : before)
        expected << QStringLiteral("3") + s.mid(1);
    EXPECT_EQ(linesShown(), expected);
    EXPECT_EQ(lines.rowValues(6)[1].toInt(), 11);

    // Dropped again (the lines' key has no cascade in this schema): the lines are back as read.
    orders.cancelUpdates();
    EXPECT_EQ(orders.totalChangeCount(), 0);
    // The order has its old number back, so it is found under 2 and not under 3.
    ASSERT_TRUE(orders.locate("PEDI_NUM", 2));
    // The list from before without index 5, the inserted line, which was dropped with the other
    // changes.
    EXPECT_EQ(linesShown(), before.mid(0, 5) + before.mid(6));

    // The first order deleted with its packed lines; both saved in one go.
    ASSERT_TRUE(orders.first());
    ASSERT_EQ(orders.value("PEDI_NUM").toInt(), 1);
    ASSERT_TRUE(orders.remove());
    // The order itself and its 20 lines, counted over both sets.
    EXPECT_EQ(orders.totalChangeCount(), 21);
    ASSERT_EQ(orders.applyUpdates(0), 0) << (reports.empty() ? "" : reports[0].message.toStdString());
    EXPECT_EQ(countOf("select count(*) from PEDIDO_DET where PEDI_NUM = 1"), 0);
    // The lines of the other order must survive the save.
    EXPECT_EQ(countOf("select count(*) from PEDIDO_DET where PEDI_NUM = 2"), 20);
    EXPECT_EQ(countOf("select count(*) from PEDIDO where PEDI_NUM = 1"), 0);
    ASSERT_TRUE(orders.first());
    EXPECT_EQ(orders.value("PEDI_NUM").toInt(), 2);
    EXPECT_EQ(linesShown(), before.mid(0, 5) + before.mid(6));
}

// --- room ----------------------------------------------------------------------------------------

// The bytes of a value as the database holds it: what "raw" counts in the benchmark too.
double rawSize(const QVariant &v)
{
    // A NULL adds nothing to the raw size, so whatever the store spends on marking it counts
    // against the limit.
    if (!v.isValid())
        return 0;
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<QString>())
        return double(v.toString().size());
    if (t == QMetaType::fromType<QByteArray>())
        return double(v.toByteArray().size());
    // These types count 4 bytes each. Types not named in this function, among them long numbers,
    // decimals and time stamps, fall through to 8.
    if (t == QMetaType::fromType<int>() || t == QMetaType::fromType<QDate>() || t == QMetaType::fromType<QTime>())
        return 4;
    if (t == QMetaType::fromType<bool>())
        return 1;
    return 8;
}

double heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    // Large blocks are mapped by glibc outside the heap proper and counted only in hblkhd, so both
    // figures are needed to see everything in use.
    return double(m.uordblks + m.hblkhd);
}

TEST_F(PackedRowsTest, FetchedRowsTakeLittleMoreRoomThanTheirValues)
{
    // Under the sanitizers another allocator serves the heap and glibc's counters stand still.
    {
        malloc_trim(0);
        const double before = heapBytes();
        // One MiB, filled so that it is really allocated. If the counters do not rise by at least
        // that much, the measurements below would mean nothing and the test is skipped.
        std::vector<char> probe(1 << 20, 1);
        if (heapBytes() - before < double(1 << 20))
            GTEST_SKIP() << "the heap counters do not see this process's allocations";
    }
    const QString select = QStringLiteral("select * from MOVIMIENTO order by MVAR_CONS");
    // The rows read for this sum live only for the loop and are freed before the measuring starts.
    double raw = 0;
    for (const db::Row &r : c.select(select))
        for (const QVariant &v : r.values())
            raw += rawSize(v);

    // Once, so the engine's caches for the statement are made before measuring.
    {
        // The braces destroy this set before the baseline is taken, so its own rows are not
        // counted.
        ClientDataSet warm(c, QStringLiteral("CMovimiento"));
        warm.setCommandText(select);
        ASSERT_TRUE(warm.open());
        warm.fetchAll();
    }
    malloc_trim(0);
    // Taken before the set is built, so the difference covers the set as a whole: its fields and
    // bookkeeping as well as the rows.
    const double before = heapBytes();
    ClientDataSet ds(c, QStringLiteral("CMovimiento"));
    ds.setCommandText(select);
    ASSERT_TRUE(ds.open());
    ds.fetchAll();
    ASSERT_EQ(ds.recordCount(), 20000);
    const double held = heapBytes() - before;
    // The limit is relative to the raw size, so it still fits if the generated rows change.
    EXPECT_LE(held, 2.5 * raw) << "held " << held << " bytes for " << raw << " bytes of values";

    // Reading values out does not grow what the set holds.
    qsizetype read = 0;
    for (int r = 0; r < ds.recordCount(); r += 7)
        read += ds.rowValues(r).size();
    // Every seventh of 20,000 rows makes 2858 rows (0 to 19,999), each with 12 values. The sum
    // also keeps the reads from being idle.
    EXPECT_EQ(read, 2858 * 12);
    // Each value read is built for the caller; a set that kept the unpacked values would exceed
    // the limit here.
    EXPECT_LE(heapBytes() - before, 2.5 * raw);
}

// --- the store by itself -------------------------------------------------------------------------

TEST(RowStoreTest, ValuesOfAnotherTypeThanTheFieldsAreRefused)
{
    RowStore store;
    // The field types are fixed before the first row; add() measures each value against the type
    // at its position.
    store.reset({FieldType::Integer, FieldType::Text, FieldType::Timestamp, FieldType::Unknown});
    struct Case {
        const char *what;
        QVariantList values;
        bool packs;
    };
    // A value is packed only if it can be read back with the same type. Bytes in a text field can
    // and come back as bytes, while a long in an integer field would return as an int and is
    // refused. The field of unknown type takes nothing but NULL.
    const Case cases[] = {
        {"the field types", {1, QStringLiteral("uno"), QDateTime(QDate(2024, 5, 6), QTime(7, 8))}, true},
        {"fewer values than fields", {1}, true},
        {"NULL everywhere", {QVariant(), QVariant(), QVariant(), QVariant()}, true},
        {"bytes in a text field", {1, QByteArray("uno")}, true},
        {"a long in an integer field", {1LL}, false},
        {"text in an integer field", {QStringLiteral("1")}, false},
        {"a date in a timestamp field", {1, QString(), QDate(2024, 5, 6)}, false},
        {"a value in a field of unknown type", {1, QString(), QVariant(), 5}, false},
        {"more values than fields", {1, QString(), QVariant(), QVariant(), 5}, false},
        {"a date in an integer field", {QDate(2024, 5, 6)}, false},
    };
    std::uint32_t order = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Returns the packed row, or null if a single value does not fit; then the whole row is
        // left out.
        const unsigned char *row = store.add(k.values, ++order);
        EXPECT_EQ(row != nullptr, k.packs);
        if (!row)
            continue;
        EXPECT_EQ(RowStore::order(row), order);
        // value(f) past the end of the list gives an invalid QVariant, so values left out are
        // expected to read as NULL.
        for (int f = 0; f < 4; ++f)
            expectSame(store.value(row, f), k.values.value(f), QStringLiteral("field %1").arg(f));
        // A field number past either end reads as NULL as well.
        EXPECT_FALSE(store.value(row, 4).isValid());
        EXPECT_FALSE(store.value(row, -1).isValid());
    }
    // Only the first four cases pack; a refused row must not be counted.
    EXPECT_EQ(store.rowCount(), 4);

    // Values the cursor never makes are kept out of the packed form rather than changed.
    RowStore dates;
    dates.reset({FieldType::Date, FieldType::Time});
    // An invalid date inside a QVariant is not a NULL: the variant itself is valid. Packing it as
    // NULL would change what comes back, so the row is refused. The same goes for the time and the
    // null pointer below.
    EXPECT_EQ(dates.add({QDate()}, 1), nullptr);
    EXPECT_EQ(dates.add({QVariant(), QTime()}, 2), nullptr);
    EXPECT_EQ(dates.add({QVariant::fromValue(nullptr)}, 3), nullptr);
    const unsigned char *row = dates.add({QDate(1, 1, 1), QTime(23, 59, 59, 999)}, 4);
    ASSERT_NE(row, nullptr);
    expectSame(dates.value(row, 0), QDate(1, 1, 1), QStringLiteral("first date"));
    expectSame(dates.value(row, 1), QTime(23, 59, 59, 999), QStringLiteral("last time"));
    EXPECT_EQ(dates.rowCount(), 1);
}

TEST(RowStoreTest, RowsOfEverySizeStayWhereTheyWerePacked)
{
    RowStore store;
    store.reset({FieldType::BigInt, FieldType::Text, FieldType::Blob, FieldType::Decimal});
    // Keeps the address of each packed row beside its values. Nothing is read back until all 3000
    // rows are in, so a store that moved rows while growing would leave these addresses stale.
    std::vector<std::pair<const unsigned char *, QVariantList>> rows;
    for (int i = 0; i < 3000; ++i) {
        // Texts of 0 to ~40,000 characters, some beyond Latin-1, bytes with zeros, NULLs between.
        const int length = (i * 7919) % (i % 50 == 0 ? 40000 : 300);
        // The length jumps about from row to row: i = 1 gives 119 characters, while every fiftieth
        // row may be much longer, such as 35,950 at i = 50. Blocks therefore fill up at irregular
        // points.
        QString text = repeated(i % 3 == 0 ? beyondLatin1() : latin1Accents(), length);
        // NULL texts and NULL bytes fall on different rhythms, 5 and 4, so rows occur with either,
        // both (as at i = 0) or neither. The byte arrays have 0 to 96 bytes, including empty ones
        // that must not turn into NULL.
        QVariantList values{qlonglong(i) << 20, i % 5 == 0 ? QVariant() : QVariant(text),
                            i % 4 == 0 ? QVariant() : QVariant(QByteArray(i % 97, char(i))),
                            QVariant::fromValue(Decimal::fromRaw(qint64(i) * -7777777))};
        const unsigned char *row = store.add(values, std::uint32_t(i));
        ASSERT_NE(row, nullptr);
        rows.emplace_back(row, values);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The order number was given as i, so it shows at once whether an address still leads to
        // its own row.
        EXPECT_EQ(RowStore::order(rows[i].first), std::uint32_t(i));
        for (int f = 0; f < 4; ++f)
            if (store.value(rows[i].first, f) != rows[i].second[f] ||
                store.value(rows[i].first, f).metaType() != rows[i].second[f].metaType())
                FAIL() << "row " << i << " field " << f;
    }
    EXPECT_GT(store.capacity(), 0u);
    // Gives the memory back too, as the capacity of 0 shows; the addresses kept in rows must not
    // be used after this.
    store.clear();
    EXPECT_EQ(store.rowCount(), 0);
    EXPECT_EQ(store.capacity(), 0u);
}

}  // namespace
