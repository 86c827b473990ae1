// Reading: packets, the fetch hooks, the read transaction, field definitions, parameters.

#include "dataset_fixture.h"

using db::ClientDataSet;
using db::DataSetError;
using db::Decimal;
using db::FieldType;

namespace {

// The tests read the table NUMERO, with N from 1 to 2500 and TXT made of "n" and the number, or a
// few warehouses. NUMERO is larger than one packet, so its reading stops partway with a cursor and
// a transaction left open. The hooks count the requests, and a query on the monitoring tables
// shows which transactions remain.
class FetchTest : public DataSetTest {
protected:
    // Both counters run through the whole test and are shared by the sets that numbers() makes.
    int started = 0;
    int ended = 0;

    // packet is the number of rows per request. The hooks capture the fixture, so a set made here
    // must not outlive the test.
    std::unique_ptr<ClientDataSet> numbers(int packet = 1000)
    {
        auto ds = std::make_unique<ClientDataSet>(c, QStringLiteral("CNumero"));
        ds->setCommandText(QStringLiteral("select N, TXT from NUMERO order by N"));
        ds->setPacketSize(packet);
        ds->setErrorHandler(recorder());
        ds->onFetchStarted = [this] { ++started; };
        ds->onFetchEnded = [this] {
            ++ended;
            // Checked as each request ends: the counters must be level again, so a request that
            // starts inside another one fails here as well.
            EXPECT_EQ(started, ended) << "ended without a start";
        };
        return ds;
    }

