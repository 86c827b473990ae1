/*
 * Gives the record set tests a throwaway Firebird database and the helpers to fill it, build sets
 * on it and look at the result. Each test gets its own DataSetTest object, hence a fresh database
 * made from the schema text, with one connection for the sets and direct statements. Sets from
 * warehouses() send their errors to a shared list through recorder(), while committed() checks the
 * outcome from outside, over a connection of its own.
 */
#pragma once

#include "platform/db/clientdataset.h"
#include "support/tempdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Warehouses, cities, numbered rows for packets, orders with lines (a foreign key, no cascade) and
// the caption table the main data module reads header texts from.
inline const char *kDataSetSchema = R"(
create table CIUDAD (
  CIUD_COD varchar(5) not null primary key,
  CIUD_NOM varchar(40) not null
);
create table BODEGA (
  BODE_COD varchar(5) not null primary key,
  BODE_NOM varchar(40) not null,
  BODE_DIR varchar(60),
  CIUD_COD varchar(5),
  BODE_CUPO numeric(18,4),
  BODE_FEC date,
  BODE_ACT char(1) default 'S'
);
create table NOMBRES_CAMPOS (
  CAMPO varchar(31) not null primary key,
  NOMBRE varchar(60) not null
);
create table NUMERO (
  N integer not null primary key,
  TXT varchar(20)
);
create table PEDIDO (
  PEDI_NUM integer not null primary key,
  PEDI_CLI varchar(40) not null,
  PEDI_FEC date
);
create table PEDIDO_DET (
  PEDI_NUM integer not null references PEDIDO (PEDI_NUM),
  LINEA integer not null,
  ARTI varchar(20) not null,
  CANT numeric(18,4),
  primary key (PEDI_NUM, LINEA)
);
insert into CIUDAD values ('BOG', 'Bogotá');
insert into CIUDAD values ('MED', 'Medellín');
insert into NOMBRES_CAMPOS values ('BODE_COD', 'Código');
insert into NOMBRES_CAMPOS values ('BODE_NOM', 'Nombre de la bodega');
insert into NOMBRES_CAMPOS values ('BODE_CUPO', 'Cupo');
set term ^ ;
execute block as
  declare i integer = 1;
begin
  while (i <= 2500) do
  begin
    insert into NUMERO (N, TXT) values (:i, 'n' || :i);
    i = i + 1;
  end
end^
set term ; ^
)";

// The order of members matters: c refers to the connection owned by tdb, so tdb must be declared
// first.
class DataSetTest : public ::testing::Test {
protected:
    // The schema holds accented names such as 'Bogotá', so its bytes have to be decoded as UTF-8.
    TempDatabase tdb{QString::fromUtf8(kDataSetSchema)};
    db::Connection &c = tdb.connection();
    // Filled by recorder() in the order the errors arrive. Tests that apply more than once clear
    // it in between.
    std::vector<db::DataSetError> reports;

    // These defaults are static and would outlive the test, along with anything their callbacks
    // refer to.
    void TearDown() override
    {
        db::ClientDataSet::setDefaultErrorHandler({});
        db::ClientDataSet::setDefaultDisplayNameLookup({});
        db::ClientDataSet::setDefaultFetchHooks({}, {});
    }

    // The handler keeps a pointer to the fixture, so a set that uses it must not report after the
    // test ends.
    db::ErrorHandler recorder()
    {
        return [this](const db::DataSetError &e) { reports.push_back(e); };
    }

    int countOf(const QString &sql, const QVariantList &params = {})
    {
        return c.selectValue(sql, params).toInt();
    }

    // Numbering starts at B01 on each call, so a second call in one test would repeat keys. Row 2
    // is B02, 'Bodega 2', quota 200.
    void addWarehouses(int n)
    {
        for (int i = 1; i <= n; ++i)
            c.execute("insert into BODEGA (BODE_COD, BODE_NOM, BODE_CUPO) values (?, ?, ?)",
                      {QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("Bodega %1").arg(i),
                       QVariant::fromValue(db::Decimal(i * 100))});
    }

    // The warehouse set as a screen makes it: named, with its provider, update table and key.
    std::unique_ptr<db::ClientDataSet> warehouses(bool withHandler = true)
    {
        // The set is returned closed, so a test can still change its command text before opening
        // it.
        auto ds = std::make_unique<db::ClientDataSet>(c, QStringLiteral("CBodega"));
        ds->setProviderName(QStringLiteral("TBodega"));
        ds->setCommandText(QStringLiteral("select * from BODEGA order by BODE_COD"));
        ds->setUpdateTable(QStringLiteral("BODEGA"));
        ds->setKeyFields({QStringLiteral("BODE_COD")});
        if (withHandler)
            ds->setErrorHandler(recorder());
        return ds;
    }

    // Rows a second attachment sees: what was really committed.
    QList<db::Row> committed(const QString &sql, const QVariantList &params = {})
    {
        // A new connection each time reads with a new transaction, so it sees the latest commits.
        db::Connection other(QStringLiteral("other"));
        other.params() = tdb.params();
        other.open();
        return other.select(sql, params);
    }
};
