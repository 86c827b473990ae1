// The look-ups of an invoice's route sheets read what the invoice has, not every sheet of the company:
// the sheet that carries an invoice, the invoices a sheet is offered by number, by district and channel
// and by dates and route, and an invoice's crossings do as much work with two hundred sheets more in
// the company as without them.

#include "ruteo/rutero_fixture.h"

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <iterator>
#include <utility>
#include <vector>

namespace {

using rutero_fixture::RuteroTest;

class RbenchLecturasTest : public RuteroTest {
protected:
    // The records read and the pages fetched by one statement read to its end, in a transaction of
    // its own (its statistics taken at its end, less the few of the statistics' own query).
    std::pair<qint64, qint64> trabajo(const QString &sql, const QVariantList &params)
    {
        db::Transaction tr(admin);
        {
            db::Statement q(tr, sql);
            q.bindAll(params);
            q.execute();
            while (q.fetch()) {
            }
        }
        db::Statement s(tr, QStringLiteral(
            "select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS, i.MON$PAGE_FETCHES from MON$TRANSACTIONS t "
            "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID join MON$IO_STATS i on i.MON$STAT_ID = t.MON$STAT_ID "
            "where t.MON$TRANSACTION_ID = current_transaction"));
        s.execute();
        std::pair<qint64, qint64> n{-1, -1};
        if (s.fetch())
            n = {s.value(0).toLongLong(), s.value(1).toLongLong()};
        tr.commit();
        return n;
    }
};

TEST_F(RbenchLecturasTest, AnInvoicesSheetsAreFoundFromTheInvoiceNotFromEverySheet)
{
    const QDate dia(2013, 3, 1);
    const int a = factura(QStringLiteral("FV"), QStringLiteral("000301"), dia);
    const int b = factura(QStringLiteral("FV"), QStringLiteral("000302"), dia);
    factura(QStringLiteral("FV"), QStringLiteral("000303"), dia.addDays(1));
    const int otra = factura(QStringLiteral("FV"), QStringLiteral("000304"), dia.addDays(30));
    rutero(QStringLiteral("000120"), {a}, dia);
    struct Caso {
        const char *que, *sql;
        QVariantList params;
    };
    const Caso casos[] = {
        {"the live sheet of an invoice", "select * from RUTERO_DE_FACTURA(?, 0)", {a}},
        {"an invoice offered by number", "select * from RUTERO_FACTURA('FV', '000302', 0)", {}},
        {"the invoices of dates and a route", "select * from FACTURAS_RUTERO(?, ?, 1, 0)", {dia, dia.addDays(1)}},
        {"the invoices of a district and channel", "select * from FACTURAS_DISTRITO('MED', 1, ?)", {dia}},
        {"an invoice's crossings", "select * from CRUCES_RUTEROS(31, ?)", {a}},
    };
    auto mida = [&] {
        std::vector<std::pair<qint64, qint64>> v;
        for (const Caso &c : casos) {
            trabajo(QString::fromLatin1(c.sql), c.params);   // once, for the statement's first compilation
            v.push_back(trabajo(QString::fromLatin1(c.sql), c.params));
        }
        return v;
    };
    const auto antes = mida();
    // Two hundred annulled sheets of twenty lines each, all of them on an invoice of another month (an
    // annulled sheet lets its invoices go: any number of them may name one).
    exec(QStringLiteral(
             "execute block (factura integer = ?, fecha date = ?) as declare n integer = 0; declare i integer; declare id integer; "
             "begin while (n < 200) do begin execute procedure CAMBIE_ID_RUTERO returning_values :id; "
             "insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_RUTA, RUTE_ANULADO, RUTE_USUARIO) "
             "values (:id, 'R1', lpad(500 + :n, 6, '0'), :fecha, 1, 'S', 'ADMIN'); i = 1; "
             "while (i <= 20) do begin insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID) values (:id, :i, :factura); "
             "i = i + 1; end n = n + 1; end end"),
         {otra, dia.addDays(30)});
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from RUTERO where RUTE_ANULADO = 'S' and PREF_PRE = 'R1' and RUTE_NUMERO >= '000500'")),
              200);
    const auto despues = mida();
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].que);
        ASSERT_GE(antes[i].first, 0);
        // A few records and pages more at most (the sheets' indexes one level deeper), not some for
        // each of the 200 sheets and 4,000 lines.
        EXPECT_LE(despues[i].first - antes[i].first, 10) << antes[i].first << " then " << despues[i].first;
        EXPECT_LE(despues[i].second - antes[i].second, 20) << antes[i].second << " then " << despues[i].second;
    }
    // And what they answer is unchanged: b is free (its sheets annulled), a is not.
    EXPECT_EQ(value(QStringLiteral("select ID from RUTERO_FACTURA('FV', '000302', 0)")).toInt(), b);
    EXPECT_EQ(value(QStringLiteral("select ID from RUTERO_FACTURA('FV', '000301', 0)")).toInt(), 0);
}

}  // namespace