    // Transactions of this attachment other than the one asking: what a screen leaves open.
    QList<db::Row> otherTransactions()
    {
        // The query runs in a transaction of its own, which would always show up in the result, so
        // it is left out by its number. The attachment condition keeps out other connections.
        return c.select(QStringLiteral("select MON$READ_ONLY, MON$ISOLATION_MODE from MON$TRANSACTIONS "
                                       "where MON$ATTACHMENT_ID = current_connection "
                                       "and MON$TRANSACTION_ID <> current_transaction"));
    }
};

TEST_F(FetchTest, PacketsAreReadOnRequestWithTheHooksAroundEachRequest)
{
    auto ds = numbers();
    ASSERT_TRUE(ds->open());
    EXPECT_EQ(ds->recordCount(), 1000);
    EXPECT_TRUE(ds->canFetchMoreRows());
    // The hooks surround a request, not a row: 1000 rows came with one pair of calls.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);

    EXPECT_TRUE(ds->fetchPacket());
    EXPECT_EQ(ds->recordCount(), 2000);
    EXPECT_EQ(started, 2);

    // Reads the remaining 500 rows as one request, however many there are, so the counters go up
    // by one.
    ds->fetchAll();
    EXPECT_EQ(ds->recordCount(), 2500);
    EXPECT_FALSE(ds->canFetchMoreRows());
    EXPECT_EQ(started, 3);
    EXPECT_EQ(ended, 3);

    // Nothing left to read: no request, no hooks.
    ds->fetchAll();
    EXPECT_FALSE(ds->fetchPacket());
    EXPECT_EQ(started, 3);

    // Rows arrive in order and complete.
    ds->setCurrentRow(2499);
    EXPECT_EQ(ds->value("N").toInt(), 2500);
    // The last row is also the last number, so no packet was lost, repeated or put out of order.
    EXPECT_EQ(ds->value("TXT").toString(), QStringLiteral("n2500"));
}

TEST_F(FetchTest, DefaultHooksServeSetsWithoutTheirOwn)
{
    int defaultStarted = 0, defaultEnded = 0;
    ClientDataSet::setDefaultFetchHooks([&] { ++defaultStarted; }, [&] { ++defaultEnded; });
    // This set has no hooks of its own and isn't made by numbers(), so the defaults set above must
    // serve it.
    ClientDataSet ds(c, QStringLiteral("CNumero"));
    ds.setCommandText(QStringLiteral("select N from NUMERO"));
    ASSERT_TRUE(ds.open());
    ds.fetchAll();
    // One request from open() and one from fetchAll(), because the table does not fit in the first
    // packet.
    EXPECT_EQ(defaultStarted, 2);
    EXPECT_EQ(defaultEnded, 2);
}

TEST_F(FetchTest, MovingPastTheLastFetchedRowReadsTheNextPacket)
{
    auto ds = numbers();
    ASSERT_TRUE(ds->open());
    // Index 999 is the last row of the first packet. Standing on it reads nothing more; stepping
    // past it does.
    ASSERT_TRUE(ds->setCurrentRow(999));
    EXPECT_EQ(ds->value("N").toInt(), 1000);
    ASSERT_TRUE(ds->next());
    EXPECT_EQ(ds->recordCount(), 2000);
    EXPECT_EQ(ds->recNo(), 1001);
    EXPECT_EQ(ds->value("N").toInt(), 1001);
    EXPECT_FALSE(ds->eof());

    // The last row isn't known until all packets are in, so last() reads to the end first.
    ASSERT_TRUE(ds->last());
    EXPECT_EQ(ds->recordCount(), 2500);
    EXPECT_EQ(ds->value("N").toInt(), 2500);
    EXPECT_TRUE(ds->eof());
    EXPECT_FALSE(ds->next());
}

TEST_F(FetchTest, WalkingWithNextUntilEofReadsEveryRowOnce)
{
    auto ds = numbers(700);
    ASSERT_TRUE(ds->open());
    int seen = 0;
    long long sum = 0;
    ds->first();
    // The loop relies on eof() turning true when next() fails at the last row, not on arriving
    // there. Otherwise row 2500 would be left out of the count.
    while (!ds->eof()) {
        ++seen;
        sum += ds->value("N").toInt();
        ds->next();
    }
    EXPECT_EQ(seen, 2500);
    // The sum of 1 to 2500 is 3126250. Together with the row count it shows up a row read twice in
    // place of another.
    EXPECT_EQ(sum, 2500LL * 2501 / 2);
    EXPECT_EQ(started, 4);   // 700 + 700 + 700 + 400 (the last request finds the end)
}

// The cursor's transaction between packets is read-only read committed, and whatever ends the
// reading ends it.
TEST_F(FetchTest, ReadTransactionIsReadOnlyReadCommittedAndEndsWithTheCursor)
{
    // end is whatever should finish the reading. The set is handed over open, with rows still
    // unread.
    struct Case {
        const char *name;
        std::function<void(ClientDataSet &)> end;
    };
    // The locate() case searches for a number beyond 2500, so it reads to the end without a match.
    // "destroyed" does nothing itself, since its end comes when the set goes out of scope.
    const Case cases[] = {
        {"fetchAll", [](ClientDataSet &ds) { ds.fetchAll(); }},
        {"close", [](ClientDataSet &ds) { ds.close(); }},
        {"last", [](ClientDataSet &ds) { ds.last(); }},
        {"packets to the end", [](ClientDataSet &ds) { while (ds.fetchPacket()) {} }},
        {"locate of a missing value", [](ClientDataSet &ds) { ds.locate("N", 99999); }},
        {"destroyed", [](ClientDataSet &) {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        {
            auto ds = numbers();
            ASSERT_TRUE(ds->open());
            auto open = otherTransactions();
            // One transaction must be open at this point, or the checks that it has ended would
            // hold without proving anything.
            ASSERT_EQ(open.size(), 1);
            EXPECT_EQ(open[0].value(0).toInt(), 1);   // read-only
            EXPECT_EQ(open[0].value(1).toInt(), 2);   // read committed, record version
            k.end(*ds);
            // In the "destroyed" case the set is still alive here and keeps its transaction, so
            // that case is checked after the inner block.
            if (std::string(k.name) != "destroyed") {
                EXPECT_TRUE(otherTransactions().isEmpty());
            }
        }
        EXPECT_TRUE(otherTransactions().isEmpty());
    }
}

TEST_F(FetchTest, ResultWithinOnePacketLeavesNoTransaction)
{
    // Two ways to finish in one request: 10 rows in a packet of 1000, and a packet size of 0,
    // which reads all 2500 rows at once.
    for (int packet : {1000, 0}) {
        SCOPED_TRACE(packet);
        ClientDataSet ds(c, QStringLiteral("CNumero"));
        ds.setPacketSize(packet);
        ds.setCommandText(QStringLiteral("select N from NUMERO where N <= :hasta"));
        ds.setParam("hasta", packet == 0 ? 2500 : 10);
        ASSERT_TRUE(ds.open());
        EXPECT_EQ(ds.recordCount(), packet == 0 ? 2500 : 10);
        EXPECT_FALSE(ds.canFetchMoreRows());
        EXPECT_TRUE(otherTransactions().isEmpty());
    }
}

TEST_F(FetchTest, FieldsComeFromTheCursorColumns)
{
    ClientDataSet ds(c, QStringLiteral("CBodega"));
    // The alias and the expression test where the field data comes from: NOMBRE is still known as
    // BODE_NOM of BODEGA, while 1 + 1 belongs to no table.
    ds.setCommandText(QStringLiteral("select B.*, B.BODE_NOM as NOMBRE, 1 + 1 as DOS from BODEGA B"));
    ASSERT_TRUE(ds.open());
    struct Expected {
        const char *name;
        FieldType type;
        int size, scale;
        bool required;
        // A null origin means that it isn't compared; an empty relation is.
        const char *relation, *origin;
    };
    const Expected expected[] = {
        {"BODE_COD", FieldType::Text, 5, 0, true, "BODEGA", "BODE_COD"},
        {"BODE_NOM", FieldType::Text, 40, 0, true, "BODEGA", "BODE_NOM"},
        {"BODE_DIR", FieldType::Text, 60, 0, false, "BODEGA", "BODE_DIR"},
        {"CIUD_COD", FieldType::Text, 5, 0, false, "BODEGA", "CIUD_COD"},
        {"BODE_CUPO", FieldType::Decimal, 0, 4, false, "BODEGA", "BODE_CUPO"},
        {"BODE_FEC", FieldType::Date, 0, 0, false, "BODEGA", "BODE_FEC"},
        {"BODE_ACT", FieldType::Text, 1, 0, false, "BODEGA", "BODE_ACT"},
        {"NOMBRE", FieldType::Text, 40, 0, true, "BODEGA", "BODE_NOM"},
        {"DOS", FieldType::BigInt, 0, 0, false, "", nullptr},   // an expression: no table
    };
    // Fatal on a mismatch, because the loop uses the field number as an index into expected.
    ASSERT_EQ(ds.fieldCount(), int(std::size(expected)));
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::Field &f = ds.field(i);
        const Expected &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f.name, QLatin1String(e.name));
        EXPECT_EQ(f.type, e.type);
        EXPECT_EQ(f.size, e.size);
        EXPECT_EQ(f.scale, e.scale);
        EXPECT_EQ(f.relation, QLatin1String(e.relation));
        if (e.origin) {
            EXPECT_EQ(f.origin, QLatin1String(e.origin));
        }
        EXPECT_EQ(ds.fieldIndex(QString::fromLatin1(e.name).toLower()), i) << "lookup ignores case";
        // NOMBRE is required as well: the rule comes with the column behind the alias.
        EXPECT_EQ(f.required, e.required);
    }
    EXPECT_EQ(ds.fieldIndex("NO_SUCH"), -1);
    // An unknown name gives -1 from fieldIndex() but an exception from value(), so a mistyped
    // field can't pass for a null.
    EXPECT_THROW(ds.value("NO_SUCH"), std::out_of_range);
}

TEST_F(FetchTest, CaptionsComeFromTheLookupHookOrTheColumnName)
{
    // As the main data module answers: from NOMBRES_CAMPOS, nothing when the column is not there.
    QStringList asked;
    // Records each column asked for, so the test can see how often and in what order the set calls
    // the hook.
    auto lookup = [&](const QString &column) {
        asked << column;
        return c.selectValue(QStringLiteral("select NOMBRE from NOMBRES_CAMPOS where CAMPO = ?"), {column}).toString();
    };
    ClientDataSet ds(c, QStringLiteral("CBodega"));
    ds.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM, BODE_DIR, BODE_CUPO from BODEGA"));
    ds.setDisplayNameLookup(lookup);
    ASSERT_TRUE(ds.open());
    // One question per field, in column order.
    EXPECT_EQ(asked, (QStringList{"BODE_COD", "BODE_NOM", "BODE_DIR", "BODE_CUPO"}));
    EXPECT_EQ(ds.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(ds.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre de la bodega"));
    // There is no caption stored for this column. The lookup answers with an empty string, and the
    // set falls back to the column name.
    EXPECT_EQ(ds.headerData(2, Qt::Horizontal).toString(), QStringLiteral("BODE_DIR"));
    EXPECT_EQ(ds.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Cupo"));

    // A caption set in code wins, and stays when the set is opened again.
    ds.setDisplayName("BODE_DIR", QStringLiteral("Dirección"));
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Dirección"));

    // The default lookup serves sets without their own.
    ClientDataSet::setDefaultDisplayNameLookup([](const QString &column) { return column.toLower(); });
    ClientDataSet other(c, QStringLiteral("COtra"));
    other.setCommandText(QStringLiteral("select BODE_COD from BODEGA"));
    ASSERT_TRUE(other.open());
    EXPECT_EQ(other.headerData(0, Qt::Horizontal).toString(), QStringLiteral("bode_cod"));
}

TEST_F(FetchTest, ParametersAreBoundByName)
{
    addWarehouses(5);
    ClientDataSet ds(c, QStringLiteral("CBodega"));
    ds.setCommandText(QStringLiteral("select BODE_COD from BODEGA where BODE_COD >= :desde and BODE_COD <= :hasta "
                                     "order by BODE_COD"));
    ds.setParam("desde", QStringLiteral("B02"));
    // Written in capitals here and in lower case in the select: parameter names ignore case too.
    ds.setParam("HASTA", QStringLiteral("B04"));
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.value("BODE_COD").toString(), QStringLiteral("B02"));

    // A value that looks like SQL is only a value (and "'" sorts before "0").
    ds.setParam("hasta", QStringLiteral("B0'--"));
    ASSERT_TRUE(ds.open());
    // The upper limit sorts below B02, the lower one, so no code fits between them. Quote and
    // dashes are compared as text and don't end the statement.
    EXPECT_EQ(ds.recordCount(), 0);

    ds.setParam("desde", QStringLiteral("B05"));
    ds.setParam("hasta", QStringLiteral("B09"));
    // refresh() runs the select again with the new values. From B05 to B09 there is one warehouse.
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(FetchTest, ValuesKeepTheirTypes)
{
    // The number has 18 digits, more than a double can hold exactly, so it survives only if it
    // stays a Decimal all the way.
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM, BODE_CUPO, BODE_FEC) values (?, ?, ?, ?)",
              {"X1", "Exacta", QVariant::fromValue(*Decimal::parse("99999999999999.9999")), QDate(2024, 1, 31)});
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    EXPECT_EQ(ds->value("BODE_CUPO").value<Decimal>(), *Decimal::parse("99999999999999.9999"));
    EXPECT_EQ(ds->value("BODE_FEC").toDate(), QDate(2024, 1, 31));
    EXPECT_TRUE(ds->isNull("BODE_DIR"));
    // The insert above does not name this column, so the S was filled in on the database side.
    EXPECT_EQ(ds->value("BODE_ACT").toString(), QStringLiteral("S"));
}

TEST_F(FetchTest, FetchErrorsGoToTheHandlerOrAreThrown)
{
    auto ds = numbers();
    // Replaces the select that numbers() had set, so open() fails while the hooks and the handler
    // are in place.
    ds->setCommandText(QStringLiteral("select * from NO_EXISTE"));
    ds->setProviderName(QStringLiteral("TNumero"));
    EXPECT_FALSE(ds->open());
    EXPECT_FALSE(ds->isActive());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Fetch);
    EXPECT_EQ(reports[0].dataSet, QStringLiteral("CNumero"));
    EXPECT_EQ(reports[0].provider, QStringLiteral("TNumero"));
    // Here the error comes from the database, so its codes are passed on.
    EXPECT_FALSE(reports[0].codes.isEmpty());
    // The ending hook must also run when the read fails, or whatever the first hook started would
    // never be finished.
    EXPECT_EQ(started, ended);

    ClientDataSet bare(c, QStringLiteral("CNumero"));
    bare.setCommandText(QStringLiteral("select * from NO_EXISTE"));
    // Without a handler the database exception itself reaches the caller.
    EXPECT_THROW(bare.open(), db::DbError);
    EXPECT_EQ(bare.rowCount(), 0);
}

TEST_F(FetchTest, RefreshComesBackToTheSameKeyAndRefusesPendingChanges)
{
    addWarehouses(5);
    auto ds = warehouses();
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->locate("BODE_COD", "B03"));
    // The new row sorts first and moves B03 from index 2 to 3. Coming back by position would land
    // on B02, so the row has to be found by its key.
    c.execute("insert into BODEGA (BODE_COD, BODE_NOM) values ('B00', 'Primera')");
    c.execute("update BODEGA set BODE_NOM = 'Cambiada' where BODE_COD = 'B03'");
    ASSERT_TRUE(ds->refresh());
    EXPECT_EQ(ds->recordCount(), 6);
    EXPECT_EQ(ds->value("BODE_COD").toString(), QStringLiteral("B03"));
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Cambiada"));

    ds->setValue("BODE_NOM", "Pendiente");
    ds->post();
    // Reading again would lose the posted but unapplied change. The call is refused, and the row
    // and its change stay as they were.
    EXPECT_FALSE(ds->refresh());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, DataSetError::Fetch);
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->value("BODE_NOM").toString(), QStringLiteral("Pendiente"));
}

TEST_F(FetchTest, ExecuteCommandRunsAStatementWithBoundValues)
{
    addWarehouses(3);
    ClientDataSet scratch(c, QStringLiteral("CSql"));
    scratch.setCommandText(QStringLiteral("update BODEGA set BODE_NOM = :nom where BODE_COD <= :cod"));
    scratch.setParam("nom", QStringLiteral("D'Angelo -- Compañía"));
    scratch.setParam("cod", QStringLiteral("B02"));
    // The result is the number of rows changed: B01 and B02.
    EXPECT_EQ(scratch.executeCommand(), 2);
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_NOM = ?", {QStringLiteral("D'Angelo -- Compañía")}), 2);

    scratch.setCommandText(QStringLiteral("select count(*) as CUANTAS from BODEGA where BODE_NOM = :nom"));
    // nom isn't set again: parameter values stay when the command text is replaced. For a select,
    // the row it returns is kept in commandResult().
    scratch.executeCommand();
    EXPECT_EQ(scratch.commandResult().value("CUANTAS").toInt(), 2);

    scratch.setErrorHandler(recorder());
    scratch.setCommandText(QStringLiteral("insert into BODEGA (BODE_COD, BODE_NOM) values (:cod, :nom)"));
    scratch.setParam("cod", QStringLiteral("B01"));
    // With a handler set, a failed statement gives -1, which can't be mistaken for a count of
    // rows. The code B01 is already in the table.
    EXPECT_EQ(scratch.executeCommand(), -1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].has(db::code::UniqueKeyViolation));
}

TEST_F(FetchTest, FieldsDefinedInCodeMakeAnEmptySetThatCanBeWritten)
{
    ClientDataSet ds(c, QStringLiteral("CCiudad"));
    ds.addField("CIUD_COD", FieldType::Text, 5, true);
    // addField() returns the new field itself, so its caption can be set in the same statement.
    ds.addField("CIUD_NOM", FieldType::Text, 40, true).displayName = QStringLiteral("Ciudad");
    // Takes the place of open(): the set becomes active with the fields defined above and no rows,
    // without running a select.
    ds.createDataSet();
    EXPECT_TRUE(ds.isActive());
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.columnCount(), 2);
    EXPECT_EQ(ds.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ciudad"));
    ds.setUpdateTable("ciudad");   // a plain name as code writes it
    ds.setKeyFields({"CIUD_COD"});
    ds.setErrorHandler(recorder());

    ASSERT_TRUE(ds.append());
    ds.setValue("CIUD_COD", "CAL");
    ds.setValue("CIUD_NOM", "Cali");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(countOf("select count(*) from CIUDAD where CIUD_NOM = 'Cali'"), 1);
}

TEST_F(FetchTest, SettingsMadeInCodeSurviveOpeningAgainAndExtraFieldsStayInMemory)
{
    addWarehouses(2);
    auto ds = warehouses();
    // Added before opening, so open() has to join it to the fields that come from the cursor.
    ds->addField("MARCA", FieldType::Text, 1);   // not in the select: kept in memory only
    ASSERT_TRUE(ds->open());
    ASSERT_TRUE(ds->hasField("MARCA"));
    EXPECT_FALSE(ds->field(ds->fieldIndex("MARCA")).fromCursor);
    ds->setRequired("BODE_DIR");
    ds->setFieldVisible("BODE_FEC", false);
    // Opening builds the cursor fields anew, and the settings made above must be carried over to
    // them.
    ASSERT_TRUE(ds->open());
    EXPECT_TRUE(ds->field(ds->fieldIndex("BODE_DIR")).required);
    // A hidden field has no column in the model but is still in the set.
    EXPECT_EQ(ds->columnOfField("BODE_FEC"), -1);
    // Fields added in code come after those of the cursor.
    EXPECT_EQ(ds->fieldIndex("MARCA"), ds->fieldCount() - 1);

    // The in-memory field takes values and is never written.
    ds->setValue("MARCA", "X");
    ds->setValue("BODE_DIR", "Calle 1");
    ASSERT_TRUE(ds->post());
    // The log holds one row with both fields changed. The update must leave MARCA out, because the
    // table has no such column and the statement would fail.
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(countOf("select count(*) from BODEGA where BODE_DIR = 'Calle 1'"), 1);
}

}  // namespace
